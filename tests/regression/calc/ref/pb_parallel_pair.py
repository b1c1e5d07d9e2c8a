#!/usr/bin/env python3
"""Passing-Bablok data whose slope stands for the slope of the points at the
intercept's median only through a pair parallel to their line: 7 points on
y = 0.85 x + 0.3 as typed (x with two decimals, so y has four) and 4 on
y = 0.85 x + 5.3. The slope list (pairs in double arithmetic, as the
program forms them) has no slope below -1, so the estimate is its middle
slope S(28) of 55; this searches, with a fixed seed, for data where that
slope is computed only by pairs of the parallel line (no pair of the 7
computes that double) and the points at the median of y - b x are three of
the 7. PassingBablokAnalysisTest.cpp takes the data from this; what it
expects (the 7 points have residual 0, the intercept is 0.3, the 4 others
lie 5 above the line) is the construction itself.

Printed (python3 pb_parallel_pair.py):
x 1.31 3.94 4.38 7.83 3.00 2.19 1.08 8.86 8.40 8.95 4.91
y 1.4135 3.649 4.023 6.9555 2.85 2.1615 1.218 12.831 12.44 12.9075 9.4735
slope 0.8500000000000139 (pair 8-10 of the parallel line only)
"""
import random
from fractions import Fraction as F

random.seed(11)


def decimal(fraction):
    """A fraction of whole ten-thousandths as its shortest decimal text."""
    v = fraction * 10000
    assert v.denominator == 1
    q = abs(int(v))
    return ("-" if v < 0 else "") + f"{q // 10000}.{q % 10000:04d}".rstrip("0").rstrip(".")


def trial():
    on, parallel = random.sample(range(100, 1000), 7), random.sample(range(100, 1000), 4)
    if set(on) & set(parallel):
        return None
    xs = [f"{v / 100:.2f}" for v in on + parallel]
    ys = [decimal(F(xs[i]) * F("0.85") + (F("0.3") if i < 7 else F("5.3"))) for i in range(11)]
    x, y = [float(v) for v in xs], [float(v) for v in ys]
    slopes = sorted(((y[i] - y[j]) / (x[i] - x[j]), i, j) for i in range(11) for j in range(i + 1, 11))
    if slopes[0][0] < -1:
        return None
    s, i0, j0 = slopes[(len(slopes) + 1) // 2 - 1]
    if i0 < 7 or j0 < 7 or any(v == s and i < 7 and j < 7 for v, i, j in slopes):
        return None
    a = sorted((y[k] - s * x[k], k) for k in range(11))
    if not all(a[m][1] < 7 for m in (4, 5, 6)):
        return None
    return xs, ys, s, i0, j0


while True:
    found = trial()
    if found:
        xs, ys, s, i0, j0 = found
        print("x", " ".join(xs))
        print("y", " ".join(ys))
        print("slope", repr(s), f"(pair {i0 + 1}-{j0 + 1} of the parallel line only)")
        break
