"""What the table-driven end-to-end scripts share: running a vorqel-drive
script, splitting its output at markers, and running a table's checks.

A marker is the command MARK, whose output line MARK_LINE separates the
outputs of the commands between two markers."""
import os
import re
import subprocess
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

MARK = "windows frmMain"
MARK_LINE = "frmMain\tshown"


def drive(exe, script_lines, tmp, name):
    """Runs the script (written to TMP/NAME.drive); returns (status, stdout,
    stderr)."""
    path = os.path.join(tmp, re.sub(r"[^A-Za-z0-9_]", "_", name) + ".drive")
    with open(path, "w") as f:
        f.write("\n".join(script_lines) + "\n")
    p = subprocess.run([exe, path], capture_output=True, text=True, timeout=110)
    return p.returncode, p.stdout, p.stderr


def sections(out):
    """Splits the output at the markers; returns the sections after the first."""
    parts, cur = [], []
    for line in out.splitlines():
        if line == MARK_LINE:
            parts.append(cur)
            cur = []
        else:
            cur.append(line)
    parts.append(cur)
    return parts[1:]


def states(lines):
    """The lines of a `windows` command as {window: state}."""
    return dict(line.split("\t", 1) for line in lines if "\t" in line)


def run_checks(submit, jobs_variable, what):
    """Runs a table's checks: submit(pool, tmp) submits them to a pool of
    $JOBS_VARIABLE threads (4 when unset), each giving a list of faults, and
    returns their futures; tmp is a temporary folder for the scripts. Prints
    every fault and "N WHAT, M faults"; returns the exit status (1 on a
    fault)."""
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(int(os.environ.get(jobs_variable, "4"))) as pool:
        jobs = submit(pool, tmp)
        faults = [f for j in jobs for f in j.result()]
    for f in faults:
        print(f)
    print("%d %s, %d faults" % (len(jobs), what, len(faults)))
    return 1 if faults else 0


def wait_for_file(path, present=True, seconds=60):
    """Waits until the file PATH exists (or, with present False, is gone);
    False when it did not within SECONDS."""
    end = time.time() + seconds
    while os.path.exists(path) != present:
        if time.time() > end:
            return False
        time.sleep(0.01)
    return True


def report(faults, what):
    """Prints every fault and "WHAT: N faults"; returns the exit status."""
    for fault in faults:
        print(fault)
    print("%s: %d faults" % (what, len(faults)))
    return 1 if faults else 0
