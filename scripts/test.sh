#!/usr/bin/env bash
# Installs what Vorqel needs, builds it with its tests and runs every test.
# VORQEL_SANITIZE=1 builds and runs them under address and undefined-
# behaviour sanitizers instead (build folder build-asan). Warnings are
# errors in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-test
# A unity build (VORQEL_UNITY): each target's sources are compiled in
# batches, which takes a third to a quarter of the compiler time of one
# file at a time.
flags=(-DCMAKE_BUILD_TYPE=Release -DVORQEL_BENCH=OFF -DVORQEL_WERROR=ON -DVORQEL_UNITY=ON)
if [ "${VORQEL_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DVORQEL_SANITIZE=ON -DVORQEL_BENCH=OFF -DVORQEL_WERROR=ON -DVORQEL_UNITY=ON)
  # Any address error or undefined behaviour fails the test. Leak reports
  # are off: Qt keeps objects of its own alive until the process ends.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir"
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
