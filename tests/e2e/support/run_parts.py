#!/usr/bin/env python3
"""Runs parts of a table of end-to-end runs (a script that answers --names
and runs one part when given its name) one after another in this process,
as if each were run by hand (`TABLE [OPTION...] VORQEL_DRIVE PART`), with
the vorqel-drive servers shared from part to part (each script still runs
from the program's starting state). Each part's output follows a line
"part NAME:" and ends with "part NAME: ok" (or "skipped", or "FAILED",
with its exit status); the last line names the parts that failed.

usage: run_parts.py TABLE [OPTION...] VORQEL_DRIVE PART...   (exit status 1
       when a part failed, 77 when every part was skipped)

PART_TIMES=FILE appends "TABLE PART SECONDS" for each part to FILE (the
costs by which the test suite groups the parts: e2e/part_costs.txt, read by
group_parts.py)."""
import os
import runpy
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77

sys.path.insert(0, HERE)
import drivescript  # noqa: E402
from with_numpy import numpy_or_none  # noqa: E402

# The tables that need NumPy run under an interpreter that has it; so do
# the parts here, together.
numpy_or_none()


def run_part(table, options, exe, part):
    """Runs one part as its table's main program; returns its exit status."""
    argv, path, cwd, env = sys.argv, list(sys.path), os.getcwd(), dict(os.environ)
    sys.argv = [table] + options + [exe, part]
    sys.path.insert(0, os.path.dirname(os.path.abspath(table)))
    try:
        runpy.run_path(table, run_name="__main__")
        status = 0
    except SystemExit as e:
        if e.code is None or isinstance(e.code, int):
            status = e.code or 0
        else:
            print(e.code)
            status = 1
    except Exception:
        traceback.print_exc(file=sys.stdout)
        status = 1
    finally:
        sys.argv, sys.path[:] = argv, path
        os.chdir(cwd)
        os.environ.clear()
        os.environ.update(env)
    return status


def main(argv):
    args = argv[1:]
    if len(args) < 3:
        print(__doc__)
        return 2
    table, args = args[0], args[1:]
    options = []
    while args and args[0].startswith("--"):
        options.append(args.pop(0))
    exe, parts = args[0], args[1:]
    if not parts:
        print(__doc__)
        return 2
    # The parts share the servers; they end with this process.
    drivescript.keep_servers()
    failed, skipped = [], []
    times = os.environ.get("PART_TIMES")
    for part in parts:
        print("part %s:" % part, flush=True)
        start = time.perf_counter()
        status = run_part(table, options, exe, part)
        seconds = time.perf_counter() - start
        if status == SKIPPED:
            skipped.append(part)
            print("part %s: skipped" % part)
        elif status != 0:
            failed.append(part)
            print("part %s: FAILED (exit status %d)" % (part, status))
        else:
            print("part %s: ok (%.1f s)" % (part, seconds))
        sys.stdout.flush()
        if times:
            with open(times, "a") as f:
                f.write("%s %s %.3f\n" % (os.path.relpath(os.path.abspath(table), os.path.dirname(HERE)),
                                          part, seconds))
    if failed:
        print("%d parts, %d failed: %s" % (len(parts), len(failed), " ".join(failed)))
        return 1
    print("%d parts, none failed%s" % (len(parts), ", %d skipped" % len(skipped) if skipped else ""))
    return SKIPPED if len(skipped) == len(parts) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
