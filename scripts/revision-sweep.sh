#!/usr/bin/env bash
# Lists every results cell that changed between this build and an earlier
# revision (tests/e2e/figures/revision_sweep.py: every analysis on data
# that tries a figure's zero and its digits, at 0 to 4 decimals).
#
# Run: bash scripts/revision-sweep.sh REV [BUILD_DIR] [-- SWEEP_OPTIONS_AND_PARTS...]
#   REV        the earlier revision (a commit, branch or tag); its
#              vorqel-drive is built once into build-rev/SHA (a checkout of
#              it in build-rev/SHA/src), and kept there for the next run;
#   BUILD_DIR  this build's folder (default: the one scripts/test.sh made,
#              or build; see scripts/build-folder.sh);
#   after --    revision_sweep.py's options (--kinds, --decimals, --jobs)
#              and the parts to run (all by default).
# Example: bash scripts/revision-sweep.sh HEAD~5 -- --kinds symmetric ols
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
[ $# -ge 1 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
rev=$(git rev-parse --verify "$1^{commit}")
shift
given=""
if [ $# -ge 1 ] && [ "$1" != "--" ]; then
    given=$1
    shift
fi
[ $# -ge 1 ] && [ "$1" = "--" ] && shift
source scripts/build-folder.sh
BUILD=$(build_folder vorqel-drive "$given")

old=$root/build-rev/$rev
if [ ! -x "$old/build/vorqel-drive" ]; then
    mkdir -p "$old"
    rm -rf "$old/src"
    git archive --format=tar "$rev" | (mkdir -p "$old/src" && tar -x -C "$old/src")
    cmake -S "$old/src" -B "$old/build" -DCMAKE_BUILD_TYPE=Release -DVORQEL_TESTS=OFF -DVORQEL_BENCH=OFF >/dev/null
    cmake --build "$old/build" --parallel "$(nproc)" --target vorqel-drive vorqel-xls-reader >/dev/null
fi
# The earlier revision's vorqel-drive runs the analyses; the sweep is this
# revision's (the data and the parts as this one runs them).
QT_QPA_PLATFORM=offscreen exec python3 tests/e2e/figures/revision_sweep.py "$BUILD/vorqel-drive" \
    "$old/build/vorqel-drive" "$@"
