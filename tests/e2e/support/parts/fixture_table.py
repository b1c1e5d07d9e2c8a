#!/usr/bin/env python3
"""A table of parts for run_parts_check.py: each part does one of the things
a table's part may do (pass, report a fault, raise, be skipped, end its
server) and the parts that run a script print the id of the server that
ran it.

usage: fixture_table.py --names | fixture_table.py SERVER PART"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from drivescript import drive, run_checks  # noqa: E402

PARTS = ["pid_a", "pid_b", "fails", "raises", "exits_text", "ends", "pid_c", "skips"]


def server_id(exe, tmp, text):
    status, out, _ = drive(exe, [text], tmp, "script")
    return ["status %d" % status] if status else [], out.strip()


def main(argv):
    if argv[1:] == ["--names"]:
        print("\n".join(PARTS))
        return 0
    exe, part = argv[1], argv[2]
    if part == "fails":
        print("fails: a fault")
        return 1
    if part == "raises":
        raise RuntimeError("raised in the part")
    if part == "exits_text":
        sys.exit("exits_text: ended with a text")
    if part == "skips":
        return 77
    ids = []

    def submit(pool, tmp):
        def one():
            faults, pid = server_id(exe, tmp, "end" if part == "ends" else "run")
            ids.append(pid)
            return faults
        return [pool.submit(one)]
    status = run_checks(submit, "FIXTURE_JOBS", "runs")
    print("server %s" % ids[0])
    return 0 if part == "ends" else status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
