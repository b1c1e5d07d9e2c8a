#!/usr/bin/env python3
"""Values that differ as typed but are one value in single precision,
through vorqel-drive, in every analysis that computes in single precision:
viral loads above 2^24 read one apart (38500001, 38500002: both 38500000 in
single precision) and results of 131072.01 and 131072.02 (both 131072.016).

Where the analysis can give the figures of the values as typed (the paired
and unpaired t-tests, the F-test), it gives them: each shown figure lies
within half a unit of its last shown digit of the figure computed here from
the values as typed, in exact rational arithmetic (Python's fractions, no
code of the program); the t classes by the printed t table's rows. Where it
refuses, its box keeps the analysis's own first line and its cause line
names the single precision the analysis computes in, never calling the
values equal ("every value of column 2 is ...", "are equal").

usage: single_refusals_table.py VORQEL_DRIVE [ROW]   (exit status 1 on a fault)
       single_refusals_table.py --names
"""
import math
import os
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from drivescript import drive, grid_of, parts_main  # noqa: E402
from small_figures_table import shown_value  # noqa: E402

# Two-sided critical values of t, as printed t tables give them (P 0.10,
# 0.05, 0.02, 0.01, 0.002, 0.001), for the degrees of freedom used here.
T_ROWS = {8: (1.860, 2.306, 2.896, 3.355, 4.501, 5.041), 13: (1.771, 2.160, 2.650, 3.012, 3.852, 4.221)}
CLASSES = [" n.s.", " 0.05 < P < 0.10 ", " 0.02 < P < 0.05 ", " 0.01 < P < 0.02 ", " 0.002 < P < 0.01 ",
           " 0.001 < P < 0.002 ", " P < 0.001 "]


def cls(t, df):
    for k, v in enumerate(T_ROWS[df]):
        if abs(t) <= v:
            return CLASSES[k]
    return CLASSES[6]


def mean_var(values):
    """The mean and the variance (divisor n - 1) of the values as typed,
    exactly."""
    v = [Fraction(x) for x in values]
    n = len(v)
    m = sum(v) / n
    return m, sum((x - m) ** 2 for x in v) / (n - 1)


def betainc(a, b, x):
    """The regularized incomplete beta function I_x(a, b), by its continued
    fraction (Lentz's method)."""
    if x <= 0:
        return 0.0
    if x >= 1:
        return 1.0
    if x > (a + 1) / (a + b + 2):
        return 1 - betainc(b, a, 1 - x)
    front = math.exp(math.lgamma(a + b) - math.lgamma(a) - math.lgamma(b) + a * math.log(x) + b * math.log(1 - x)) / a
    tiny = 1e-300
    f, c, d = 1.0, 1.0, 0.0
    for i in range(400):
        m = i // 2
        if i == 0:
            num = 1.0
        elif i % 2 == 0:
            num = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m))
        else:
            num = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))
        d = 1 + num * d
        d = tiny if abs(d) < tiny else d
        d = 1 / d
        c = 1 + num / c
        c = tiny if abs(c) < tiny else c
        f *= c * d
        if abs(1 - c * d) < 1e-15:
            break
    return front * (f - 1)


def f_upper_tail(d1, d2, f):
    """P(F > f) for F with (d1, d2) degrees of freedom."""
    return betainc(d2 / 2, d1 / 2, d2 / (d2 + d1 * f))


def cells(col, name, values):
    return "cells %d 1 %s %s" % (col, name, " ".join(str(v) for v in values))


# --- the data -----------------------------------------------------------------
# 14 viral loads and their laboratory-system copy: three high results read
# one higher in the copy (differences 0 eleven times, +1 three times).
LOADS = [35, 120, 860, 2450, 9900, 31000, 154000, 612000, 1480000, 5230000, 12500000, 38500001, 71234561, 98000001]
COPY = LOADS[:11] + [38500002, 71234562, 98000002]
# Each sample one value in single precision: 38500000 and 71234560.
NEAR_38 = [38500001, 38500002, 38500000, 38500001, 38500002]
NEAR_71 = [71234561, 71234562, 71234563, 71234560, 71234561]
PLAIN = [1, 2, 3, 4, 5]
CONSTANT = [7, 7, 7, 7, 7]
# 131072.01 and 131072.02: both 131072.015625 in single precision.
REF = [131072.01, 131072.02] * 10
HEALTHY = [131072.01, 131072.02] * 6
DISEASED = [131080 + k for k in range(12)]
X_NEAR = [38500001, 38500002, 38500000, 38500001, 38500002, 38500001, 38500000, 38500002]
Y_SPREAD = [10, 12, 15, 11, 14, 13, 16, 12]
# Two diagnostic tests, whole numbers above 2^24 (single precision holds
# even ones only): test 2 test 1's copy but for its last three values in
# each group, 1 above, which single precision holds as test 1's.
WHOLE_HEALTHY = [16781316, 16781816, 16783916, 16787116, 16782016, 16781816, 16782616, 16788116, 16782116, 16787816,
                 16786816, 16782016, 16785316, 16784416, 16784116, 16792116, 16781716, 16781316, 16791116, 16784016,
                 16782416, 16783416, 16783716, 16791316, 16782516, 16782516, 16785916, 16785416, 16791316, 16789316]
