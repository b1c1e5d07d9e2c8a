# Reference for the single-precision sum of squares of the weighted fit
# (tests/regression/calc/WeightedLeastSquaresTest.cpp, "SingleSxx"): x near
# 10^6 with a spread below 2, weights 1/x^2. The weighted sum of squared x
# deviations is accumulated in float32, rounded after every addition; every
# other sum is double. Prints the slope and SE(b) that follow from it, and
# those of an all-double fit for contrast.
# Run: /usr/bin/python3 tests/regression/calc/ref/wls_single_sxx.py
import numpy as np

x = np.array([1e6 + 0.1, 1e6 + 0.35, 1e6 + 0.6, 1e6 + 0.9, 1e6 + 1.3])
y = np.array([1e6 + 0.2, 1e6 + 0.3, 1e6 + 0.75, 1e6 + 0.8, 1e6 + 1.4])
w = 1.0 / x ** 2.0
sw = w.sum()
mx = (w * x).sum() / sw
my = (w * y).sum() / sw
sxx32 = np.float32(0)
for wi, xi in zip(w, x):
    sxx32 = np.float32(float(sxx32) + wi * (xi - mx) ** 2)
sxy = sum(wi * (xi - mx) * (yi - my) for wi, xi, yi in zip(w, x, y))
for label, sxx in (("single Sxx", float(sxx32)), ("double Sxx", float((w * (x - mx) ** 2).sum()))):
    b = sxy / sxx
    a = my - b * mx
    s = np.sqrt((w * (y - (b * x + a)) ** 2).sum() / (len(x) - 2))
    print(label, "Sxx %.17g b %.17g seB %.17g" % (sxx, b, s / np.sqrt(sxx)))
