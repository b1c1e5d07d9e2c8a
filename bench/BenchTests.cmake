# Writes one CTest entry per group of the benchmark program's benchmarks,
# each benchmark of the group once, briefly: run as a step after the program
# is linked, it lists the benchmarks and writes OUT, which CTest includes. A
# group is the benchmarks whose names start with one word ("Largest" for
# LargestSheetOpen, LargestSheetSave, ...; "BM_"): one process makes the
# inputs they share (the largest worksheet's files) once. The figures are
# read by hand, never checked; the entries show that every benchmark builds
# and runs, side by side.
#   cmake -DPROGRAM=... -DOUT=... -DSHEET_ROWS=<rows of the largest worksheet> -P BenchTests.cmake
execute_process(COMMAND ${PROGRAM} --benchmark_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --benchmark_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(groups "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(BM_|[A-Z][a-z0-9]*)")
    list(APPEND groups ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES groups)
set(content "")
foreach(group IN LISTS groups)
  string(APPEND content
    "add_test([=[bench.${group}]=] [==[${PROGRAM}]==] --benchmark_min_time=0.01 [==[--benchmark_filter=^${group}]==])\n"
    "set_tests_properties([=[bench.${group}]=] PROPERTIES ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;VORQEL_BENCH_SHEET_ROWS=${SHEET_ROWS}]==]"
    " FAIL_REGULAR_EXPRESSION [==[ERROR OCCURRED]==] TIMEOUT 300)\n")
endforeach()
file(WRITE ${OUT} "${content}")
