#!/usr/bin/env bash
# Installs what Vorqel needs, builds it as a contributor does (CMake's
# default generator and options: the program, every test and the
# benchmarks) and runs every test: each test suite, each test program once
# more with its tests in a random order (the seed is printed), each
# benchmark once briefly. VORQEL_SANITIZE=1 builds and runs the tests under
# address and undefined-behaviour sanitizers instead (build folder
# build-asan, no benchmarks); VORQEL_TSAN=1 builds and runs the calculation
# tests and the tests of what runs on threads under ThreadSanitizer (build
# folder build-tsan). Warnings are errors in all three.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-test
flags=(-DVORQEL_WERROR=ON)
if [ "${VORQEL_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DVORQEL_SANITIZE=ON -DVORQEL_BENCH=OFF -DVORQEL_WERROR=ON)
  # Any address error or undefined behaviour fails the test. Leak reports
  # are off: Qt keeps objects of its own alive until the process ends.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
elif [ "${VORQEL_TSAN:-0}" = 1 ]; then
  dir=build-tsan
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORQEL_TSAN=ON -DVORQEL_BENCH=OFF -DVORQEL_WERROR=ON)
  # Any data race fails the test. Qt and the other system libraries are not
  # built with the sanitizer: it sees none of their memory accesses (their
  # own locks, such as the queue of events a thread posts to another, would
  # otherwise show as races in our code).
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1
fi
# A folder configured with another generator (this script once used Ninja)
# is made afresh: CMake does not change the generator of a build folder.
generator=${CMAKE_GENERATOR:-Unix Makefiles}
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qxF "CMAKE_GENERATOR:INTERNAL=$generator" "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
cmake -S . -B "$dir" "${flags[@]}"
cmake --build "$dir" --parallel "$(nproc)"
cd "$dir"
# (The suites' and the end-to-end tables' entries carry a label for each
# suite or part they run: their summary of times by label is left out.)
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-label-summary -j "$(nproc)" --timeout 300
