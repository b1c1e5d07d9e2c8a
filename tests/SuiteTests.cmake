# Writes the CTest entries of a GoogleTest program's suites: run as a step
# after the program is linked, it lists the program's tests and writes OUT,
# which CTest includes.
#
# The suites run in entries of a few seconds each, so that Qt, the test
# fixtures and CTest's own work of an entry are paid a few dozen times, not
# once a suite. With COSTS (lines "Suite.Test milliseconds": tests/shard_costs.py
# writes them from a run's times; a test the file does not name costs 5 ms),
# a suite whose tests cost GROUP_COST milliseconds or more is an entry of its
# own, named by the suite; the other suites are dealt into as many groups as
# GROUP_COST goes into their sum (rounded up): costliest first (equal costs
# in the program's order), each to the group of the least cost so far (the
# first of equal ones). A group's entry is suites.<program>.<n>, its
# --gtest_filter "Suite.*:Other.*" (a typed or parameterised suite by its
# listed name: "Prefix/Suite.*", "Suite/0.*"). The groups depend on the
# program's list and the file alone, so a fresh clone has the same ones.
# Without COSTS, or with GROUP_COST 0 (cmake -DVORQEL_ENTRY_A_SUITE=ON), each
# suite is an entry of its own, and with EACH_TEST on, each test.
#
# Each entry's LABELS are the program's name and the names of its suites, so
#   ctest -L '^Suite$'             runs the entry that holds Suite,
#   ctest -L '^vorqel_gui_tests$'  every entry of that program's suites
# (`ctest -N -L ...` names the entry; one suite alone: the program with
# --gtest_filter=Suite.*). Each entry's COST is its tests' cost in seconds,
# so that CTest starts the costliest first also where it has no times of its
# own yet (a fresh clone). TIMEOUT bounds each entry (seconds, 300 when not
# given): a guard against a hang, not a measure of speed.
#
# With COSTS, SHARDS and SHARD_LISTS, it writes the tests of each of the
# shuffled shards (ShuffledRun.cmake) to SHARD_LISTS/<shard>.txt as a
# --gtest_filter, the tests dealt into the shards as the suites are into
# groups, so that a seed repeats its order on any machine.
#   cmake -DPROGRAM=... -DOUT=... -DENVIRONMENT=... [-DTIMEOUT=...] [-DEACH_TEST=ON]
#         [-DCOSTS=... [-DGROUP_COST=...] [-DSHARDS=... -DSHARD_LISTS=...]] -P SuiteTests.cmake
if(NOT TIMEOUT)
  set(TIMEOUT 300)
endif()
if(NOT COSTS OR NOT GROUP_COST)
  set(GROUP_COST 0)
endif()
get_filename_component(program_name ${PROGRAM} NAME)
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

# The program's suites and tests in its order; costof_<suite> and
# costof_<test> in milliseconds (a suite's name has no dot, a test's has).
set(suites "")
set(tests "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column: "Suite." or
  # "Prefix/Suite.  # TypeParam = ..."; its tests' lines follow, indented:
  # "  Name" or "  Prefix/Name  # GetParam() = ...".
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set("costof_${suite}" 0)
    set("tests_${suite}" "")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
    set(test ${suite}.${CMAKE_MATCH_1})
    list(APPEND tests ${test})
    list(APPEND "tests_${suite}" ${test})
    set(cost ${kUnlistedCost})
    if(DEFINED "cost_${test}")
      set(cost "${cost_${test}}")
    endif()
    set("costof_${test}" ${cost})
    math(EXPR "costof_${suite}" "${costof_${suite}} + ${cost}")
  endif()
endforeach()

# Deals the names of the list ITEMS, each of cost costof_<name>, into COUNT
# bins: costliest first (equal costs in the list's order), each to the bin of
# the least cost so far (the first of equal ones). Sets, in the caller,
# <OUT>_<bin> to the bin's names in the order dealt, <OUT>_cost_<bin> to its
# cost and binof_<name> to the bin of each name.
function(deal items count out)
  # Sort keys: the cost counted down from 2 * 10^9 (ascending text order
  # puts the costliest first), then the place in the list.
  set(keys "")
  set(place 1000000)
  foreach(item IN LISTS ${items})
    math(EXPR down "2000000000 - ${costof_${item}}")
    list(APPEND keys "${down}:${place}:${item}")
    math(EXPR place "${place} + 1")
  endforeach()
  list(SORT keys)
  math(EXPR last "${count} - 1")
  foreach(bin RANGE ${last})
    set(total_${bin} 0)
    set(bin_${bin} "")
  endforeach()
  foreach(key IN LISTS keys)
    string(REGEX REPLACE "^[0-9]+:[0-9]+:" "" item "${key}")
    set(least 0)
    foreach(bin RANGE ${last})
      if(total_${bin} LESS total_${least})
        set(least ${bin})
      endif()
    endforeach()
    math(EXPR total_${least} "${total_${least}} + ${costof_${item}}")
    list(APPEND bin_${least} ${item})
    set("binof_${item}" ${least} PARENT_SCOPE)
  endforeach()
  foreach(bin RANGE ${last})
    set(${out}_${bin} "${bin_${bin}}" PARENT_SCOPE)
    set(${out}_cost_${bin} ${total_${bin}} PARENT_SCOPE)
  endforeach()
endfunction()

# An entry NAME running the tests FILTER matches, of COST milliseconds, its
# labels the program's name and LABELS.
set(content "")
function(add_entry name filter cost labels)
  set(properties "ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT} LABELS [==[${program_name};${labels}]==]")
  if(COSTS)
    math(EXPR whole "${cost} / 1000")
    math(EXPR part "(${cost} % 1000) / 10")
    if(part LESS 10)
      set(part 0${part})
    endif()
    string(APPEND properties " COST ${whole}.${part}")
  endif()
  string(APPEND content "add_test([=[${name}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES ${properties})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

set(grouped "")
set(grouped_cost 0)
foreach(suite IN LISTS suites)
  if(EACH_TEST)
    foreach(test IN LISTS "tests_${suite}")
      add_entry(${test} ${test} ${costof_${test}} ${suite})
    endforeach()
  elseif(GROUP_COST EQUAL 0 OR NOT ${costof_${suite}} LESS GROUP_COST)
    add_entry(${suite} ${suite}.* ${costof_${suite}} ${suite})
  else()
    list(APPEND grouped ${suite})
    math(EXPR grouped_cost "${grouped_cost} + ${costof_${suite}}")
  endif()
endforeach()
if(grouped)
  math(EXPR groups "(${grouped_cost} + ${GROUP_COST} - 1) / ${GROUP_COST}")
  deal(grouped ${groups} group)
  math(EXPR last "${groups} - 1")
  foreach(bin RANGE ${last})
    # The group's suites in the program's order.
    set(members "")
    foreach(suite IN LISTS grouped)
      if(${binof_${suite}} EQUAL ${bin})
        list(APPEND members ${suite})
      endif()
    endforeach()
    list(JOIN members ".*:" filter)
    add_entry(suites.${program_name}.${bin} "${filter}.*" ${group_cost_${bin}} "${members}")
  endforeach()
endif()
file(WRITE ${OUT} "${content}")

if(NOT COSTS OR NOT SHARDS OR NOT SHARD_LISTS)
  return()
endif()
deal(tests ${SHARDS} shard)
file(MAKE_DIRECTORY ${SHARD_LISTS})
math(EXPR last "${SHARDS} - 1")
foreach(s RANGE ${last})
  string(REPLACE ";" ":" filter "${shard_${s}}")
  file(WRITE ${SHARD_LISTS}/${s}.txt "${filter}")
endforeach()
