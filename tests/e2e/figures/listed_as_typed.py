#!/usr/bin/env python3
"""Every value of the data that a report lists shows as typed, also where
the analysis computes in single precision: a property over seeded generated
data sets, checked on the printed results.

Each data set is a column of 20 to 160 values typed as text (and, for
polynomial linearity, levels of replicates made the same way), of a kind
that single precision holds otherwise or not at all:
  whole_2_24     whole numbers above 2^24 (33554401 is 33554400 there);
  eight_digits   values about 400,000 with two decimals (398765.43 is
                 398765.4375 there, shortest text 398765.44);
  near_2_17      values about 2^17 with 3 to 5 decimals;
  partial        a value above 2^24 typed again and again, a few rows one
                 unit higher (a copy off by one in a few rows): single
                 precision holds some of them as others;
  whole          values 1 unit apart about 2^25 that single precision holds
                 as one number (the reference interval refuses them; the
                 one-sample report and linearity compute in double);
  small          values about 1 or about 0 (some below) with up to 6
                 decimals, in a tight or a wide spread;
  wide           values from 0.001 to 1,000,000 with up to 4 decimals.
Each set is run at 0 to 10 decimals through the reference interval
(simple nonparametric by either rank rule, and the parametric procedure,
on the values or their logarithms, with outliers), the one-sample report (General statistics) and polynomial
linearity. What is listed:
  - values of the data (a total range, a minimum, a maximum, a confidence
    limit that is an order statistic, a listed outlier, each replicate and
    level of linearity's table) equal the value as typed within half a unit
    of the last digit shown; a confidence limit or an outlier is one of the
    values typed, n of n replicates stand in linearity's table;
  - a median, or a nonparametric percentile between two values, equals that
    value of the values as typed (the rank rule's interpolation, in exact
    rational arithmetic here) within half a unit of its last digit.
A reference interval may refuse only a column that single precision holds
as one number. Fixed seed, printed on a failure with the data set.

The data sets of a script stand side by side in one worksheet, one program
run from the start (`paint 0`: only the grids are read); every run sets
what it needs in its dialog. A run that shows no results leaves the window
of the data set before as it was: a dump that equals what that window
showed counts as no results.

usage: listed_as_typed.py VORQEL_DRIVE [--seed S] [--cases N] [--jobs J]"""
import argparse
import os
import random
import struct
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from decimal import Decimal
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from drivescript import MARK, close_servers, drive, grid_of, sections  # noqa: E402
from sweep_rules import half_unit, number as shown  # noqa: E402

SEED = 20261217
CASES = 1200
KINDS = ("whole_2_24", "eight_digits", "near_2_17", "partial", "whole", "small", "wide")


def typed_text(value, places):
    """A value as a user types it: `places` decimals, no exponent, no sign
    before 0."""
    text = format(Decimal(value).quantize(Decimal(1).scaleb(-places)), "f") if places else str(int(value))
    return text[1:] if text.startswith("-") and Decimal(text) == 0 else text


def values_of(kind, n, rng):
    """n texts of the kind."""
    if kind == "whole_2_24":
        base = rng.choice((2 ** 24, 2 ** 25, 3 * 2 ** 24))
        return [str(base + rng.randrange(0, 2000)) for _ in range(n)]
    if kind == "eight_digits":
        return [typed_text(Decimal(rng.randrange(39000000, 46000000)) / 100, 2) for _ in range(n)]
    if kind == "near_2_17":
        places = rng.randint(3, 5)
        scale = 10 ** places
        return [typed_text(Decimal(rng.randrange(131000 * scale, 131200 * scale)) / scale, places)
                for _ in range(n)]
    if kind == "partial":
        base = rng.choice((2 ** 24 + 1, 45678901, 87654321))
        return [str(base + (1 if rng.random() < 0.2 else 0) + rng.choice((0, 0, 0, 8))) for _ in range(n)]
    if kind == "whole":
        base = 2 ** 25
        return [str(base + rng.choice((-1, 0, 1))) for _ in range(n)]
    if kind == "small":
        places = rng.randint(1, 6)
        centre = rng.choice((0, 1))
        spread = rng.choice((0.001, 0.05, 2.0))
        return [typed_text(Decimal(repr(round(rng.gauss(centre, spread), places))), places) for _ in range(n)]
    if kind == "wide":
        places = rng.randint(0, 4)
        return [typed_text(Decimal(repr(round(10 ** rng.uniform(-3, 6), places))), places) for _ in range(n)]
    raise ValueError(kind)


