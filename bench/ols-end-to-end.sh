#!/usr/bin/env bash
# The ordinary least-squares analysis of 9999 pairs end to end through
# vorqel-drive: the time of a run that loads the worksheet and runs the
# analysis (both plots, both tables, confidence band) less the time of a run
# that only loads the worksheet. Target: <= 0.4 s on one core.
#
# Run: bench/ols-end-to-end.sh [BUILD_DIR] [CORE]
#      (default: the build folder found, core 0)
# Profile: PERF=1 bench/ols-end-to-end.sh  (perf report of the analysis run)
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

# 9999 pairs: x over 1..100, y = 1.02 x + 0.3 with a spread of +-5.
awk 'BEGIN { for (i = 1; i <= 9999; ++i) { x = 1 + 99 * i / 9999; e = ((i * 7919) % 1000 - 500) / 100;
             printf "s%d\t%.4f\t%.4f\n", i, x, 1.02 * x + 0.3 + e } }' > "$WORK/pairs.tsv"
cat > "$WORK/load.drive" <<'DRIVE'
cells 1 1 ID x y
paste 1 2 pairs.tsv
DRIVE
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

source "$(dirname "$0")/drive-timing.sh"

compare OLS 0.4 load.drive ols.drive

if [ "${PERF:-0}" = 1 ]; then
    (cd "$WORK" && QT_QPA_PLATFORM=offscreen perf record -q -o "$WORK/perf.data" taskset -c "$CORE" "$DRIVE" ols.drive > /dev/null)
    perf report -i "$WORK/perf.data" --no-children --sort dso,symbol --percent-limit 1.5 --stdio 2>/dev/null | grep -E '^ +[0-9]'
    echo "by library:"
    perf report -i "$WORK/perf.data" --no-children --sort dso --stdio 2>/dev/null | grep -E '^ +[0-9]' | head -12
fi
