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

Each figure's form is its own, whatever the figures beside it: a figure of
0.5 or more (below 1E+15), and one marked Fixed, shows in fixed form with
no fewer decimals than the run's, also where a small figure in its column
takes the scientific form (the rows at 0 and 1 decimals: a sodium minimum
of 140.2 "140", never "1E+02").

usage: small_figures_table.py VORQEL_DRIVE [ROW]   (exit status 1 on a fault,
       77 without NumPy)
       small_figures_table.py --names
"""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from with_numpy import numpy_or_none  # noqa: E402

np = numpy_or_none(rerun="--names" not in sys.argv)

# Critical values of t as the program's table gives them (two-sided): its
# 5 % row (the quantile of every 95 % interval) for whole df up to 30, its
# nodes interpolated linearly from 30 to 120 and the normal 1.96 above 120;
# its class levels (P 0.10, 0.05, 0.02, 0.01, 0.002, 0.001) for the df used
# here, interpolated between its nodes from 30 on, the 5 % level the
# interval's quantile.
T975 = {39: 2.0228, 28: 2.048, 19: 2.093, 18: 2.101, 4: 2.776}
T975_NODES = [(30, 2.042), (35, 2.030), (40, 2.021), (45, 2.014), (50, 2.008), (55, 2.004), (60, 2.000),
              (70, 1.994), (80, 1.989), (90, 1.986), (100, 1.982), (120, 1.980)]
T_NODES = [(30, (1.697, 2.042, 2.457, 2.750, 3.385, 3.646)), (40, (1.684, 2.021, 2.423, 2.704, 3.307, 3.551)),
           (50, (1.676, 2.009, 2.403, 2.678, 3.262, 3.495)), (60, (1.671, 2.000, 2.390, 2.660, 3.232, 3.460)),
           (80, (1.664, 1.990, 2.374, 2.639, 3.195, 3.415)), (100, (1.660, 1.984, 2.365, 2.626, 3.174, 3.389)),
           (200, (1.653, 1.972, 2.345, 2.601, 3.131, 3.339)), (500, (1.648, 1.965, 2.334, 2.586, 3.106, 3.310)),
           (1000, (1.645, 1.960, 2.326, 2.576, 3.090, 3.291))]


def interpolate(nodes, df):
    for (lo, vlo), (hi, vhi) in zip(nodes, nodes[1:]):
        if lo <= df <= hi:
            f = (df - lo) / (hi - lo)
            return vlo - f * (vlo - vhi) if not isinstance(vlo, tuple) else \
                tuple(a - f * (a - b) for a, b in zip(vlo, vhi))
    return nodes[-1][1]


def t975(df):
    if df in T975:
        return T975[df]
    return 1.96 if df > 120 else interpolate(T975_NODES, df)


def cls(t, df):
    """The class of |t| by the program's table rows for the df used here;
    the text of the most significant class where the analysis decided the
    standard error 0 and the difference not 0 (no t)."""
    rows = {39: (1.6848, 2.0228, 2.4258, 2.7079, 3.3131, 3.5581), 28: (1.701, 2.048, 2.467, 2.763, 3.408, 3.674),
            18: (1.734, 2.101, 2.552, 2.878, 3.610, 3.922), 4: (2.132, 2.776, 3.747, 4.604, 7.173, 8.610)}
    c = list(rows[df] if df in rows else interpolate(T_NODES, df))
    c[1] = t975(df)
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


DUP_X1 = [44608, 1048, 18, 23711, 65, 25, 17338, 52334, 4867, 36, 60862, 12, 21, 45, 135, 80433, 1599, 18, 32, 19,
          7906, 24353, 142, 224436, 701, 19, 1331, 25873, 4846, 3498, 53939, 153, 20, 1422, 193, 49, 658, 93511,
          10088, 5478]
DUP_Y2 = list(DUP_X1)
for k, step in ((3, 1), (11, 1), (22, 1), (35, -1)):
    DUP_Y2[k] += step
# Levels near 1e6 and 2e6: the true value first, then its measurements.
TRUE_LEVELS = [(2, [1000000, 1000000.004, 1000000.001, 1000000.007, 1000000.003, 1000000.008]),
               (3, [2000000, 2000000.002, 2000000.005, 2000000.001, 2000000.006])]
# 200 pairs of 30-250 and one far pair at 4e5 (values of one decimal; a
# fixed seed of NumPy's legacy generator, which never changes its stream).
_rs = np.random.RandomState(1) if np is not None else None
DEM_X = [float(v) for v in np.round(_rs.uniform(30, 250, 200), 1)] + [400000.0] if np is not None else []
DEM_Y = [float(v) for v in np.round(np.array(DEM_X[:200]) + 0.2 + _rs.normal(0, 2, 200), 1)] + [400000.2] \
    if np is not None else []


# 30 whole numbers from 20 to 1e6, their results within 0.2 % and 0.1 above
# (one decimal): the weighted fit's intercept is 0.13, its lower limit 0.04.
_rs = np.random.RandomState(3) if np is not None else None
WLS_X = [float(v) for v in np.round(np.exp(_rs.uniform(math.log(20), math.log(1e6), 30)))] if np is not None else []
WLS_Y = [float(v) for v in np.round(np.array(WLS_X) * (1 + _rs.normal(0, 2e-3, 30)) + 0.1, 1)] \
    if np is not None else []


# 200 whole numbers from 30 to 250, their results within 1 % and 0.3 above
# (whole numbers), and one far pair at 4e5: the weighted Deming intercept is
# 0.35, its lower limit 0.05, in a run whose figures' unit is 4e5.
_rs = np.random.RandomState(0) if np is not None else None
WD_X = [float(v) for v in _rs.randint(30, 251, 200)] + [400000.0] if np is not None else []
WD_Y = [float(v) for v in np.round(np.array(WD_X[:200]) * (1 + _rs.normal(0, 0.01, 200)) + 0.3)] + [400001.0] \
    if np is not None else []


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


def ols_fit(xs, ys):
    """OLS as the program computes it: Sxx in single precision, rounded
    after each addition; everything else in double. Returns n, the mean of
    x, Sxx, the intercept, the slope and SDy.x."""
    x, y = np.array(xs, float), np.array(ys, float)
    n = len(x)
    mx, my = x.mean(), y.mean()
    sxx = np.float32(0)
    for v in (x - mx) ** 2:
        sxx = np.float32(float(sxx) + float(v))
    sxx = float(sxx)
    b = ((x - mx) * (y - my)).sum() / sxx
    a = my - b * mx
    return n, mx, sxx, a, b, math.sqrt(((y - (a + b * x)) ** 2).sum() / (n - 2))


def ols_intercept():
    n, mx, sxx, a, _, s = ols_fit(OLS_X, OLS_Y)
    se = s * math.sqrt(1 / n + mx * mx / sxx)
    t = a / se
    return {(19, 2): a, (20, 2): se, (21, 2): a - t975(n - 2) * se, (21, 3): a + t975(n - 2) * se, (23, 2): t,
            (23, 3): cls(t, n - 2)}


def duplicate_difference():
    # X1 = X2 = Y1 = the whole numbers, Y2 four of them read one apart: the
    # pair means' differences are 0.5, 0.5, 0.5, -0.5 and 36 zeros.
    x = (np.array(DUP_X1, float) + np.array(DUP_X1, float)) / 2
    y = (np.array(DUP_X1, float) + np.array(DUP_Y2, float)) / 2
    d = y - x
    n = len(d)
    m, sd = d.mean(), d.std(ddof=1)
    se = sd / math.sqrt(n)
    t = m / se
    return {(22, 2): m, (22, 4): sd, (22, 6): se, (23, 2): t, (23, 4): cls(t, n - 1),
            (24, 2): m - t975(n - 1) * sd, (24, 3): m + t975(n - 1) * sd}


def trueness():
    out = {}
    for row, (_, values) in enumerate(TRUE_LEVELS):
        v = np.array(values[1:])
        sem = v.std(ddof=1) / math.sqrt(len(v))
        out[(12 + row, 2)] = v.mean()
        out[(12 + row, 4)] = sem
    return out


def control_chart():
    v = np.array(NEAR[:8])
    return {(14, 2): v.mean(), (15, 2): v.std(ddof=1)}


def deming_far_pair():
    """Deming (ratio 1) on single data as the program holds it: the values,
    their sums and means and Sxy in single precision, Sxx in single rounded
    after every addition, Syy and the slope in double, the line held in
    single; the jackknife's refits from moments in double precision."""
    f32 = np.float32
    x = [f32(v) for v in DEM_X]
    y = [f32(v) for v in DEM_Y]
    n = len(x)

    def line(sxx, syy, sxy, mx, my):
        b = (syy - sxx + math.sqrt((sxx - syy) ** 2 + 4 * sxy ** 2)) / (2 * sxy)
        return b, my - b * mx

    sx = sy = f32(0)
    for u, v in zip(x, y):
        sx, sy = f32(sx + u), f32(sy + v)
    mx, my = f32(float(sx) / n), f32(float(sy) / n)
    sxx, syy, sxy = f32(0), 0.0, f32(0)
    for u, v in zip(x, y):
        du, dv = f32(u - mx), f32(v - my)
        sxx = f32(float(sxx) + float(du) ** 2)
        syy += float(dv) ** 2
        sxy = f32(sxy + f32(du * dv))
    b, _ = line(float(sxx), syy, float(sxy), float(mx), float(my))
    b = float(f32(b))
    a = float(f32(float(my) - b * float(mx)))
    xd, yd = np.array(x, float), np.array(y, float)
    pa, pb = [], []
    for j in range(n):
        u, v = np.delete(xd, j), np.delete(yd, j)
        bj, aj = line(((u - u.mean()) ** 2).sum(), ((v - v.mean()) ** 2).sum(),
                      ((u - u.mean()) * (v - v.mean())).sum(), u.mean(), v.mean())
        pa.append(n * a - (n - 1) * aj)
        pb.append(n * b - (n - 1) * bj)
    sea = np.std(pa, ddof=1) / math.sqrt(n)
    t = a / sea
    return {(20, 2): a, (21, 2): sea, (22, 2): a - t975(n - 2) * sea, (22, 3): a + t975(n - 2) * sea,
            (24, 2): t, (24, 3): cls(t, n - 2)}


