#!/usr/bin/env python3
"""The costs by which ShuffledRun.cmake balances a test program's shuffled
shards: each test's time in a run's GoogleTest report, in milliseconds.

usage: shard_costs.py REPORT.json [REPORT.json ...] > tests/shard_costs/PROGRAM.txt
  where each report is written by
    QT_QPA_PLATFORM=offscreen build-test/tests/PROGRAM --gtest_output=json:REPORT.json

A test of several reports costs its median there. Tests under kLeast
milliseconds are left out (ShuffledRun.cmake counts a test it does not find
as 5 ms); the file is sorted by name, so that a new measurement changes only
the lines of the tests whose costs changed.
"""
import json
import statistics
import sys

kLeast = 10


def times(path):
    with open(path) as f:
        report = json.load(f)
    for suite in report.get("testsuites", []):
        for test in suite.get("testsuite", []):
            if test.get("status") != "RUN" or test.get("result") not in (None, "COMPLETED"):
                continue
            seconds = float(str(test.get("time", "0s")).rstrip("s"))
            yield "%s.%s" % (suite["name"], test["name"]), seconds * 1000


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    seen = {}
    for path in argv[1:]:
        for name, ms in times(path):
            seen.setdefault(name, []).append(ms)
    print("# Test costs in milliseconds for the shuffled shards (tests/ShuffledRun.cmake), by tests/shard_costs.py")
    for name in sorted(seen):
        ms = round(statistics.median(seen[name]))
        if ms >= kLeast:
            print("%s %d" % (name, ms))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
