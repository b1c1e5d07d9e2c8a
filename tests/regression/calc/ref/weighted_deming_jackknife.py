#!/usr/bin/python3
"""Weighted Deming jackknife by n refits, in double precision (NumPy), for
WeightedDemingJackknifeTest.cpp.

Makes the data sets (seed 9702) into weighted_deming_jackknife_data.tsv:
one line per sample: set name, x1, y1[, x2, y2], values as typed (they are
taken as the single-precision values a worksheet holds). Then for every set
the fit on all samples and every fit without one sample, each iterated until
the slope moves by less than 1e-14 of itself (at most 400 rounds); the refits
start from the fit on all samples (the fixed point does not depend on the
start), those of the sets in OWN_START from their own unweighted line. Pseudo-values n T - (n - 1) T(-j); SE = SD(pseudo, n - 1) / sqrt(n).
Writes weighted_deming_jackknife.out: set, n, slope, intercept, SE slope,
SE intercept (%.12g).

Run from this folder: /usr/bin/python3 weighted_deming_jackknife.py
"""
import numpy as np

f32 = lambda v: float(np.float32(float(v)))


def make_sets(rng):
    sets = []
    # Ordinary data: 1,200 pairs, lognormal concentrations, 3 % CV each.
    t = rng.lognormal(np.log(50), 0.5, 1200)
    x = t * (1 + rng.normal(0, 0.03, t.size))
    y = (1.02 * t + 0.5) * (1 + rng.normal(0, 0.03, t.size))
    sets.append(("ordinary_1200", "1", "2", "0", ["%.3f" % v for v in x], ["%.3f" % v for v in y]))
    # Mixed units: glucose in mmol/L (2 decimals) against mg/dL (whole numbers), SD ratio 0.0556.
    t = rng.uniform(3, 20, 1500)
    x = t + rng.normal(0, 0.1, t.size)
    y = 18.016 * t + rng.normal(0, 2, t.size)
    sets.append(("mixed_1500", "0.0556", "2", "0", ["%.2f" % v for v in x], ["%.0f" % v for v in y]))
    # Near-exact data: y = 1.5 x + 2 within 2e-5 of x, 7 digits; exponent 1.
    x = rng.uniform(10, 90, 1000)
    y = 1.5 * x + 2 + rng.normal(0, 2e-5 * x)
    sets.append(("exact_1000", "1", "1", "0", ["%.7g" % v for v in x], ["%.7g" % v for v in y]))
    # Few samples, truncated weights: each refit made from its own start.
    t = rng.uniform(2, 60, 40)
    x = t * (1 + rng.normal(0, 0.04, t.size))
    y = (0.97 * t + 0.3) * (1 + rng.normal(0, 0.04, t.size))
    sets.append(("truncated_40", "1", "2", "10", ["%.2f" % v for v in x], ["%.2f" % v for v in y]))
    # Duplicate data: 1,100 samples, lambda estimated from the replicates.
    t = rng.lognormal(np.log(80), 0.4, 1100)
    cols = [t * (1 + rng.normal(0, 0.02, t.size)), t * (1 + rng.normal(0, 0.02, t.size)),
            (0.98 * t + 1) * (1 + rng.normal(0, 0.03, t.size)), (0.98 * t + 1) * (1 + rng.normal(0, 0.03, t.size))]
    x1, x2, y1, y2 = [["%.2f" % v for v in c] for c in cols]
    sets.append(("duplicate_1100", "-", "2", "0", x1, y1, x2, y2))
    # Duplicate data whose y replicates agree to the last digit but in two
    # samples: sample 301 by 0.01, sample 701 by 100 (a slip in typing). The
    # weighted sum of squared y differences is all but sample 701's alone:
    # without it, that of sample 301 is left, near 1e-8 of it, lambda is
    # near 1e7 and the refit is made from its own unweighted start.
    t = rng.uniform(40, 160, 1000)
    x1, x2 = [["%.2f" % v for v in t * (1 + rng.normal(0, 0.01, t.size))] for _ in range(2)]
    y = ["%.2f" % v for v in (1.01 * t + 0.5) * (1 + rng.normal(0, 0.015, t.size))]
    y2 = list(y)
    y2[300] = "%.2f" % (float(y[300]) + 0.01)
    y2[700] = "%.2f" % (float(y[700]) + 100)
    sets.append(("replicate_slip_1000", "-", "2", "0", x1, y, x2, y2))
    return sets


