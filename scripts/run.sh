#!/usr/bin/env bash
# Installs what Vorqel needs, builds it (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORQEL_TESTS=OFF -DVORQEL_BENCH=OFF -DVORQEL_UNITY=ON
cmake --build build --target vorqel vorqel_help
exec ./build/vorqel "$@"
