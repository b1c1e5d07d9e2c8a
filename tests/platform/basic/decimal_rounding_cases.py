#!/usr/bin/env python3
"""Expected texts of DecimalRoundingTest.cpp, worked out with Python's decimal
module from each number's exact binary value: taken to 15 significant digits
(the nearest, every whole digit kept in the fixed form), then rounded half
away from zero (ROUND_HALF_UP) at the decimals shown, as a spreadsheet shows a
number in a format of fixed decimals. A single-precision number stands for
its shortest decimal text (the fewest digits that read back as it).

Run: python3 tests/platform/basic/decimal_rounding_cases.py
It prints the rows of the tables in DecimalRoundingTest.cpp and, last, those
of tests/windows/ResultsReopenTest.cpp (figures of a results window at their
decimals)."""
import math
import struct
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP, getcontext

getcontext().prec = 1200


def shown(x, decimals, scientific):
    d = Decimal(x)  # the exact binary value
    if d == 0:
        return f"{Decimal(0).quantize(Decimal(1).scaleb(-decimals)):f}"
    size = abs(d)
    digits = 15 if scientific else max(15, size.adjusted() + 1)
    nearest = size.quantize(Decimal(1).scaleb(size.adjusted() - digits + 1), ROUND_HALF_EVEN)
    if scientific:
        e = nearest.adjusted()
        m = nearest.scaleb(-e).quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_UP)
        if m >= 10:
            e += 1
            m = (m / 10).quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_UP)
        text = f"{m:f}E{'-' if e < 0 else '+'}{abs(e):02d}"
    else:
        text = f"{nearest.quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_UP):f}"
    return "-" + text if x < 0 and any(c in "123456789" for c in text.split("E")[0]) else text


def single(text):
    """The double value of the single-precision number nearest `text`."""
    return struct.unpack("f", struct.pack("f", float(text)))[0]


def shortest_single(f):
    for p in range(1, 10):
        s = f"{f:.{p - 1}e}"
        if single(s) == f:
            return float(s)
    raise ValueError(f)


DOUBLES = [
    # (what, C++ expression, value, decimals, scientific)
    ("a median of 4.34 and 4.35", "(4.34 + 4.35) / 2", (4.34 + 4.35) / 2, 2, False),
    ("4.345 as held", "4.345", 4.345, 2, False),
    ("a tie held exactly", "5.25", 5.25, 1, False),
    ("a tie held exactly, below 1", "0.125", 0.125, 2, False),
    ("a whole tie", "2.5", 2.5, 0, False),
    ("a negative whole tie", "-2.5", -2.5, 0, False),
    ("a negative tie", "-0.25", -0.25, 1, False),
    ("two decimals", "12.125", 12.125, 2, False),
    ("a tie held below it", "2.675", 2.675, 2, False),
    ("1.005", "1.005", 1.005, 2, False),
    ("5.35", "5.35", 5.35, 1, False),
    ("one step below a tie at 1 decimal", "1.0499999999999998", 1.0499999999999998, 1, False),
    ("one step below a tie at 0", "2.4999999999999996", 2.4999999999999996, 0, False),
    ("one step below a tie at 2", "0.12499999999999999", 0.12499999999999999, 2, False),
    ("one step below 1.5", "1.4999999999999998", 1.4999999999999998, 0, False),
    ("one step below 0.5", "0.49999999999999994", 0.49999999999999994, 0, False),
    ("one step below 4.345", "std::nextafter(4.345, 0.0)", math.nextafter(4.345, 0.0), 2, False),
    ("one step below a negative tie", "-1.0499999999999998", -1.0499999999999998, 1, False),
    ("one step above a tie", "std::nextafter(2.5, 3.0)", math.nextafter(2.5, 3.0), 0, False),
    ("15 digits below a tie stay below", "4.34499999999999", 4.34499999999999, 2, False),
    ("the 15-digit cap at 8 decimals", "44590443.691517374", 44590443.691517374, 8, False),
    ("the 15-digit cap, 10 digits whole", "3478617241.3793106", 3478617241.3793106, 8, False),
    ("the 15-digit cap at 10 decimals", "619032.5474514884", 619032.5474514884, 10, False),
    ("a sum's binary tail is no digit", "0.1 + 0.2", 0.1 + 0.2, 15, False),
    ("as typed at 15 decimals", "9.454", 9.454, 15, False),
    ("more decimals than 15 digits", "0.1", 0.1, 20, False),
    ("a figure in 10^9 units", "2402995289.42975", 2402995289.42975, 4, False),
    ("a figure in 10^9 units, below", "2402995289.4297", 2402995289.4297, 4, False),
    ("a figure in 10^9 units, 15 digits", "2402995289.429749", 2402995289.429749, 4, False),
    ("15 whole digits", "999999999999999.4", 999999999999999.4, 1, False),
    ("15 whole digits and a half", "999999999999999.5", 999999999999999.5, 0, False),
    ("16 whole digits, every one", "9007199254740992.0", 9007199254740992.0, 0, False),
    ("21 whole digits, every one", "1e20", 1e20, 0, False),
    ("a half beyond 15 whole digits", "1000000000000000.5", 1000000000000000.5, 1, False),
    ("a half beyond 15 whole digits, odd", "1000000000000001.5", 1000000000000001.5, 1, False),
    ("a carry into the whole part", "9.995", 9.995, 2, False),
    ("a carry into a new digit", "999.95", 999.95, 1, False),
    ("one step below 1", "0.9999999999999999", 0.9999999999999999, 2, False),
    ("0", "0.0", 0.0, 2, False),
    ("-0", "-0.0", -0.0, 2, False),
    ("a negative that shows 0", "-0.004", -0.004, 2, False),
    ("a negative half", "-0.005", -0.005, 2, False),
    ("a small number shows 0", "1e-10", 1e-10, 2, False),
    ("a small number one step below a tie", "0.000049999999999999996", 0.000049999999999999996, 4, False),
    ("scientific", "2.067761942798e-10", 2.067761942798e-10, 4, True),
    ("scientific, a tie", "8.15625e-14", 8.15625e-14, 4, True),
    ("scientific, one step below a tie", "std::nextafter(8.15625e-14, 0.0)", math.nextafter(8.15625e-14, 0.0), 4, True),
    ("scientific, a tie held exactly", "1.005e10", 1.005e10, 2, True),
    ("scientific, a carry into the exponent", "9.96e5", 9.96e5, 1, True),
    ("scientific, no decimals", "-1.5e-7", -1.5e-7, 0, True),
    ("scientific, three exponent digits", "1e300", 1e300, 0, True),
    ("scientific, the 15-digit cap", "1.234567890123456e-5", 1.234567890123456e-5, 15, True),
    ("scientific, large", "6999999774720.0", 6999999774720.0, 4, True),
]

