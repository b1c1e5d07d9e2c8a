#!/usr/bin/env python3
"""The rules of the revision sweep (sweep_rules.py) catch a fault planted in
the place each was written for, and pass the results as they are.

Real results of this build, on data that single precision holds otherwise
(revision_sweep.py's kind single_partial at 2 decimals), of every part that
lists the values it reads: the regressions (single and duplicate data), the
difference plots of single and duplicate data, polynomial regression and
the control chart. Each listing as shown passes the rows and typed rules;
the same listing planted one row short fails rows, and with one value
replaced by the number single precision holds for it fails typed. A
listing in a part whose values the rules do not know fails rows.

Boxes on data that differ as typed (the part's data of that kind): each
wording that calls values one value fails refusal ("every value of column 2
is ...", "every mean ... is ...", "they do not vary", "every y equals its
x", "are equal: their SD is 0", "No dispersion ..."); the notes that say the
values differ but single precision holds them as one pass, as does a box
calling values equal that are equal as typed. An estimate planted outside
its printed interval fails interval.

usage: sweep_rules_planted.py VORQEL_DRIVE"""
import os
import struct
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import revision_sweep  # noqa: E402
import sweep_rules  # noqa: E402
from drivescript import close_servers  # noqa: E402

KIND = "single_partial"
DECIMALS = 2
LISTING_PARTS = ("ols", "deming", "passing_bablok", "difference_single", "difference_duplicate",
                 "polynomial_regression", "control_chart")


def as_single(text):
    """The number single precision holds for the cell's figure, in the
    cell's decimals."""
    held = struct.unpack("<f", struct.pack("<f", float(text)))[0]
    return format(Decimal(held).quantize(Decimal(text.strip())), "f")


def rules(name, variant, grid, boxes, cols):
    return sweep_rules.faults(name, variant, grid, boxes, cols, revision_sweep.PAIRS,
                              1 if name in revision_sweep.HEADED else 0)


def planted_listings(name, variant, grid, cols):
    """The faults found in the grid as shown, one row short, and with one
    value as single precision holds it (None where no value of the listing
    differs so)."""
    first, width, blocks = sweep_rules.listings(grid)[0]
    col, count = blocks[-1]
    short = {cell: text for cell, text in grid.items() if not (cell[0] == first + count - 1 and
                                                                col <= cell[1] < col + width)}
    single = None
    for row in range(first, first + count):
        text = grid[(row, col)]
        if sweep_rules.number(as_single(text)) != sweep_rules.number(text):
            single = dict(grid)
            single[(row, col)] = as_single(text)
            break
    return (rules(name, variant, grid, [], cols), rules(name, variant, short, [], cols),
            rules(name, variant, single, [], cols) if single else None)


CALLS_EQUAL = (
    "Vorqel5\tError\\nx: every value of column 2 is 33554432.",
    "Vorqel5\tError\\nEvery mean of column 2 and column 3, row by row, is 33554432.",
    "Vorqel5\tError occurred in Difference Plot analysis\\nThe averages of column 2 and column 3: they do not vary.",
    "Vorqel5\tError occurred\\ny (column 3) holds the values of x (column 2), row by row: every y equals its x.",
    "Vorqel5\tLeft out: the t-test.\\nAll differences (second minus first) are equal: their SD is 0.",
    "Vorqel5\tNo dispersion in variables: No analysis ",
)
NOTES = (
    "Vorqel5\tNo dispersion of reference values\\nSelect Column No.: the values of column 2 differ, but the single "
    "precision the analysis computes in holds every one as 33554432.",
    "Vorqel5\tLeft out: the outlier test of this column.\\nCol. no. 2: the 20 values differ, but the single "
    "precision the screening computes in holds every one as 33554432, so their SD is 0.",
    "Vorqel5\tLeft out: the outlier test of these columns.\\nCol. no. 2 and 3: all values of each are equal in "
    "single precision (20 and 20 values), so their SDs are 0.",
)


def main(argv):
    exe = os.path.abspath(argv[1])
    failures = []

    def expect(what, found, caught):
        if bool(found) != caught:
            failures.append("%s: %s" % (what, ("not caught" if caught else "flagged: %s" % found)))

    with tempfile.TemporaryDirectory() as tmp:
        try:
            ran = {}
            for names, _ in revision_sweep.groups(LISTING_PARTS, KIND):
                results, fault = revision_sweep.outputs(exe, names, KIND, [DECIMALS], tmp)
                if fault:
                    failures.append(fault)
                    continue
                ran.update(results)
            for name in LISTING_PARTS:
                if name not in ran:
                    continue
                results = ran[name]
                cols = revision_sweep.columns_of(name, KIND)
                listed = [(variant, grid) for (variant, _), (grid, boxes) in sorted(results.items())
                          if not boxes and sweep_rules.listings(grid)]
                if not listed:
                    failures.append("%s: no listing to plant in (%s)" % (name, " | ".join(
                        b for _, boxes in results.values() for b in boxes)))
                for variant, grid in listed:
                    at = "%s %s" % (name, variant)
                    shown, short, single = planted_listings(name, variant, grid, cols)
                    expect(at + ", the listing as shown", shown["rows"] + shown["typed"], False)
                    expect(at + ", one row short", short["rows"], True)
                    if single is None:
                        failures.append("%s: no listed value that single precision holds otherwise" % at)
                    else:
                        expect(at + ", a value as single precision holds it", single["typed"], True)
                    expect(at + ", the listing in a part the rules do not know",
                           rules("unknown_part", variant, grid, [], cols)["rows"], True)
        finally:
            close_servers()

    # Boxes, on the data of a part that differ as typed.
    differ = revision_sweep.columns_of("two_samples", KIND)
    for box in CALLS_EQUAL:
        expect("the box %r" % box, sweep_rules.refusal_faults("two_samples", [box], differ, revision_sweep.PAIRS),
               True)
    for box in NOTES:
        expect("the note %r" % box, sweep_rules.refusal_faults("two_samples", [box], differ, revision_sweep.PAIRS),
               False)
    equal = {2: ("c2", [Decimal(5)] * 20), 3: ("c3", [Decimal(k) for k in range(20)])}
    expect("a box calling equal values equal",
           sweep_rules.refusal_faults("two_samples", [CALLS_EQUAL[0]], equal, revision_sweep.PAIRS), False)

    # An estimate and its interval.
    interval = {(10, 1): "  Slope b:", (10, 2): "1.07", (11, 1): "  95%-Conf. Int.:", (11, 2): "1.05",
                (11, 3): "1.09"}
    expect("an estimate within its interval", sweep_rules.interval_faults(interval), False)
    expect("an estimate outside its interval", sweep_rules.interval_faults({**interval, (10, 2): "1.00"}), True)

    for f in failures:
        print("FAULT " + f)
    print("%d planted or unplanted cases judged otherwise than expected" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
