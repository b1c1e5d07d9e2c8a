#!/usr/bin/env python3
"""The two-sample t-tests and F-test give the figures of the values as
typed wherever single precision holds any value otherwise than typed.

A seeded generator makes data sets as a laboratory meets them where single
precision cannot hold every value: a sample and its copy off by one unit in
a few rows, whole and partial collapses (values one apart above 2^24, two
decimals about 2^17, one decimal about 2^24), values typed with 0 to 4
decimals, shown at 0 to 10 decimals. Only data sets in which single
precision holds at least one value otherwise than typed (the shortest text
of its single is not the text typed) are kept. For each, every figure the
results window shows (means, SDs, SEMs, variances, the mean difference, its
SE, t, the 95 % limits, F and its P) lies within half a unit of its last
shown digit of the figure computed here from the texts as typed, in exact
rational arithmetic (Python's fractions, square roots in 60-digit decimals;
no code of the program); the limits with the printed t table's 5 % value,
the class of t by the printed table's rows (ref/t_table.R and its output
ref/t_table.out); a class is not checked where t lies within 0.002 of a
row's value (the table's own rounding).

The seed is SEED below (VORQEL_PROPERTY_SEED replaces it); every fault names
the seed and the case, whose data it prints.

usage: two_sample_typed_property.py VORQEL_DRIVE [PART]   (exit status 1 on a fault)
       two_sample_typed_property.py --names
"""
import decimal
import math
import os
import random
import struct
import sys
from decimal import Decimal
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from drivescript import parts_main, run_grids, MARK  # noqa: E402
from single_refusals_table import betainc  # noqa: E402

SEED = int(os.environ.get("VORQEL_PROPERTY_SEED", "20261217"))
CASES = 600  # a part
decimal.getcontext().prec = 60

CLASSES = [" n.s.", " 0.05 < P < 0.10 ", " 0.02 < P < 0.05 ", " 0.01 < P < 0.02 ", " 0.002 < P < 0.01 ",
           " 0.001 < P < 0.002 ", " P < 0.001 "]


def t_table():
    rows = {}
    with open(os.path.join(HERE, "ref", "t_table.out")) as f:
        for line in f:
            parts = line.split()
            if parts:
                rows[int(parts[0])] = [Decimal(v) for v in parts[1:]]
    return rows


T_ROWS = t_table()


# --- single precision, from its bits ----------------------------------------------
def single(x):
    """The single-precision number nearest x (a float)."""
    return struct.unpack("f", struct.pack("f", x))[0]


def single_text(text):
    """The shortest text that reads as the single of the number typed."""
    s = single(float(text))
    for digits in range(1, 10):
        t = "%.*g" % (digits, s)
        if single(float(t)) == s:
            return t
    return repr(s)


def held_otherwise(text):
    return Fraction(single_text(text)) != Fraction(text)


# --- the generator ---------------------------------------------------------------
def fmt(value, decimals):
    return "%.*f" % (decimals, value)


def base_sample(rng, n):
    """n results of one kind, typed with their decimals, and the decimals."""
    kind = rng.choice(["loads", "near17", "near24", "lab", "mixed"])
    if kind == "loads":  # viral loads, whole numbers up to 1e8
        return [str(int(10 ** rng.uniform(1, 8))) for _ in range(n)], 0
    if kind == "near17":  # about 2^17 with 1 to 4 decimals
        d = rng.randint(1, 4)
        return [fmt(131072 + rng.uniform(-3, 3), d) for _ in range(n)], d
    if kind == "near24":  # about 2^24 with 0 to 2 decimals
        d = rng.randint(0, 2)
        return [fmt(16777216 + rng.uniform(-8, 8), d) for _ in range(n)], d
    if kind == "lab":  # ordinary results with a few large ones
        d = rng.randint(0, 3)
        return [fmt(rng.choice([rng.uniform(1, 200), rng.uniform(1e5, 1e6)]), d) for _ in range(n)], d
    d = rng.randint(0, 2)
    return [fmt(rng.uniform(0, 1) * 10 ** rng.randint(0, 8), d) for _ in range(n)], d


def plus_units(text, decimals, units):
    return fmt_exact(Fraction(text) + Fraction(units, 10 ** decimals), decimals)


def fmt_exact(value, decimals):
    q = Decimal(value.numerator) / Decimal(value.denominator)
    return str(q.quantize(Decimal(1).scaleb(-decimals)))


def collapse(rng, n):
    """Values one unit apart that single precision holds as one or two."""
    if rng.random() < 0.5:
        base = rng.choice([16777216, 38500000, 60000004, 71234568, 98000000])
        return [str(base + rng.randint(0, 3)) for _ in range(n)], 0
    base = rng.choice(["131072.0", "150000.1", "262144.5"])
    return [base + str(rng.randint(0, 4)) for _ in range(n)], 2


