#!/usr/bin/env bash
# The largest worksheet (500 x 10,000 cells) end to end through vorqel-drive,
# as a user meets it: open of its project, import of a workbook of numbers
# and of one of 5 million distinct texts, paste of the block, save and export
# of the opened project, and a project with a million column settings. For
# each: the elapsed and processor seconds of the program's run less those of
# a run that only starts the program, and the program's peak resident
# memory (the best of RUNS runs).
#
# Targets: open <= 2 s and <= 400 MB resident, import <= 4 s, export <= 6 s
# with memory that does not grow with the sheet, paste <= 1.5 s, save <= 2 s.
#
# Run: bench/largest-sheet-end-to-end.sh [BUILD_DIR] [RUNS]
#      (default: the build folder found, 3)
# The inputs are made once, at full size, by
# tests/data/import/make_large_worksheets.py into BUILD_DIR/bench/largest-sheet
# (the test build's, in BUILD_DIR/tests/large, have 1,000 rows).
set -euo pipefail
# Numbers are written and read with a decimal point (awk, printf),
# whatever the locale.
export LC_ALL=C
# The build folder: the one named, or the one scripts/test.sh made.
source "$(dirname "$0")/../scripts/build-folder.sh"
BUILD=$(build_folder vorqel-drive "${1:-}")
RUNS=${2:-3}
DRIVE=$BUILD/vorqel-drive
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
INPUTS=$BUILD/bench/largest-sheet
if [ ! -f "$INPUTS/full_texts.xlsx" ]; then
    python3 "$HERE/../tests/data/import/make_large_worksheets.py" "$INPUTS" 10000
fi

script() { # NAME then the script's lines on stdin
    cat > "$WORK/$1.drive"
}
script start <<'DRIVE'
windows frmMain
DRIVE
script open <<DRIVE
answer $INPUTS/full_numbers.vqr
menu frmMain mnuFileOpen
DRIVE
script import_numbers <<DRIVE
answer $INPUTS/full_numbers.xlsx
menu frmMain mnuFileImportExcel
DRIVE
script import_texts <<DRIVE
answer $INPUTS/full_texts.xlsx
menu frmMain mnuFileImportExcel
DRIVE
script paste <<DRIVE
paste 1 2 $INPUTS/full_block.tsv
DRIVE
script open_save <<DRIVE
answer $INPUTS/full_numbers.vqr
menu frmMain mnuFileOpen
answer $WORK/saved.vqr
menu frmMain mnuFileSaveAs
DRIVE
script open_export <<DRIVE
answer $INPUTS/full_numbers.vqr
menu frmMain mnuFileOpen
answer $WORK/exported.xlsx
menu frmMain mnuFileExportExcel
DRIVE
script columns_1M <<DRIVE
answer $INPUTS/columns_1M.vqr
menu frmMain mnuFileOpen
DRIVE

# The best of RUNS runs of a script: elapsed and processor seconds, peak
# resident kilobytes.
best() {
    local wall=999 cpu=999 rss=0 e u s m
    for _ in $(seq "$RUNS"); do
        (cd "$WORK" && QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%e %U %S %M" -o "$1.time" \
            "$DRIVE" "$1.drive" > "$1.out" 2> /dev/null)
        read -r e u s m < "$WORK/$1.time"
        if awk -v a="$e" -v b="$wall" 'BEGIN { exit !(a < b) }'; then
            wall=$e
            rss=$m
        fi
        cpu=$(awk -v a="$cpu" -v b="$u" -v c="$s" 'BEGIN { print (b + c < a) ? b + c : a }')
    done
    echo "$wall $cpu $rss"
}

echo "load: $(uptime | sed 's/.*load average: //')"
read -r startWall startCpu startRss <<< "$(best start)"
printf "%-16s %8s %9s %12s\n" "" "elapsed" "processor" "resident MB"
printf "%-16s %8.2f %9.2f %12.0f   (the program's start, taken from each below)\n" "start" \
    "$startWall" "$startCpu" "$(awk -v m="$startRss" 'BEGIN { print m / 1024 }')"
for name in open import_numbers import_texts paste open_save open_export columns_1M; do
    read -r wall cpu rss <<< "$(best "$name")"
    printf "%-16s %8.2f %9.2f %12.0f\n" "$name" "$(awk -v a="$wall" -v b="$startWall" 'BEGIN { print a - b }')" \
        "$(awk -v a="$cpu" -v b="$startCpu" 'BEGIN { print a - b }')" "$(awk -v m="$rss" 'BEGIN { print m / 1024 }')"
done
echo "save = open_save - open; export = open_export - open"
echo "load: $(uptime | sed 's/.*load average: //')"