def wls_intercept():
    """Weights 1 / x^2; the weighted Sxx in single precision, rounded after
    every addition; everything else in double."""
    x, y = np.array(WLS_X), np.array(WLS_Y)
    n = len(x)
    w = 1 / x ** 2
    mx, my = (w * x).sum() / w.sum(), (w * y).sum() / w.sum()
    sxx = np.float32(0)
    for v in w * (x - mx) ** 2:
        sxx = np.float32(float(sxx) + float(v))
    sxx = float(sxx)
    b = (w * (x - mx) * (y - my)).sum() / sxx
    a = my - b * mx
    s = math.sqrt((w * (y - a - b * x) ** 2).sum() / (n - 2))
    se = s * math.sqrt(1 / w.sum() + mx * mx / sxx)
    t = a / se
    return {(23, 2): a, (24, 2): se, (25, 2): a - t975(n - 2) * se, (25, 3): a + t975(n - 2) * se, (27, 2): t,
            (27, 3): cls(t, n - 2)}


def weighted_deming_oracle():
    """The NumPy weighted Deming fit and jackknife kept beside the program's
    own tests of them (tests/regression/calc/ref)."""
    import importlib.util
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "regression", "calc", "ref",
                        "weighted_deming_jackknife.py")
    spec = importlib.util.spec_from_file_location("weighted_deming_jackknife", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def weighted_deming_far_pair():
    """Weighted Deming (ratio 1, exponent 2, no truncation) on single data:
    the fit in double precision from the values as held in single, iterated
    to convergence; the intercept's SE by the leave-one-out jackknife, each
    refit started from the fit on all pairs."""
    wd = weighted_deming_oracle()
    x = np.array([wd.f32(v) for v in WD_X])
    y = np.array([wd.f32(v) for v in WD_Y])
    n = len(x)
    none = np.zeros(n)
    ratio = wd.f32(1)
    start, lam = wd.deming_start(x, y, none, none, wd.f32(ratio * ratio), False)
    b, a, mx, my, _ = wd.fit(x, y, none, none, lam, 2.0, 0.0, start, False)
    aj = np.empty(n)
    keep = np.ones(n, bool)
    for j in range(n):
        keep[j] = False
        _, aj[j], _, _, _ = wd.fit(x[keep], y[keep], none[keep], none[keep], lam, 2.0, 0.0, (b, mx, my), False)
        keep[j] = True
    sea = wd.se(a, aj, n)
    t = a / sea
    return {(20, 2): a, (21, 2): sea, (22, 2): a - t975(n - 2) * sea, (22, 3): a + t975(n - 2) * sea,
            (24, 2): t, (24, 3): cls(t, n - 2)}


class Fixed(float):
    """An expected figure that shows in fixed form (its size below 0.5)."""


# Sodium (400 values about 150, SD 3) and chloride (3000 values about 100,
# SD 2.5), one decimal; the chloride's SEM 0.046 shows no digit at 1
# decimal, the sodium's 0.15 none at 0.
_rs = np.random.RandomState(7) if np is not None else None
SODIUM = [float(v) for v in np.round(150 + _rs.normal(0, 3, 400), 1)] if np is not None else []
CHLORIDE = [float(v) for v in np.round(100 + _rs.normal(0, 2.5, 3000), 1)] if np is not None else []
# 100 pairs on y = 0.95 x + 12 (x of 1 to 100, two decimals, y within 0.05):
# the intercept's SE of about 0.01 beside the intercept of 12 and its
# limits, the slope's of about 2E-04 beside the slope 0.95.
_rs = np.random.RandomState(11) if np is not None else None
LINE_X = [float(v) for v in np.round(_rs.uniform(1, 100, 100), 2)] if np is not None else []
LINE_Y = [float(v) for v in np.round(0.95 * np.array(LINE_X) + 12 + _rs.normal(0, 0.05, 100), 2)] \
    if np is not None else []
# Two lots about 5 whose means differ by 0.002: the mean difference below
# the second group's SD and SEM.
LOT_A = [4.12, 4.85, 5.31, 4.67, 5.02, 5.44, 4.93, 5.18, 4.71, 5.06]
LOT_B = [4.15, 4.81, 5.35, 4.66, 5.04, 5.41, 4.95, 5.17, 4.73, 5.04]


def one_sample_spread(values):
    v = np.array(values)
    sd = v.std(ddof=1)
    return {(6, 2): v.min(), (7, 2): v.max(), (8, 2): float(np.median(v)), (9, 2): v.mean(), (10, 2): sd,
            (11, 2): sd / math.sqrt(len(v))}


def ols_line():
    """OLS as ols_intercept(), with the slope's figures beside it."""
    n, mx, sxx, a, b, s = ols_fit(LINE_X, LINE_Y)
    seb = s / math.sqrt(sxx)
    sea = s * math.sqrt(1 / n + mx * mx / sxx)
    q = t975(n - 2)
    return {(11, 2): b, (12, 2): seb, (13, 2): b - q * seb, (13, 3): b + q * seb, (15, 2): (b - 1) / seb,
            (15, 3): cls((b - 1) / seb, n - 2), (17, 2): s, (19, 2): a, (20, 2): sea, (21, 2): a - q * sea,
            (21, 3): a + q * sea, (23, 2): a / sea, (23, 3): cls(a / sea, n - 2)}


def two_lots():
    a, b = np.array(LOT_A), np.array(LOT_B)
    sa, sb = a.std(ddof=1), b.std(ddof=1)
    se = math.sqrt(sa ** 2 / len(a) + sb ** 2 / len(b))  # the pooled SE, as n is equal
    d = b.mean() - a.mean()
    df = len(a) + len(b) - 2
    return {(9, 2): a.mean(), (10, 2): Fixed(sa), (11, 2): Fixed(sa / math.sqrt(len(a))), (16, 2): b.mean(),
            (17, 2): Fixed(sb), (18, 2): Fixed(sb / math.sqrt(len(b))), (19, 2): d, (20, 2): Fixed(se),
            (22, 2): d / se, (22, 3): cls(d / se, df), (23, 2): d - t975(df) * se, (23, 3): d + t975(df) * se}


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
    "duplicate_difference_whole_numbers": ([DEC, cells(2, "X1", DUP_X1), cells(3, "X2", DUP_X1),
                                            cells(4, "Y1", DUP_X1), cells(5, "Y2", DUP_Y2),
                                            "menu frmMain mnuStatDiff", "set frmBAOpt Option2 1",
                                            "set frmBAOpt Option3 1", "set frmBAOpt Text3 4",
                                            "click frmBAOpt Command1"], "frmBAd", duplicate_difference),
    "trueness_near_constant": ([DEC] + [cells(col, "L%d" % col, v, "%.3f") for col, v in TRUE_LEVELS] +
                               ["menu frmMain mnuStatMethod_0", "click frmMethodEval command7",
                                "set frmMethTruenessOpt Text4 2", "set frmMethTruenessOpt Text5 3",
                                "click frmMethTruenessOpt Command1"], "frmMethTrueness", trueness),
    "control_chart_near_constant": ([DEC, "cells 4 1 m 1000000.004", "cells 6 1 s 0.003",
                                     cells(5, "Values", NEAR[:8], "%.3f"), "menu frmMain mnuStatControl",
                                     "set frmControlChartOpt Text1 0", "set frmControlChartOpt Text4 4",
                                     "set frmControlChartOpt Text3 6", "click frmControlChartOpt Command1"],
                                    "frmControlChart", control_chart),
    "deming_far_pair": ([DEC, cells(2, "X", DEM_X), cells(3, "Y", DEM_Y), "menu frmMain mnuStatDeming",
                         "set ZelmarF3so Text1 1", "click ZelmarF3so Command1"], "ZelmarF3s", deming_far_pair),
    "wls_intercept_limit_near_zero": ([DEC, cells(2, "X", WLS_X, "%d"), cells(3, "Y", WLS_Y, "%.1f"),
                                       "menu frmMain mnuStatWLR", "click ZelmarF2so Command1"], "ZelmarF2s",
                                      wls_intercept),
    "weighted_deming_far_pair": ([DEC, cells(2, "X", WD_X, "%d"), cells(3, "Y", WD_Y, "%d"),
                                  "menu frmMain mnuStatWDeming", "click ZelmarF4so Command1"], "ZelmarF4s",
                                 weighted_deming_far_pair),
}


