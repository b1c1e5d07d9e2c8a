#!/usr/bin/env bash
# The polynomial regression at its largest through vorqel-drive: 9999 pairs
# of the fifth degree with the table of values, the t95 band and Yest at an
# X, OK to the results and both plots, less the time of a run that only
# loads the worksheet. Target: <= 1 s on one core.
#
# Run: bench/polyreg-end-to-end.sh [BUILD_DIR] [CORE]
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

# 9999 pairs: x over 1..100, y a gentle curve with a spread of +-5.
awk 'BEGIN { for (i = 1; i <= 9999; ++i) { x = 1 + 99 * i / 9999; e = ((i * 7919) % 1000 - 500) / 100;
             printf "%.4f\t%.4f\n", x, 0.5 + 0.8 * x - 0.004 * x * x + e } }' > "$WORK/pairs.tsv"
cat > "$WORK/load.drive" <<'DRIVE'
cells 2 1 x y
paste 2 2 pairs.tsv
DRIVE
{ cat "$WORK/load.drive"; cat <<'DRIVE'
menu frmMain mnuStatPolyn
set frmPolynRegO Option5 1
set frmPolynRegO Check1 1
set frmPolynRegO Check2 1
set frmPolynRegO Text4 50
click frmPolynRegO cmdOK
messages
DRIVE
} > "$WORK/polyreg.drive"

source "$(dirname "$0")/drive-timing.sh"

compare polyreg 1 load.drive polyreg.drive
