# The four cells of tests/e2e/ols_duplicate.expected in which R's double
# figures (ols_duplicate.R) differ in the fourth decimal: the program holds
# the sum of squared x deviations in single precision, rounded after every
# addition. This repeats the fit that way. Run from tests/e2e with
# /usr/bin/python3 ref/ols_duplicate_sxx.py
import math

import numpy as np

rows = [line.split("\t") for line in open("ols_duplicate.tsv").read().splitlines()]
x = [(float(r[1]) + float(r[2])) / 2 for r in rows]
y = [(float(r[3]) + float(r[4])) / 2 for r in rows]
n = len(x)
mx, my = sum(x) / n, sum(y) / n
sxx, sxy = np.float32(0), 0.0
for xi, yi in zip(x, y):
    sxx = np.float32(float(sxx) + (xi - mx) ** 2)
    sxy += (xi - mx) * (yi - my)
sxx = float(sxx)
b = sxy / sxx
a = my - b * mx
sd = math.sqrt(sum((yi - (xi * b + a)) ** 2 for xi, yi in zip(x, y)) / (n - 2))
t = 2.030 + (38 - 35) / 5 * (2.021 - 2.030)
se = lambda X: math.sqrt(1 / n + (X - mx) ** 2 / sxx) * sd
xmin, xmax = min(x), max(x)
p2 = xmin + 0.1 * (xmax - xmin)
e = [yi - (a + b * xi) for xi, yi in zip(x, y)]
me = sum(e) / n
sdyx = math.sqrt(sum((v - me) ** 2 for v in e) / (n - 1)) * math.sqrt((n - 1) / (n - 2))
print("44\t2\t%.4f" % (a + b * p2))                    # 13.2120
print("53\t3\t%.4f" % (a + b * xmax - t * se(xmax)))   # 82.2517
print("53\t4\t%.4f" % (a + b * xmax + t * se(xmax)))   # 86.6060
print("81\t5\t%.4f" % (e[25] / sdyx))                  # -0.3875