def fit(px, py, dx, dy, lam, e, L, start, duplicate, tol=1e-14, maxit=400):
    b, mx, my = start
    for it in range(maxit):
        d = py - (b * (px - mx) + my)
        q = 1 + lam * b * b
        X = px + lam * b * d / q
        Y = py - d / q
        if (X <= 0).any() or (Y <= 0).any():
            raise ValueError("projection at or below 0")
        z = (X + lam * Y) / (1 + lam)
        w = 1.0 / z ** e
        if L != 0:
            w = np.where(z <= L, 1.0 / L ** e, w)
        sw = w.sum()
        mx = (w @ px) / sw
        my = (w @ py) / sw
        u = px - mx
        v = py - my
        if duplicate:
            # Every replicate about the grand weighted means.
            sxx = 2 * (w @ (u * u)) + (w @ (dx * dx)) / 2
            syy = 2 * (w @ (v * v)) + (w @ (dy * dy)) / 2
            sxy = 2 * (w @ (u * v)) + (w @ (dx * dy)) / 2
            lam = (w @ (dx * dx)) / (w @ (dy * dy))
        else:
            sxx = w @ (u * u)
            syy = w @ (v * v)
            sxy = w @ (u * v)
        D = (sxx - lam * syy) ** 2 + 4 * lam * sxy * sxy
        nb = (lam * syy - sxx + np.sqrt(D)) / (2 * lam * sxy)
        done = abs(nb - b) < tol * abs(nb)
        b = nb
        if done and it > 0:
            return b, my - b * mx, mx, my, lam
    raise ValueError("no convergence")


def deming_start(px, py, dx, dy, lam, duplicate):
    if duplicate:
        lam = (dx @ dx) / (dy @ dy)
        n = px.size
        # The Deming line of the 2n replicates about the grand means.
        mx, my = px.mean(), py.mean()
        u, v = px - mx, py - my
        sxx = 2 * (u @ u) + (dx @ dx) / 2
        syy = 2 * (v @ v) + (dy @ dy) / 2
        sxy = 2 * (u @ v) + (dx @ dy) / 2
    else:
        mx, my = px.mean(), py.mean()
        u, v = px - mx, py - my
        sxx, syy, sxy = u @ u, v @ v, u @ v
    b = (lam * syy - sxx + np.sqrt((sxx - lam * syy) ** 2 + 4 * lam * sxy * sxy)) / (2 * lam * sxy)
    return (b, mx, my), lam


# Sets whose refits start from the unweighted Deming line of their own
# samples, the way the fit on all samples starts.
OWN_START = {"replicate_slip_1000"}


def se(full, parts, n):
    p = n * full - (n - 1) * parts
    return float(np.std(p, ddof=1) / np.sqrt(n))


def points(s):
    """The points of a set as the fits read them: x, y (the pair means of
    duplicate data), the replicate differences, lambda (of single data: the
    square of the SD ratio, in single precision; of duplicate data 0, to be
    estimated) and whether the data are duplicate."""
    cols = [np.array([f32(v) for v in c]) for c in s[4:]]
    duplicate = len(cols) == 4
    if duplicate:
        x1, y1, x2, y2 = cols
        return (x1 + x2) / 2, (y1 + y2) / 2, x1 - x2, y1 - y2, 0.0, True
    px, py = cols
    r = f32(s[1])
    return px, py, np.zeros(px.size), np.zeros(px.size), f32(r * r), False


def write_data(sets, path):
    """The sets, one line per sample: set name, then its values as typed."""
    with open(path, "w") as data:
        for s in sets:
            for i in range(len(s[4])):
                data.write("\t".join([s[0]] + [c[i] for c in s[4:]]) + "\n")


def jackknife(s, fitter, own_start=False):
    """The fit of set s on all samples and every fit without one sample, by
    fitter (with fit's arguments), each refit from the line on all samples or,
    with own_start, from the unweighted line of its own samples: the slope,
    the intercept and the refits' slopes and intercepts."""
    e, L = float(s[2]), float(s[3])
    px, py, dx, dy, lam, duplicate = points(s)
    n = px.size
    start, l0 = deming_start(px, py, dx, dy, lam, duplicate)
    b, a, mx, my, lf = fitter(px, py, dx, dy, l0, e, L, start, duplicate)
    bj, aj = np.empty(n), np.empty(n)
    keep = np.ones(n, bool)
    for j in range(n):
        keep[j] = False
        kx, ky, kdx, kdy = px[keep], py[keep], dx[keep], dy[keep]
        if own_start:
            refitStart, refitLambda = deming_start(kx, ky, kdx, kdy, lam, duplicate)
        else:
            refitStart, refitLambda = (b, mx, my), lf if duplicate else lam
        bj[j], aj[j], _, _, _ = fitter(kx, ky, kdx, kdy, refitLambda, e, L, refitStart, duplicate)
        keep[j] = True
    return b, a, bj, aj


def main():
    rng = np.random.default_rng(9702)
    sets = make_sets(rng)
    write_data(sets, "weighted_deming_jackknife_data.tsv")
    with open("weighted_deming_jackknife.out", "w") as out:
        out.write("# set\tn\tslope\tintercept\tse_slope\tse_intercept\n")
        for s in sets:
            b, a, bj, aj = jackknife(s, fit, s[0] in OWN_START)
            n = bj.size
            out.write("%s\t%d\t%.12g\t%.12g\t%.12g\t%.12g\n" % (s[0], n, b, a, se(b, bj, n), se(a, aj, n)))


if __name__ == "__main__":
    main()
