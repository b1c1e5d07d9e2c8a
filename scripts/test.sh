#!/usr/bin/env bash
# Installs what Vorqel needs, builds it with its tests and runs every test.
# VORQEL_SANITIZE=1 builds and runs them under address and undefined-
# behaviour sanitizers instead (build folder build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-test
flags=(-DCMAKE_BUILD_TYPE=Release)
if [ "${VORQEL_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DVORQEL_SANITIZE=ON)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir"
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
