#!/usr/bin/python3
"""Expected figures of the runs of FigureFormsTest.cpp on data whose figures are
0 in exact arithmetic, on large data and on data close to a line: exact
rational arithmetic (fractions) on the decimals as typed, and NumPy.

Run: /usr/bin/python3 tests/windows/figure_zero_cases.py"""
from fractions import Fraction as F
import numpy as np

def dec(texts):
    return [F(t) for t in texts.split()]

# Reference interval of 3.8 .. 6.2 in steps of 0.1: excess kurtosis (divisor n).
v = [F(38 + k, 10) for k in range(25)]
m = sum(v) / 25
m2 = sum((x - m) ** 2 for x in v) / 25
m4 = sum((x - m) ** 4 for x in v) / 25
print("RI kurtosis", float(m4 / m2 ** 2 - 3), "mean", float(m), "sd", float((sum((x - m) ** 2 for x in v) / 24)) ** 0.5)

# Two lots whose means are both 4.4.
p = np.array([1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7]); q = np.array([1.2, 2.1, 3.3, 4.5, 5.4, 6.7, 7.6])
pooled = ((len(p) - 1) * p.var(ddof=1) + (len(q) - 1) * q.var(ddof=1)) / (len(p) + len(q) - 2)
print("unpaired SE", np.sqrt(pooled / len(p) + pooled / len(q)))
d = q - p
print("paired SD", d.std(ddof=1), "SEM", d.std(ddof=1) / np.sqrt(len(d)))

# OLS of the pairs whose exact line is y = x, and of those on y = 1.1 x.
x = np.array([12.5, 20.1, 33.7, 41.2, 55.9, 68.4]); y = np.array([12.1, 20.8, 34.4, 42.0, 51.3, 71.2])
print("OLS y = x: r", np.corrcoef(x, y)[0, 1])
x = np.array([1, 2, 3, 4, 5.0]); y = np.array([1.2, 2.0, 3.3, 4.6, 5.4])
n = len(x); b = np.polyfit(x, y, 1)[0]; a = y.mean() - b * x.mean()
s = np.sqrt(((y - a - b * x) ** 2).sum() / (n - 2)); sxx = ((x - x.mean()) ** 2).sum()
sea = s * np.sqrt(1 / n + x.mean() ** 2 / sxx)
print("OLS y = 1.1 x: SE a0", sea, "limits -/+", 3.182 * sea, "(t975 of 3 df from the table: 3.182)")

# The swapped halves (Deming): Pearson's r.
h = [50.9, 67.6, 67.1, 100.1, 56.3, 26.8, 207.8, 1485.0, 268.7, 62.6, 41.8, 85.9, 58.1, 81.8, 70.2, 79.3, 205.6, 47.1,
     67.6, 120.2, 131.3, 48.2, 149.3, 58.2, 85.0, 120.7, 71.4, 59.5, 69.1]
k = [58.5, 76.5, 61.4, 103.7, 56.5, 28.9, 240.3, 1580.0, 282.6, 70.0, 43.7, 89.1, 59.3, 86.5, 73.8, 88.8, 220.9, 47.1,
     68.8, 109.4, 134.8, 54.3, 160.3, 55.7, 84.3, 125.7, 72.7, 67.3, 82.4]
print("swapped halves: r", np.corrcoef(h + k, k + h)[0, 1])

# 3,000 duplicate samples whose mean difference of the replicate means is
# exactly 0.005 (LargeDuplicates in FigureFormsTest.cpp): X one decimal from
# 50 to 401, Y - X a whole number from -30 to 30, 0.1 more in the first
# 2,790; the replicates X -/+ 0.1 and Y -/+ 0.2.
X = [F(500 + (i * 37) % 3500 + i % 10, 10) for i in range(1, 3001)]
D = [F((i % 61) - 30) + (F(1, 10) if i <= 2790 else 0) for i in range(1, 3001)]
assert sum(D) / 3000 == F(5, 1000)
Y = [a + b for a, b in zip(X, D)]
print("largest difference", float(max(abs(x) for x in D)), "bound (n + 1) 2^-24 largest",
      3001 * 2.0 ** -24 * float(max(abs(x) for x in D)))
d = np.array([float(y) - float(x) for x, y in zip(X, Y)])
sd = d.std(ddof=1); se = sd / np.sqrt(3000)
print("large duplicates: mean 0.005, SD", sd, "SE", se, "t", 0.005 / se,
      "interval", 0.005 - 1.96 * sd, 0.005 + 1.96 * sd, "(t95 of 2999 df: 1.96)")

# The interface check's copy that differs in one large result (151604.44
# typed 151604.45): weighted least squares with weights 1/x^2, the t of the
# slope's deviation from 1 and of the intercept, in exact arithmetic on the
# values as typed.
X = [F(t) for t in """1.64 28.06 0.90 29785.48 151604.44 54.66 4.31 11082.68 123571.23 53.00 120139.83 1359.16
     2227.97 440.45 112302.35 2175.95 60420.32 24.10 4338.15 6202.55 0.92 76505.90 94533.37 2258.78 24412.51 2279.01
     10.73 111.69 8092.87 14531.30 12255.58 18424.80 14418.26 60115.59 0.72 1359.40 38620.86 527.87 2344.02
     176.57""".split()]
Y = list(X)
Y[4] = F("151604.45")
W = [1 / (x * x) for x in X]
sw = sum(W)
mx = sum(w * x for w, x in zip(W, X)) / sw
my = sum(w * y for w, y in zip(W, Y)) / sw
sxx = sum(w * (x - mx) ** 2 for w, x in zip(W, X))
b = sum(w * (x - mx) * (y - my) for w, x, y in zip(W, X, Y)) / sxx
a = my - b * mx
s2 = sum(w * (y - a - b * x) ** 2 for w, x, y in zip(W, X, Y)) / (len(X) - 2)
se_b = float(s2 / sxx) ** 0.5
se_a = float(s2 * (1 / sw + mx * mx / sxx)) ** 0.5
print("WLS, one large result: t of b - 1", float(b - 1) / se_b, "t of a0", float(a) / se_a)
