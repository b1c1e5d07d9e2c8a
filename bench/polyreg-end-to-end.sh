#!/usr/bin/env bash
# The polynomial regression of 9999 pairs (fifth degree, both tables, the
# band) end to end through vorqel-drive, from OK to the results table and
# both plots: the time of a run that loads the worksheet and runs the
# analysis less the time of a run that only loads the worksheet.
# Target: <= 1 s on one core.
#
# Run: bench/polyreg-end-to-end.sh [BUILD_DIR] [CORE]   (default build, core 0)
# Profile: PERF=1 bench/polyreg-end-to-end.sh  (perf report of the analysis run)
set -euo pipefail
source "$(dirname "$0")/drive-timing.sh"
cat > "$WORK/polyreg.drive" <<'DRIVE'
cells 1 1 ID x y
paste 1 2 pairs.tsv
menu frmMain mnuStatPolyn
set frmPolynRegO Option5 1
set frmPolynRegO Check1 1
set frmPolynRegO Check2 1
set frmPolynRegO Text4 50
click frmPolynRegO cmdOK
messages
DRIVE

time_analysis polyreg.drive "load and run" 1
