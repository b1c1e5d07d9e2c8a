#!/usr/bin/env python3
"""Passing-Bablok of 40 pairs of mixed sizes (0.00037 to 626000) followed by
the same pairs with x and y swapped, in exact rational arithmetic on the
values as typed: the slope list, its shift K (slopes below -1), the two
middle slopes it takes, the slope (their geometric mean), and the
intercept, the median of y - b x. PassingBablokAnalysisTest.cpp takes its
figures from this: both middle slopes are exactly 1, so the slope is 1 and
the intercept 0 (the differences y - x of the swapped pairs are those of
the first pairs with their signs turned).

Printed (python3 pb_swapped_exact.py):
N 3156 K 9 middle 1 1 slope 1 intercept 0 a pair of slope 1 as typed 38
"""
from fractions import Fraction as F

X = ("0.00037 0.0435 0.076 5.03 41.9 171 1600 2000 606000 0.00451 0.0075 0.023 0.99 25.5 464 450 5800 47000 "
     "0.00089 0.0036 0.547 0.44 15.2 22 3450 2600 22000 0.00144 0.0654 0.207 3.38 10.5 869 450 1800 177000 "
     "0.00131 0.0038 0.023 1.85")
Y = ("0.0004 0.0458 0.092 5.14 43.5 179 1660 2000 626000 0.00462 0.0085 0.024 1.05 26.3 450 470 6700 52000 "
     "0.00088 0.0038 0.547 0.46 16 22 3410 2600 23000 0.00147 0.0723 0.2 3.51 11.3 888 520 1200 184000 "
     "0.00134 0.0037 0.026 2.01")
x0 = [F(v) for v in X.split()]
y0 = [F(v) for v in Y.split()]
x = x0 + y0
y = y0 + x0
n = len(x)
slopes = []
equal_x = []
for i in range(n):
    for j in range(i + 1, n):
        if x[i] == x[j]:
            if y[i] != y[j]:
                equal_x.append(1 if y[i] > y[j] else -1)
            continue
        slopes.append((y[i] - y[j]) / (x[i] - x[j]))
lo, hi = min(slopes), max(slopes)
slopes += [hi + 1 if s > 0 else lo - 1 for s in equal_x]
slopes.sort()
N = len(slopes)
K = sum(1 for s in slopes if s < -1)
if N % 2:
    middle = (slopes[K + (N + 1) // 2 - 1],) * 2
else:
    middle = (slopes[K + N // 2 - 1], slopes[K + N // 2])
assert middle[0] == middle[1] == 1  # so their geometric mean is 1 exactly
b = F(1)
# b is a fixed point of the iteration: K counts the slopes below -b.
assert K == sum(1 for s in slopes if s < -b)
a = sorted(yi - b * xi for xi, yi in zip(x, y))
intercept = a[n // 2] if n % 2 else (a[n // 2 - 1] + a[n // 2]) / 2
ones = sum(1 for s in slopes if s == 1)
print("N", N, "K", K, "middle", middle[0], middle[1], "slope", b, "intercept", intercept,
      "a pair of slope 1 as typed", ones)
