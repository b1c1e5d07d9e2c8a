#!/usr/bin/env python3
"""Small figures that are real, through vorqel-drive: on data whose small
figures are exact differences of large whole numbers, far pairs, or
near-constant columns in double precision, each analysis shows every figure
with its digits (never 0.0000 where the figure is not 0) and its t,
interval and class as the figures computed here with NumPy give them. The
expected figures are computed by this script from the data as typed, in
double precision (an independent computation: no code of the program); a
shown figure must lie within half a unit of its last shown digit (and a
little for the program's own single-precision steps, named per row).

usage: small_figures_table.py VORQEL_DRIVE [ROW]   (exit status 1 on a fault,
       77 without NumPy)
       small_figures_table.py --names
"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
except ImportError:  # another interpreter may have it (Debian's python3-numpy)
    if "--names" not in sys.argv and sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    np = None

# Critical values of t the program's table gives (two-sided 5 %): above 120
# degrees of freedom the normal 1.96; the rows used here below.
T975 = {39: 2.0228, 28: 2.048, 19: 2.093}


def t975(df):
    return 1.96 if df > 120 else T975[df]


def cls(t, df):
    """The class of |t| by the program's table rows for the df used here."""
    rows = {39: (1.6848, 2.0228, 2.4258, 2.7079, 3.3131, 3.5581), 28: (1.701, 2.048, 2.467, 2.763, 3.408, 3.674)}
    c = rows[df]
    texts = [" n.s.", " 0.05 < P < 0.10 ", " 0.02 < P < 0.05 ", " 0.01 < P < 0.02 ", " 0.002 < P < 0.01 ",
             " 0.001 < P < 0.002 ", " P < 0.001 "]
    for k, v in enumerate(c):
        if abs(t) <= v:
            return texts[k]
    return texts[6]


def cells(col, name, values, fmt="%r"):
    return "cells %d 1 %s %s" % (col, name, " ".join(fmt % v for v in values))


# --- the data ---------------------------------------------------------------
WHOLE = [5, 12, 48, 97, 150, 233, 390, 512, 777, 1024, 1500, 2311, 3020, 4096, 5555, 7001, 8192, 9999, 12000,
         15125, 18000, 22222, 27000, 31415, 40000, 48000, 55555, 65536, 77777, 88888, 99999, 110000, 125000, 140000,
         155555, 170000, 185000, 200000, 212121, 224436]
WHOLE_Y = list(WHOLE)
WHOLE_Y[30] += 1  # one result of 99999 read one higher: mean difference 1/40
NEAR = [1000000.004, 1000000.001, 1000000.007, 1000000.003, 1000000.008, 1000000.000, 1000000.006, 1000000.002,
        1000000.005, 1000000.004, 1000000.007, 1000000.001, 1000000.006, 1000000.003, 1000000.002, 1000000.008,
        1000000.005, 1000000.000, 1000000.004, 1000000.006]
LEVELS = [(1, [2500.0010, 2500.0012, 2500.0007]), (2, [2500.0021, 2500.0019, 2500.0015]),
          (3, [2500.0029, 2500.0023, 2500.0031]), (4, [2500.0036, 2500.0035, 2500.0034]),
          (5, [2500.0045, 2500.0047, 2500.0041])]
REF = [250000.4, 250000.4, 250000.7, 250000.1, 250000.5, 250000.1, 250000.1, 250000.9, 250000.1, 250000.6, 250000.4,
       250000.1, 250000.0, 250000.5, 250000.2, 250000.2, 250000.8, 250000.0, 250000.8, 250000.5, 250000.9, 250000.9,
       250000.4, 250000.8, 250000.3, 250000.2, 250000.0, 250000.5, 250000.4, 250000.5, 250000.5, 250000.7, 250000.4,
       250000.3, 250000.8, 250000.1, 250000.4, 250000.6, 250000.9, 250000.3, 250000.6, 250000.2, 250000.5, 250000.6,
       250000.2, 250000.5, 250000.9, 250000.1, 250000.1, 250000.7, 250000.0, 250000.4, 250000.2, 250000.8, 250000.3,
       250000.4, 250000.2, 250000.2, 250000.3, 250000.8]
