#!/usr/bin/env bash
# Every analysis through vorqel-drive, from OK to its windows shown, at 100
# and at 9,999 pairs (values): the median of RUNS runs, each in a program of
# its own, of the first run of the session and of a repeat in the same
# session (the dialog opened again, OK again), as elapsed and processor
# milliseconds (the processor's of every thread; on a busy machine the one
# to compare). The worksheet is typed in before the clock starts.
#
# Goals: at 100 pairs, at most 50 ms beyond the computation (a first run of
# the session 30-50 ms more); at 9,999 pairs at most 200 ms (weighted
# Deming 500 ms), on data of every size (UNIT), the optional tables of an
# analysis (confidence points, residuals, the listing of the pairs or of the
# values) adding at most 1.3 times the processor time of its run without
# them: the column "tables" states what they add, in ms and in times the
# run without them (the median of the repeats).
#
# Run: bench/analyses-end-to-end.sh [BUILD_DIR] [RUNS] [NAME_REGEX]
#      (default: the build folder found, 5, every analysis; an empty
#      BUILD_DIR is the one found); CORES=0-3 runs the program on those
#      processors only (taskset); UNIT=1e-12 (or 1e11, ...) multiplies
#      every value: data of another size, whose figures take the
#      scientific form or show whole digits.
set -euo pipefail
# Numbers are written and read with a decimal point (awk, printf),
# whatever the locale.
export LC_ALL=C
# The build folder: the one named, or the one scripts/test.sh made.
source "$(dirname "$0")/../scripts/build-folder.sh"
BUILD=$(build_folder vorqel-drive "${1:-}")
RUNS=${2:-5}
ONLY=${3:-.}
DRIVE=$BUILD/vorqel-drive
WORK=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$WORK"' EXIT

# The data of N rows: an ID, then x, y about 1.02 x + 0.1, a second
# replicate of each and a column of values about 50, each with a scatter of
# +-2.5 % (that of the analyses' benchmarks, bench/ComparisonValues.h),
# over levels 1 to 101.
data() {
    awk -v n="$1" -v u="${UNIT:-1}" 'function v(i, salt, slope, offset) {
            return u * (offset + slope * (1 + 100 * i / n) * (1 + 0.05 * (((i * 7919 + salt * 104729) % 1000) / 1000 - 0.5))) }
        BEGIN { for (i = 1; i <= n; ++i)
            printf "s%d\t%.6g\t%.6g\t%.6g\t%.6g\t%.6g\n", i, v(i, 1, 1, 0), v(i, 2, 1.02, 0.1), v(i, 3, 1, 0),
                v(i, 4, 1.02, 0.1), u * 50 * (1 + 0.1 * (((i * 7919 + 5 * 104729) % 1000) / 1000 - 0.5)) }' > "$WORK/data$1.tsv"
}

# The analyses: a name, then the script's lines from the dialog's opening
# to the line before OK, with OK's line last ("|" separates lines). A line
# "table:set ..." asks an optional table (a check box set to 1).
ANALYSES=(
"ols|menu frmMain mnuStatOLR|set ZelmarF1so Check1 1|table:set ZelmarF1so CheckConfPoints 1|table:set ZelmarF1so CheckResiduals 1|click ZelmarF1so Command1"
"wls|menu frmMain mnuStatWLR|table:set ZelmarF2so CheckConfPoints 1|table:set ZelmarF2so CheckResiduals 1|click ZelmarF2so Command1"
"deming|menu frmMain mnuStatDeming|table:set ZelmarF3so CheckConfPoints 1|table:set ZelmarF3so CheckResiduals 1|click ZelmarF3so Command1"
"weighted_deming|menu frmMain mnuStatWDeming|table:set ZelmarF4so CheckConfPoints 1|table:set ZelmarF4so CheckResiduals 1|click ZelmarF4so Command1"
"passing_bablok|menu frmMain mnuStatPB|table:set ZelmarF5so CheckResiduals 1|click ZelmarF5so Command1"
"polyreg_table|menu frmMain mnuStatPolyn|set frmPolynRegO Option3 1|table:set frmPolynRegO Check1 1|table:set frmPolynRegO Check2 1|click frmPolynRegO cmdOK"
"diffplot_single|menu frmMain mnuStatDiff|table:set frmBAOpt Check1 1|click frmBAOpt Command1"
"diffplot_duplicate|menu frmMain mnuStatDiff|set frmBAOpt Option2 1|table:set frmBAOpt Check1 1|click frmBAOpt Command1"
"refint_nonparametric|menu frmMain mnuStatRef|click frmRefO Command1"
"refint_bootstrap|menu frmMain mnuStatRef|click frmRefO Command3|set frmRefNonParO Option3 1|click frmRefNonParO Command1|click frmRefO Command1"
"refint_parametric|menu frmMain mnuStatRef|set frmRefO Option2 1|click frmRefO Command1"
"one_sample_bootstrap|menu frmMain mnuStatGeneral|set frmGenStatS Check1 1|set frmGenStatS Text2 2.5|set frmGenStatS Check2 1|set frmGenStatS Text3 97.5|set frmGenStatS Check5 1|click frmGenStatS Command1"
"two_samples|menu frmMain mnuStatGeneralTwo|click frmGenStatD Command1"
"several_samples|menu frmMain mnuStatGeneralSev|set frmGenstatSev Text6 2|set frmGenstatSev Text7 5|click frmGenstatSev Command1"
"diagnostic_cutoff|menu frmMain mnuStatDia|click frmDia Command1"
"diagnostic_roc_se|menu frmMain mnuStatDia|set frmDia Option2 1|set frmDia Check1 1|click frmDia Command1"
"diagnostic_compare|menu frmMain mnuStatDiaComp|click frmDiaComp Command1"
"control_chart|menu frmMain mnuStatControl|click frmControlChartOpt Command1"
)

