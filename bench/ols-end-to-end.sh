#!/usr/bin/env bash
# The ordinary least-squares analysis of 9999 pairs end to end through
# vorqel-drive: the time of a run that loads the worksheet and runs the
# analysis (both plots, both tables, confidence band) less the time of a run
# that only loads the worksheet. Target: <= 0.4 s on one core.
#
# Run: bench/ols-end-to-end.sh [BUILD_DIR] [CORE]   (default build, core 0)
# Profile: PERF=1 bench/ols-end-to-end.sh  (perf report of the analysis run)
set -euo pipefail
source "$(dirname "$0")/drive-timing.sh"
cat > "$WORK/ols.drive" <<'DRIVE'
cells 1 1 ID x y
paste 1 2 pairs.tsv
menu frmMain mnuStatOLR
set ZelmarF1so Check1 1
set ZelmarF1so CheckConfPoints 1
set ZelmarF1so CheckResiduals 1
click ZelmarF1so Command1
messages
DRIVE

time_analysis ols.drive "load and OLS" 0.4
