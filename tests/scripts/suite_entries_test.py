#!/usr/bin/env python3
"""tests/SuiteTests.cmake writes the CTest entries of a GoogleTest program
from its list of tests and a file of the tests' costs. Here it writes them
for a made-up program (a script that prints a fixed list: plain, typed and
parameterised suites, one suite's name the start of another's), and CTest
itself reads them back (`ctest --show-only=json-v1`):

- every listed test is run by exactly one entry (its --gtest_filter, read as
  GoogleTest reads one: "*" stands for any text), and so by exactly one
  shuffled shard;
- `ctest -L '^Suite$'` finds the one entry that runs the suite's tests;
- the suites of the table below land in the entries it gives: a suite that
  costs the group's cost or more alone, named by the suite; the others dealt,
  costliest first, to the group of the least cost so far;
- with no group cost or no costs, one entry a suite; with EACH_TEST, a test.

usage: suite_entries_test.py CMAKE CTEST SUITE_TESTS_CMAKE (exit status 0 when all holds)
"""
import fnmatch
import json
import os
import re
import subprocess
import sys
import tempfile

LISTING = """\
Grid.
  Rows
  Columns
GridFile.
  Opens
Sizes/0.  # TypeParam = int
  Holds
Sizes/1.  # TypeParam = double
  Holds
Cases/Slopes.
  Line/0  # GetParam() = 0
  Line/1  # GetParam() = 1
Exact.
  Whole
Small.
  One
  Two
Middle.
  Half
"""
# Milliseconds; the tests not named cost 5.
COSTS = """\
# Test costs in milliseconds
Grid.Rows 400
Grid.Columns 300
GridFile.Opens 1200
Sizes/0.Holds 250
Sizes/1.Holds 250
Cases/Slopes.Line/0 100
Exact.Whole 1000
Middle.Half 450
"""
TESTS = ["Grid.Rows", "Grid.Columns", "GridFile.Opens", "Sizes/0.Holds", "Sizes/1.Holds",
         "Cases/Slopes.Line/0", "Cases/Slopes.Line/1", "Exact.Whole", "Small.One", "Small.Two",
         "Middle.Half"]
SUITES = ["Grid", "GridFile", "Sizes/0", "Sizes/1", "Cases/Slopes", "Exact", "Small", "Middle"]

# Groups of 1000 ms: GridFile (1200) and Exact (1000) alone; the rest cost
# Grid 700, Middle 450, Sizes/0 250, Sizes/1 250, Cases/Slopes 105, Small 10,
# 1765 in all, so two groups. Dealt costliest first: Grid to group 0 (700),
# Middle to 1 (450), Sizes/0 to 1 (700), Sizes/1 to 0 (the first of equal
# ones: 950), Cases/Slopes to 1 (805), Small to 1 (815).
# entry: (its suites, COST in seconds)
GROUPED = {
    "GridFile": (["GridFile"], "1.20"),
    "Exact": (["Exact"], "1.00"),
    "suites.fake_tests.0": (["Grid", "Sizes/1"], "0.95"),
    "suites.fake_tests.1": (["Sizes/0", "Cases/Slopes", "Small", "Middle"], "0.81"),
}
SUITE_COSTS = {"Grid": "0.70", "GridFile": "1.20", "Sizes/0": "0.25", "Sizes/1": "0.25",
               "Cases/Slopes": "0.10", "Exact": "1.00", "Small": "0.01", "Middle": "0.45"}


def run(args, cwd):
    done = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s failed (%d):\n%s" % (" ".join(args), done.returncode, done.stdout))
    return done.stdout


def matches(test, gtest_filter):
    positive = gtest_filter.split("-", 1)[0]
    return any(fnmatch.fnmatchcase(test, pattern) for pattern in positive.split(":"))