WHOLE_DISEASED = [16809216, 16788916, 16805916, 16819216, 16818716, 16801316, 16806516, 16796016, 16801816, 16789216,
                  16809216, 16805016, 16793416, 16796316, 16812316, 16798516, 16828516, 16829616, 16819016, 16788916,
                  16788616, 16793616, 16795716, 16810516, 16818116, 16803316, 16806916, 16803816, 16787816, 16801716]


def last_three_above(values):
    return values[:-3] + [v + 1 for v in values[-3:]]


DEC = "set frmMain textNDec 4"
TWO = ["menu frmMain mnuStatGeneralTwo", "set frmGenStatD Text1 2", "set frmGenStatD Text2 3"]


# --- the expected figures -------------------------------------------------------
def paired_t():
    d = [b - a for a, b in zip(LOADS, COPY)]
    n = len(d)
    m, var = mean_var(d)
    sd = math.sqrt(var)
    sem = sd / math.sqrt(n)
    t = float(m) / sem
    return {(12, 2): float(m), (13, 2): sd, (14, 2): sem, (16, 2): t, (16, 3): cls(t, n - 1),
            (17, 2): float(m) - 2.160 * sem, (17, 3): float(m) + 2.160 * sem}


def unpaired_t():
    m1, v1 = mean_var(NEAR_38)
    m2, v2 = mean_var(NEAR_71)
    n1, n2 = len(NEAR_38), len(NEAR_71)
    pooled = ((n1 - 1) * v1 + (n2 - 1) * v2) / (n1 + n2 - 2)
    se = math.sqrt(pooled / n1 + pooled / n2)
    d = float(m2 - m1)
    t = d / se
    return {(9, 2): float(m1), (10, 2): math.sqrt(v1), (11, 2): math.sqrt(v1 / n1), (16, 2): float(m2),
            (17, 2): math.sqrt(v2), (18, 2): math.sqrt(v2 / n2), (19, 2): d, (20, 2): se, (22, 2): t,
            (22, 3): cls(t, n1 + n2 - 2), (23, 2): d - 2.306 * se, (23, 3): d + 2.306 * se}


def f_test():
    _, v1 = mean_var(PLAIN)
    _, v2 = mean_var(NEAR_38)
    f = float(max(v1, v2) / min(v1, v2))
    return {(10, 2): math.sqrt(v1), (11, 2): float(v1), (17, 2): math.sqrt(v2), (18, 2): float(v2), (19, 2): f,
            (19, 4): min(1.0, 2 * f_upper_tail(len(PLAIN) - 1, len(NEAR_38) - 1, f))}


class Names(str):
    """A cause line that names this (a group, not a column) and the single
    precision, and calls no values equal."""


