#!/usr/bin/env bash
# The limit of blank and limit of detection at its largest through
# vorqel-drive: 9999 blanks and five low-sample columns of 9999 values, OK
# to the results and the dot plot, less the time of a run that only loads
# the worksheet. Target: about 1 s on one core.
#
# Run: bench/detlim-end-to-end.sh [BUILD_DIR] [CORE]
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

# Blanks around 1, low samples around 3 + j / 10, on a grid of 0.001.
awk 'BEGIN { for (i = 1; i <= 9999; ++i) { line = sprintf("%.3f", 1 + 0.5 * sin(i * 0.37));
             for (j = 1; j <= 5; ++j) line = line sprintf("\t%.3f", 3 + j / 10 + 0.5 * sin(i * 0.37 + j));
             print line } }' > "$WORK/columns.tsv"
cat > "$WORK/load.drive" <<'DRIVE'
cells 2 1 Blanks
cells 3 1 S1
cells 4 1 S2
cells 5 1 S3
cells 6 1 S4
cells 7 1 S5
paste 2 2 columns.tsv
DRIVE
{ cat "$WORK/load.drive"; cat <<'DRIVE'
menu frmMain mnuStatMethod_0
click frmMethodEval Command1
set frmMethDetLimOpt Option2 1
set frmMethDetLimOpt TextBlankColNo 2
set frmMethDetLimOpt TextSampleColStart 3
set frmMethDetLimOpt TextSampleColFinish 7
click frmMethDetLimOpt Command1
messages
DRIVE
} > "$WORK/lod.drive"

source "$(dirname "$0")/drive-timing.sh"

compare LoD 1 load.drive lod.drive