class Case:
    def __init__(self, cmake, ctest, script, work, name, options):
        self.name = name
        self.faults = []
        folder = os.path.join(work, name)
        os.makedirs(folder)
        out = os.path.join(folder, "entries.cmake")
        run([cmake, "-DPROGRAM=" + os.path.join(work, "fake_tests"), "-DOUT=" + out,
             "-DENVIRONMENT=QT_QPA_PLATFORM=offscreen", "-DTIMEOUT=300"] + options + ["-P", script], folder)
        with open(os.path.join(folder, "CTestTestfile.cmake"), "w") as f:
            f.write("include([==[%s]==])\n" % out)
        self.ctest = ctest
        self.folder = folder
        shown = json.loads(run([ctest, "--show-only=json-v1"], folder))
        self.entries = {}
        for test in shown["tests"]:
            properties = {p["name"]: p["value"] for p in test.get("properties", [])}
            command = test["command"]
            flt = [a for a in command if a.startswith("--gtest_filter=")]
            self.entries[test["name"]] = {
                "filter": flt[0][len("--gtest_filter="):] if flt else "",
                "labels": properties.get("LABELS", []),
                "cost": properties.get("COST"),
            }
        self.shards = {}
        shard_folder = os.path.join(folder, "shards")
        if os.path.isdir(shard_folder):
            for name in sorted(os.listdir(shard_folder)):
                with open(os.path.join(shard_folder, name)) as f:
                    self.shards[name] = f.read()

    def fault(self, text):
        self.faults.append("%s: %s" % (self.name, text))

    def check_each_test_once(self):
        for test in TESTS:
            holders = [name for name, e in self.entries.items() if matches(test, e["filter"])]
            if len(holders) != 1:
                self.fault("%s is run by %d entries %s" % (test, len(holders), holders))
            holders = [name for name, tests in self.shards.items() if matches(test, tests)]
            if self.shards and len(holders) != 1:
                self.fault("%s is in %d shuffled shards %s" % (test, len(holders), holders))

    def check_labels_find_suites(self, by_ctest):
        """by_ctest: ask CTest which entries `-L '^Suite$'` runs, else read
        the labels CTest holds"""
        for suite in SUITES:
            if by_ctest:
                out = run([self.ctest, "-N", "-L", "^%s$" % suite], self.folder)
                found = [m.group(1) for m in re.finditer(r"Test +#[0-9]+: (.*)", out)]
            else:
                found = [name for name, e in self.entries.items() if suite in e["labels"]]
            tests = [t for t in TESTS if t.startswith(suite + ".")]
            if len(found) != 1 and not (len(found) == len(tests) and found == tests):
                self.fault("ctest -L '^%s$' finds %s" % (suite, found))
                continue
            covered = [t for t in tests if any(matches(t, self.entries[name]["filter"]) for name in found)]
            if covered != tests:
                self.fault("ctest -L '^%s$' finds %s, which run %s of its tests" % (suite, found, covered))
            for name in found:
                if "fake_tests" not in self.entries[name]["labels"]:
                    self.fault("%s is not labelled with its program's name" % name)

    def check_entries(self, expected):
        """expected: entry name -> (the suites whose tests it runs, COST; None:
        no COST; "any": not checked)"""
        if sorted(self.entries) != sorted(expected):
            self.fault("entries %s, expected %s" % (sorted(self.entries), sorted(expected)))
            return
        for name, (suites, cost) in expected.items():
            entry = self.entries[name]
            runs = [t for t in TESTS if matches(t, entry["filter"])]
            wanted = [t for t in TESTS if t.split(".")[0] in suites or t == name]
            if runs != wanted:
                self.fault("%s runs %s, expected %s" % (name, runs, wanted))
            # CTest keeps a COST in single precision.
            if cost not in (None, "any") and (entry["cost"] is None or abs(entry["cost"] - float(cost)) > 1e-6):
                self.fault("%s costs %s, expected %s" % (name, entry["cost"], cost))
            if cost is None and entry["cost"] not in (None, 0):
                self.fault("%s has a COST (%s) without costs" % (name, entry["cost"]))


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    cmake, ctest, script = argv[1], argv[2], os.path.abspath(argv[3])
    faults = []
    with tempfile.TemporaryDirectory() as work:
        fake = os.path.join(work, "fake_tests")
        with open(os.path.join(work, "listing.txt"), "w") as f:
            f.write(LISTING)
        with open(fake, "w") as f:
            f.write('#!/bin/sh\ncat "%s"\n' % os.path.join(work, "listing.txt"))
        os.chmod(fake, 0o755)
        costs = os.path.join(work, "costs.txt")
        with open(costs, "w") as f:
            f.write(COSTS)
        shards = lambda folder: ["-DSHARDS=3", "-DSHARD_LISTS=" + os.path.join(work, folder, "shards")]
        cases = [
            ("grouped", ["-DCOSTS=" + costs, "-DGROUP_COST=1000"] + shards("grouped"), GROUPED),
            ("suite_a_entry", ["-DCOSTS=" + costs, "-DGROUP_COST=0"] + shards("suite_a_entry"),
             {s: ([s], SUITE_COSTS[s]) for s in SUITES}),
            ("no_costs", [], {s: ([s], None) for s in SUITES}),
            ("each_test", ["-DCOSTS=" + costs, "-DGROUP_COST=1000", "-DEACH_TEST=ON"],
             {t: ([], "any") for t in TESTS}),
        ]
        for name, options, expected in cases:
            try:
                case = Case(cmake, ctest, script, work, name, options)
            except RuntimeError as e:
                faults.append("%s: %s" % (name, e))
                continue
            case.check_each_test_once()
            case.check_labels_find_suites(name == "grouped")
            case.check_entries(expected)
            if name == "grouped" and len(case.shards) != 3:
                case.fault("%d shard lists, expected 3" % len(case.shards))
            faults += case.faults
    for fault in faults:
        print(fault)
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
