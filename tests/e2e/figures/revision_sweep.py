#!/usr/bin/env python3
"""Every results cell that changed between two builds: each analysis of the
digits sweep (digits_sweep.py: every analysis of the Statistics menu and of
the method evaluation, in each way it is run) on data made from that
sweep's data in the ways that try a figure's zero and its digits, at 0 to 4
decimals, run by this build's vorqel-drive and by another's (an earlier
revision's: scripts/revision-sweep.sh builds one); every cell whose text
differs, and every box shown by one build and not the other, is listed.

The data, each made from the part's own columns (the values as typed, in
decimal arithmetic, so that a figure that is 0 on them is 0 exactly):
  as_typed     the columns as the digits sweep types them;
  symmetric    each column followed by its reflection about its mean
               rounded to the column's decimals (the column symmetric about
               that centre: a skewness, a third moment, a mean difference
               of reflected pairs are 0);
  swapped      each column of a pair followed by its partner (X then Y
               under Y then X): an exact slope 1 and intercept 0 of a
               symmetric fit, two samples of equal mean and SD; a part of
               one column is made symmetric instead;
  near_const   9,000,000 plus each value rounded to a whole number (held
               exactly in single precision, their differences small beside
               them);
  large_n      each column taken round again to 3,000 rows, the k-th round
               adding k times 0.1 to every value of a row (pairs stay pairs);
  mixed_sizes  the values of row i times 10 ** (i mod 5 - 2): 0.01 to 100
               times the data, the decimals kept exact;
  copy         an interface check: each value v as 18.31 times 10^(v/20)
               to two decimals (about 22 to 1,000,000), the second column
               of each pair the first's copy but for its last two values,
               0.01 below;
  whole_copy   the same with whole numbers above 2^24 (16,777,216 plus
               1,000 v), the copies 1 above in their last three values;
  single_whole values that differ as typed but are one number in single
               precision: 2^25 - 1, 2^25 and 2^25 + 1 by turns, each
               column from another turn (a column one value in single
               precision only, pairs whose differences are 0 there only);
  single_partial every other row so (2^25 - 1 .. 2^25 + 1), the rows
               between 2^25 + 4 (100 + v) (v whole), 1 below, on or above
               it by turns: part of each column one number in single
               precision, every value off its single by up to 1;
  n9999        each column taken round again to 9,999 rows, as large_n.
The first value of a column of levels (linearity, trueness: the assigned
value in row 2) and columns of one value (the control chart's mean and SD)
stay as they are.

The parts whose data of a kind agree in every column they share run one
after another in one script, on those data typed once (each part reads its
own columns; the runs and their outputs are the same as in a script of
their own); a build whose vorqel-drive offers `paint` paints the windows at
the first decimals only.

The new build's results are also held to the rules that hold everywhere
(sweep_rules.py: every estimate within its interval, every listing of n
values n rows long, listed values as typed, no refusal that calls values
equal that differ as typed); --rules runs the new build alone for them.

usage: revision_sweep.py NEW_DRIVE OLD_DRIVE [--kinds K,K] [--decimals D,D] [--same] [PART...]
       revision_sweep.py --rules NEW_DRIVE [--kinds K,K] [--decimals D,D] [PART...]
       revision_sweep.py --names
Prints each change as
  PART VARIANT KIND d=D  row R col C  LABEL: OLD -> NEW
(a cell one build leaves empty shows as "-"), each box as
  PART VARIANT KIND d=D  box: OLD -> NEW
then a count a part and kind, then each fault of a rule as
  RULE PART VARIANT KIND d=D RULE: WHAT
(KNOWN in place of RULE where KNOWN_FAULTS names it); exit status 0 (1
where a build failed to run a script: a crash, a hang, a script it refuses;
where a rule failed that KNOWN_FAULTS does not name; with --same also where
a cell or box changed: one build run twice shows the same figures).
"""
import argparse
import functools
import os
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import digits_sweep  # noqa: E402
import sweep_rules  # noqa: E402
from drivescript import MARK, close_servers, drive, grid_of, sections  # noqa: E402

KINDS = ("as_typed", "symmetric", "swapped", "near_const", "large_n", "mixed_sizes", "copy", "whole_copy",
         "single_whole", "single_partial", "n9999")
DECIMALS = range(0, 5)
LARGE_N = 3000
LARGEST_N = 9999
NEAR = Decimal(9000000)
ABOVE_SINGLE = Decimal(2 ** 24)
# Single precision holds 2^25 - 1, 2^25 and 2^25 + 1 as 2^25 (its step
# there is 4).
ONE_SINGLE = Decimal(2 ** 25)