def one_sample_row(decimals, values):
    return (["set frmMain textNDec %d" % decimals, cells(2, "v", values, "%.1f"), "menu frmMain mnuStatGeneral",
             "set frmGenStatS Text1 2", "click frmGenStatS Command1"], "frmGenSDisplay",
            lambda: one_sample_spread(values))


def ols_row(decimals):
    return (["set frmMain textNDec %d" % decimals, cells(2, "X", LINE_X, "%.2f"), cells(3, "Y", LINE_Y, "%.2f"),
             "menu frmMain mnuStatOLR", "click ZelmarF1so Command1"], "ZelmarF1s", ols_line)


# Figures of 10 and more beside a small figure in scientific form, at 0 and
# 1 decimals; like figures of two groups beside a small mean difference.
ROWS.update({
    "one_sample_sodium_0_decimals": one_sample_row(0, SODIUM),
    "one_sample_chloride_1_decimal": one_sample_row(1, CHLORIDE),
    "ols_intercept_above_10_0_decimals": ols_row(0),
    "ols_intercept_above_10_1_decimal": ols_row(1),
    "two_lots_like_figures": ([DEC, cells(2, "lotA", LOT_A), cells(3, "lotB", LOT_B),
                               "menu frmMain mnuStatGeneralTwo", "set frmGenStatD Text1 2",
                               "set frmGenStatD Text2 3", "click frmGenStatD Command1"], "frmGenDDisplay",
                              two_lots),
})