# A row: the commands, then either the results window and its expected
# figures, or the box's first line and the column its cause names.
ROWS = {
    "paired_t_viral_loads": ([DEC, cells(2, "Instr", LOADS), cells(3, "LIS", COPY)] + TWO +
                             ["set frmGenStatD Option2 1", "click frmGenStatD Command1"], "frmGenDDisplay", paired_t),
    "unpaired_t_each_one_in_single": ([DEC, cells(2, "a", NEAR_38), cells(3, "b", NEAR_71)] + TWO +
                                      ["click frmGenStatD Command1"], "frmGenDDisplay", unpaired_t),
    "f_test_one_in_single": ([DEC, cells(2, "a", PLAIN), cells(3, "b", NEAR_38)] + TWO +
                             ["set frmGenStatD Option5 1", "click frmGenStatD Command1"], "frmGenDDisplay", f_test),
    # The first sample truly constant, the second one value only in single:
    # the test of the values as typed refuses on the first alone.
    "f_test_constant_beside_one_in_single": ([DEC, cells(2, "a", CONSTANT), cells(3, "b", NEAR_38)] + TWO +
                                             ["set frmGenStatD Option5 1", "click frmGenStatD Command1"],
                                             ("Variance value of zero: no analysis", "First Sample: every value of column 2 is 7.")),
    "reference_interval": ([cells(2, "Ref", REF), "menu frmMain mnuStatRef", "set frmRefO Text1 2",
                            "click frmRefO Command1"], ("No dispersion of reference values", 2)),
    "deming_x_one_in_single": ([cells(2, "X", X_NEAR), cells(3, "Y", Y_SPREAD), "menu frmMain mnuStatDeming",
                                "set ZelmarF3so Text1 1", "click ZelmarF3so Command1"],
                               (" No dispersion of x values: no regression analysis ", 2)),
    "weighted_deming_x_one_in_single": ([cells(2, "X", X_NEAR), cells(3, "Y", Y_SPREAD),
                                         "menu frmMain mnuStatWDeming", "click ZelmarF4so Command1"],
                                        (" No dispersion of x values: no regression analysis ", 2)),
    "duplicate_difference_x_means_one_in_single": ([cells(2, "X1", X_NEAR), cells(3, "X2", X_NEAR),
                                                    cells(4, "Y1", Y_SPREAD), cells(5, "Y2", Y_SPREAD),
                                                    "menu frmMain mnuStatDiff", "set frmBAOpt Option2 1",
                                                    "click frmBAOpt Command1"],
                                                   (" No dispersion in x: No analysis ", 2)),
    "diagnostic_comparison_healthy_one_in_single": ([cells(2, "H1", HEALTHY), cells(3, "D1", DISEASED),
                                                     cells(4, "H2", [10 + k for k in range(12)]),
                                                     cells(5, "D2", [30 + 2 * k for k in range(12)]),
                                                     "menu frmMain mnuStatDiaComp", "set frmDiaComp Check1 1",
                                                     "click frmDiaComp Command1"],
                                                    ("Left out: the correlation coefficient.",
                                                     Names("Diagnostic test 1: the values of the non-diseased group"))),
    # The tests alike in single precision only: the variance of the
    # difference of the areas comes out below 0, and the line says the
    # values differ.
    "diagnostic_comparison_tests_alike_in_single": (
        [cells(2, "H1", WHOLE_HEALTHY), cells(3, "D1", WHOLE_DISEASED), cells(4, "H2", last_three_above(WHOLE_HEALTHY)),
         cells(5, "D2", last_three_above(WHOLE_DISEASED)), "menu frmMain mnuStatDiaComp", "set frmDiaComp Check1 1",
         "click frmDiaComp Command1"],
        ("Error in SEarea ROC-Curve computation routine",
         "The variance of the difference of the areas comes out below 0: the values of the two tests differ, but the "
         "single precision the analysis computes in holds every value of test 2 as test 1's of its row, so there the "
         "tests are alike (correlation 1, the same binormal a and b) and it is 0 up to rounding.")),
    "diagnostic_healthy_one_in_single": ([cells(2, "H", HEALTHY), cells(3, "D", DISEASED), "menu frmMain mnuStatDia",
                                          "click frmDia Command1"], ("Left out: the frequency polygons.", 2)),
}


def run(exe, name, commands, window):
    with tempfile.TemporaryDirectory() as tmp:
        _, out, _ = drive(exe, commands + (["dump " + window] if window else []) + ["messages"], tmp, name)
    return out


def boxes(out):
    """The boxes shown: each a list of its lines."""
    return [line.split("\t", 1)[1].split("\\n") for line in out.splitlines()
            if line.startswith("Vorqel5\t")]


def check_figures(name, out, expected):
    grid = grid_of(out.splitlines())
    faults = ["%s: box %r" % (name, "\\n".join(b)) for b in boxes(out)]
    for cell, want in expected().items():
        text = grid.get(cell)
        if text is None:
            faults.append("%s: row %d col %d is empty; expected %r" % (name, cell[0], cell[1], want))
        elif isinstance(want, str):
            if text != want:
                faults.append("%s: row %d col %d shows %r; expected %r" % (name, cell[0], cell[1], text, want))
        else:
            try:
                value, half = shown_value(text)
            except ValueError:
                value, half = None, 0
            if value is None or abs(value - want) > half * 1.01 + 1e-9 * abs(want):
                faults.append("%s: row %d col %d shows %r; expected %.10g" % (name, cell[0], cell[1], text, want))
    return faults


def check_refusal(name, out, first, cause):
    shown = boxes(out)
    box = [b for b in shown if b[0] == first]
    if len(box) != 1:
        return ["%s: expected one box %r; shown %r" % (name, first, ["\\n".join(b) for b in shown])]
    lines = box[0]
    if isinstance(cause, str) and not isinstance(cause, Names):
        return [] if lines[1:] == [cause] else ["%s: cause %r; expected %r" % (name, lines[1:], cause)]
    line = " ".join(lines[1:])
    faults = []
    named = cause if isinstance(cause, Names) else "column %d" % cause
    if "single precision" not in line or named not in line:
        faults.append("%s: cause %r does not name %s and single precision" % (name, line, named))
    if any(w in line.lower() for w in ("every value of", "every mean of", "are equal", "is 0")):
        faults.append("%s: cause %r calls values equal that differ as typed" % (name, line))
    return faults


def check(exe, name):
    row = ROWS[name]
    if len(row) == 3:
        commands, window, expected = row
        return check_figures(name, run(exe, name, commands, window), expected)
    commands, (first, cause) = row
    return check_refusal(name, run(exe, name, commands, None), first, cause)


if __name__ == "__main__":
    sys.exit(parts_main(sys.argv, ROWS, check, "single-precision refusals"))
