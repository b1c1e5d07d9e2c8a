#!/usr/bin/env python3
"""run_parts.py on a table of parts that pass, report a fault, raise, end
with a text, are skipped and end their server (fixture_table.py, served by
fake_serve.py): every part runs and prints under its name; a group with a
failed part fails and names each failed part, and only those; a group of
skipped parts is skipped; the parts share their server, and one that ended
its server leaves the next part a new one.

usage: run_parts_check.py   (exit status 1 on a fault)"""
import os
import re
import stat
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_PARTS = os.path.join(HERE, "..", "run_parts.py")
TABLE = os.path.join(HERE, "fixture_table.py")


def run(exe, parts):
    p = subprocess.run([sys.executable, RUN_PARTS, TABLE, exe] + parts, capture_output=True, text=True,
                       timeout=120)
    return p.returncode, p.stdout


def part_outputs(out):
    """{part: (its lines, its last line)} from the group's output."""
    found, name, lines = {}, None, []
    for line in out.splitlines():
        m = re.match(r"part (\S+):$", line)
        if name is None and m:
            name, lines = m.group(1), []
        elif name is not None and line.startswith("part %s: " % name):
            found[name] = (lines, line)
            name = None
        elif name is not None:
            lines.append(line)
    return found


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "serve")
        with open(exe, "w") as f:
            f.write("#!/bin/sh\nexec '%s' '%s'\n" % (sys.executable, os.path.join(HERE, "fake_serve.py")))
        os.chmod(exe, os.stat(exe).st_mode | stat.S_IXUSR)

        parts = ["pid_a", "pid_b", "fails", "raises", "exits_text", "ends", "pid_c", "skips"]
        status, out = run(exe, parts)
        got = part_outputs(out)
        if status != 1:
            faults.append("a group with failed parts exited with %d, not 1" % status)
        if list(got) != parts:
            faults.append("parts reported %s, not %s" % (list(got), parts))
        last = out.splitlines()[-1] if out.strip() else ""
        if last != "8 parts, 3 failed: fails raises exits_text":
            faults.append("last line %r does not name the failed parts" % last)
        for part, end, shown in (("fails", "FAILED (exit status 1)", "fails: a fault"),
                                 ("raises", "FAILED (exit status 1)", "RuntimeError: raised in the part"),
                                 ("exits_text", "FAILED (exit status 1)", "exits_text: ended with a text"),
                                 ("skips", "skipped", None), ("pid_a", "ok", None), ("ends", "ok", None)):
            lines, line = got.get(part, ([], ""))
            if not line.startswith("part %s: %s" % (part, end)):
                faults.append("%s ends with %r, not %r" % (part, line, end))
            if shown and shown not in lines:
                faults.append("%s: %r not printed under its name: %r" % (part, shown, lines))
        ids = {part: [x for x in got.get(part, ([], ""))[0] if x.startswith("server ")] for part in got}
        if not ids.get("pid_a") or ids.get("pid_a") != ids.get("pid_b"):
            faults.append("consecutive parts ran in different servers: %s %s" % (ids.get("pid_a"), ids.get("pid_b")))
        if not ids.get("pid_c") or ids.get("pid_c") in (ids.get("pid_a"), ids.get("ends")):
            faults.append("the part after a server ended ran in %s (before: %s, %s)" % (
                ids.get("pid_c"), ids.get("pid_a"), ids.get("ends")))

        status, out = run(exe, ["skips", "skips"])
        if status != 77:
            faults.append("a group of skipped parts exited with %d, not 77:\n%s" % (status, out))
        status, out = run(exe, ["pid_a", "skips"])
        if status != 0:
            faults.append("a group of a good and a skipped part exited with %d, not 0:\n%s" % (status, out))
    for fault in faults:
        print(fault)
    if faults:
        print(out)
    print("run_parts: %d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