SINGLES = [
    # (what, C++ float literal, text it is typed as, decimals)
    ("5.35 at 1 decimal", "5.35f", "5.35", 1),
    ("0.15 at 1 decimal", "0.15f", "0.15", 1),
    ("2.675 at 2 decimals", "2.675f", "2.675", 2),
    ("0.125 at 2 decimals", "0.125f", "0.125", 2),
    ("0.1 at 10 decimals", "0.1f", "0.1", 10),
    ("8 digits", "1.0000001f", "1.0000001", 7),
    ("a whole number", "16777216.0f", "16777216", 0),
    ("negative", "-4.345f", "-4.345", 2),
]


# Figures of a results window: (C++ expression, value, decimals).
RESULTS = [
    ("(4.34 + 4.35) / 2", (4.34 + 4.35) / 2, 2),
    ("(4.34 + 4.35 + 4.34 + 4.35 + 4.345 + 4.345) / 6", (4.34 + 4.35 + 4.34 + 4.35 + 4.345 + 4.345) / 6, 2),
    ("5.25", 5.25, 1),
    ("-0.125", -0.125, 2),
    ("1.0499999999999998", 1.0499999999999998, 1),
    ("2.4999999999999996", 2.4999999999999996, 0),
    ("0.12499999999999999", 0.12499999999999999, 2),
    ("44590443.691517374", 44590443.691517374, 8),
    ("2402995289.42975", 2402995289.42975, 4),
    ("2402995289.42975 * 1e9", 2402995289.42975 * 1e9, 4),
    ("999999999999999.5", 999999999999999.5, 0),
    ("0.1 + 0.2", 0.1 + 0.2, 15),
    ("9.995", 9.995, 2),
]


def main():
    print("// doubles")
    for what, expr, x, decimals, scientific in DOUBLES:
        sci = "true" if scientific else "false"
        print(f'        {{"{what}", {expr}, {decimals}, {sci}, "{shown(x, decimals, scientific)}"}},')
    print("// singles")
    for what, literal, typed, decimals in SINGLES:
        value = shortest_single(single(typed))
        print(f'        {{"{what}", {literal}, {decimals}, "{shown(value, decimals, False)}"}},')
    print("// results")
    for expr, x, decimals in RESULTS:
        scientific = abs(x) >= 1e15
        print(f'    {{{expr}, {decimals}, "{shown(x, decimals, scientific)}"}},')


if __name__ == "__main__":
    main()
