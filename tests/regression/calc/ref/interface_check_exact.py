#!/usr/bin/env python3
"""The ordinary least-squares line of two interface checks in exact
rational arithmetic on the values as typed: 40 results and their copy,
four low results differing by 0.01, with the 95% interval of the intercept
(t from SciPy); and 12 results from 18.31 to 107946 and their copy,
identical but for 740.99/740.98 and 84.72/84.71, whose slope as typed lies
2.5e-08 above 1, less than its SE of 3.6e-08 (the program's, from sums in
single precision, 4.4e-08). PointsOnALineTest.cpp takes its figures from
this.

Printed (python3 interface_check_exact.py):
n 40 b 0.9999999999953054 a 1.1698987485520814e-07
se b 1.2565118451318308e-08 se a 0.0006010019584766315
t975(38) 2.024394164575136 interval of a -0.001216547867763466 0.0012167818475131763
n 12 b 1.0000000249920762 b - 1 2.499207608694652e-08
se b 3.630282295733055e-08
"""
import math
from fractions import Fraction as F

from scipy import stats


def line(x, y):
    """n, mean x, Sxx, slope, intercept and the residual variance."""
    n = len(x)
    mx, my = sum(x) / n, sum(y) / n
    sxx = sum((a - mx) ** 2 for a in x)
    sxy = sum((a - mx) * (b - my) for a, b in zip(x, y))
    b = sxy / sxx
    a = my - b * mx
    s2 = sum((v - (a + b * u)) ** 2 for u, v in zip(x, y)) / (n - 2)
    return n, mx, sxx, b, a, s2


X = ("1.64 28.06 0.90 29785.48 151604.44 54.66 4.31 11082.68 123571.23 53.00 120139.83 1359.16 2227.97 440.45 "
     "112302.35 2175.95 60420.32 24.10 4338.15 6202.55 0.92 76505.90 94533.37 2258.78 24412.51 2279.01 10.73 "
     "111.69 8092.87 14531.30 12255.58 18424.80 14418.26 60115.59 0.72 1359.40 38620.86 527.87 2344.02 176.57")
x = [F(v) for v in X.split()]
y = list(x)
y[0], y[2], y[5], y[17] = F("1.63"), F("0.91"), F("54.65"), F("24.11")
n, mx, sxx, b, a, s2 = line(x, y)
seb = math.sqrt(s2 / sxx)
sea = math.sqrt(s2 * (F(1, n) + mx * mx / sxx))
t = stats.t.ppf(0.975, n - 2)
print("n", n, "b", float(b), "a", float(a))
print("se b", seb, "se a", sea)
print("t975(38)", t, "interval of a", float(a) - t * sea, float(a) + t * sea)

X12 = "18.31 56174.5 4138.17 117.95 107946 155.20 10531.6 1531.00 267.48 4303.72 740.99 84.72"
Y12 = "18.31 56174.5 4138.17 117.95 107946 155.20 10531.6 1531.00 267.48 4303.72 740.98 84.71"
n, mx, sxx, b, a, s2 = line([F(v) for v in X12.split()], [F(v) for v in Y12.split()])
print("n", n, "b", float(b), "b - 1", float(b - 1))
print("se b", math.sqrt(s2 / sxx))