def make_case(rng, paired):
    """(first texts, second texts, shown decimals)."""
    n1 = rng.randint(5, 16)
    n2 = n1 if paired else rng.randint(5, 16)
    shape = rng.choice(["copy", "whole", "partial"])
    if shape == "copy":  # a copy higher or lower by one unit in a few rows
        a, d = base_sample(rng, n1)
        b = list(a)
        for i in rng.sample(range(n1), rng.randint(1, min(4, n1 - 1))):
            b[i] = plus_units(a[i], d, rng.choice([1, -1]))
        if not paired:
            b = b[:n2] if n2 <= n1 else b + base_sample(rng, n2 - n1)[0]
    elif shape == "whole":  # one sample collapses whole
        a, _ = collapse(rng, n1)
        b, _ = base_sample(rng, n2)
        if paired:
            b = [plus_units(v, 0, 0) if "." not in v else v for v in b]
        if rng.random() < 0.5:
            a, b = b, a
    else:  # a few values of a sample collapse among ordinary ones
        a, _ = base_sample(rng, n1)
        near, _ = collapse(rng, n1)
        for i in rng.sample(range(n1), rng.randint(2, min(4, n1))):
            a[i] = near[i]
        b, d = base_sample(rng, n2)
        if paired and rng.random() < 0.5:
            b = [plus_units(v, 2, rng.choice([0, 0, 1])) if "." in v else str(int(v) + rng.choice([0, 1]))
                 for v in a]
    return a, b, rng.randint(0, 10)


# --- the figures of the values as typed ---------------------------------------------
def dec(q):
    return Decimal(q.numerator) / Decimal(q.denominator)


def mean_var(values):
    v = [Fraction(x) for x in values]
    n = len(v)
    m = sum(v) / n
    return m, sum((x - m) ** 2 for x in v) / (n - 1)


def t_class(t, df):
    crit = T_ROWS[df]
    if any(abs(abs(t) - c) < Decimal("0.002") for c in crit):
        return None
    for k, c in enumerate(crit):
        if abs(t) <= c:
            return CLASSES[k]
    return CLASSES[6]


def unpaired_t(a, b):
    m1, v1 = mean_var(a)
    m2, v2 = mean_var(b)
    n1, n2 = len(a), len(b)
    if v1 == 0 and v2 == 0:
        return None
    pooled = ((n1 - 1) * v1 + (n2 - 1) * v2) / (n1 + n2 - 2)
    se = dec(pooled / n1 + pooled / n2).sqrt()
    d = dec(m2 - m1)
    t = d / se
    t975 = T_ROWS[n1 + n2 - 2][1]
    return {(9, 2): dec(m1), (10, 2): dec(v1).sqrt(), (11, 2): dec(v1 / n1).sqrt(), (16, 2): dec(m2),
            (17, 2): dec(v2).sqrt(), (18, 2): dec(v2 / n2).sqrt(), (19, 2): d, (20, 2): se, (22, 2): t,
            (22, 3): t_class(t, n1 + n2 - 2), (23, 2): d - t975 * se, (23, 3): d + t975 * se}


def paired_t(a, b):
    m, v = mean_var([Fraction(y) - Fraction(x) for x, y in zip(a, b)])
    n = len(a)
    if v == 0:
        return None
    sem = dec(v / n).sqrt()
    t = dec(m) / sem
    t975 = T_ROWS[n - 1][1]
    return {(12, 2): dec(m), (13, 2): dec(v).sqrt(), (14, 2): sem, (16, 2): t, (16, 3): t_class(t, n - 1),
            (17, 2): dec(m) - t975 * sem, (17, 3): dec(m) + t975 * sem}


def f_test(a, b):
    m1, v1 = mean_var(a)
    m2, v2 = mean_var(b)
    if v1 == 0 or v2 == 0:
        return None
    n1, n2 = len(a), len(b)
    f, d1, d2 = (v1 / v2, n1 - 1, n2 - 1) if v1 >= v2 else (v2 / v1, n2 - 1, n1 - 1)
    p = min(1.0, 2 * betainc(d2 / 2, d1 / 2, d2 / (d2 + d1 * float(f))))
    return {(9, 2): dec(m1), (10, 2): dec(v1).sqrt(), (11, 2): dec(v1), (16, 2): dec(m2), (17, 2): dec(v2).sqrt(),
            (18, 2): dec(v2), (19, 2): dec(f), (19, 4): ("p", p)}


# --- the parts -------------------------------------------------------------------
PARTS = {
    "unpaired_t": ("Option1", False, unpaired_t),
    "paired_t": ("Option2", True, paired_t),
    "f_test": ("Option5", False, f_test),
}


