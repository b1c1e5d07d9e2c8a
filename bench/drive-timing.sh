# Sourced by the end-to-end benchmarks: `best SCRIPT` runs the vorqel-drive
# script SCRIPT five times in $WORK on core $CORE with $DRIVE and prints the
# best elapsed and the best processor (user + system) seconds. On a busy
# machine the processor time is the one to compare. The output of the last
# run is in $WORK/SCRIPT.out.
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
