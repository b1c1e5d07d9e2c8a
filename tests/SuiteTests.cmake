# Writes one CTest entry per GoogleTest suite of a test program: run as a
# step after the program is linked, it lists the program's tests and writes
# OUT, which CTest includes. One process per suite starts Qt and the test
# fixtures once per suite instead of once per test.
# TIMEOUT bounds each entry (seconds, 300 when not given): a guard against a
# hang, not a measure of speed. With EACH_TEST on, each test is an entry of
# its own instead.
#
# With COSTS (lines "Suite.Test milliseconds": tests/shard_costs.py writes
# them from a run's times; a test the file does not name costs 5 ms), each
# entry's COST is its tests' cost in seconds, so that CTest starts the
# costliest first also where it has no times of its own yet (a fresh
# clone). With SHARDS and SHARD_LISTS as well, it writes the tests of each
# of the shuffled shards (ShuffledRun.cmake) to SHARD_LISTS/<shard>.txt as a
# --gtest_filter, the shards balanced by the costs: the tests, costliest
# first (equal costs in the program's order), each go to the shard of the
# least cost so far (the first of equal ones). The shards depend on the
# program's list and the file alone, so a seed repeats its order on any
# machine.
#   cmake -DPROGRAM=... -DOUT=... -DENVIRONMENT=... [-DTIMEOUT=...] [-DEACH_TEST=ON]
#         [-DCOSTS=... [-DSHARDS=... -DSHARD_LISTS=...]] -P SuiteTests.cmake
if(NOT TIMEOUT)
  set(TIMEOUT 300)
endif()
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(kUnlistedCost 5)
if(COSTS)
  file(STRINGS ${COSTS} cost_lines)
  foreach(line IN LISTS cost_lines)
    if(line MATCHES "^([A-Za-z0-9_/.]+) ([0-9]+)$")
      set("cost_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
    endif()
  endforeach()
endif()
set(content "")
set(entry "")
set(entry_cost 0)
function(add_entry name filter)
  string(APPEND content "add_test([=[${name}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()
# The cost of the entry before, in seconds.
function(cost_entry)
  if(COSTS AND entry)
    math(EXPR whole "${entry_cost} / 1000")
    math(EXPR part "(${entry_cost} % 1000) / 10")
    if(part LESS 10)
      set(part 0${part})
    endif()
    string(APPEND content "set_tests_properties([=[${entry}]=] PROPERTIES COST ${whole}.${part})\n")
    set(content "${content}" PARENT_SCOPE)
  endif()
endfunction()
set(tests "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column: "Suite." or
  # "Prefix/Suite.  # TypeParam = ..."; its tests' lines follow, indented:
  # "  Name" or "  Prefix/Name  # GetParam() = ...".
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    if(NOT EACH_TEST)
      cost_entry()
      add_entry(${suite} ${suite}.*)
      set(entry ${suite})
      set(entry_cost 0)
    endif()
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
    set(test ${suite}.${CMAKE_MATCH_1})
    list(APPEND tests ${test})
    set(cost ${kUnlistedCost})
    if(DEFINED "cost_${test}")
      set(cost "${cost_${test}}")
    endif()
    set("costof_${test}" ${cost})
    if(EACH_TEST)
      cost_entry()
      add_entry(${test} ${test})
      set(entry ${test})
      set(entry_cost ${cost})
    else()
      math(EXPR entry_cost "${entry_cost} + ${cost}")
    endif()
  endif()
endforeach()
cost_entry()
file(WRITE ${OUT} "${content}")

if(NOT COSTS OR NOT SHARDS OR NOT SHARD_LISTS)
  return()
endif()
# Sort keys: the cost counted down from 10^9 (ascending text order puts the
# costliest first), then the place in the list.
set(keys "")
set(place 1000000)
foreach(test IN LISTS tests)
  math(EXPR down "1000000000 - ${costof_${test}}")
  list(APPEND keys "${down}:${place}:${test}")
  math(EXPR place "${place} + 1")
endforeach()
list(SORT keys)
math(EXPR last "${SHARDS} - 1")
foreach(s RANGE ${last})
  set(total_${s} 0)
  set(shard_${s} "")
endforeach()
foreach(key IN LISTS keys)
  string(REGEX REPLACE "^[0-9]+:[0-9]+:" "" test "${key}")
  set(least 0)
  foreach(s RANGE ${last})
    if(total_${s} LESS total_${least})
      set(least ${s})
    endif()
  endforeach()
  math(EXPR total_${least} "${total_${least}} + ${costof_${test}}")
  list(APPEND shard_${least} ${test})
endforeach()
file(MAKE_DIRECTORY ${SHARD_LISTS})
foreach(s RANGE ${last})
  string(REPLACE ";" ":" filter "${shard_${s}}")
  file(WRITE ${SHARD_LISTS}/${s}.txt "${filter}")
endforeach()
