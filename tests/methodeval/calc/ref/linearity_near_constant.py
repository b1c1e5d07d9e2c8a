#!/usr/bin/env python3
"""Polynomial linearity for tests/methodeval/calc/PolynomialLinearityTest.cpp
by exact rational least squares (fractions) of the values as typed: the line
and the parabola through all values, their predictions at each level and
the difference, and the SDy.x of both.
Run: python3 linearity_near_constant.py

Two sets: five levels 25000.025 .. 25000.25 with 3-4 replicates of 7-10
significant digits; five levels 10.1 .. 11.3 on y = 0.3 x^2 - 1.7 x + 2.9,
two equal replicates each.
"""
import os
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "stats", "ref"))
from exact_least_squares import fit, value  # noqa: E402

getcontext().prec = 30


def decimal(f):
    return Decimal(f.numerator) / Decimal(f.denominator)


def report(levels):
    x = [Fraction(level) for level, replicates in levels for _ in replicates.split()]
    y = [Fraction(v) for _, replicates in levels for v in replicates.split()]
    # About the first level, which changes none of the predictions.
    w = [v - x[0] for v in x]
    line, parabola = fit(w, y, 1), fit(w, y, 2)
    for degree, c in ((1, line), (2, parabola)):
        ss = sum((v - value(c, t)) ** 2 for t, v in zip(w, y))
        print("SDy.x degree", degree, decimal(ss / (len(x) - degree - 1)).sqrt())
    for level, _ in levels:
        t = Fraction(level) - x[0]
        p1, pd = value(line, t), value(parabola, t)
        print(level, "line", decimal(p1), "parabola", decimal(pd), "difference", decimal(pd - p1))


report([
    ("25000.025", "25000.02566 25000.02475 25000.02535 25000.02562"),
    ("25000.075", "25000.07502 25000.07715 25000.07635 25000.07595"),
    ("25000.1375", "25000.13421 25000.13521 25000.13627 25000.13504"),
    ("25000.2", "25000.1943 25000.19752 25000.19467"),
    ("25000.25", "25000.23526 25000.23998 25000.24256"),
])
on_parabola = []
for k in range(5):
    x = Fraction(101 + 3 * k, 10)
    y = decimal(Fraction(3, 10) * x * x - Fraction(17, 10) * x + Fraction(29, 10))
    on_parabola.append((str(decimal(x)), f"{y} {y}"))
print(on_parabola)
report(on_parabola)
