#!/usr/bin/env python3
"""Program processes (vorqel-drive) and other programs on one project file,
meeting in the middle of an open or a save:

- another program replaces the file while A's Open reads it (A held at the
  first report of its progress): A's later Save asks before it replaces
  that file (A read the file that was there when it opened it);
- B (a second program process) opens and saves while A's Save writes (A
  held half-way): A is asked just before it would replace B's file, and
  Cancel keeps B's work;
- another program holds a lock on the file (flock, exclusive) while A
  saves, and lets it go once A's progress dialog says why A waits (the
  answer `Mark waits PATH`): A then saves;
- it holds it past the bound (`lockwait`): A's Save says that another
  program holds the file and changes nothing; an Open says the same.

usage: shared_saves.py VORQEL_DRIVE   (exit status 0 when the output
matches shared_saves.expected beside this script, 1 when not)
"""
import fcntl
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import wait_for_file  # noqa: E402
from expected_output import run_cases  # noqa: E402

SEED = "cells 1 1 ID conc\ncells 1 2 s1 s2 s3 s4\ncells 2 2 5.1 5.3 4.9 5.0\n"


def waitfor(path):
    if not wait_for_file(path):
        raise SystemExit("timeout waiting for " + os.path.basename(path))


def start(exe, work, tag, lines):
    path = os.path.join(work, tag + ".drive")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.Popen([exe, path], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


def seed(exe, work, name):
    proj = os.path.join(work, name)
    p = start(exe, work, "seed-" + name, [SEED.strip(), "answer %s" % proj, "menu frmMain mnuFileSaveAs"])
    p.communicate(timeout=60)
    return proj


def holds(proj, names):
    with open(proj) as f:
        text = f.read()
    return ", ".join(n for n in names if n in text) or "neither"


def another_program_saves(proj, cell):
    """A program that knows nothing of locks writes a new file and renames
    it over the project."""
    with open(proj) as f:
        text = f.read()
    with open(proj + ".new", "w") as f:
        f.write(text.replace('"cells": [', '"cells": [\n[5,2,"s","%s"],' % cell, 1))
    os.replace(proj + ".new", proj)


def replaced_during_open(exe, work, out):
    proj = seed(exe, work, "open.vqr")
    hold = os.path.join(work, "hold-open")
    a = start(exe, work, "a-open", ["answer %s" % proj, "answer Hold %s" % hold, "menu frmMain mnuFileOpen",
                                    "cells 3 2 A_WORK", "answer Cancel", "menu frmMain mnuFileSave", "messages"])
    waitfor(hold)
    # A has the file open once it holds its lock (shared, while it reads).
    fd = os.open(proj, os.O_RDONLY)
    start_wait = time.time()
    while time.time() - start_wait < 60:
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            fcntl.flock(fd, fcntl.LOCK_UN)
            time.sleep(0.01)
        except BlockingIOError:
            break
    os.close(fd)
    another_program_saves(proj, "THEIR_WORK")
    os.remove(hold)
    told = a.communicate(timeout=60)[0]
    out.append("== another program replaces the file while A opens it; A saves, asked, Cancel\n" + told)
    out.append("open.vqr holds %s\n" % holds(proj, ("THEIR_WORK", "A_WORK")))


def saved_during_save(exe, work, out):
    proj = seed(exe, work, "save.vqr")
    hold = os.path.join(work, "hold-save")
    opened = os.path.join(work, "a-opened")
    a = start(exe, work, "a-save", ["answer %s" % proj, "menu frmMain mnuFileOpen", "wait %s" % opened,
                                    "cells 3 2 A_WORK", "answer Hold at 50%% %s" % hold, "answer Cancel",
                                    "menu frmMain mnuFileSave", "messages"])
    waitfor(opened)
    os.remove(opened)
    waitfor(hold)
    b = start(exe, work, "b-save", ["answer %s" % proj, "menu frmMain mnuFileOpen", "cells 4 2 B_WORK",
                                    "menu frmMain mnuFileSave", "messages"])
    b_told = b.communicate(timeout=60)[0]
    out.append("== B opens and saves while A's save writes; then A's save goes on, asked, Cancel\n")
    out.append("B was told: %s\n" % (b_told.strip() or "nothing"))
    os.remove(hold)
    out.append("A was told:\n" + a.communicate(timeout=60)[0])
    out.append("save.vqr holds %s\n" % holds(proj, ("B_WORK", "A_WORK")))


def locked(exe, work, out):
    proj = seed(exe, work, "lock.vqr")
    ready = os.path.join(work, "a-ready")
    waits = os.path.join(work, "a-waits")
    a = start(exe, work, "a-lock", ["answer %s" % proj, "menu frmMain mnuFileOpen", "cells 3 2 A_WORK",
                                    "wait %s" % ready, "answer Mark waits %s" % waits, "menu frmMain mnuFileSave",
                                    "messages", "progress"])
    waitfor(ready)
    fd = os.open(proj, os.O_RDONLY)
    fcntl.flock(fd, fcntl.LOCK_EX)
    os.remove(ready)
    # Let go once A's save waits for it, its dialog saying so (or A has
    # ended without waiting).
    end = time.time() + 60
    while not os.path.exists(waits) and a.poll() is None and time.time() < end:
        time.sleep(0.01)
    os.close(fd)
    if os.path.exists(waits):
        os.remove(waits)
    out.append("== another program holds the file while A saves\n" + a.communicate(timeout=60)[0])
    out.append("lock.vqr holds %s\n" % holds(proj, ("A_WORK",)))

    ready = os.path.join(work, "b-ready")
    b = start(exe, work, "b-lock", ["lockwait 500", "answer %s" % proj, "menu frmMain mnuFileOpen",
                                    "cells 3 3 B_WORK", "wait %s" % ready, "menu frmMain mnuFileSave",
                                    "answer Yes", "answer %s" % proj, "menu frmMain mnuFileOpen", "messages"])
    waitfor(ready)
    fd = os.open(proj, os.O_RDONLY)
    fcntl.flock(fd, fcntl.LOCK_EX)
    os.remove(ready)
    told = b.communicate(timeout=60)[0]
    os.close(fd)
    out.append("== another program holds the file past the bound while B saves, then opens it\n" + told)
    out.append("lock.vqr holds %s\n" % holds(proj, ("A_WORK", "B_WORK")))


def cases(exe, work):
    out = []
    replaced_during_open(exe, work, out)
    saved_during_save(exe, work, out)
    locked(exe, work, out)
    left = sorted(n for n in os.listdir(work) if not n.endswith((".vqr", ".drive")))
    out.append("left in the folder: %s\n" % (left or "nothing"))
    return "".join(out).replace(work, "WORK")


def main():
    return run_cases(cases, "shared_saves.expected")


if __name__ == "__main__":
    sys.exit(main())
