#!/usr/bin/env python3
"""Independent figures of the single-run precision tests (SingleRunTest.cpp).

Mean, SD (divisor n - 1) and CV% = 100 SD / |mean| in exact rational
arithmetic; lines mean -/+ 2 SD and -/+ 3 SD; the outlier screen on
single-precision copies of the values: |x - mean| / SD > limit, mean and
SD of the single values (each step rounded to single precision, as the
library keeps sums and deviations in the values' type).
Run: python3 single_run_ref.py
"""
from fractions import Fraction as F
from decimal import Decimal, getcontext
import math
import struct

getcontext().prec = 30


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def dec(fr):
    return Decimal(fr.numerator) / Decimal(fr.denominator)


def figures(texts, limit):
    xs = [F(t) for t in texts]
    n = len(xs)
    mean = sum(xs) / n
    var = sum((v - mean) ** 2 for v in xs) / (n - 1)
    sd = dec(var).sqrt()
    m = dec(mean)
    cv = 100 * sd / abs(m) if mean != 0 else "n.d."
    # The screen in single precision.
    s = [f32(float(v)) for v in xs]
    acc = f32(0)
    for v in s:
        acc = f32(acc + v)
    fm = f32(acc / n)
    sq = 0.0
    for v in s:
        d = f32(v - fm)
        sq += d * d
    fsd = math.sqrt(sq / (n - 1))
    lim = f32(limit)
    flags = [i + 1 for i, v in enumerate(s) if abs(f32(v - fm)) / fsd > lim]
    return n, m, sd, cv, flags, [m - k * sd for k in (2, -2, 3, -3)]


cases = [
    ("10 12, limit 4", ["10", "12"], 4),
    ("ten values, fourth 30, limit 2", ["10", "10", "10", "30"] + ["10"] * 6, 2),
    ("24 x 10, 6 x 20, limit 1.5", ["10"] * 24 + ["20"] * 6, 1.5),
    ("24 x 10, 5 x 20, limit 1.5", ["10"] * 24 + ["20"] * 5, 1.5),
    ("precision demo level 1", ["1.0", "0.8", "1.3", "0.9", "1.115", "0.99"], 4),
    ("mean 0", ["-1", "1", "-2", "2"], 4),
    ("negative mean", ["-10", "-12"], 4),
]
for name, texts, limit in cases:
    n, m, sd, cv, flags, lines = figures(texts, limit)
    print(name)
    print("    n", n, "mean", m, "sd", sd, "cv", cv)
    print("    flagged positions", flags)
    print("    lines m-2sd m+2sd m-3sd m+3sd", [str(l) for l in lines])
