# Reference figures for the single-precision sum of squares of x in the
# ordinary least-squares fit (tests/regression/calc/OrdinaryLeastSquaresTest.cpp).
# The sum of squared x deviations is held as a 32-bit float and rounded
# after every addition; every other figure is double. numpy.float32 gives
# the rounding; the double-precision fit (scipy.stats.linregress) is printed
# beside it to show the two differ in the low digits.
# Run: /usr/bin/python3 ols_single_sxx.py
import math
import numpy as np
from scipy import stats


def fit(x, y):
    n = len(x)
    mx = sum(x) / n
    my = sum(y) / n
    sxx = np.float32(0.0)
    sxy = 0.0
    for xi, yi in zip(x, y):
        sxx = np.float32(float(sxx) + (xi - mx) ** 2)
        sxy += (xi - mx) * (yi - my)
    sxx = float(sxx)
    b = sxy / sxx
    a0 = my - b * mx
    ssres = sum((yi - (xi * b + a0)) ** 2 for xi, yi in zip(x, y))
    sdyx = math.sqrt(ssres / (n - 2))
    # The analysis reports SDyx by its own formula sd(e) sqrt((n - 1) / (n - 2)).
    e = [yi - (a0 + b * xi) for xi, yi in zip(x, y)]
    me = sum(e) / n
    sde = math.sqrt(sum((ei - me) ** 2 for ei in e) / (n - 1))
    print(repr(sxx), "single-precision Sxx")
    print(repr(b), "b")
    print(repr(a0), "a0")
    print(repr(sdyx / math.sqrt(sxx)), "SE(b)")
    print(repr(math.sqrt(1 / n + mx ** 2 / sxx) * sdyx), "SE(a0)")
    print(repr(sde * math.sqrt((n - 1) / (n - 2))), "SDyx of the analysis")


print("== x around 1e6 ==")
x = [1000000.1, 1000000.3, 1000000.35, 1000000.6, 1000000.9, 1000001.3]
y = [10.2, 10.1, 10.6, 10.9, 11.3, 11.0]
fit(x, y)
lr = stats.linregress(x, y)
print(repr(lr.slope), "b with Sxx in double (linregress)")
print(repr(lr.stderr), "SE(b) with Sxx in double (linregress)")

print("== forty pairs of ols_reference.R ==")
fit([17.57, 17.40, 16.60, 6.71, 3.39, 19.04, 13.05, 2.05, 18.39, 19.73, 7.15, 16.65, 3.48, 9.89,
     16.72, 9.36, 11.32, 4.11, 16.65, 10.96, 6.47, 15.98, 19.63, 11.69, 15.27, 19.87, 2.54, 12.78,
     19.41, 4.11, 6.02, 11.90, 15.00, 11.95, 11.86, 2.93, 15.31, 7.77, 3.33, 19.25],
    [17.25, 16.74, 16.64, 6.30, 3.40, 18.51, 13.22, 2.37, 18.30, 19.53, 7.00, 16.64, 4.17, 9.88,
     16.74, 9.34, 11.64, 6.92, 16.76, 11.05, 7.15, 15.67, 19.22, 11.43, 15.33, 19.36, 2.54, 12.95,
     19.53, 4.49, 5.20, 11.51, 14.47, 11.47, 11.66, 3.78, 15.04, 7.58, 3.77, 19.00])
