#!/usr/bin/env python3
"""Saves, exports, prints to a PDF file and plot pictures where /proc is not
mounted (a chroot or a small container), through the real program
(vorqel-drive): the program runs in a mount namespace of its own with an
empty tmpfs over /proc. Save As and Save of a project, Export (new and over
an old workbook), the results window's Print to a PDF file, the worksheet's
Print to a print target and the plot window's Save... all write their
files whole, and leave no temporary file beside them or in the temporary
folder.

The namespace is made by `unshare -rm` (a user and mount namespace, where
the system allows them) or, for a superuser, `unshare -m`; where neither
can be made the script says why and exits with 77.

usage: no_proc.py VORQEL_DRIVE   (exit status 0 when the output matches
no_proc.expected beside this script, 1 when not, 77 when skipped)
"""
import mmap
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expected_output import matches_expected  # noqa: E402
from full_disk_prints import OLS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77


def namespace():
    """The command that runs a shell line without /proc, or None."""
    for command in (["unshare", "-rm"], ["unshare", "-m"]):
        probe = subprocess.run(command + ["sh", "-c", "mount -t tmpfs none /proc && test ! -e /proc/self"],
                               capture_output=True, text=True)
        if probe.returncode == 0:
            return command
    return None


def sanitized(exe):
    """Whether the program runs with a sanitizer's runtime, which reads /proc
    itself (its checks at exit fail without it, whatever the program did)."""
    with open(exe, "rb") as f:
        with mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as data:
            return any(data.find(name) >= 0 for name in (b"libasan.so", b"libtsan.so", b"libubsan.so"))


def main():
    exe = os.path.abspath(sys.argv[1])
    if sanitized(exe):
        print("skipped: the sanitizers' runtime needs /proc for itself")
        return SKIP
    command = namespace()
    if command is None:
        print("skipped: no mount namespace can be made here to hide /proc")
        return SKIP
    work = tempfile.mkdtemp()
    try:
        tmp = os.path.join(work, "tmp")
        run = os.path.join(work, "run")
        os.mkdir(tmp)
        os.mkdir(run, 0o700)
        with open(os.path.join(work, "old.xlsx"), "w") as f:
            f.write("old")
        w = work
        lines = OLS + ["cells 2 12 NEWCELL",
                       "answer %s/p.vqr" % w, "menu frmMain mnuFileSaveAs",
                       "cells 2 13 NEWCELL", "menu frmMain mnuFileSave",
                       "answer %s/b.xlsx" % w, "menu frmMain mnuFileExportExcel",
                       "answer %s/old.xlsx" % w, "answer Yes", "menu frmMain mnuFileExportExcel",
                       "answer %s/r.pdf" % w, "menu ZelmarF1s mnuDeming_1",
                       "answer %s/c.png" % w, "menu frmXY1s Chart2D1_save",
                       "printto %s/s.pdf" % w, "menu frmMain mnuFilePrint", "messages"]
        script = os.path.join(work, "case.drive")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        p = subprocess.run(command + ["sh", "-c", 'mount -t tmpfs none /proc && exec "$0" "$1"', exe, script],
                           capture_output=True, text=True, timeout=110,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=tmp, XDG_RUNTIME_DIR=run))
        out = [p.stdout]
        stop = [l for l in p.stderr.splitlines() if l.startswith("line ")]
        out += [l + "\n" for l in stop]
        if p.returncode:
            out.append("exit status %d\n" % p.returncode)
        starts = {".vqr": b"{", ".txt": b"series", ".xlsx": b"PK", ".pdf": b"%PDF", ".png": b"\x89PNG"}
        for name in sorted(os.listdir(work)):
            path = os.path.join(work, name)
            if name in ("case.drive", "tmp", "run"):
                continue
            with open(path, "rb") as f:
                data = f.read()
            whole = data.startswith(starts.get(os.path.splitext(name)[1], b"?"))
            out.append("%s: %s%s\n" % (name, "written" if whole else "NOT WRITTEN",
                                       ", NEWCELL" if b"NEWCELL" in data and name.endswith(".vqr") else ""))
        left = sorted(n for n in os.listdir(tmp) if ".vorqel-" in n)
        out.append("temporary files left in the temporary folder: %s\n" % (left or "none"))
        got = "".join(out).replace(work, "WORK")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return matches_expected("no_proc.expected", got)


if __name__ == "__main__":
    sys.exit(main())
