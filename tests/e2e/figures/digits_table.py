#!/usr/bin/env python3
"""The digits a figure shows as the decimals grow, through vorqel-drive: an
analysis run at every number of decimals from 0 to 8 on one set of 58 pairs
(fewer_digits_58_pairs.tsv: values of 17 to 1580 with one decimal) and on
the same data times 4.1e-3, 1e-3 and 1e-6, and with y over 18 (mmol/L
against mg/dL), each value typed as Python's repr of it (the double the
program reads is the one computed here).

Each part is one analysis; for every scale and every decimals it checks
  a. that no figure of the results shows fewer significant digits at d + 1
     decimals than at d (the digits of the scientific form's mantissa, or
     those of the fixed form from its first digit that is not 0; 15 at
     most);
  b. that each figure computed here with NumPy from the data as typed (in
     double precision: no code of the program) lies within half a unit of
     its last shown digit, and a little for the program's own single
     precision (SLACK);
  c. from 2 decimals on, that a figure of a data unit below 0.1, and not
     below a 10000th of its unit's size (the largest |value| of the data
     of that unit; a slope's unit is the ratio of y's size to x's where
     that is below 0.1: of data of like size a slope's figures have no
     unit, as an r has none), shows at least 3 significant digits, in
     every scale;
and the regression part
  d. that the slope's SE shows at least as many digits at 4 decimals as at
     2 (it showed "4.80E-03" at 2 and "0.0048" at 4).

usage: digits_table.py VORQEL_DRIVE [PART]   (exit status 1 on a fault,
       77 without NumPy)
       digits_table.py --names
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from drivescript import MARK, digits, fewer_digits, parts_main, run_grids  # noqa: E402
# NumPy as the small-figures table imports it: where this interpreter has
# none, the script runs again under Debian's python3 (np None where neither
# has it).
from small_figures_table import np, shown_value, t975  # noqa: E402

# (x scale, y scale)
SCALES = ((1.0, 1.0), (4.1e-3, 4.1e-3), (1e-3, 1e-3), (1e-6, 1e-6), (1.0, 1 / 18))
DECIMALS = range(0, 9)
# A figure of a unit's data smaller than this shows FEWEST digits at least,
# where it is not below the unit's size over AS_NOTHING.
SMALL = 0.1
AS_NOTHING = 1e4
FEWEST = 3

# The program holds the values and some of its sums in single precision
# (2^-24, about 6e-8, relative): a figure may differ from its value in
# double by up to SINGLE times the sizes of the terms it is formed from
# (the slope's error of a few in 1e7 moves the intercept by mean x times
# it: "-1.5246" at 4 decimals, -1.524543 in double). SINGLE is about 16
# units of single precision's rounding; the largest difference beyond half
# a unit found here (the slope at 8 decimals) uses a third of its slack.
SINGLE = 1e-6


def data():
    with open(os.path.join(HERE, "fewer_digits_58_pairs.tsv")) as f:
        rows = [line.split("\t") for line in f.read().splitlines()[1:] if line.strip()]
    return [float(r[1]) for r in rows], [float(r[2]) for r in rows]


class Figures:
    """The expected figures of a run: cell -> (value, slack, unit size; 0
    for a figure without a unit)."""

    def __init__(self):
        self.cells = {}

    def add(self, cell, value, terms, unit=0.0):
        self.cells[cell] = (float(value), SINGLE * float(terms), float(unit))


def ols(x, y):
    """Ordinary least squares: slope, its SE, 95 % limits and t against 1;
    r; SDyx; intercept, its SE, 95 % limits and t against 0."""
    n = len(x)
    mx, my = x.mean(), y.mean()
    sxx, syy, sxy = ((x - mx) ** 2).sum(), ((y - my) ** 2).sum(), ((x - mx) * (y - my)).sum()
    b = sxy / sxx
    a = my - b * mx
    s = math.sqrt(((y - a - b * x) ** 2).sum() / (n - 2))
    seb, sea = s / math.sqrt(sxx), s * math.sqrt(1 / n + mx * mx / sxx)
    t = t975(n - 2)
    ysize = np.abs(y).max()
    bsize = ysize / np.abs(x).max()
    bsize = bsize if bsize < SMALL else 0.0
    aterms = abs(my) + abs(b * mx)
    f = Figures()
    f.add((11, 2), b, abs(b), bsize)
    f.add((12, 2), seb, seb, bsize)
    f.add((13, 2), b - t * seb, abs(b) + t * seb, bsize)
    f.add((13, 3), b + t * seb, abs(b) + t * seb, bsize)
    f.add((15, 2), (b - 1) / seb, abs(b) / seb + abs(b - 1) / seb)
    f.add((16, 2), sxy / math.sqrt(sxx * syy), 1)
    f.add((17, 2), s, s, ysize)
    f.add((19, 2), a, aterms, ysize)
    f.add((20, 2), sea, sea, ysize)
    f.add((21, 2), a - t * sea, aterms + t * sea, ysize)
    f.add((21, 3), a + t * sea, aterms + t * sea, ysize)
    f.add((23, 2), a / sea, aterms / sea + abs(a / sea))
    return f


def difference_plot(x, y):
    """The difference plot of single data: each column's mean, SD and range;
    the mean difference y - x, its SEM, t, mean +- t95 SD and SD; the same
    of the differences relative to the pair's mean (fractions, no unit)."""
    n = len(x)
    t = t975(n - 1)
    f = Figures()
    for row, v in ((11, x), (14, y)):
        size = np.abs(v).max()
        f.add((row, 2), v.mean(), np.abs(v).mean(), size)
        f.add((row + 1, 2), v.std(ddof=1), v.std(ddof=1), size)
        f.add((row + 2, 2), v.min(), abs(v.min()), size)
        f.add((row + 2, 3), v.max(), abs(v.max()), size)
    size = max(np.abs(x).max(), np.abs(y).max())
    for first, d, unit in ((18, y - x, size), (47, (y - x) / ((x + y) / 2), 0.0)):
        m, sd = d.mean(), d.std(ddof=1)
        sem = sd / math.sqrt(n)
        # a difference in single carries the rounding of both its values
        terms = (np.abs(x).mean() + np.abs(y).mean()) if unit else abs(m) + sd
        f.add((first, 2), m, terms, unit)
        f.add((first, 3), sem, sem, unit)
        f.add((first + 2, 2), m / sem, terms / sem + abs(m / sem))
        f.add((first + 3, 2), m - t * sd, terms + t * sd, unit)
        f.add((first + 3, 3), m + t * sd, terms + t * sd, unit)
        f.add((first + 4, 3), sd, sd, unit)
    return f


