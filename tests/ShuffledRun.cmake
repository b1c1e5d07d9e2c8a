# Runs one shard of a GoogleTest program's tests (the tests whose place in
# the program's list, counted from 0, leaves SHARD when divided by SHARDS),
# in one random order across suites (--gtest_shuffle): a test that depends on
# what another left behind fails here. The seed is printed first; to repeat
# the order, run
#   VORQEL_SHUFFLE_SEED=<seed> ctest -R shuffled.<program>.<shard>
# or the command the message shows.
#   cmake -DPROGRAM=... -DSHARD=<0..SHARDS-1> -DSHARDS=... -P ShuffledRun.cmake
if(DEFINED ENV{VORQEL_SHUFFLE_SEED})
  set(seed $ENV{VORQEL_SHUFFLE_SEED})
else()
  string(RANDOM LENGTH 5 ALPHABET 123456789 seed)
endif()
set(ENV{GTEST_TOTAL_SHARDS} ${SHARDS})
set(ENV{GTEST_SHARD_INDEX} ${SHARD})
set(command "GTEST_TOTAL_SHARDS=${SHARDS} GTEST_SHARD_INDEX=${SHARD} ${PROGRAM} --gtest_shuffle --gtest_random_seed=${seed}")
message("Shard ${SHARD} of ${SHARDS} shuffled with seed ${seed}: ${command}")
# Only the failures are written out (--gtest_brief).
execute_process(COMMAND ${PROGRAM} --gtest_shuffle --gtest_random_seed=${seed} --gtest_brief=1
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${rc}) in the order of seed ${seed}: ${command}")
endif()
