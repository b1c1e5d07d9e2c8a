#!/usr/bin/env python3
"""Runs end-to-end scripts (tests/e2e/NAME.drive) one after another in one
vorqel-drive server, each from the program's starting state, and compares
each one's output with NAME.expected beside it; NAME.status holds an exit
status other than 0.

usage: run_scripts.py VORQEL_DRIVE SCRIPT...   (exit status 0 when every
script printed what it is expected to, 1 when not)"""
import difflib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drivescript import close_servers, report, run_script  # noqa: E402


def check(exe, script):
    """The faults of one script: a wrong exit status, output that differs."""
    stem = os.path.splitext(script)[0]
    name = os.path.basename(stem)
    want = 0
    if os.path.exists(stem + ".status"):
        with open(stem + ".status") as f:
            want = int(f.read().split()[0])
    rc, out, err = run_script(exe, script)
    if rc != want:
        return ["%s: vorqel-drive exited with %d, expected %d\n%s\n%s" % (name, rc, want, err, out)]
    with open(stem + ".expected", encoding="utf-8") as f:
        expected = f.read()
    if out == expected:
        return []
    diff = difflib.unified_diff(expected.splitlines(True), out.splitlines(True), stem + ".expected", "output")
    return ["%s: output differs from %s:\n%s" % (name, stem + ".expected", "".join(diff))]


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe = sys.argv[1]
    faults = []
    try:
        for script in sys.argv[2:]:
            faults += check(exe, script)
    finally:
        close_servers()
    return report(faults, "%d scripts" % (len(sys.argv) - 2))


if __name__ == "__main__":
    sys.exit(main())
