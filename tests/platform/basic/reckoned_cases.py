#!/usr/bin/env python3
"""Expected figures of ReckonedTest.cpp, in exact rational arithmetic
(fractions) on the decimals as typed, and on the exact binary values of
doubles and singles where a case compares with them.

Run: python3 tests/platform/basic/reckoned_cases.py"""
import struct
from fractions import Fraction as F


def single(text):
    """The exact value of the single nearest `text`."""
    return F(struct.unpack('f', struct.pack('f', float(text)))[0])


# 13.6 as typed minus the double nearest 13.6.
print("13.6 - double(13.6) =", float(F("13.6") - F(13.6)))
# 0.1 typed in single and in double stand for the same decimal.
print("0.1f as typed - 0.1 as typed =", F("0.1") - F("0.1"))
# The third moment about the mean of five values symmetric about 2.36.
v = [F(t) for t in "2.31 2.35 2.36 2.37 2.41".split()]
m = sum(v) / len(v)
print("sum (v - mean)^3 =", sum((x - m) ** 3 for x in v))
# The same of the doubles nearest the values: not 0.
vd = [F(float(t)) for t in "2.31 2.35 2.36 2.37 2.41".split()]
md = sum(vd) / len(vd)
print("doubles: sum (v - mean)^3 =", float(sum((x - md) ** 3 for x in vd)))
# Two predictions that differ: 25000.02566 - 25000.02565.
print("25000.02566 - 25000.02565 =", F("25000.02566") - F("25000.02565"))
# The mean difference of the near-constant values 9e6 + 1, 2, 4 and 9e6 + 3, 3, 3: 1/3.
a = [9000001, 9000002, 9000004]
b = [9000003, 9000003, 9000003]
print("mean difference =", F(sum(b) - sum(a), 3))
# The single 250000.9f is 250000.90625 and stands for 250000.9.
print("single(250000.9) =", single("250000.9"))
# 1e-7 / 3 and 1.5e300 * 1e-300.
print("1e-7/3 =", float(F("1e-7") / 3), " 1.5e300*1e-300 =", F("1.5e300") * F("1e-300"))
# Sums and products of doubles and of pairs, exact and of each pair's
# rounding (RoundingOfSumsAndProducts): a difference of two doubles near
# the bottom of the exponent range is exact and not 0; a pair of 1 + 2^-51
# and 2^-104 cannot hold 2^-200 more, so (P + 2^-200) - P - 2^-200 is 0
# exactly while the pairs compute -2^-200; the square of 1 + 2^-52 lies
# 2^-104 above 1 + 2^-51; the same product scaled by 2^-1020 lies 2^-1124
# from the double nearest it, below the smallest step of a pair there.
print("3e-308 - 2.5e-308 =", float(F(3e-308) - F(2.5e-308)), F(3e-308) - F(2.5e-308) != 0)
P = F(1 + 2 ** -52) ** 2
print("(P + 2^-200) - P - 2^-200 =", (P + F(2) ** -200) - P - F(2) ** -200)
print("(1 + 2^-52)^2 - (1 + 2^-51) =", P - F(1 + 2 ** -51) == F(2) ** -104 and "2^-104")
tiny = F((1 + 2 ** -52) * 2.0 ** -500) * F((1 + 2 ** -52) * 2.0 ** -520)
near = F(float(tiny))
print("((1 + 2^-52) 2^-500) ((1 + 2^-52) 2^-520) - (1 + 2^-51) 2^-1020 =",
      near == F((1 + 2 ** -51) * 2.0 ** -1020) and tiny - near == F(2) ** -1124 and "2^-1124")