# Relative room beyond half a unit of the last digit, per row, for steps of
# the program's own single precision: Deming's refits hold their slopes in
# single, which moves each refit's intercept by up to mean x times a step
# (a few in 1e4 of the intercept's SE and t here).
SLACK = {"deming_far_pair": 3e-4}


def shown_value(text):
    """The number a cell shows and half a unit of its last shown digit."""
    text = text.strip()
    mantissa, _, exponent = text.upper().partition("E")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    scale = 10.0 ** int(exponent) if exponent else 1.0
    return float(text), 0.5 * 10.0 ** -decimals * scale


def decimals_of(commands):
    """The decimals a row's run shows: the last set in the main window."""
    shown = 4
    for c in commands:
        if c.startswith("set frmMain textNDec "):
            shown = int(c.split()[-1])
    return shown


def check(exe, name):
    commands, window, expected = ROWS[name]
    decimals = decimals_of(commands)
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
        if (value == 0) != (want == 0) or abs(value - want) > half * 1.01 + SLACK.get(name, 1e-9) * abs(want):
            faults.append("%s: row %d col %d shows %r; expected %.10g" % (name, cell[0], cell[1], text, want))
        elif (isinstance(want, Fixed) or 0.5 <= abs(want) < 1e15) and (
                "E" in text.upper() or len(text.partition(".")[2]) < decimals):
            faults.append("%s: row %d col %d shows %r; expected %.10g in fixed form with %d decimals" %
                          (name, cell[0], cell[1], text, want, decimals))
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
