#!/usr/bin/env python3
"""Splits a table's parts into groups, each run in one process by
run_parts.py as one test entry, of about SECONDS each: consecutive parts
(in the table's order), the groups about alike in cost. A part that takes
SECONDS or more alone is a group of its own.

usage: group_parts.py COSTS SECONDS TABLE PART...
       prints one group a line: its estimated seconds, then its parts

COSTS: lines "TABLE PART SECONDS" (the seconds a part takes in a group on a
quiet machine; TABLE as given here, relative to tests/e2e; a part measured
more than once: their mean); a part not listed costs the mean of its
table's parts listed, else DEFAULT. START: the seconds of a group's start
(Python, its imports, vorqel-drive's start and warm-up)."""
import math
import sys

DEFAULT = 1.0
START = 0.6


def read_costs(path, table):
    seen = {}
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) == 3 and not line.startswith("#") and fields[0] == table:
                seen.setdefault(fields[1], []).append(float(fields[2]))
    return {part: sum(times) / len(times) for part, times in seen.items()}


def groups(parts, costs, seconds):
    """[(estimated seconds, [part...])]: consecutive parts cut where the
    running sum passes each group's even share of the whole."""
    known = [costs[p] for p in parts if p in costs]
    fallback = sum(known) / len(known) if known else DEFAULT
    cost = [costs.get(p, fallback) for p in parts]
    result, run = [], []
    # A part of SECONDS or more: alone, the runs between such parts split
    # evenly.
    for part, c in zip(parts, cost):
        if c >= seconds:
            result += split(run, seconds)
            result.append((START + c, [part]))
            run = []
        else:
            run.append((part, c))
    return result + split(run, seconds)


def split(run, seconds):
    if not run:
        return []
    total = sum(c for _, c in run)
    count = max(1, math.ceil((total + START) / seconds))
    while count < len(run) and (total / count + START) > seconds:
        count += 1
    share = total / count
    result, group, done, cut = [], [], 0.0, 1
    for part, c in run:
        # The part goes to the next group when more than half of it lies
        # past this group's share.
        if group and cut < count and done + c / 2 > share * cut:
            result.append(group)
            group, cut = [], cut + 1
        group.append((part, c))
        done += c
    result.append(group)
    return [(START + sum(c for _, c in g), [p for p, _ in g]) for g in result]


def main(argv):
    if len(argv) < 5:
        print(__doc__)
        return 2
    costs = read_costs(argv[1], argv[3])
    for cost, parts in groups(argv[4:], costs, float(argv[2])):
        print("%.1f %s" % (cost, " ".join(parts)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