# The columns of each part that pair with each other (x with y, a first
# result with its duplicate's partner); columns not named pair with none.
PAIRS = {
    "ols": [(2, 3), (4, 6), (5, 7)], "wls": [(2, 3), (4, 6), (5, 7)], "deming": [(2, 3), (4, 6), (5, 7)],
    "weighted_deming": [(2, 3), (4, 6), (5, 7)], "passing_bablok": [(2, 3), (4, 6), (5, 7)],
    "difference_single": [(2, 3)], "difference_duplicate": [(2, 4), (3, 5)], "two_samples": [(2, 3)],
    "several_samples": [(2, 3), (4, 5)], "diagnostic": [(2, 3)], "diagnostic_compare": [(2, 4), (3, 5)],
    "polynomial_regression": [(2, 3)], "polynomial_regression_four": [(2, 3)],
}
# Parts whose columns begin with a value that stands apart (the level).
HEADED = {"trueness", "linearity_lack_of_fit", "linearity_polynomial"}

# The faults of the rules that this build is known to show, each (PART,
# VARIANT, KIND, DECIMALS, RULE): they are reported but do not fail the
# sweep; a fault named here that no longer shows is reported so. None is
# known now: every rule's fault fails the sweep.
KNOWN_FAULTS = set()


@functools.lru_cache(maxsize=None)
def typed_columns(name):
    """The part's columns as the digits sweep types them at scale 1:
    {col: (column name, [Decimal value, ...])} (one for every caller: not
    to be changed)."""
    cols = {}
    for typing in digits_sweep.PARTS[name]["data"]:
        for line in typing(1.0):
            words = line.split()
            assert words[0] == "cells" and words[2] == "1", line
            cols[int(words[1])] = (words[3], [Decimal(w) for w in words[4:]])
    return cols


def places(values):
    return max([-v.as_tuple().exponent for v in values if v.as_tuple().exponent < 0] + [0])


def reflected(values):
    if not values:
        return []
    q = Decimal(1).scaleb(-places(values))
    centre = (sum(values) / len(values)).quantize(q)
    return values + [2 * centre - v for v in values]


def rows_of(cols, fn):
    """The columns with fn applied to each column's values (its head kept)."""
    return {c: (n, v) for c, (n, v) in ((c, (n, fn(c, v))) for c, (n, v) in cols.items())}


def taken_round(values, n):
    """The values taken round again to n rows, the k-th round adding k
    times 0.1 to each."""
    return list(rounds_of(tuple(values), n))


