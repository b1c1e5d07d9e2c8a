#!/usr/bin/env bash
# Precision from several runs at its largest through vorqel-drive: three runs
# of 9999 values (N 29997) from OK to the results table and both plots, and
# the precision profile of the same three columns as raw data with the
# spline curve. Each time is that of a run that loads the worksheet and
# runs the analysis less that of a run that only loads the worksheet.
# Target: about 1 s for the several runs on one core.
#
# Run: bench/precision-runs-end-to-end.sh [BUILD_DIR] [CORE]
#      (default: the build folder found, core 0)
set -euo pipefail
# Numbers are written and read with a decimal point (awk, printf),
# whatever the locale.
export LC_ALL=C
# The build folder: the one named, or the one scripts/test.sh made.
source "$(dirname "$0")/../scripts/build-folder.sh"
BUILD=$(build_folder vorqel-drive "${1:-}")
CORE=${2:-0}
DRIVE=$BUILD/vorqel-drive
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Three runs around 10, 10.3 and 10.1 with a spread of +-0.5.
awk 'BEGIN { for (i = 1; i <= 9999; ++i) { e = ((i * 7919) % 1000 - 500) / 1000;
             printf "%.3f\t%.3f\t%.3f\n", 10 + e, 10.3 - e / 2, 10.1 + e * 0.8 } }' > "$WORK/runs.tsv"
printf 'cells 2 1 Run1\ncells 3 1 Run2\ncells 4 1 Run3\npaste 2 2 runs.tsv\n' > "$WORK/load.drive"
{
    cat "$WORK/load.drive"
    cat <<'DRIVE'
menu frmMain mnuStatMethod_0
click frmMethodEval Command2
set frmMethPrecisionOpt Option2 1
set frmMethPrecisionOpt Text6 2
set frmMethPrecisionOpt Text7 4
set frmMethPrecisionOpt Check1 1
click frmMethPrecisionOpt Command1
messages
DRIVE
} > "$WORK/runs.drive"
{
    cat "$WORK/load.drive"
    cat <<'DRIVE'
menu frmMain mnuStatMethod_0
click frmMethodEval Command5
set frmMethPrecProfOpt Text6 2
set frmMethPrecProfOpt Text7 4
set frmMethPrecProfOpt Option4 1
click frmMethPrecProfOpt Command1
messages
DRIVE
} > "$WORK/profile.drive"

# Processor seconds (user + system) of the fastest of five runs of a script.
fastest() {
    local script=$1 best=999
    for _ in 1 2 3 4 5; do
        (cd "$WORK" && QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%U %S" -o "$script.time" \
            taskset -c "$CORE" "$DRIVE" "$script" > "$script.out" 2> /dev/null)
        best=$(awk -v a="$best" '{ print ($1 + $2 < a) ? $1 + $2 : a }' "$WORK/$script.time")
    done
    echo "$best"
}

load=$(fastest load.drive)
for script in runs.drive profile.drive; do
    total=$(fastest "$script")
    if grep -q . "$WORK/$script.out"; then
        echo "messages of $script:"; cat "$WORK/$script.out"
    fi
    printf "%-14s %6.3f s processor (load only %.3f s)\n" "${script%.drive}" \
        "$(awk -v a="$total" -v b="$load" 'BEGIN { print a - b }')" "$load"
done