# The script of one analysis on data of N rows: the first run and a repeat,
# each OK timed; with TABLES 0 its optional tables are not asked
# (${steps[0]}_N_plain.drive).
script() {
    local n=$1 spec=$2 tables=${3:-1} steps ok i line suffix=""
    [ "$tables" = 0 ] && suffix=_plain
    IFS='|' read -r -a steps <<< "$spec"
    {
        echo "cells 1 1 ID x y x2 y2 v"
        echo "paste 1 2 data$n.tsv"
        for _ in first repeat; do
            for ((i = 1; i < ${#steps[@]} - 1; ++i)); do
                line=${steps[i]}
                if [[ $line == table:* ]]; then
                    line=${line#table:}
                    [ "$tables" = 0 ] && line="${line% 1} 0"
                fi
                echo "$line"
            done
            echo "time ${steps[-1]}"
        done
        echo "messages"
    } > "$WORK/${steps[0]}_$n$suffix.drive"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run() { # script: prints "first-elapsed first-cpu repeat-elapsed repeat-cpu" per run
    local pin=()
    [ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
    (cd "$WORK" && QT_QPA_PLATFORM=offscreen "${pin[@]}" "$DRIVE" "$1" > "$1.out" 2> "$1.err") || {
        echo "failed: $1" >&2; cat "$WORK/$1.err" >&2; return 1; }
    grep -v '^time' "$WORK/$1.out" | sed "s/^/  $1: /" >&2 || true
    grep '^time' "$WORK/$1.out" | awk -F'\t' '{ printf "%s %s ", $3, $4 } END { print "" }'
}

[ -n "${KEEP:-}" ] && echo "scripts in $WORK"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)   cores: ${CORES:-all}   runs: $RUNS"
echo "data of ${UNIT:-1} times the values"
printf "%-22s %6s | %9s %9s | %9s %9s | %-31s | %s\n" analysis pairs "first ms" "cpu ms" "repeat ms" "cpu ms" goal \
    "tables (cpu ms, times the run without)"
for n in 100 9999; do
    data "$n"
    for spec in "${ANALYSES[@]}"; do
        name=${spec%%|*}
        [[ $name =~ $ONLY ]] || continue
        script "$n" "$spec"
        : > "$WORK/times"
        for _ in $(seq "$RUNS"); do run "${name}_$n.drive" >> "$WORK/times"; done
        goal="<= 50 ms beyond the computation"
        [ "$n" = 9999 ] && goal="<= 200 ms"
        [ "$n" = 9999 ] && [ "$name" = weighted_deming ] && goal="< 500 ms"
        # The optional tables' cost: the repeat's processor time with them
        # less that of the same run without them.
        tables=""
        if [[ $spec == *"|table:"* ]]; then
            script "$n" "$spec" 0
            : > "$WORK/plain"
            for _ in $(seq "$RUNS"); do run "${name}_${n}_plain.drive" >> "$WORK/plain"; done
            with=$(awk '{ print $4 }' "$WORK/times" | median)
            without=$(awk '{ print $4 }' "$WORK/plain" | median)
            tables=$(awk -v a="$with" -v b="$without" 'BEGIN { printf "+%.1f (%.2f x, goal <= 1.3)", a - b, (b > 0 ? (a - b) / b : 0) }')
        fi
        printf "%-22s %6d | %9.1f %9.1f | %9.1f %9.1f | %-31s | %s\n" "$name" "$n" \
            "$(awk '{ print $1 }' "$WORK/times" | median)" "$(awk '{ print $2 }' "$WORK/times" | median)" \
            "$(awk '{ print $3 }' "$WORK/times" | median)" "$(awk '{ print $4 }' "$WORK/times" | median)" "$goal" \
            "$tables"
    done
done
