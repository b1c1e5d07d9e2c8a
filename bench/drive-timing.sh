# Timing of vorqel-drive scripts, sourced by the end-to-end benchmarks.
# Needs DRIVE (the vorqel-drive binary), WORK (the scripts' folder) and CORE.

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

# Times the load-only script against the load-and-analysis script (both in
# WORK) and prints the run's messages, if any, and the table.
compare() {
    local name=$1 target=$2 load=$3 run=$4 loadWall loadCpu runWall runCpu
    read -r loadWall loadCpu <<< "$(best "$load")"
    read -r runWall runCpu <<< "$(best "$run")"
    if grep -q . "$WORK/$run.out"; then
        echo "messages of the run:"; cat "$WORK/$run.out"
    fi
    printf "%-16s %8s %8s\n" "" "elapsed" "processor"
    printf "%-16s %8.3f %8.3f\n" "load only" "$loadWall" "$loadCpu"
    printf "%-16s %8.3f %8.3f\n" "load and $name" "$runWall" "$runCpu"
    printf "%-16s %8.3f %8.3f   (target <= %s s)\n" "the analysis" \
        "$(awk -v a="$runWall" -v b="$loadWall" 'BEGIN { print a - b }')" \
        "$(awk -v a="$runCpu" -v b="$loadCpu" 'BEGIN { print a - b }')" "$target"
}
