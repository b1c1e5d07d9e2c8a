# Writes one CTest entry per GoogleTest suite of a test program: run as a
# step after the program is linked, it lists the program's tests and writes
# OUT, which CTest includes. One process per suite starts Qt and the test
# fixtures once per suite instead of once per test.
# TIMEOUT bounds each entry (seconds, 300 when not given): a guard against a
# hang, not a measure of speed.
#   cmake -DPROGRAM=... -DOUT=... -DENVIRONMENT=... [-DTIMEOUT=...] -P SuiteTests.cmake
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
foreach(line IN LISTS lines)
  # A suite's line starts in the first column: "Suite." or
  # "Prefix/Suite.  # TypeParam = ...".
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND content "add_test([=[${suite}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT})\n")
  endif()
endforeach()
file(WRITE ${OUT} "${content}")