@functools.lru_cache(maxsize=None)
def rounds_of(values, n):
    """taken_round of a tuple, made once for the parts that type it."""
    steps = [Decimal("0.1") * k for k in range(n // len(values) + 1)]
    return tuple([values[i % len(values)] + steps[i // len(values)] for i in range(n)])


def made(name, kind, cols):
    head = 1 if name in HEADED else 0

    def apply(fn):
        return rows_of(cols, lambda c, v: v if len(v) <= 1 else v[:head] + fn(c, v[head:]))

    if kind == "as_typed":
        return cols
    if kind == "symmetric" or (kind == "swapped" and name not in PAIRS):
        return apply(lambda c, v: reflected(v))
    if kind == "swapped":
        partner = {}
        for a, b in PAIRS[name]:
            partner[a], partner[b] = b, a
        body = {c: v[head:] for c, (_, v) in cols.items()}
        return apply(lambda c, v: v + body[partner[c]] if c in partner else reflected(v))
    if kind == "near_const":
        return apply(lambda c, v: [NEAR + x.quantize(Decimal(1)) for x in v])
    if kind == "large_n":
        return apply(lambda c, v: taken_round(v, LARGE_N))
    if kind == "mixed_sizes":
        return apply(lambda c, v: [x.scaleb(i % 5 - 2) for i, x in enumerate(v)])
    if kind == "n9999":
        return apply(lambda c, v: taken_round(v, LARGEST_N))
    if kind == "single_whole":
        return apply(lambda c, v: [ONE_SINGLE + (i + c) % 3 - 1 for i in range(len(v))])
    if kind == "single_partial":
        return apply(lambda c, v: [ONE_SINGLE + (i // 2 + c) % 3 - 1 if i % 2 == 0 else
                                   ONE_SINGLE + 4 * (100 + x.quantize(Decimal(1))) + (i + c) % 3 - 1
                                   for i, x in enumerate(v)])
    if kind in ("copy", "whole_copy"):
        if kind == "copy":
            form, apart, moved = (lambda x: (Decimal("18.31") * Decimal(10) ** (x / 20)).quantize(Decimal("0.01"))), \
                Decimal("-0.01"), 2
        else:
            form, apart, moved = (lambda x: ABOVE_SINGLE + (1000 * x).quantize(Decimal(1))), Decimal(1), 3
        formed = apply(lambda c, v: [form(x) for x in v])
        copies = {}
        for a, b in PAIRS.get(name, []):
            first = formed[a][1][head:]
            copies[b] = first[:-moved] + [x + apart for x in first[-moved:]]
        return rows_of(formed, lambda c, v: v[:head] + copies[c] if c in copies else v)
    raise ValueError(kind)


@functools.lru_cache(maxsize=None)
def columns_of(name, kind):
    """made(name, kind, typed_columns(name)), made once (not to be changed)."""
    return made(name, kind, typed_columns(name))


def groups(parts, kind):
    """The parts in groups whose data of the kind agree in every column
    they share, each with the columns of all its parts: a group's data are
    typed once, and each of its parts runs on them (reading its own
    columns); [([part, ...], {col: (name, values)})], in the parts' order."""
    found = []
    for name in parts:
        cols = columns_of(name, kind)
        for names, union in found:
            if all(union[c] == cols[c] for c in cols.keys() & union.keys()):
                names.append(name)
                union.update(cols)
                break
        else:
            found.append(([name], dict(cols)))
    return found


_paints, _paints_lock = {}, threading.Lock()


def paints(exe, tmp):
    """Whether the build's vorqel-drive can keep its windows from being
    painted (`paint`; an earlier revision's may not)."""
    with _paints_lock:
        if exe not in _paints:
            status, _, _ = drive(exe, ["paint 1"], tmp, "paints_%d" % (abs(hash(exe)) % 10000))
            _paints[exe] = status == 0
        return _paints[exe]


def text(value):
    """A value as typed: plain decimal notation, no exponent."""
    t = format(value.normalize(), "f")
    return t if t not in ("-0",) else "0"


def script_of(names, kind, decimals, paint=False):
    """The commands of a group of parts (groups) on the kind's data, typed
    once: at each decimals each part's runs, each ending in MARK, its dump,
    MARK and the boxes shown so far; the runs in order, each (part,
    variant, decimals). With PAINT the windows are painted at the first
    decimals only (each window once with its data)."""
    union = groups(names, kind)
    assert len(union) == 1, names
    lines = ["cells %d 1 %s %s" % (c, n, " ".join(text(x) for x in v)) for c, (n, v) in sorted(union[0][1].items())]
    runs = []
    for d in decimals:
        lines.append("set frmMain textNDec %d" % d)
        if paint and d != decimals[0]:
            lines.append("paint 0")
        for name in names:
            for v in digits_sweep.PARTS[name]["variants"]:
                lines += digits_sweep.commands_of(v["commands"], 1.0)
                lines += [MARK, "dump " + v["window"], MARK, "messages"]
                runs.append((name, v["name"], d))
    return lines, runs


def outputs(exe, names, kind, decimals, tmp):
    """{part: {(variant, d): (grid, [boxes shown by that run])}} of a group
    of parts (groups) run in one script, and a fault or None."""
    lines, runs = script_of(names, kind, decimals, paints(exe, tmp))
    status, out, err = drive(exe, lines, tmp, "%s_%s_%d" % (names[0], kind, abs(hash(exe)) % 10000))
    parts = sections(out)
    fault = None
    if status != 0 or len(parts) != 2 * len(runs):
        done = min(len(parts) // 2, len(runs) - 1)
        fault = "%s %s: %s ended with status %d after %d of %d runs (in %s): %s" % (
            runs[done][0], kind, exe, status, len(parts) // 2, len(runs), " ".join(names), err.strip()[-300:])
    result, seen = {name: {} for name in names}, 0
    for k, (name, variant, d) in enumerate(runs):
        if 2 * k + 1 >= len(parts):
            break
        boxes = [line for line in parts[2 * k + 1] if line.strip()]
        result[name][(variant, d)] = (grid_of(parts[2 * k]), boxes[seen:])
        seen = len(boxes)
    return result, fault


def label(grid, row):
    return grid.get((row, 1), "").strip() or "-"


def changes(name, kind, new, old):
    found = []
    for run in sorted(new.keys() | old.keys(), key=lambda r: (r[1], r[0])):
        (gn, bn), (go, bo) = new.get(run, ({}, [])), old.get(run, ({}, []))
        at = "%s %s %s d=%d" % (name, run[0], kind, run[1])
        for cell in sorted(gn.keys() | go.keys()):
            a, b = go.get(cell, "-"), gn.get(cell, "-")
            if a != b:
                found.append("%s  row %d col %d  %s: %s -> %s" % (at, cell[0], cell[1],
                                                                 label(gn, cell[0]) if cell[0] in
                                                                 {r for r, _ in gn} else label(go, cell[0]), a, b))
        if bn != bo:
            found.append("%s  box: %s -> %s" % (at, " | ".join(bo) or "-", " | ".join(bn) or "-"))
    return found


def rule_faults(name, kind, new):
    """{(part, variant, kind, d, rule): [fault, ...]} of the new build's
    results."""
    cols = columns_of(name, kind)
    found = {}
    for (variant, d), (grid, boxes) in sorted(new.items(), key=lambda r: (r[0][1], r[0][0])):
        for rule, seen in sweep_rules.faults(name, variant, grid, boxes, cols, PAIRS,
                                         1 if name in HEADED else 0).items():
            if seen:
                found[(name, variant, kind, d, rule)] = seen
    return found


def sweep(new_exe, old_exe, parts, kinds, decimals, jobs):
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(jobs) as pool:
        work = [(k, names) for k in kinds for names, _ in groups(parts, k)]
        futures = [(k, names, pool.submit(outputs, new_exe, names, k, decimals, tmp),
                    pool.submit(outputs, old_exe, names, k, decimals, tmp) if old_exe else None)
                   for k, names in work]
        faults, counts, lines, ruled = [], [], [], {}
        try:
            results = {}
            for k, names, fn, fo in futures:
                new, fault_new = fn.result()
                old, fault_old = fo.result() if fo else ({}, None)
                faults += [f for f in (fault_new, fault_old) if f]
                for name in names:
                    results[(name, k)] = (new[name], old.get(name) if fo else None)
        finally:
            close_servers()
    for p in parts:
        for k in kinds:
            new, old = results[(p, k)]
            ruled.update(rule_faults(p, k, new))
            if old is None:
                continue
            found = changes(p, k, new, old)
            lines += found
            counts.append("%s %s: %d changed of %d cells" % (p, k, len(found), sum(len(g) for g, _ in new.values())))
    return lines, counts, faults, ruled


def rule_lines(ruled, parts, kinds, decimals):
    """The lines of the rules' faults, and how many KNOWN_FAULTS does not
    name; then the known faults of the runs made that no longer show."""
    out, unknown, known = [], 0, set(KNOWN_FAULTS)
    for key in sorted(ruled):
        unknown += key not in known
        for fault in ruled[key]:
            out.append("%s %s %s %s d=%d %s: %s" % (("KNOWN" if key in known else "RULE",) + key + (fault,)))
    for key in sorted(known - set(ruled)):
        if key[0] in parts and key[2] in kinds and key[3] in decimals:
            out.append("MENDED %s %s %s d=%d %s: no longer shows (take it out of KNOWN_FAULTS)" % key)
    return out, unknown


def main(argv):
    if argv[1:] == ["--names"]:
        print("\n".join(digits_sweep.PARTS))
        return 0
    ap = argparse.ArgumentParser(description="results cells changed between two builds")
    ap.add_argument("new")
    ap.add_argument("old", nargs="?")
    ap.add_argument("--rules", action="store_true", help="the new build alone, held to the rules")
    ap.add_argument("--kinds", default=",".join(KINDS))
    ap.add_argument("--decimals", default=",".join(str(d) for d in DECIMALS))
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("SWEEP_JOBS", "4")))
    ap.add_argument("--same", action="store_true", help="a change is a fault")
    ap.add_argument("parts", nargs="*")
    a = ap.parse_intermixed_args(argv[1:])
    kinds = a.kinds.split(",")
    for k in kinds:
        if k not in KINDS:
            ap.error("no such kind: %s (kinds: %s)" % (k, ", ".join(KINDS)))
    if a.rules and a.old:
        a.parts.insert(0, a.old)  # no other build: a part
    parts = a.parts or list(digits_sweep.PARTS)
    for p in parts:
        if p not in digits_sweep.PARTS:
            ap.error("no such part: %s (--names lists them)" % p)
    decimals = [int(d) for d in a.decimals.split(",")]
    if not a.rules and not a.old:
        ap.error("the other build's vorqel-drive is missing (or --rules)")
    old = None if a.rules else os.path.abspath(a.old)
    lines, counts, faults, ruled = sweep(os.path.abspath(a.new), old, parts, kinds, decimals, a.jobs)
    for line in lines:
        print(line)
    print("--")
    for line in counts:
        print(line)
    for f in faults:
        print("FAULT " + f)
    ruled_lines, unknown = rule_lines(ruled, parts, kinds, decimals)
    for line in ruled_lines:
        print(line)
    print("%d cells or boxes changed, %d faults, %d rules failed (%d of them known)" % (
        len(lines), len(faults), len(ruled), len(ruled) - unknown))
    return 1 if faults or unknown or (a.same and lines) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