def one_sample(_, y):
    """General statistics of one sample (the y column): the smallest and
    largest value, the median, mean, SD and SEM."""
    size = np.abs(y).max()
    sd = y.std(ddof=1)
    f = Figures()
    for row, value in ((6, y.min()), (7, y.max()), (8, np.median(y)), (9, y.mean()), (10, sd),
                       (11, sd / math.sqrt(len(y)))):
        f.add((row, 2), value, abs(value), size)
    return f


# part: (the commands of one run, its results window, its figures)
PARTS = {
    "ols_regression": (["menu frmMain mnuStatOLR", "click ZelmarF1so Command1"], "ZelmarF1s", ols),
    "difference_plot": (["menu frmMain mnuStatDiff", "click frmBAOpt Command1"], "frmBAs", difference_plot),
    "one_sample": (["menu frmMain mnuStatGeneral", "set frmGenStatS Text1 3", "click frmGenStatS Command1"],
                   "frmGenSDisplay", one_sample),
}
# The slope's SE in the regression's results.
SLOPE_SE = (12, 2)


def typed(values, scale):
    """The values times the scale as typed: their repr (the very doubles)."""
    return [v * scale for v in values]


def run(exe, name):
    """Runs the part at every scale and decimals; returns {(scale, d): grid}
    and the faults of the run itself."""
    commands, window, _ = PARTS[name]
    x, y = data()
    # Only the grids are read: the windows need not be painted.
    script = ["paint 0"]
    for scale in SCALES:
        script += ["cells 2 1 X " + " ".join(repr(v) for v in typed(x, scale[0])),
                   "cells 3 1 Y " + " ".join(repr(v) for v in typed(y, scale[1]))]
        for d in DECIMALS:
            script += ["set frmMain textNDec %d" % d] + commands + [MARK, "dump " + window]
    return run_grids(exe, name, script, [(scale, d) for scale in SCALES for d in DECIMALS])


def check(exe, name):
    grids, faults = run(exe, name)
    if not grids:
        return faults
    x, y = data()
    for scale in SCALES:
        expected = PARTS[name][2](np.array(typed(x, scale[0])), np.array(typed(y, scale[1]))).cells
        at = "%s x%g y%g" % (name, scale[0], scale[1])
        # a. never fewer digits at more decimals
        faults += fewer_digits(at, {d: grids[(scale, d)] for d in DECIMALS}, DECIMALS)
        for d in DECIMALS:
            grid = grids[(scale, d)]
            for cell, (want, slack, unit) in expected.items():
                text = grid.get(cell)
                where = "%s at %d decimals: row %d col %d" % (at, d, cell[0], cell[1])
                if text is None or digits(text) is None:
                    faults.append("%s shows %r; expected %.10g" % (where, text, want))
                    continue
                # b. the figure is its value
                value, half = shown_value(text)
                if (value == 0) != (want == 0) or abs(value - want) > half * 1.01 + slack:
                    faults.append("%s shows %r; expected %.10g" % (where, text, want))
                # c. a small figure of a unit's data shows its digits
                if d >= 2 and unit > 0 and abs(want) < SMALL * (1 - 1e-9) and \
                        abs(want) >= unit / AS_NOTHING * (1 + 1e-6) and digits(text) < FEWEST:
                    faults.append("%s shows %r, fewer than %d digits of %.6g (its unit's data up to %.6g)" %
                                  (where, text, FEWEST, want, unit))
        # d. the slope's SE at 2 and at 4 decimals
        if name == "ols_regression":
            two, four = grids[(scale, 2)].get(SLOPE_SE, ""), grids[(scale, 4)].get(SLOPE_SE, "")
            if digits(two) is None or digits(four) is None or digits(four) < digits(two):
                faults.append("%s: the slope's SE shows %r at 2 decimals and %r at 4" % (at, two, four))
    return faults


def main(argv):
    return parts_main(argv, PARTS, check, "digits", "digits: skipped, NumPy is not installed" if np is None else None)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