OLS_X = [340563, 994908, 159176, 415002, 683554, 51631, 76954, 862168, 562913, 99702, 384452, 612097, 61816, 954893,
         533084, 226127, 40317, 91122, 455710, 439485, 74248, 253353, 96119, 578814, 446140, 62981, 868017, 593921,
         130815, 994473]
OLS_Y = [340272.5, 997955.5, 162196.5, 417658.5, 681941.5, 54239.5, 79631.5, 863298.5, 561200.5, 99394.5, 382714.5,
         614538.5, 60787.5, 955146.5, 534398.5, 225189.5, 42627.5, 89967.5, 458267.5, 439893.5, 76718.5, 256820.5,
         95480.5, 577539.5, 448785.5, 65541.5, 871131.5, 593341.5, 131746.5, 993152.5]


# --- the expected figures -----------------------------------------------------
def one_sample():
    v = np.array(NEAR)
    sd = v.std(ddof=1)
    return {(9, 2): v.mean(), (10, 2): sd, (11, 2): sd / math.sqrt(len(v))}


def precision():
    v = np.array(NEAR)
    sd = v.std(ddof=1)
    return {(7, 2): v.mean(), (8, 2): sd, (9, 2): 100 * sd / v.mean()}


def single_difference():
    d = np.array(WHOLE_Y, float) - np.array(WHOLE, float)
    n = len(d)
    m, sd = d.mean(), d.std(ddof=1)
    se = sd / math.sqrt(n)
    t = m / se
    return {(18, 2): m, (18, 3): se, (20, 2): t, (20, 3): cls(t, n - 1), (21, 2): m - t975(n - 1) * sd,
            (21, 3): m + t975(n - 1) * sd, (22, 3): sd}


def linearity():
    ys = [np.array(y) for _, y in LEVELS]
    s1 = sum(((y - y.mean()) ** 2).sum() for y in ys) / sum(len(y) - 1 for y in ys)  # within levels
    x = np.concatenate([[lv] * len(y) for lv, y in LEVELS]).astype(float)
    y = np.concatenate(ys)
    b, a = np.polyfit(x, y, 1)
    means = np.array([yy.mean() for yy in ys])
    lx = np.array([lv for lv, _ in LEVELS], float)
    s2 = (3 * (means - (a + b * lx)) ** 2).sum() / (len(LEVELS) - 2)  # lack of fit
    pooled = ((y - (a + b * x)) ** 2).sum() / (len(y) - 2)
    return {(13, 3): s1, (14, 3): s2, (15, 3): pooled, (12, 3): s2 / s1}


def reference_log():
    # The values as the analysis holds them (single precision), their logs
    # in double.
    lv = np.log(np.array(REF, dtype=np.float32).astype(float))
    return {(35, 2): lv.std(ddof=1)}


def ols_intercept():
    x, y = np.array(OLS_X, float), np.array(OLS_Y, float)
    n = len(x)
    mx, my = x.mean(), y.mean()
    # Sxx as the program holds it: single precision, rounded after each addition.
    sxx = np.float32(0)
    for v in (x - mx) ** 2:
        sxx = np.float32(float(sxx) + float(v))
    sxx = float(sxx)
    b = ((x - mx) * (y - my)).sum() / sxx
    a = my - b * mx
    s = math.sqrt(((y - (a + b * x)) ** 2).sum() / (n - 2))
    se = s * math.sqrt(1 / n + mx * mx / sxx)
    t = a / se
    return {(19, 2): a, (20, 2): se, (21, 2): a - t975(n - 2) * se, (21, 3): a + t975(n - 2) * se, (23, 2): t,
            (23, 3): cls(t, n - 2)}


