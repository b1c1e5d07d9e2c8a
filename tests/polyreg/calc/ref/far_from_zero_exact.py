#!/usr/bin/env python3
"""Exact data far from zero for tests/polyreg/calc/PolynomialFarFromZeroTest.cpp,
at x offsets 10 to 1e6, with exact rational least squares (fractions).
Run: python3 far_from_zero_exact.py > far_from_zero_exact.tsv

exact: y = 3 x + 2 w^2 - w^3 + 3 w^4 / 4 - w^5 / 8 (terms up to the degree
  fitted), w = x - offset in steps of 0.5: every value a dyadic number stored
  exactly, so the residuals are 0.
decimal: y = 1.5 x + 0.2 w^2 - 0.05 w^3 + 0.01 w^4 - 0.002 w^5, w in steps
  of 0.1, the decimal values exact: the data lie exactly on the polynomial as
  typed, to the rounding of storing them.
low: y = 3 x + w^(d + 1) / 64 (w in steps of 0.5, stored exactly) fitted with
  degree d: the exact F ratio, residual sum of squares, R^2 and the
  supplementary F of the fit one degree too low.
With the argument --check FILE (far_from_zero.tsv): the largest relative
difference of R's F ratios and residual sums of squares from the exact ones.
"""
import os
import sys
from fractions import Fraction
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "stats", "ref"))
from exact_least_squares import residual_ss  # noqa: E402


def figures(xs, ys, d):
    x = [Fraction(float(v)) for v in xs]
    y = [Fraction(float(v)) for v in ys]
    n = len(x)
    mean = sum(y) / n
    total = sum((v - mean) ** 2 for v in y)
    res = residual_ss(x, y, d)
    f = (total - res) / d / (res / (n - d - 1))
    flast = None
    if d >= 2:
        flast = (residual_ss(x, y, d - 1) - res) / (res / (n - d - 1))
    return f, res, 1 - res / total, flast


OFFSETS = [10, 100, 1000, 10 ** 4, 10 ** 5, 10 ** 6]


def rows():
    for offset in OFFSETS:
        for d in range(1, 6):
            n = d + 6
            w = [Fraction(i, 2) for i in range(n)]
            c = [0, 0, Fraction(2), Fraction(-1), Fraction(3, 4), Fraction(-1, 8)]
            y = [3 * (offset + t) + sum(c[j] * t ** j for j in range(2, d + 1)) for t in w]
            assert all(float(v) == v for v in y)
            yield "exact", offset, d, [repr(float(offset + t)) for t in w], [repr(float(v)) for v in y], None
        for d in range(1, 6):
            n = d + 6
            w = [Decimal(i) / 10 for i in range(n)]
            c = [0, 0, Decimal("0.2"), Decimal("-0.05"), Decimal("0.01"), Decimal("-0.002")]
            y = [Decimal("1.5") * (offset + t) + sum(c[j] * t ** j for j in range(2, d + 1)) for t in w]
            yield "decimal", offset, d, [str(offset + t) for t in w], [str(v) for v in y], None
        for d in range(1, 5):
            n = d + 6
            w = [Fraction(i, 2) for i in range(n)]
            y = [3 * (offset + t) + t ** (d + 1) / 64 for t in w]
            assert all(float(v) == v for v in y)
            xs, ys = [repr(float(offset + t)) for t in w], [repr(float(v)) for v in y]
            yield "low", offset, d, xs, ys, figures(xs, ys, d)


def number(v):
    return "NA" if v is None else "%.15g" % float(v)


def check(path):
    worst_f = worst_ss = 0.0
    for line in open(path).read().splitlines()[1:]:
        kind, offset, d, xs, ys, f, p, ss = line.split("\t")[:8]
        ef, es, _, _ = figures(xs.split(","), ys.split(","), int(d))
        worst_f = max(worst_f, abs(float(f) / float(ef) - 1))
        worst_ss = max(worst_ss, abs(float(ss) / float(es) - 1))
    print("R against exact: F %.3g, SSres %.3g" % (worst_f, worst_ss))


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        check(sys.argv[2])
        sys.exit(0)
    print("kind\toffset\tdegree\tx\ty\tF\tSSres\tR2\tFlast")
    for kind, offset, d, xs, ys, fig in rows():
        f, ss, r2, flast = fig if fig else (None, None, None, None)
        print("\t".join([kind, str(offset), str(d), ",".join(xs), ",".join(ys), number(f), number(ss), number(r2),
                         number(flast)]))