def exact(text):
    return Fraction(Decimal(text))


def within(text, value):
    """Whether the cell's text shows `value` (a Fraction): within half a
    unit of its last digit."""
    s = shown(text)
    return s is not None and abs(Fraction(s) - value) <= Fraction(half_unit(text))


def at_rank(ordered, rank):
    """The value at a rank of the ordered values, between two by the rank's
    fraction (exact)."""
    i = int(rank)
    f = rank - i
    return ordered[i - 1] if f == 0 else ordered[i - 1] + f * (ordered[i] - ordered[i - 1])


def one_single(texts):
    """Whether single precision holds every value as one number."""
    return len({struct.pack("<f", float(t)) for t in texts}) == 1


class Case:
    def __init__(self, number, rng):
        self.number = number
        self.kind = KINDS[number % len(KINDS)]
        self.plus_one = rng.random() < 0.5
        # The (N+1) rule's percentiles need 39 values.
        self.n = rng.randint(39 if self.plus_one else 20, 160)
        self.decimals = rng.randint(0, 10)
        self.values = values_of(self.kind, self.n, rng)
        self.limit = rng.choice(("1.5", "2", "2.5"))
        # The parametric procedure on the values or, where all are above 0,
        # on their logarithms.
        self.log = all(Decimal(t) > 0 for t in self.values) and rng.random() < 0.5
        # Levels of distinct x (as typed), each with 2 to 6 replicates.
        xs = []
        for _ in range(200):
            x = values_of(self.kind, 1, rng)[0]
            if all(exact(x) != exact(t) for t in xs):
                xs.append(x)
            if len(xs) == 6:
                break
        self.levels = [[x] + values_of(self.kind, rng.randint(2, 6), rng) for x in xs[:rng.randint(3, len(xs))]]

    def describe(self):
        return "case %d (%s, n %d, %d decimals, %s, %s): %s" % (
            self.number, self.kind, self.n, self.decimals, "N+1" if self.plus_one else "N+0.5",
            "log" if self.log else "untransformed", " ".join(self.values))

    def script(self, values, levels):
        """The commands that type the data set into the worksheet, its
        values into column VALUES and its levels side by side from column
        LEVELS on, and run the four reports on it, each followed by MARK, its
        dump, MARK and every box shown so far."""
        lines = ["cells %d 1 v %s" % (values, " ".join(self.values))]
        for k, level in enumerate(self.levels):
            lines.append("cells %d 1 l%d %s" % (levels + k, k + 1, " ".join(level)))
        lines.append("set frmMain textNDec %d" % self.decimals)
        lines += ["menu frmMain mnuStatRef", "set frmRefO Option1 1", "click frmRefO Command3",
                  "set frmRefNonParO %s 1" % ("Option2" if self.plus_one else "Option1"),
                  "click frmRefNonParO Command1", "set frmRefO Text1 %d" % values, "click frmRefO Command1",
                  MARK, "dump " + REPORTS[0], MARK, "messages"]
        lines += ["menu frmMain mnuStatRef", "set frmRefO %s 1" % ("Option3" if self.log else "Option2"),
                  "set frmRefO Text1 %d" % values,
                  "set frmRefO Text5 " + self.limit, "click frmRefO Command1",
                  MARK, "dump " + REPORTS[1], MARK, "messages"]
        lines += ["menu frmMain mnuStatGeneral", "set frmGenStatS Text1 %d" % values,
                  "set frmGenStatS Text4 " + self.limit,
                  "click frmGenStatS Command1", MARK, "dump " + REPORTS[2], MARK, "messages"]
        lines += ["menu frmMain mnuStatMethod_0", "click frmMethodEval Command6",
                  "set frmMethLinearityOpt Text4 %d" % levels,
                  "set frmMethLinearityOpt Text2 %d" % (levels + len(self.levels) - 1),
                  "set frmMethLinearityOpt Text3 2.5", "set frmMethLinearityOpt Option3 1",
                  "set frmMethLinearityOpt Option5 1", "click frmMethLinearityOpt Command1",
                  MARK, "dump " + REPORTS[3], MARK, "messages"]
        return lines


