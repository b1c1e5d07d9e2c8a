#!/usr/bin/env python3
"""Polynomial linearity of dilution series far from zero, for
tests/methodeval/calc/PolynomialLinearityTest.cpp, by exact rational least
squares (fractions) of the values as stored in double precision.
Run: python3 linearity_far_from_zero.py > linearity_far_from_zero.tsv

Six levels x = offset + 0..5 with three replicates each, at any offset;
y = 5100 - 10 w + 5 w^2 + 2 w^3 (w = x - offset; the cubic term only for the
third degree) plus fixed deviations of about 1 % of the spread of the means,
written with 15 significant figures. The levels are integers, stored exactly
at offsets up to 1e15, and the least-squares polynomial is the same in w, so
the figures are the same at every offset. Columns: degree, the replicates
(levels apart by ';'), then per level (',' apart) the polynomial pd, the
line p1 and 100 (pd - p1) / p1, and the t of the last coefficient (sign of
b_d times the root of the supplementary F).
"""
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "stats", "ref"))
from exact_least_squares import fit, value  # noqa: E402

DEVIATIONS = [-4.4, 1.3, 3.0, -2.5, -0.8, 3.2, 2.2, -1.1, -1.2, 1.7, 1.5, -3.2, 2.7, -4.8, 2.1, -8.9, 3.1, 5.9]


def residual_ss(w, y, c):
    return sum((v - value(c, t)) ** 2 for t, v in zip(w, y))


print("degree\treplicates\tpd\tp1\tdevpct\tt")
for d in (2, 3):
    levels = []
    for k in range(6):
        mean = 5100 - 10 * k + 5 * k * k + (2 * k ** 3 if d == 3 else 0)
        levels.append([float("%.15g" % (mean + DEVIATIONS[3 * k + j])) for j in range(3)])
    # The pooled pairs.
    w = [Fraction(k) for k in range(6) for _ in range(3)]
    y = [Fraction(v) for level in levels for v in level]
    poly, line = fit(w, y, d), fit(w, y, 1)
    pd = [value(poly, Fraction(k)) for k in range(6)]
    p1 = [value(line, Fraction(k)) for k in range(6)]
    pct = [100 * (a - b) / b for a, b in zip(pd, p1)]
    n = len(y)
    ss, low = residual_ss(w, y, poly), residual_ss(w, y, fit(w, y, d - 1))
    flast = (low - ss) / (ss / (n - d - 1))
    t = (1 if poly[d] > 0 else -1) * float(flast) ** 0.5
    print("\t".join([str(d), ";".join(",".join("%.15g" % v for v in level) for level in levels),
                     ",".join("%.15g" % float(v) for v in pd), ",".join("%.15g" % float(v) for v in p1),
                     ",".join("%.15g" % float(v) for v in pct), "%.15g" % t]))
