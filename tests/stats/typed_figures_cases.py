#!/usr/bin/python3
"""Expected figures of TypedFiguresTest.cpp: exact rational arithmetic on the
decimals as typed (fractions), and NumPy's least-squares polynomial on the
same values.

Run: /usr/bin/python3 tests/stats/typed_figures_cases.py"""
from fractions import Fraction as F
import numpy as np

def typed(texts):
    return [F(t) for t in texts.split()]

def moments(v):
    n = len(v)
    m = sum(v) / n
    d = [x - m for x in v]
    return m, sum(x**2 for x in d) / n, sum(x**3 for x in d) / n, sum(x**4 for x in d) / n

# Symmetric replicates: skewness exactly 0; their excess kurtosis.
m, m2, m3, m4 = moments(typed("2.31 2.35 2.36 2.37 2.41"))
print("symmetric: mean", float(m), "third", m3, "kurtosis", float(m4 / m2**2 - 3))
# Skewed values: skewness and kurtosis.
m, m2, m3, m4 = moments(typed("1.2 1.9 2.4 3.3 7.8"))
print("skewed: skewness", float(m3) / float(m2)**1.5, "kurtosis", float(m4 / m2**2 - 3))
# A value at rank 2.5 of 1.5 2.5 4.0 7.25: 2.5 + 0.5 (4.0 - 2.5).
print("rank 2.5:", float(F("2.5") + F(1, 2) * (F("4.0") - F("2.5"))))
# Points typed on y = 0.25 x^2 - 1.5 x + 3.2: exactly on it.
xs = typed("0.3 1.1 2.7 3.4 5.9 7.25")
ys = [F(1, 4) * x * x - F(3, 2) * x + F("3.2") for x in xs]
print("parabola y:", [str(float(y)) for y in ys])
# The least-squares cubic of measured values, by NumPy (double precision).
x = np.array([0.5, 1.3, 2.2, 3.8, 4.1, 5.6, 6.9, 8.4])
y = np.array([2.31, 2.95, 4.12, 7.70, 8.05, 12.9, 17.4, 24.6])
print("cubic coefficients x^0..x^3:", list(np.polyfit(x, y, 3)[::-1]))