# The results window each of the four runs shows, in the order they run.
REPORTS = ("frmRefDisplay", "frmRefDisplay", "frmGenSDisplay", "frmLinPolynReg")
# The data sets of a script stand side by side in one worksheet: their
# levels in the columns linearity reads (2 to 30), their values in columns
# after those.
LEVEL_COLUMNS = (2, 30)
VALUE_COLUMNS = (31, 500)


def value_faults(where, grid, cells, value):
    return ["%s: row %d col %d shows %r for %s as typed" % (where, r, c, grid.get((r, c)), float(value))
            for r, c in cells if not within(grid.get((r, c)), value)]


def one_of(where, grid, cell, typed):
    text = grid.get(cell)
    if any(within(text, v) for v in typed):
        return []
    return ["%s: row %d col %d lists %r, no value typed" % ((where,) + cell + (text,))]


def listed_outliers(where, grid, count_cell, first_row, typed):
    """The outliers listed below the label: each one of the values typed,
    as many as were detected (five at most)."""
    found = []
    count = shown(grid.get(count_cell))
    if count is None:
        return found
    listed = [(r, 1) for r in range(first_row, first_row + 5) if shown(grid.get((r, 1))) is not None]
    if len(listed) != min(int(count), 5):
        found.append("%s: %d outliers detected, %d listed" % (where, count, len(listed)))
    for cell in listed:
        found += one_of(where, grid, cell, typed)
    return found


def reference_interval(case, grid, boxes, typed, parametric):
    """A reference interval may refuse only values single precision holds
    as one; it lists the range, then the parametric procedure its outliers,
    the nonparametric one its median, percentiles and confidence limits."""
    where = "reference interval, " + ("parametric" if parametric else "simple nonparametric")
    if boxes:
        if one_single(case.values):
            return []
        return ["%s refused values that differ in single precision: %s" % (where, " | ".join(boxes))]
    ordered = sorted(typed)
    n = len(ordered)
    found = value_faults(where + ", total range", grid, [(10, 2)], ordered[0])
    found += value_faults(where + ", total range", grid, [(10, 3)], ordered[-1])
    if parametric:
        if grid.get((25, 1), "").strip() == "Outliers:":
            found += listed_outliers(where + ", outliers", grid, (22, 2), 26, typed)
        return found
    p = lambda q: q * (n + 1) if case.plus_one else q * n + Fraction(1, 2)  # noqa: E731
    found += value_faults(where + ", median", grid, [(11, 2)], at_rank(ordered, Fraction(n + 1, 2)))
    found += value_faults(where + ", 2.5-percentile", grid, [(13, 2)], at_rank(ordered, p(Fraction(1, 40))))
    found += value_faults(where + ", 97.5-percentile", grid, [(15, 2)], at_rank(ordered, p(Fraction(39, 40))))
    for row in (14, 16):
        if grid.get((row, 1), "").strip().startswith("90%-confidence interval:"):
            for col in (2, 3):
                found += one_of(where + ", confidence limit", grid, (row, col), typed)
    return found


def one_sample(case, grid, boxes, typed):
    where = "one-sample report"
    ordered = sorted(typed)
    if not grid:
        return ["%s: no results (%s)" % (where, " | ".join(boxes))]
    found = value_faults(where + ", minimum", grid, [(6, 2)], ordered[0])
    found += value_faults(where + ", maximum", grid, [(7, 2)], ordered[-1])
    found += value_faults(where + ", median", grid, [(8, 2)], at_rank(ordered, Fraction(len(ordered) + 1, 2)))
    if grid.get((20, 1), "").strip() == "Outliers:":
        found += listed_outliers(where + ", outliers", grid, (18, 2), 21, typed)
    return found


