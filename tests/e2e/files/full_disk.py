#!/usr/bin/env python3
"""Saving onto a full disk through the real program (vorqel-drive): Exit
with "Save the changes?" Yes, Save As of projects of 4, 12 and 20 KB over
an old project with 0 and 8 KB free, Export over an old workbook, a 4.2 MB
project whose last small piece meets the full disk, and a results window
saved over an old results file. Every failed save shows one box with the
system's reason, leaves the old file byte for byte and nothing beside it,
and leaves the project unsaved (the program stays open after Exit).

usage: full_disk.py VORQEL_DRIVE   (exit status 0 when the output matches
full_disk.expected beside this script, 1 when not, 77 when no small file
system can be made here)

The small file system is a tmpfs of the script's own, tried in this order:
in a user and mount namespace (`unshare -rm`, the script runs again inside
it), mounted by a superuser, or an ext2 image on a loop device (superuser).
"""
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expected_output import matches_expected  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
PAGE = 4096


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


class SmallDisk:
    """A file system of `size` bytes on `folder`, remounted at will."""

    def __init__(self, folder, kind):
        self.folder, self.kind, self.image = folder, kind, None

    def mount(self, size):
        if self.kind == "tmpfs":
            ok = run("mount", "-t", "tmpfs", "-o", "size=%d" % size, "tmpfs", self.folder).returncode == 0
        else:
            self.image = os.path.join(os.path.dirname(self.folder), "disk.img")
            with open(self.image, "wb") as f:
                f.truncate(size)
            ok = (run("mke2fs", "-q", "-F", "-m", "0", "-t", "ext2", self.image).returncode == 0
                  and run("mount", "-o", "loop", self.image, self.folder).returncode == 0)
        return ok

    def umount(self):
        run("umount", self.folder)

    def fill(self, free=0):
        """Fills the disk, then gives back `free` bytes."""
        path = os.path.join(self.folder, "filler")
        fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)
        try:
            while os.write(fd, b"f" * PAGE) > 0:
                pass
        except OSError:
            pass
        os.close(fd)
        size = os.path.getsize(path)
        os.truncate(path, max(0, size - free))

    def clear(self, keep=()):
        for name in os.listdir(self.folder):
            if name not in keep:
                os.remove(os.path.join(self.folder, name))


def project(path, cells, title="P"):
    with open(path, "w") as f:
        json.dump({"format": "Vorqel grid", "version": 1, "extra": {"projectNote": "", "projectTitle": title},
                   "cells": cells}, f)


def texts(rows, cols):
    return [[c, r, "s", "value %05d-%03d xx" % (r, c)] for r in range(1, rows + 1) for c in range(1, cols + 1)]


OLD = ('{"format":"Vorqel grid","version":1,"extra":{"projectNote":"","projectTitle":"Old"},'
       '"cells":[[1,1,"s","OLD"]]}\n')


