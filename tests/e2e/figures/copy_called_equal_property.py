#!/usr/bin/env python3
"""No box calls values equal that differ as typed.

A seeded generator makes method comparisons of results and their copy, as a
laboratory checks an interface: the copy identical, or off by one unit in a
few rows (45678901 against 45678900, 131072.01 against 131072.02, 12.3
against 12.4), values above 2^24, about 2^17 with two decimals, and
ordinary ones; single and duplicate data. Each analysis that compares y with
x runs on each: Deming, weighted Deming, the duplicate difference plot and
polynomial regression. No box may say that values are equal that differ as
typed, in whatever words ("every y equals its x", "holds the values of",
"every value of ... is", "are equal", "the same values"), unless it says
that they differ and that single precision holds them as one: a line that
speaks of differences, of the differences y - x (of the pairs' means), any
other of the values.

The seed is SEED below (VORQEL_PROPERTY_SEED replaces it); every fault names
the seed and the case, whose data it prints.

usage: copy_called_equal_property.py VORQEL_DRIVE [PART]   (exit status 1 on a fault)
       copy_called_equal_property.py --names
"""
import os
import random
import re
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from drivescript import drive, parts_main, sections, MARK  # noqa: E402
from sweep_rules import claims  # noqa: E402

SEED = int(os.environ.get("VORQEL_PROPERTY_SEED", "20261217"))
CASES = 200  # a part

def calls_equal(box, values_differ, differences_vary):
    """Whether the box calls values equal that differ as typed (the
    sweep's reading of what a clause claims): the differences where a claim
    speaks of them, else the values."""
    return any(differences_vary if re.search(r"\bdifferences?\b", claim, re.I) else values_differ
               for claim in claims(box))


def fmt(value, decimals):
    return "%.*f" % (decimals, value)


def results(rng, n):
    """n results of one kind, typed with their decimals, and the decimals."""
    kind = rng.choice(["loads", "near17", "near24", "lab"])
    if kind == "loads":
        return [str(int(10 ** rng.uniform(1, 9))) for _ in range(n)], 0
    if kind == "near17":
        return [fmt(131072 + rng.uniform(-2, 2), 2) for _ in range(n)], 2
    if kind == "near24":
        return [str(16777216 + rng.randint(-6, 6) * rng.choice([1, 7, 1000])) for _ in range(n)], 0
    d = rng.randint(0, 3)
    return [fmt(rng.uniform(0.5, 500), d) for _ in range(n)], d


def off_by_one(rng, values, decimals, rows):
    out = list(values)
    for i in rows:
        v = Fraction(out[i]) + Fraction(rng.choice([1, -1]), 10 ** decimals)
        out[i] = str(v.numerator) if decimals == 0 else "%.*f" % (decimals, float(v))
    return out


def copy(rng, values, decimals):
    """A copy of the values, off by one unit in 0 to 3 rows."""
    k = rng.choice([0, 1, 1, 2, 3])
    return off_by_one(rng, values, decimals, rng.sample(range(len(values)), k))


def differ(xs, ys):
    return any(Fraction(a) != Fraction(b) for a, b in zip(xs, ys))


def vary(values):
    return len(set(values)) > 1


def single_case(rng):
    """The columns, whether y differs from x as typed, and whether the
    differences y - x vary as typed."""
    n = rng.randint(8, 14)
    x, d = results(rng, n)
    y = copy(rng, x, d)
    return [x, y], differ(x, y), vary([Fraction(b) - Fraction(a) for a, b in zip(x, y)])


def duplicate_case(rng):
    """The same of duplicate data, whose differences are those of the
    pairs' means."""
    n = rng.randint(8, 14)
    x1, d = results(rng, n)
    x2 = off_by_one(rng, x1, d, rng.sample(range(n), rng.randint(0, n // 2)))
    y1, y2 = copy(rng, x1, d), copy(rng, x2, d)
    means = [(Fraction(c) + Fraction(e) - Fraction(a) - Fraction(b)) / 2 for a, b, c, e in zip(x1, x2, y1, y2)]
    return [x1, x2, y1, y2], differ(x1 + x2, y1 + y2), vary(means)


def comparison(menu, window, duplicate):
    def commands(cols):
        steps = ["menu frmMain %s" % menu, "set %s Option%d 1" % (window, 2 if duplicate else 1),
                 "set %s Text10 %d" % (window, cols[0]), "set %s Text11 %d" % (window, cols[1])]
        if duplicate:
            steps += ["set %s Text12 %d" % (window, cols[2]), "set %s Text13 %d" % (window, cols[3])]
        return steps + ["click %s Command1" % window]
    return commands


def polynomial(cols):
    return ["menu frmMain mnuStatPolyn", "set frmPolynRegO Text1 %d" % cols[0],
            "set frmPolynRegO Text2 %d" % cols[1], "click frmPolynRegO cmdOK"]


PARTS = {
    "deming_single": (comparison("mnuStatDeming", "ZelmarF3so", False), single_case),
    "deming_duplicate": (comparison("mnuStatDeming", "ZelmarF3so", True), duplicate_case),
    "weighted_deming_single": (comparison("mnuStatWDeming", "ZelmarF4so", False), single_case),
    "weighted_deming_duplicate": (comparison("mnuStatWDeming", "ZelmarF4so", True), duplicate_case),
    "diffplot_duplicate": (comparison("mnuStatDiff", "frmBAOpt", True), duplicate_case),
    "polynomial": (polynomial, single_case),
}


def check(exe, part):
    commands, make = PARTS[part]
    rng = random.Random("%d %s" % (SEED, part))
    # The cases stand side by side on the sheet; a program run takes as many
    # as its 500 columns hold, the next run the cases after them.
    runs, col = [], 500
    for index in range(CASES):
        columns, differs, vary_ = make(rng)
        if col + len(columns) > 500:
            # Only the boxes are read: the windows need not be painted.
            runs.append((["paint 0"], []))
            col = 2
        script, cases = runs[-1]
        cols = list(range(col, col + len(columns)))
        col += len(columns)
        for c, values in zip(cols, columns):
            script.append("cells %d 1 C%d %s" % (c, c, " ".join(values)))
        script += commands(cols) + [MARK, "messages"]
        cases.append((index, columns, differs, vary_))
    faults, checked = [], 0
    for script, cases in runs:
        with tempfile.TemporaryDirectory() as tmp:
            status, out, err = drive(exe, script, tmp, part)
        if status != 0:
            faults.append("%s: vorqel-drive ended with status %d: %s" % (part, status, err.strip()[-400:]))
        parts = sections(out)
        if len(parts) != len(cases):
            faults.append("%s: %d outputs for %d cases" % (part, len(parts), len(cases)))
            continue
        seen = 0
        for (index, columns, differs, vary_), lines in zip(cases, parts):
            shown = [line.split("\t", 1)[1] for line in lines if line.startswith("Vorqel5\t")]
            new, seen = shown[seen:], len(shown)
            checked += 1
            for box in new:
                if calls_equal(box, differs, vary_):
                    faults.append("seed %d %s case %d (%s): box %r calls values equal that differ as typed" %
                                  (SEED, part, index, "; ".join(" ".join(c) for c in columns), box))
    if checked != CASES and not faults:
        faults.append("%s: %d of %d cases checked" % (part, checked, CASES))
    return faults

if __name__ == "__main__":
    sys.exit(parts_main(sys.argv, PARTS, check, "boxes on copies that differ as typed"))