def linearity(case, grid, boxes):
    where = "polynomial linearity, descriptive data"
    if not grid:
        return ["%s: no results (%s)" % (where, " | ".join(boxes))]
    found = []
    for k, level in enumerate(case.levels):
        row = 9 + k
        found += value_faults(where + ", x level", grid, [(row, 2)], exact(level[0]))
        for j, rep in enumerate(level[1:]):
            found += value_faults(where + ", replicate", grid, [(row, 4 + j)], exact(rep))
        extra = shown(grid.get((row, 4 + len(level) - 1)))
        if extra is not None:
            found.append("%s: row %d lists more than its %d replicates" % (where, row, len(level) - 1))
    return found


def batches(cases):
    """The cases in scripts, each script one program run from the start:
    as many as the worksheet's columns hold side by side, each case with
    the columns of its values and of its first level."""
    batch, levels, values = [], LEVEL_COLUMNS[0], VALUE_COLUMNS[0]
    for case in cases:
        if levels + len(case.levels) - 1 > LEVEL_COLUMNS[1] or values > VALUE_COLUMNS[1]:
            yield batch
            batch, levels, values = [], LEVEL_COLUMNS[0], VALUE_COLUMNS[0]
        batch.append((case, values, levels))
        levels += len(case.levels)
        values += 1
    if batch:
        yield batch


def check(exe, batch, tmp):
    """Runs the batch's script; returns the faults of each case."""
    script = ["paint 0"]
    for case, values, levels in batch:
        script += case.script(values, levels)
    status, out, err = drive(exe, script, tmp, "listed_%d" % batch[0][0].number)
    parts = sections(out)
    results = []
    seen = 0
    # What each results window showed when the case before had run: a run
    # that shows nothing leaves it as it was, which counts as no results.
    shown_before, shown = {}, {}
    for k, (case, _, _) in enumerate(batch):
        runs = []
        for r in range(4):
            at = 2 * (4 * k + r)
            if at + 1 >= len(parts):
                runs = None
                break
            dump = parts[at]
            boxes = [line for line in parts[at + 1] if line.strip()]
            left = dump == shown_before.get(REPORTS[r])
            shown[REPORTS[r]] = dump
            runs.append(({} if left else grid_of(dump), boxes[seen:]))
            seen = len(boxes)
        if runs is None:
            results.append(["vorqel-drive ended with status %d before this data set's 4 runs ended: %s" %
                            (status, err.strip()[-300:])])
            continue
        shown_before = dict(shown)
        typed = [exact(t) for t in case.values]
        results.append(reference_interval(case, runs[0][0], runs[0][1], typed, False) +
                       reference_interval(case, runs[1][0], runs[1][1], typed, True) +
                       one_sample(case, runs[2][0], runs[2][1], typed) +
                       linearity(case, runs[3][0], runs[3][1]))
    if status != 0 and all(not faults for faults in results):
        results[-1] = results[-1] + ["vorqel-drive ended with status %d: %s" % (status, err.strip()[-300:])]
    return results


def main(argv):
    ap = argparse.ArgumentParser(description="listed values as typed, over seeded generated data")
    ap.add_argument("drive")
    ap.add_argument("--seed", type=int, default=SEED)
    ap.add_argument("--cases", type=int, default=CASES)
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("LISTED_JOBS", "4")))
    a = ap.parse_args(argv[1:])
    rng = random.Random(a.seed)
    cases = [Case(k, rng) for k in range(a.cases)]
    failed = 0
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(a.jobs) as pool:
        try:
            checked = [(batch, pool.submit(check, os.path.abspath(a.drive), batch, tmp)) for batch in batches(cases)]
            for batch, future in checked:
                for (case, _, _), faults in zip(batch, future.result()):
                    if faults:
                        failed += 1
                        if failed <= 10:
                            print("FAULT seed %d %s" % (a.seed, case.describe()))
                            for f in faults[:6]:
                                print("  " + f)
        finally:
            close_servers()
    print("%d of %d data sets (seed %d) list a value otherwise than typed" % (failed, len(cases), a.seed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
