#!/usr/bin/env python3
"""The quadratic least-squares fit of 8 points, in exact rational arithmetic
(Python's fractions): y = 2 x + 7 plus noise in the 13th decimal. Its
coefficient of x^2 is not 0 as typed (so the supplementary F-test's extra
sum of squares is not taken as 0 on the values as typed), but it is about
-7e-14, below what a fit in double precision of values of this size can
tell from 0. Output: last_coefficient_shown_zero.out."""
from fractions import Fraction as F

x = [F(v) for v in range(101, 109)]
y = [F(t) for t in "209.0000000000321 210.9999999999628 213.0000000000228 215.0000000000465 "
     "216.9999999999794 219.0000000000094 221.0000000000018 223.0000000000037".split()]
n = len(x)
s = [sum(v ** k for v in x) for k in range(5)]
t = [sum(yv * xv ** k for xv, yv in zip(x, y)) for k in range(3)]
a = [[s[i + j] for j in range(3)] + [t[i]] for i in range(3)]
for c in range(3):  # Gauss-Jordan, exact
    p = next(r for r in range(c, 3) if a[r][c] != 0)
    a[c], a[p] = a[p], a[c]
    a[c] = [v / a[c][c] for v in a[c]]
    for r in range(3):
        if r != c:
            a[r] = [v - a[r][c] * w for v, w in zip(a[r], a[c])]
b = [a[i][3] for i in range(3)]
print("b0 %.17g\nb1 %.17g\nb2 %.17g" % tuple(float(v) for v in b))
