#!/usr/bin/python3
"""Weighted Deming jackknife by n refits each made until it has converged,
in double precision (NumPy), for WeightedDemingStepsTest.cpp: data sets of
1,200 to 2,000 samples like a laboratory's (6 significant digits), among them
20 % scatter, duplicates, gross outliers and truncated weights.

Makes the sets (seed 10404) into weighted_deming_converged_data.tsv: one line
per sample: set name, x1, y1[, x2, y2], as typed (taken as the single-
precision values a worksheet holds). For every set the fit on all samples
and every fit without one sample, each made by rounds from the line on all
samples until a round moves the slope by at most 2^-44 of itself, and two
rounds more (at most 400 rounds; a refit that does not get there stops the
script): what is left then is the rounding of the sums. Pseudo-values
n T - (n - 1) T(-j); SE = SD(pseudo, n - 1) / sqrt(n), T the slope, the
intercept and the line at x = 100 and x = 200.
Writes weighted_deming_converged.out: set, n, slope, intercept, SE slope,
SE intercept, SE at 100, SE at 200 (%.17g).

Run from this folder: /usr/bin/python3 weighted_deming_converged.py
"""
import numpy as np

# The rounds, the unweighted start, the points of a set, the refits and the
# standard errors are those of the script beside this one.
from weighted_deming_jackknife import fit, jackknife, se, write_data

SIG = "%.6g"


def lab(v):
    """Values as a laboratory reports them: 6 significant digits, at least 0.5."""
    return [SIG % max(float(t), 0.5) for t in v]


def make_sets(rng):
    sets = []
    # 20 % scatter: x lognormal about 140, y = 1.03 x - 2 with a CV of 20 %.
    n = 2000
    x = np.exp(np.log(140) + 0.35 * rng.normal(size=n))
    y = 1.03 * x - 2 + rng.normal(0, 0.20 * x)
    sets.append(("scatter20_single_2000", "1", "2", "0", lab(x), lab(y)))
    # The same with duplicates, each replicate 20 % apart from the first.
    n = 2000
    x = np.exp(np.log(140) + 0.35 * rng.normal(size=n))
    y = 1.03 * x - 2 + rng.normal(0, 0.20 * x)
    x2 = x + rng.normal(0, 0.20 * x)
    y2 = y + rng.normal(0, 0.20 * np.abs(y))
    sets.append(("scatter20_duplicate_2000", "-", "2", "0", lab(x), lab(y), lab(x2), lab(y2)))
    # Ordinary duplicates: 3.5 % scatter of y, replicates 3 % apart.
    n = 2000
    x = np.exp(np.log(140) + 0.35 * rng.normal(size=n))
    y = 1.03 * x - 2 + rng.normal(0, 0.035 * x)
    x2 = x + rng.normal(0, 0.03 * x)
    y2 = y + rng.normal(0, 0.03 * y)
    sets.append(("ordinary_duplicate_2000", "-", "2", "0", lab(x), lab(y), lab(x2), lab(y2)))
    # Gross outliers: 3.5 % scatter, every 100th y 1.6 times its value; SD ratio 0.8.
    n = 1500
    x = np.exp(np.log(140) + 0.35 * rng.normal(size=n))
    y = 1.03 * x - 2 + rng.normal(0, 0.035 * x)
    y[::100] *= 1.6
    sets.append(("outliers_single_1500", "0.8", "2", "0", lab(x), lab(y)))
    # Weights 1 / z truncated below 100 (a sixth of the samples), 8 % scatter.
    n = 1200
    x = np.exp(np.log(140) + 0.35 * rng.normal(size=n))
    y = 1.03 * x - 2 + rng.normal(0, 0.08 * x)
    sets.append(("truncated_single_1200", "1", "1", "100", lab(x), lab(y)))
    return sets


def converged(px, py, dx, dy, lam, e, L, start, duplicate):
    """The line of the points by rounds from `start` until a round moves the
    slope by at most 2^-44 of itself, and two rounds more: what is left then
    is the rounding of the sums."""
    b, a, mx, my, lam = fit(px, py, dx, dy, lam, e, L, start, duplicate, tol=2.0 ** -44)
    return fit(px, py, dx, dy, lam, e, L, (b, mx, my), duplicate, tol=np.inf)


AT = (100.0, 200.0)


def main():
    rng = np.random.default_rng(10404)
    sets = make_sets(rng)
    write_data(sets, "weighted_deming_converged_data.tsv")
    with open("weighted_deming_converged.out", "w") as out:
        out.write("# set\tn\tslope\tintercept\tse_slope\tse_intercept\tse_at_100\tse_at_200\n")
        for s in sets:
            b, a, bj, aj = jackknife(s, converged)
            n = bj.size
            figures = [b, a, se(b, bj, n), se(a, aj, n)] + [se(a + b * t, aj + bj * t, n) for t in AT]
            out.write("%s\t%d\t%s\n" % (s[0], n, "\t".join("%.17g" % f for f in figures)))
            out.flush()


if __name__ == "__main__":
    main()
