# Runs one shard of a GoogleTest program's tests in one random order across
# suites (--gtest_shuffle): a test that depends on what another left behind
# fails here. The shard is the tests LIST names (a --gtest_filter that
# SuiteTests.cmake wrote when the program was linked, the shards balanced by
# the tests' costs); without LIST, the tests whose place in the program's
# list, counted from 0, leaves SHARD when divided by SHARDS. The seed is
# printed first; to repeat the order, run
#   VORQEL_SHUFFLE_SEED=<seed> ctest -R shuffled.<program>.<shard>
# or the command the message shows.
#   cmake -DPROGRAM=... -DSHARD=<0..SHARDS-1> -DSHARDS=... [-DLIST=...] -P ShuffledRun.cmake
if(DEFINED ENV{VORQEL_SHUFFLE_SEED})
  set(seed $ENV{VORQEL_SHUFFLE_SEED})
else()
  string(RANDOM LENGTH 5 ALPHABET 123456789 seed)
endif()
set(filter "")
if(LIST)
  file(READ ${LIST} tests)
  if(tests STREQUAL "")
    message("Shard ${SHARD} of ${SHARDS}: no tests")
    return()
  endif()
  set(filter "--gtest_filter=${tests}")
  set(command "VORQEL_SHUFFLE_SEED=${seed} ${CMAKE_COMMAND} -DPROGRAM=${PROGRAM} -DSHARD=${SHARD} -DSHARDS=${SHARDS} -DLIST=${LIST} -P ${CMAKE_CURRENT_LIST_FILE}")
else()
  set(ENV{GTEST_TOTAL_SHARDS} ${SHARDS})
  set(ENV{GTEST_SHARD_INDEX} ${SHARD})
  set(command "GTEST_TOTAL_SHARDS=${SHARDS} GTEST_SHARD_INDEX=${SHARD} ${PROGRAM} --gtest_shuffle --gtest_random_seed=${seed}")
endif()
message("Shard ${SHARD} of ${SHARDS} shuffled with seed ${seed}: ${command}")
# Only the failures are written out (--gtest_brief).
execute_process(COMMAND ${PROGRAM} ${filter} --gtest_shuffle --gtest_random_seed=${seed} --gtest_brief=1
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${rc}) in the order of seed ${seed}: ${command}")
endif()
