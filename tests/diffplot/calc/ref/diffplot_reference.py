#!/usr/bin/env python3
"""Independent figures for the difference-plot tests (standard library only).

Duplicate data are averaged and differenced in single precision (every
operation rounded to float32, as the analysis does); single data in double.
The t quantiles are the program's table values for the degrees of freedom
used (5 df: 2.571, 7 df: 2.365).  Run: python3 diffplot_reference.py
"""
import math
import struct


def f32(v):
    return struct.unpack('f', struct.pack('f', v))[0]


def describe(v):
    n = len(v)
    m = sum(v) / n
    sd = math.sqrt(sum((x - m) ** 2 for x in v) / (n - 1))
    return m, sd


def pearson(x, y):
    mx, my = sum(x) / len(x), sum(y) / len(y)
    sxy = sum((a - mx) * (b - my) for a, b in zip(x, y))
    sxx = sum((a - mx) ** 2 for a in x)
    syy = sum((b - my) ** 2 for b in y)
    return sxy / math.sqrt(sxx * syy)


def flagged(v, limit):
    m, sd = describe(v)
    return [i + 1 for i, x in enumerate(v) if abs(x - m) / sd > limit]


def scale_block(name, a, v, t95, limit=1.5):
    n = len(v)
    m, sd = describe(v)
    se = sd / math.sqrt(n)
    t = m / se
    r = pearson(a, [abs(x) for x in v])
    print(f"{name}: mean {m:.6f} sd {sd:.6f} se {se:.6f} t {t:.5f} "
          f"lower {m - t95 * sd:.6f} upper {m + t95 * sd:.6f} r {r:.5f} "
          f"outliers at {limit}: {flagged(v, limit)} at 4: {flagged(v, 4)}")


def duplicate():
    x1 = [10.1, 12.4, 15.2, 17.9, 20.2, 24.8]
    x2 = [10.3, 12.6, 15.0, 18.1, 20.4, 24.6]
    y1 = [10.8, 12.2, 16.1, 18.8, 21.7, 25.3]
    y2 = [11.0, 12.0, 15.9, 19.0, 21.9, 25.1]
    X = [f32((f32(a) + f32(b)) / 2) for a, b in zip(x1, x2)]
    Y = [f32((f32(a) + f32(b)) / 2) for a, b in zip(y1, y2)]
    a = [f32((x + y) / 2) for x, y in zip(X, Y)]
    d = [f32(y - x) for x, y in zip(X, Y)]
    q = [f32(f32(y - x) / av) for x, y, av in zip(X, Y, a)]
    p = [f32(v * 100) for v in q]
    mx, sx = describe(X)
    my, sy = describe(Y)
    print(f"duplicate X: mean {mx:.6f} sd {sx:.6f} min {min(X):.6f} max {max(X):.6f}")
    print(f"duplicate Y: mean {my:.6f} sd {sy:.6f} min {min(Y):.6f} max {max(Y):.6f}")
    scale_block("duplicate differences", a, d, 2.571)
    scale_block("duplicate fractions", a, q, 2.571)
    scale_block("duplicate percent", a, p, 2.571)


def single():
    x = [10.2, 12.5, 15.1, 18.0, 20.3, 24.7, 30.1, 35.6]
    y = [10.9, 12.1, 16.0, 18.9, 21.8, 25.2, 31.9, 36.8]
    a = [(u + v) / 2 for u, v in zip(x, y)]
    d = [v - u for u, v in zip(x, y)]
    r = [dd / av for dd, av in zip(d, a)]
    p = [100 * v for v in r]
    mx, sx = describe(x)
    my, sy = describe(y)
    print(f"single X: mean {mx:.6f} sd {sx:.6f}; Y: mean {my:.6f} sd {sy:.6f}")
    scale_block("single differences", a, d, 2.365)
    scale_block("single fractions", a, r, 2.365)
    scale_block("single percent", a, p, 2.365)


def lines():
    # Acceptance-limit lines over averages 10..60 at u_k = 10 + k, k = 1..50:
    # option C with d = 30, c = 2, p = 10 in percent, option B absolute.
    frac = f32(f32(10) / 100)
    pc = [100 * f32(f32(2) / f32(10 + k)) if 10 + k <= 30 else 10 for k in range(1, 51)]
    print("C percent at 11, 30, 31:", round(pc[0], 4), round(pc[19], 4), pc[20])
    print("B absolute at 11 and 60:", frac * 11, frac * 60)


duplicate()
single()
lines()
