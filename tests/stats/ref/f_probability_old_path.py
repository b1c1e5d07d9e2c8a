#!/usr/bin/python3
"""Upper-tail F probabilities as the twenty-coefficient continued fraction
(Abramowitz & Stegun 26.5.8) with B(a, b) from three gamma values gives them,
written out independently of the library. For degrees of freedom whose sum is
at most 343 the library must give exactly these figures (the fraction is
truncated, so they differ from the exact values that R's pf gives by up to
about 1e-4). Run: /usr/bin/python3 f_probability_old_path.py"""
import math

A = [0.0833333333333333, -0.00277777777777778, 0.000793650793650794, -0.000595238095238095,
     0.000841750841750842, -0.00191752691752692, 0.00641025641025641, -0.0295506535947712,
     0.179644372368831, -1.3924322169059]


def gamma(x):
    if x == 1 or x == 2:
        return 1.0
    x0, n = x, 0
    if x <= 7:
        n = int(math.floor(7 - x))
        x0 = x + n
    x2 = 1 / (x0 * x0)
    g = A[9]
    for k in range(8, -1, -1):
        g = g * x2 + A[k]
    L = g / x0 + 0.5 * math.log(6.28318530717959) + (x0 - 0.5) * math.log(x0) - x0
    if x <= 7:
        for _ in range(n):
            L = L - math.log(x0 - 1)
            x0 = x0 - 1
    return math.exp(L)


def fraction(p, q, z):
    d = [0.0] * 21
    for m in range(1, 11):
        d[2 * m] = (q - m) * m * z / (p + 2 * m - 1) / (p + 2 * m)
    for m in range(0, 10):
        d[2 * m + 1] = -(p + q + m) * (m + p) * z / (p + 2 * m) / (p + 2 * m + 1)
    s = 0.0
    for k in range(20, 0, -1):
        s = d[k] / (1 + s)
    return 1 / (1 + s)


def incomplete_beta(a, b, x):
    t = (a + 1) / (a + b + 2)
    ga, gb, gab = gamma(a), gamma(b), gamma(a + b)
    B = gb * ga / gab
    if x <= t:
        return (1 - x) ** b * x ** a / (B * a) * fraction(a, b, x)
    y = 1 - x
    return 1 - x ** a * y ** b / (b * B) * fraction(b, a, y)


def f_probability(df1, df2, F):
    x = df2 / (df1 * F + df2)
    return incomplete_beta(df2 / 2, df1 / 2, x)


for df1, df2, F in [(2, 10, 4.10), (1, 10, 4.96), (1, 1, 161.4), (100, 100, 1.0),
                    (170, 170, 1.0), (1, 342, 3.87), (10, 20, 1.0)]:
    print("%d %d %g  P = %.17g" % (df1, df2, F, f_probability(df1, df2, F)))
