#!/usr/bin/env python3
"""Independent figures of the control-chart tests (ControlChartTest.cpp).

Exact rational arithmetic for the observed mean and SD over the results
(values >= 0), CV% = 100 SD / |mean|, limits m -/+ 2s and m -/+ 3s, and the
rejection flags (strictly beyond m -/+ 3s). Run: python3 control_chart_ref.py
"""
from fractions import Fraction as F
from decimal import Decimal, getcontext
import math

getcontext().prec = 30


def chart(values, m, s):
    res = [F(v) for v in values if F(v) >= 0]
    k = len(res)
    mean = sum(res) / k
    var = sum((v - mean) ** 2 for v in res) / (k - 1)
    sd = Decimal(var.numerator) / Decimal(var.denominator)
    sd = sd.sqrt()
    m, s = F(m), F(s)
    lo3, hi3 = m - 3 * s, m + 3 * s
    flags = [int(F(v) >= 0 and (F(v) < lo3 or F(v) > hi3)) for v in values]
    out = {
        "k": k,
        "mean": Decimal(mean.numerator) / Decimal(mean.denominator),
        "sd": sd,
        "cv": (100 * sd / abs(Decimal(mean.numerator) / Decimal(mean.denominator))) if mean != 0 else "n.d.",
        "warning": (float(m - 2 * s), float(m + 2 * s)),
        "rejection": (float(lo3), float(hi3)),
        "flags": flags,
    }
    return out


cases = [
    ("10 12 -1 11, m 11 s 1", ["10", "12", "-1", "11"], "11", "1"),
    ("m 100 s 2", ["106", "105", "106.001", "93.9", "100"], "100", "2"),
    ("5 5 -1", ["5", "5", "-1"], "10", "1"),
    ("0 0 -1", ["0", "0", "-1"], "0", "1"),
    ("demo", ["10.5", "11.3", "9.7", "-1", "10.1", "8.3", "12.9", "11.5"], "10.2", "0.8"),
    ("s 0", ["10", "11", "9", "-1", "10"], "10", "0"),
]
for name, values, m, s in cases:
    r = chart(values, m, s)
    print(name)
    for key, val in r.items():
        print("   ", key, val)
