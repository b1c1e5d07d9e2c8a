#!/usr/bin/env python3
"""vorqel-drive tells how it is called: --help and -h print its usage on
stdout and succeed; no argument, or more than one, print it on stderr and
fail with status 2; a script that cannot be read is named.

usage: usage.py VORQEL_DRIVE   (exit status 0 when all holds, 1 when not)"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report  # noqa: E402

USAGE = "usage: vorqel-drive SCRIPT | vorqel-drive --serve\n"

# arguments, exit status, what stdout starts with, the line stderr ends with
# (after what Qt may report)
CASES = [
    (["--help"], 0, USAGE, ""),
    (["-h"], 0, USAGE, ""),
    ([], 2, "", USAGE),
    (["a.drive", "b.drive"], 2, "", USAGE),
    (["/nonexistent/none.drive"], 2, "", "cannot read /nonexistent/none.drive\n"),
]


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    for args, status, out, err in CASES:
        p = subprocess.run([exe] + args, capture_output=True, text=True, timeout=60,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        told = err == "" or p.stderr == err or p.stderr.endswith("\n" + err) or \
            (err == USAGE and p.stderr.startswith(USAGE))
        if (p.returncode, p.stdout[:len(out)]) != (status, out) or not told or (not out and p.stdout) or \
                (not err and p.stderr):
            faults.append("vorqel-drive %s: status %d, stdout %r, stderr %r" %
                          (" ".join(args), p.returncode, p.stdout, p.stderr))
        if out == USAGE and "tools/drive/README.md" not in p.stdout:
            faults.append("vorqel-drive %s does not name the list of commands: %r" % (" ".join(args), p.stdout))
    return report(faults, "%d calls" % len(CASES))


if __name__ == "__main__":
    sys.exit(main())