def cases(part):
    """The part's cases: (index, first, second, decimals, expected)."""
    rng = random.Random("%d %s" % (SEED, part))
    _, paired, figures = PARTS[part]
    out = []
    while len(out) < CASES:
        a, b, d = make_case(rng, paired)
        if not any(held_otherwise(v) for v in a + b):
            continue
        expected = figures(a, b)
        if expected is None:
            continue
        out.append((len(out), a, b, d, expected))
    return out


# A figure shows 15 significant digits at most; zeros after them are no
# digits ("61562845427519.4000000000").
MOST_DIGITS = 15


def shown(text):
    """The number a cell shows and half a unit of its last shown digit."""
    text = text.strip()
    value = Decimal(text)
    mantissa, _, exponent = text.upper().partition("E")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    last = -decimals + (int(exponent) if exponent else 0)
    if value != 0:
        last = max(last, value.adjusted() - MOST_DIGITS + 1)
    return value, Decimal(5).scaleb(last - 1)


def shows(value, half, exact):
    """Whether a figure shown as VALUE (HALF: half a unit of its last digit)
    is EXACT to its last digit. The program holds a figure as a double and
    shows its decimal value taken to 15 significant digits first, then
    rounded at its decimals: 0.905953854675 shows 0.90595386 at 8 decimals,
    and a figure of 36963375.8578204481, whose nearest doubles lie 7.5e-9
    apart, may show 36963375.8578205. So a figure shows its exact value where
    it shows it so, or as the display shows the double nearest it or one of
    that double's two neighbours."""
    if abs(value - exact) <= half:
        return True
    if exact == 0:
        return False
    x = float(exact)
    for near in (math.nextafter(x, -math.inf), x, math.nextafter(x, math.inf)):
        held = Decimal(near)
        first = held.quantize(Decimal(1).scaleb(held.adjusted() - MOST_DIGITS + 1), rounding=decimal.ROUND_HALF_EVEN)
        if abs(value - first) <= half:
            return True
    return False


def check_case(where, grid, expected):
    faults = []
    for cell, want in expected.items():
        if want is None:
            continue
        text = grid.get(cell)
        if text is None:
            faults.append("%s: row %d col %d is empty" % (where, cell[0], cell[1]))
            continue
        if isinstance(want, str):
            if text != want:
                faults.append("%s: row %d col %d shows %r; as typed %r" % (where, cell[0], cell[1], text, want))
            continue
        try:
            value, half = shown(text)
        except decimal.InvalidOperation:
            faults.append("%s: row %d col %d shows %r, no number" % (where, cell[0], cell[1], text))
            continue
        if isinstance(want, tuple):  # a P from the distribution: its shown digits
            if abs(float(value) - want[1]) > float(half) * 1.01 + 1e-12 * want[1]:
                faults.append("%s: row %d col %d shows %r; as typed %.10g" % (where, cell[0], cell[1], text, want[1]))
        elif not shows(value, half, want):
            faults.append("%s: row %d col %d shows %r; as typed %s" % (where, cell[0], cell[1], text,
                                                                     format(want, ".20g")))
    return faults


# Each script fills columns 2 and 3 of a case, then 4 and 5 ..., one run a
# case; at most this many cases a script.
PAIRS_A_SCRIPT = 240


def check(exe, part):
    option = PARTS[part][0]
    faults = []
    all_cases = cases(part)
    for start in range(0, len(all_cases), PAIRS_A_SCRIPT):
        batch = all_cases[start:start + PAIRS_A_SCRIPT]
        # Only the grids are read: the windows need not be painted.
        script, runs = ["paint 0"], []
        for k, (index, a, b, d, _) in enumerate(batch):
            c1, c2 = 2 + 2 * k, 3 + 2 * k
            script += ["set frmMain textNDec %d" % d, "cells %d 1 A%d %s" % (c1, index, " ".join(a)),
                       "cells %d 1 B%d %s" % (c2, index, " ".join(b)), "menu frmMain mnuStatGeneralTwo",
                       "set frmGenStatD Text1 %d" % c1, "set frmGenStatD Text2 %d" % c2,
                       "set frmGenStatD %s 1" % option, "click frmGenStatD Command1", MARK,
                       "dump frmGenDDisplay"]
            runs.append(index)
        grids, run_faults = run_grids(exe, "%s_%d" % (part, start), script, runs)
        faults += run_faults
        for k, (index, a, b, d, expected) in enumerate(batch):
            grid = grids.get(index, {})
            where = "seed %d %s case %d (%d decimals; first %s; second %s)" % (SEED, part, index, d, " ".join(a),
                                                                              " ".join(b))
            faults += check_case(where, grid, expected)
    return faults


if __name__ == "__main__":
    sys.exit(parts_main(sys.argv, PARTS, check, "two-sample figures of the values as typed"))
