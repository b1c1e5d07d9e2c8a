#!/usr/bin/env bash
# The control chart of 9999 results, every one flagged (assigned mean 10,
# assigned SD 0.01), end to end through vorqel-drive: the time of a run that
# loads the worksheet, presses OK and draws the results window and the chart
# less the time of a run that only loads the worksheet and opens the dialog.
# Target: <= 1 s on one core.
#
# Run: bench/control-chart-end-to-end.sh [BUILD_DIR] [CORE]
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

awk 'BEGIN { for (i = 1; i <= 9999; ++i) printf "%.2f\n", (i % 2) ? 9 + (i % 7) / 100 : 11 - (i % 5) / 100 }' \
    > "$WORK/values.tsv"
cat > "$WORK/load.drive" <<'DRIVE'
cells 2 1 m s
cells 2 2 10
cells 3 2 0.01
cells 5 1 Values
paste 5 2 values.tsv
menu frmMain mnuStatControl
DRIVE
{ cat "$WORK/load.drive"; cat <<'DRIVE'; } > "$WORK/chart.drive"
click frmControlChartOpt Command1
snapshot frmControlChart results.png
picture frmControlChartPlot chart.png
messages
DRIVE

source "$(dirname "$0")/drive-timing.sh"

read -r loadWall loadCpu <<< "$(best load.drive)"
read -r chartWall chartCpu <<< "$(best chart.drive)"
if grep -q . "$WORK/chart.drive.out"; then
    echo "messages of the run:"; cat "$WORK/chart.drive.out"
fi
printf "%-16s %8s %8s\n" "" "elapsed" "processor"
printf "%-16s %8.3f %8.3f\n" "load only" "$loadWall" "$loadCpu"
printf "%-16s %8.3f %8.3f\n" "load and chart" "$chartWall" "$chartCpu"
printf "%-16s %8.3f %8.3f   (target <= 1 s)\n" "the control chart" \
    "$(awk -v a="$chartWall" -v b="$loadWall" 'BEGIN { print a - b }')" \
    "$(awk -v a="$chartCpu" -v b="$loadCpu" 'BEGIN { print a - b }')"
