# Reference figures for the Deming analysis of duplicate data with its sum of
# squares of x held in single precision (tests/regression/calc/DemingTest.cpp,
# AnalyseDemingDuplicate). Every figure is double but Sxx: the fit on all
# samples adds its terms one sample at a time and rounds the sum to a 32-bit
# float after every addition; each leave-one-out fit holds its Sxx, the sum
# about its own means, as a 32-bit float. numpy.float32 gives the rounding.
# The same jackknife with Sxx in double is printed beside it: the single
# precision of Sxx alone moves the slope's t by about 1e-6 of itself.
# Run: /usr/bin/python3 deming_single_sxx.py
import numpy as np

x1 = [1.0, 2.1, 2.9, 4.2, 5.0, 6.1]
x2 = [1.2, 1.9, 3.1, 3.8, 5.2, 5.9]
y1 = [1.3, 2.2, 3.4, 4.1, 5.6, 6.3]
y2 = [1.1, 2.4, 3.0, 4.5, 5.2, 6.5]


def fit(keep, single, added):
    a1 = [x1[i] for i in keep]
    a2 = [x2[i] for i in keep]
    b1 = [y1[i] for i in keep]
    b2 = [y2[i] for i in keep]
    k = len(keep)
    lam = sum((p - q) ** 2 for p, q in zip(a1, a2)) / sum((p - q) ** 2 for p, q in zip(b1, b2))
    mx = sum(p + q for p, q in zip(a1, a2)) / (2 * k)
    my = sum(p + q for p, q in zip(b1, b2)) / (2 * k)
    if single and added:
        sxx = np.float32(0.0)
        for p, q in zip(a1, a2):
            sxx = np.float32(float(sxx) + ((p - mx) ** 2 + (q - mx) ** 2))
        sxx = float(sxx)
    else:
        sxx = sum((p - mx) ** 2 + (q - mx) ** 2 for p, q in zip(a1, a2))
        if single:
            sxx = float(np.float32(sxx))
    syy = sum((p - my) ** 2 + (q - my) ** 2 for p, q in zip(b1, b2))
    sxy = sum((p - mx) * (r - my) + (q - mx) * (s - my) for p, q, r, s in zip(a1, a2, b1, b2))
    b = (lam * syy - sxx + np.sqrt((sxx - lam * syy) ** 2 + 4 * lam * sxy ** 2)) / (2 * lam * sxy)
    return b, my - b * mx


n = len(x1)
for single in (False, True):
    b, a = fit(range(n), single, True)
    pb, pa = [], []
    for j in range(n):
        bj, aj = fit([i for i in range(n) if i != j], single, False)
        pb.append(n * b - (n - 1) * bj)
        pa.append(n * a - (n - 1) * aj)
    seb = np.std(pb, ddof=1) / np.sqrt(n)
    sea = np.std(pa, ddof=1) / np.sqrt(n)
    print("%s Sxx: b %.10f SE b %.10f t %.10f a %.10f SE a %.10f t %.10f" %
          ("single" if single else "double", b, seb, (b - 1) / seb, a, sea, a / sea))
