#!/usr/bin/env python3
"""Saves, exports, prints to a PDF file and plot pictures among users, through
the real program (vorqel-drive) run as another user:

- with the system's link protection on (fs.protected_symlinks = 1, as most
  systems ship it), links that another user planted in a sticky
  world-writable folder and that name the user's own files: Save As,
  Export, the results window's Print to a PDF file and the plot window's
  Save... are refused with the system's reason ("Permission denied"), as
  the system refuses to follow them, and the user's files stay as they were;
- files of user A shared with colleague B (0600 with an ACL entry for B, or
  0660 in a group of B's): B's Save, Save As, Export, Print to a PDF file
  and plot Save... write them, and each stays A's: the same owner, group,
  permissions and ACL, and A reads and writes it as before; B's own file
  in a group B is not in is written into too, and keeps its group;
- TMPDIR naming a folder that is missing: Export names that folder with the
  system's reason, as an ordinary user and as a superuser, and no
  temporary file is made anywhere else.

Needs a superuser (it makes files of other users and runs the program as
one through setpriv); elsewhere it says why and exits with 77.

usage: other_users.py VORQEL_DRIVE   (exit status 0 when the output matches
other_users.expected beside this script, 1 when not, 77 when skipped)
"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expected_output import matches_expected, superuser_missing  # noqa: E402
from full_disk_prints import OLS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
OWNER, COLLEAGUE, PLANTER, GROUP = 65534, 4713, 4714, 4800
OLD = ('{"format":"Vorqel grid","version":1,"extra":{"projectNote":"","projectTitle":"Old"},'
       '"cells":[[1,1,"s","OLD"]]}\n')
ACL = "system.posix_acl_access"


def acl(entries):
    """An ACL as the system keeps it: (tag, permissions, id) entries."""
    return struct.pack("<I", 2) + b"".join(struct.pack("<HHI", t, p, i) for t, p, i in entries)


NO_ID = 0xFFFFFFFF


def drive(exe, work, home, lines, uid=None, groups=(), env=None):
    script = os.path.join(work, "case.drive")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.chmod(script, 0o644)
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=home, TMPDIR=home)
    environment.update(env or {})
    command = [exe, script]
    if uid is not None:
        command = ["setpriv", "--reuid", str(uid), "--regid", str(uid),
                   "--groups", ",".join(str(g) for g in groups)] if groups else \
                  ["setpriv", "--reuid", str(uid), "--regid", str(uid), "--clear-groups"]
        command += [exe, script]
    p = subprocess.run(command, capture_output=True, text=True, timeout=110, env=environment)
    stop = [l for l in p.stderr.splitlines() if l.startswith("line ")]
    return p.stdout + "".join(l + "\n" for l in stop) + ("exit status %d\n" % p.returncode if p.returncode else "")


def can(uid, path):
    r = subprocess.run(["setpriv", "--reuid", str(uid), "--regid", str(uid), "--clear-groups", "test", "-r", path])
    w = subprocess.run(["setpriv", "--reuid", str(uid), "--regid", str(uid), "--clear-groups", "test", "-w", path])
    return "read %s, write %s" % ("yes" if r.returncode == 0 else "no", "yes" if w.returncode == 0 else "no")


def content(path):
    with open(path, "rb") as f:
        data = f.read()
    if data in (OLD.encode(), b"old"):
        return "old"
    return "written, NEWCELL" if b"NEWCELL" in data else "written"


def protected_links(exe, work, out):
    home = os.path.join(work, "v")
    shared = os.path.join(work, "shared")
    os.makedirs(home)
    os.mkdir(shared)
    os.chmod(shared, 0o1777)
    os.chown(home, COLLEAGUE, COLLEAGUE)
    names = ("report.vqr", "report.xlsx", "w.pdf", "c.png")
    for name in names:
        own = os.path.join(home, "own-" + name)
        with open(own, "w") as f:
            f.write(OLD if name.endswith(".vqr") else "old")
        os.chown(own, COLLEAGUE, COLLEAGUE)
        os.symlink(own, os.path.join(shared, name))
        os.lchown(os.path.join(shared, name), PLANTER, PLANTER)
    s = shared
    lines = OLS + ["cells 2 12 NEWCELL",
                   "answer %s/report.vqr" % s, "menu frmMain mnuFileSaveAs",
                   "answer %s/report.xlsx" % s, "answer Yes", "menu frmMain mnuFileExportExcel",
                   "answer %s/w.pdf" % s, "menu ZelmarF1s mnuDeming_1",
                   "answer %s/c.png" % s, "menu frmXY1s Chart2D1_save", "messages"]
    out.append("== links planted by another user in a sticky folder: Save As, Export, Print to PDF, plot Save...\n")
    out.append(drive(exe, work, home, lines, uid=COLLEAGUE))
    for name in names:
        out.append("own-%s: %s\n" % (name, content(os.path.join(home, "own-" + name))))


def shared_files(exe, work, out):
    home = os.path.join(work, "b")
    folder = os.path.join(work, "team")
    os.makedirs(home)
    os.chown(home, COLLEAGUE, COLLEAGUE)
    os.mkdir(folder)
    os.chown(folder, OWNER, OWNER)
    os.setxattr(folder, ACL, acl([(0x01, 7, NO_ID), (0x02, 7, COLLEAGUE), (0x04, 5, NO_ID), (0x10, 7, NO_ID),
                                  (0x20, 5, NO_ID)]))
    files = ("p.vqr", "p2.vqr", "book.xlsx", "w.pdf", "c.png", "g.vqr", "own.vqr")
    # Without an ACL: g.vqr, A's in a group of B's; own.vqr, B's own in a
    # group B is not in.
    plain = ("g.vqr", "own.vqr")
    for name in files:
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(OLD if name.endswith(".vqr") else "old")
        if name in plain:
            os.chown(path, COLLEAGUE if name == "own.vqr" else OWNER, GROUP)
            os.chmod(path, 0o660)
        else:
            os.chown(path, OWNER, OWNER)
            os.chmod(path, 0o600)
            os.setxattr(path, ACL, acl([(0x01, 6, NO_ID), (0x02, 6, COLLEAGUE), (0x04, 0, NO_ID), (0x10, 6, NO_ID),
                                        (0x20, 0, NO_ID)]))
    before = {n: (os.stat(os.path.join(folder, n)), os.getxattr(os.path.join(folder, n), ACL)
                  if n not in plain else b"") for n in files}
    f = folder
    steps = [
        ("Save", ["answer %s/p.vqr" % f, "menu frmMain mnuFileOpen", "cells 2 2 NEWCELL", "menu frmMain mnuFileSave",
                  "messages"], ()),
        ("Save, a file of a group the colleague is in", ["answer %s/g.vqr" % f, "menu frmMain mnuFileOpen",
                                                        "cells 2 2 NEWCELL", "menu frmMain mnuFileSave", "messages"],
         (GROUP,)),
        ("Save, the colleague's own file in a group the colleague is not in",
         ["answer %s/own.vqr" % f, "menu frmMain mnuFileOpen", "cells 2 2 NEWCELL", "menu frmMain mnuFileSave",
          "messages"], ()),
        ("Save As, Export, Print to PDF, plot Save...",
         OLS + ["cells 2 12 NEWCELL", "answer %s/p2.vqr" % f, "menu frmMain mnuFileSaveAs",
                "answer %s/book.xlsx" % f, "answer Yes", "menu frmMain mnuFileExportExcel",
                "answer %s/w.pdf" % f, "menu ZelmarF1s mnuDeming_1",
                "answer %s/c.png" % f, "menu frmXY1s Chart2D1_save", "messages"], ()),
    ]
    for what, lines, groups in steps:
        out.append("== files of A shared with B: B's %s\n" % what)
        out.append(drive(exe, work, home, lines, uid=COLLEAGUE, groups=groups))
    for name in files:
        path = os.path.join(folder, name)
        st, was = before[name]
        now = os.stat(path)
        same = ("same file" if (now.st_ino, now.st_uid, now.st_gid, now.st_mode) ==
                (st.st_ino, st.st_uid, st.st_gid, st.st_mode) else "owner, group, mode or file CHANGED")
        kept = name in plain or os.getxattr(path, ACL) == was
        out.append("%s: %s, %s, ACL %s; A can %s\n" % (name, content(path), same, "kept" if kept else "CHANGED",
                                                      can(OWNER, path)))
    out.append("beside them: %s\n" % (sorted(set(os.listdir(folder)) - set(files)) or "nothing"))


def missing_tmpdir(exe, work, out):
    home = os.path.join(work, "t")
    os.makedirs(os.path.join(home, "out"))
    os.chown(home, COLLEAGUE, COLLEAGUE)
    os.chown(os.path.join(home, "out"), COLLEAGUE, COLLEAGUE)
    lines = ["cells 1 1 Conc 1.5 2.5", "answer %s/out/o.xlsx" % home, "menu frmMain mnuFileExportExcel", "messages"]
    in_root = set(glob.glob("/.workbook.xlsx.vorqel-*"))
    for who, uid in (("an ordinary user", COLLEAGUE), ("a superuser", None)):
        out.append("== Export with TMPDIR naming a missing folder, as %s\n" % who)
        out.append(drive(exe, work, home, lines, uid=uid, env={"TMPDIR": "/nonexistent-vorqel/tmp"}))
        out.append("written: %s\n" % (sorted(os.listdir(os.path.join(home, "out"))) or "nothing"))
    out.append("temporary files made in /: %s\n" % (sorted(set(glob.glob("/.workbook.xlsx.vorqel-*")) - in_root)
                                                   or "none"))


def main():
    exe = os.path.abspath(sys.argv[1])
    missing = superuser_missing("making files of other users and running the program as one")
    if missing:
        print(missing)
        return SKIP
    setting = "/proc/sys/fs/protected_symlinks"
    try:
        with open(setting) as f:
            was = f.read().strip()
        with open(setting, "w") as f:
            f.write("1\n")
    except OSError as e:
        print("skipped: the system's link protection cannot be set here: %s" % e.strerror)
        return SKIP
    work = tempfile.mkdtemp()
    os.chmod(work, 0o755)
    out = []
    try:
        try:
            os.setxattr(work, ACL, acl([(0x01, 7, NO_ID), (0x04, 5, NO_ID), (0x20, 5, NO_ID)]))
        except OSError as e:
            print("skipped: the file system takes no ACL: %s" % e.strerror)
            return SKIP
        protected_links(exe, work, out)
        shared_files(exe, work, out)
        missing_tmpdir(exe, work, out)
    finally:
        with open(setting, "w") as f:
            f.write(was + "\n")
        shutil.rmtree(work, ignore_errors=True)
    got = "".join(out).replace(work, "WORK")
    return matches_expected("other_users.expected", got)


if __name__ == "__main__":
    sys.exit(main())
