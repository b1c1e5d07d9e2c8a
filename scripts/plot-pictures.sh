#!/usr/bin/env bash
# Saves a picture of every plot window that the end-to-end scripts fill
# (most of them run on the demonstration sets), to look at after a change
# to the charts:
#   bash scripts/plot-pictures.sh [BUILD_DIR] [OUT_DIR]
# Each tests/e2e/NAME.drive is run with a `picture` after each of its
# `chart WINDOW` lines; the pictures are OUT_DIR/NAME-WINDOW-K.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# BUILD_DIR holds vorqel-drive; by default the folder scripts/test.sh built
# it in (build-test/), or build/ (scripts/build-folder.sh).
source "$root/scripts/build-folder.sh"
build=$(build_folder vorqel-drive "${1:-}")
out="${2:-$build/plot-pictures}"
drive="$build/vorqel-drive"
mkdir -p "$out"
# The copy stands beside its script (its paths are relative to it); an
# interrupted run must not leave it there, where the test build would take
# it for an end-to-end script.
copy=""
trap 'rm -f "$copy"' EXIT
for script in "$root"/tests/e2e/*.drive; do
    grep -q '^chart ' "$script" || continue
    name="$(basename "$script" .drive)"
    copy="$(dirname "$script")/.pictures-$name.drive"
    awk -v out="$out" -v name="$name" '
        { print }
        $1 == "chart" { k[$2]++; printf "picture %s %s/%s-%s-%d.png\n", $2, out, name, $2, k[$2] }
    ' "$script" >"$copy"
    QT_QPA_PLATFORM=offscreen "$drive" "$copy" >/dev/null 2>&1 || echo "$name: the script stopped early" >&2
    rm -f "$copy"
done
ls "$out" | wc -l
