# Writes one CTest entry per GoogleTest suite of a test program: run as a
# step after the program is linked, it lists the program's tests and writes
# OUT, which CTest includes. One process per suite starts Qt and the test
# fixtures once per suite instead of once per test.
# TIMEOUT bounds each entry (seconds, 300 when not given): a guard against a
# hang, not a measure of speed. With EACH_TEST on, each test is an entry of
# its own instead.
#   cmake -DPROGRAM=... -DOUT=... -DENVIRONMENT=... [-DTIMEOUT=...] [-DEACH_TEST=ON] -P SuiteTests.cmake
if(NOT TIMEOUT)
  set(TIMEOUT 300)
endif()
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
function(add_entry name filter)
  string(APPEND content "add_test([=[${name}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()
foreach(line IN LISTS lines)
  # A suite's line starts in the first column: "Suite." or
  # "Prefix/Suite.  # TypeParam = ..."; its tests' lines follow, indented:
  # "  Name" or "  Prefix/Name  # GetParam() = ...".
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    if(NOT EACH_TEST)
      add_entry(${suite} ${suite}.*)
    endif()
  elseif(EACH_TEST AND line MATCHES "^  ([A-Za-z0-9_/]+)")
    add_entry(${suite}.${CMAKE_MATCH_1} ${suite}.${CMAKE_MATCH_1})
  endif()
endforeach()
file(WRITE ${OUT} "${content}")
