#!/usr/bin/env python3
"""Two program processes (vorqel-drive) on one project file: A and B open
it; A changes a cell and saves (File > Save); B, which read the file before
A's save, changes another cell and saves: B is asked before it replaces
what A saved. On Cancel nothing is saved and A's work stays; B saves again
and answers Yes: B's work replaces the file, as B chose. A saves again and
is asked in its turn (B wrote the file since A saved it); A answers No and
saves its work under another name.

usage: two_instances.py VORQEL_DRIVE   (exit status 0 when the output
matches two_instances.expected beside this script, 1 when not)
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expected_output import run_cases  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def waitfor(path, seconds=60):
    start = time.time()
    while not os.path.exists(path):
        if time.time() - start > seconds:
            raise SystemExit("timeout waiting for " + os.path.basename(path))
        time.sleep(0.01)


def go(path):
    """Lets the process that waits at `path` go on."""
    waitfor(path)
    os.remove(path)


def cases(exe, work):
    proj = os.path.join(work, "shared.vqr")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    seed = os.path.join(work, "seed.drive")
    with open(seed, "w") as f:
        f.write("cells 1 1 ID conc\ncells 1 2 a1 a2 a3 a4\ncells 2 2 4.1 4.4 3.9 5.0\n"
                "answer %s\nmenu frmMain mnuFileSaveAs\n" % proj)
    subprocess.run([exe, seed], env=env, capture_output=True, check=True)
    scripts = {
        "A": ["answer %s" % proj, "menu frmMain mnuFileOpen", "wait W/A_opened",
              "cells 3 2 ALICE_RESULT", "menu frmMain mnuFileSave", "wait W/A_saved",
              "cells 3 3 ALICE_AGAIN", "answer No", "answer W/alice.vqr", "menu frmMain mnuFileSave", "messages"],
        "B": ["answer %s" % proj, "menu frmMain mnuFileOpen", "wait W/B_opened",
              "cells 4 2 BOB_RESULT", "answer Cancel", "menu frmMain mnuFileSave", "wait W/B_cancelled",
              "answer Yes", "menu frmMain mnuFileSave", "messages"],
    }
    procs = {}
    for tag, lines in scripts.items():
        path = os.path.join(work, tag + ".drive")
        with open(path, "w") as f:
            f.write("\n".join(l.replace("W/", work + "/") for l in lines) + "\n")
        procs[tag] = subprocess.Popen([exe, path], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                      text=True)
    out = []

    def holds(what):
        with open(proj) as f:
            text = f.read()
        out.append("%s: shared.vqr holds %s\n" % (what, ", ".join(
            n for n in ("ALICE_RESULT", "ALICE_AGAIN", "BOB_RESULT") if n in text) or "neither"))

    def w(name):
        return os.path.join(work, name)

    waitfor(w("A_opened"))
    waitfor(w("B_opened"))
    go(w("A_opened"))
    waitfor(w("A_saved"))
    holds("A saved")
    go(w("B_opened"))
    waitfor(w("B_cancelled"))
    holds("B saved and answered Cancel")
    go(w("B_cancelled"))
    b_out = procs["B"].communicate(timeout=60)[0]
    holds("B saved again and answered Yes")
    go(w("A_saved"))
    a_out = procs["A"].communicate(timeout=60)[0]
    holds("A saved again and answered No, choosing alice.vqr")
    with open(w("alice.vqr")) as f:
        text = f.read()
    out.append("alice.vqr holds %s\n" % ", ".join(n for n in ("ALICE_RESULT", "ALICE_AGAIN", "BOB_RESULT")
                                                  if n in text))
    out.append("--- A was told:\n" + (a_out.strip() or "(nothing)") + "\n")
    out.append("--- B was told:\n" + (b_out.strip() or "(nothing)") + "\n")
    left = sorted(n for n in os.listdir(work) if not n.endswith(".drive") and n not in ("shared.vqr", "alice.vqr"))
    out.append("left in the folder: %s\n" % (left or "nothing"))
    return "".join(out).replace(work, "WORK")


def main():
    return run_cases(cases, "two_instances.expected")


if __name__ == "__main__":
    sys.exit(main())
