# Shared by the end-to-end benchmarks (sourced): the best of five runs of
# vorqel-drive on a script, and the time of an analysis as the time of its
# script less that of load.drive, which only loads the worksheet.
# Arguments of the script that sources it: [BUILD_DIR] [CORE] (default
# build, core 0). It sets DRIVE, CORE and WORK, a temporary folder holding
# pairs.tsv (9999 pairs) and load.drive; the script writes its own drive
# script there.
BUILD=${1:-build}
CORE=${2:-0}
DRIVE=$(realpath "$BUILD/vorqel-drive")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# 9999 pairs: x over 1..100, y = 1.02 x + 0.3 with a spread of +-5.
awk 'BEGIN { for (i = 1; i <= 9999; ++i) { x = 1 + 99 * i / 9999; e = ((i * 7919) % 1000 - 500) / 100;
             printf "s%d\t%.4f\t%.4f\n", i, x, 1.02 * x + 0.3 + e } }' > "$WORK/pairs.tsv"
cat > "$WORK/load.drive" <<'DRIVE'
cells 1 1 ID x y
paste 1 2 pairs.tsv
DRIVE

# The best of five runs of a script: elapsed and processor (user + system)
# seconds. On a busy machine the processor time is the one to compare.
best() {
    local script=$1 wall=999 cpu=999
    for _ in 1 2 3 4 5; do
        (cd "$WORK" && QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%e %U %S" -o "$script.time" \
            taskset -c "$CORE" "$DRIVE" "$script" > "$script.out" 2> /dev/null)
        read -r e u s < "$WORK/$script.time"
        wall=$(awk -v a="$wall" -v b="$e" 'BEGIN { print (b < a) ? b : a }')
        cpu=$(awk -v a="$cpu" -v b="$u" -v c="$s" 'BEGIN { print (b + c < a) ? b + c : a }')
    done
    echo "$wall $cpu"
}

# time_analysis SCRIPT LABEL TARGET: prints the table of the load, the run
# and their difference against TARGET seconds; PERF=1 adds a perf report.
time_analysis() {
    local script=$1 label=$2 target=$3
    read -r loadWall loadCpu <<< "$(best load.drive)"
    read -r runWall runCpu <<< "$(best "$script")"
    if grep -q . "$WORK/$script.out"; then
        echo "messages of the run:"; cat "$WORK/$script.out"
    fi
    printf "%-16s %8s %8s\n" "" "elapsed" "processor"
    printf "%-16s %8.3f %8.3f\n" "load only" "$loadWall" "$loadCpu"
    printf "%-16s %8.3f %8.3f\n" "$label" "$runWall" "$runCpu"
    printf "%-16s %8.3f %8.3f   (target <= %s s)\n" "the analysis" \
        "$(awk -v a="$runWall" -v b="$loadWall" 'BEGIN { print a - b }')" \
        "$(awk -v a="$runCpu" -v b="$loadCpu" 'BEGIN { print a - b }')" "$target"

    if [ "${PERF:-0}" = 1 ]; then
        (cd "$WORK" && QT_QPA_PLATFORM=offscreen perf record -q -o "$WORK/perf.data" taskset -c "$CORE" "$DRIVE" "$script" > /dev/null)
        perf report -i "$WORK/perf.data" --no-children --sort dso,symbol --percent-limit 1.5 --stdio 2>/dev/null | grep -E '^ +[0-9]'
        echo "by library:"
        perf report -i "$WORK/perf.data" --no-children --sort dso --stdio 2>/dev/null | grep -E '^ +[0-9]' | head -12
    fi
}