def drive(exe, work, lines):
    script = os.path.join(work, "case.drive")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    p = subprocess.run([exe, script], capture_output=True, text=True, timeout=110,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    # Where the script stopped, the driver's reason ("line 6: cannot write ...").
    stop = [l for l in p.stderr.splitlines() if l.startswith("line ")]
    return p.stdout + "".join(l + "\n" for l in stop) + ("exit status %d\n" % p.returncode if p.returncode else "")


def cases(exe, disk, work):
    fs = disk.folder
    out = []

    def say(text):
        out.append(text.replace(fs, "FS").replace(work, "WORK"))

    def kept(name, original):
        path = os.path.join(fs, name)
        same = os.path.exists(path) and filecmp.cmp(path, original, shallow=False)
        left = sorted(n for n in os.listdir(fs) if n not in ("filler", name))
        say("%s %s%s" % (name, "unchanged" if same else "CHANGED", (", beside it: " + " ".join(left)) if left else ""))

    old = os.path.join(work, "old.vqr")
    with open(old, "w") as f:
        f.write(OLD)
    sizes = {"p4k.vqr": 6, "p12k.vqr": 20, "p20k.vqr": 34}
    for name, rows in sizes.items():
        project(os.path.join(work, name), texts(rows, 20))

    disk.mount(256 << 10)
    say("== exit: a changed project on a full disk, Save the changes? Yes")
    shutil.copy(os.path.join(work, "p4k.vqr"), os.path.join(fs, "project.vqr"))
    disk.fill()
    say(drive(exe, work, ["answer %s/project.vqr" % fs, "menu frmMain mnuFileOpen", "cells 3 3 CHANGED",
                          "answer Yes", "menu frmMain mnuFileExit", "windows frmMain",
                          "answer Yes", "menu frmMain mnuFileExit", "windows frmMain", "messages"]))
    kept("project.vqr", os.path.join(work, "p4k.vqr"))

    for name, free in (("p4k.vqr", 0), ("p12k.vqr", 0), ("p12k.vqr", 8), ("p20k.vqr", 0), ("p20k.vqr", 8)):
        say("== save as: %s over old.vqr, %d KB free" % (name, free))
        disk.clear()
        shutil.copy(old, os.path.join(fs, "old.vqr"))
        disk.fill(free << 10)
        say(drive(exe, work, ["answer %s/%s" % (work, name), "menu frmMain mnuFileOpen",
                              "answer %s/old.vqr" % fs, "menu frmMain mnuFileSaveAs", "messages"]))
        kept("old.vqr", old)

    say("== export over old.xlsx on a full disk")
    disk.clear()
    say(drive(exe, work, ["cells 1 1 A", "answer %s/old.xlsx" % fs, "menu frmMain mnuFileExportExcel"]))
    xlsx = os.path.join(work, "old.xlsx")
    shutil.copy(os.path.join(fs, "old.xlsx"), xlsx)
    disk.fill()
    say(drive(exe, work, ["answer %s/p20k.vqr" % work, "menu frmMain mnuFileOpen", "answer %s/old.xlsx" % fs,
                          "menu frmMain mnuFileExportExcel", "messages"]))
    kept("old.xlsx", xlsx)

    disk.umount()
    disk.mount(8 << 20)
    big = os.path.join(work, "p4m.vqr")
    project(big, texts(1985, 60))
    say("== last piece: a 4.2 MB project over old.vqr, 1 KB less free than it needs")
    drive(exe, work, ["answer %s" % big, "menu frmMain mnuFileOpen", "answer %s/p4m.saved.vqr" % work,
                      "menu frmMain mnuFileSaveAs"])
    need = os.path.getsize(os.path.join(work, "p4m.saved.vqr"))
    shutil.copy(old, os.path.join(fs, "old.vqr"))
    disk.fill(need - 1024)
    say(drive(exe, work, ["answer %s" % big, "menu frmMain mnuFileOpen", "answer %s/old.vqr" % fs,
                          "menu frmMain mnuFileSaveAs", "messages"]))
    kept("old.vqr", old)
    disk.umount()

    disk.mount(256 << 10)
    say("== results: a results window saved over results.vqr on a full disk")
    shutil.copy(old, os.path.join(fs, "results.vqr"))
    disk.fill()
    say(drive(exe, work, ["cells 1 1 ID a b c", "cells 2 1 x 1 2 3", "cells 3 1 y 1 3 2", "menu frmMain mnuStatOLR",
                          "click ZelmarF1so Command1", "answer %s/results.vqr" % fs, "answer Yes",
                          "menu ZelmarF1s mnuDeming_2", "messages"]))
    kept("results.vqr", old)
    disk.umount()
    return "\n".join(out).replace("\n\n", "\n").rstrip("\n") + "\n"


def inside(exe, kind, cases=cases, expected="full_disk.expected"):
    work = tempfile.mkdtemp()
    try:
        folder = os.path.join(work, "disk")
        os.mkdir(folder)
        disk = SmallDisk(folder, kind)
        if not disk.mount(PAGE * 16):
            print("no small file system can be made here (%s)" % kind)
            return SKIP
        disk.umount()
        got = cases(exe, disk, work)
    finally:
        run("umount", os.path.join(work, "disk"))
        shutil.rmtree(work, ignore_errors=True)
    return matches_expected(expected, got)


def main(cases=cases, expected="full_disk.expected", script=__file__):
    """Runs `cases` on a small disk and compares with `expected` (a file
    beside this script); `script` is run again inside a namespace."""
    exe = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2 and sys.argv[2] == "--inside":
        return inside(exe, sys.argv[3], cases, expected)
    reasons = []
    if shutil.which("unshare") and run("unshare", "-rm", "true").returncode == 0:
        p = subprocess.run(["unshare", "-rm", sys.executable, os.path.abspath(script), exe, "--inside", "tmpfs"])
        if p.returncode != SKIP:
            return p.returncode
        reasons.append("a tmpfs in a user and mount namespace could not be mounted")
    else:
        reasons.append("no user and mount namespace (unshare -rm)")
    if os.geteuid() == 0:
        for kind in ("tmpfs", "loop"):
            if kind == "loop" and not shutil.which("mke2fs"):
                reasons.append("no mke2fs for a loop device")
                continue
            status = inside(exe, kind, cases, expected)
            if status != SKIP:
                return status
            reasons.append("a %s could not be mounted" % kind)
    else:
        reasons.append("not a superuser (for a tmpfs or a loop device)")
    print("skipped: no small file system can be made here: " + "; ".join(reasons))
    return SKIP


if __name__ == "__main__":
    sys.exit(main())