DEC = "set frmMain textNDec 4"
ROWS = {
    "one_sample_near_constant": ([DEC, cells(2, "v", NEAR, "%.3f"), "menu frmMain mnuStatGeneral",
                                  "set frmGenStatS Text1 2", "click frmGenStatS Command1"], "frmGenSDisplay",
                                 one_sample),
    "precision_near_constant": ([DEC, cells(2, "v", NEAR, "%.3f"), "menu frmMain mnuStatMethod_0",
                                 "click frmMethodEval Command2", "set frmMethPrecisionOpt Option1 1",
                                 "set frmMethPrecisionOpt Text1 2", "click frmMethPrecisionOpt Command1"],
                                "frmMethPrecision", precision),
    "single_difference_whole_numbers": ([DEC, cells(2, "x", WHOLE), cells(3, "y", WHOLE_Y),
                                         "menu frmMain mnuStatDiff", "set frmBAOpt Text10 2",
                                         "set frmBAOpt Text11 3", "click frmBAOpt Command1"], "frmBAs",
                                        single_difference),
    "linearity_replicates_near_2500": ([DEC] + ["cells %d 1 D%d %d %s" % (k + 2, k + 1, lv, " ".join("%.4f" % v for v in y))
                                               for k, (lv, y) in enumerate(LEVELS)] +
                                       ["menu frmMain mnuStatMethod_0", "click frmMethodEval Command6",
                                        "set frmMethLinearityOpt Option1 1", "set frmMethLinearityOpt Text4 2",
                                        "set frmMethLinearityOpt Text2 6", "set frmMethLinearityOpt Text3 4",
                                        "click frmMethLinearityOpt Command1"], "frmMethLinearity", linearity),
    "reference_interval_log_sd": ([DEC, cells(2, "Val", REF, "%.1f"), "menu frmMain mnuStatRef",
                                   "set frmRefO Text1 2", "set frmRefO Option3 1", "set frmRefO Text5 4",
                                   "set frmRefO Check1 1", "click frmRefO Command1"], "frmRefDisplay", reference_log),
    "ols_intercept_limit_near_zero": ([DEC, cells(2, "X", OLS_X), cells(3, "Y", OLS_Y, "%.1f"),
                                       "menu frmMain mnuStatOLR", "click ZelmarF1so Command1"], "ZelmarF1s",
                                      ols_intercept),
}


def shown_value(text):
    """The number a cell shows and half a unit of its last shown digit."""
    text = text.strip()
    mantissa, _, exponent = text.upper().partition("E")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    scale = 10.0 ** int(exponent) if exponent else 1.0
    return float(text), 0.5 * 10.0 ** -decimals * scale


def check(exe, name):
    commands, window, expected = ROWS[name]
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, name + ".drive")
        with open(path, "w") as f:
            f.write("\n".join(commands + ["dump " + window, "messages"]) + "\n")
        out = subprocess.run([exe, path], capture_output=True, text=True, timeout=120,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    grid = {}
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) == 3 and parts[0].isdigit() and parts[1].isdigit():
            grid[(int(parts[0]), int(parts[1]))] = parts[2]
    faults = []
    for cell, want in expected().items():
        text = grid.get(cell)
        if text is None:
            faults.append("%s: row %d col %d is empty; expected %r" % (name, cell[0], cell[1], want))
            continue
        if isinstance(want, str):
            if text != want:
                faults.append("%s: row %d col %d shows %r; expected %r" % (name, cell[0], cell[1], text, want))
            continue
        try:
            value, half = shown_value(text)
        except ValueError:
            faults.append("%s: row %d col %d shows %r; expected %.6g" % (name, cell[0], cell[1], text, want))
            continue
        if (value == 0) != (want == 0) or abs(value - want) > half * 1.01 + 1e-9 * abs(want):
            faults.append("%s: row %d col %d shows %r; expected %.10g" % (name, cell[0], cell[1], text, want))
    return faults


def main(argv):
    if argv[1:] == ["--names"]:
        print("\n".join(ROWS))
        return 0
    if np is None:
        print("small figures: skipped, NumPy is not installed")
        return 77
    exe = argv[1]
    names = argv[2:] or list(ROWS)
    faults = [f for n in names for f in check(exe, n)]
    for f in faults:
        print(f)
    print("small figures: %d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
