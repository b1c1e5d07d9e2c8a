#!/usr/bin/env python3
"""A colleague's save into the owner's project (0660 in the owner's group,
in a setgid group folder; the colleague in the group, so the save writes
into the file) killed at each step of its write in place (the drive's
`stop STEP`), through the real program (vorqel-drive) run as each user:

- what the kill leaves beside the project: the copy of its old content,
  readable by whoever could read the project (its owner, its group, a
  reader named in its ACL);
- the owner's next Open, then the colleague's: each loads a whole project,
  the old one or the new one, and a box says where the project was torn
  and has been put back; nothing is left beside it after;
- a reader who may not write the project, opening it while it is torn,
  gets the old project from the copy with a box naming it, and the copy
  stays until the owner's Open puts it right.

The colleague is a user the system knows, in the group as the system says
(the user "nobody" and its own group play them): the copy's group, which
the setgid folder gives every file made in it, says nothing of its maker,
so a copy of a user the system does not know would not be used
(KeptCopyTest). The owner and the reader are users the system does not
know.

Needs a superuser (it runs the program as three users through setpriv) and
the user "nobody"; elsewhere it says why and exits with 77.

usage: stopped_saves.py VORQEL_DRIVE   (exit status 0 when the output
matches stopped_saves.expected beside this script, 1 when not, 77 when
skipped)
"""
import json
import os
import pwd
import shutil
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expected_output import matches_expected, superuser_missing  # noqa: E402

SKIP = 77
try:
    COLLEAGUE, GROUP = pwd.getpwnam("nobody")[2:4]
except KeyError:
    COLLEAGUE = GROUP = None
OWNER, READER = 4731, 4733
USERS = {OWNER: "owner", COLLEAGUE: "colleague", READER: "reader"}
GROUPS = {GROUP: "group"}
ACL = "system.posix_acl_access"
NO_ID = 0xFFFFFFFF
STEPS = ["the copy of the old content made", "the old content copied", "the copy synced", "the copy complete",
         "half the new content written", "all the new content written", "the file cut to its length",
         "the file synced"]
ROWS = 300
OLD_VALUE = "5.01234"


def acl(entries):
    return struct.pack("<I", 2) + b"".join(struct.pack("<HHI", t, p, i) for t, p, i in entries)


def drive(exe, folder, name, uid, lines):
    script = os.path.join(folder, name + ".drive")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.chmod(script, 0o644)
    home = os.path.join(folder, "home-" + name)
    os.mkdir(home)
    os.chmod(home, 0o1777)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=home, TMPDIR=home)
    groups = ["--groups", str(GROUP)] if uid in (OWNER, COLLEAGUE) else ["--clear-groups"]
    p = subprocess.run(["setpriv", "--reuid", str(uid), "--regid", str(uid)] + groups + [exe, script],
                       capture_output=True, text=True, timeout=110, env=env, cwd=folder)
    return p


def opened(exe, folder, who, uid, project):
    """`who` opens the project: the boxes it was shown, what it read."""
    p = drive(exe, folder, who, uid, ["answer %s" % project, "menu frmMain mnuFileOpen", "messages",
                                      "dump frmMain"])
    boxes = [l.split("\t", 1)[1] for l in p.stdout.splitlines() if l.startswith("Vorqel5\t")]
    cell = [l.split("\t")[2] for l in p.stdout.splitlines() if l.startswith("2\t2\t")]
    read = {OLD_VALUE: "the old project", "5": "the new project"}.get(cell[0] if cell else "", "nothing")
    return "%s opens it and reads %s; boxes: %s\n" % (who, read, " | ".join(boxes) or "none")


def can_read(uid, path):
    groups = ["--groups", str(GROUP)] if uid in (OWNER, COLLEAGUE) else ["--clear-groups"]
    r = subprocess.run(["setpriv", "--reuid", str(uid), "--regid", str(uid)] + groups + ["cat", path],
                       capture_output=True)
    return "yes" if r.returncode == 0 else "no"


def beside(folder):
    left = sorted(n for n in os.listdir(folder) if not n.endswith(".drive") and not n.startswith("home-")
                  and n != "p.vqr")
    out = []
    for n in left:
        path = os.path.join(folder, n)
        st = os.stat(path)
        try:
            has_acl = bool(os.getxattr(path, ACL))
        except OSError:
            has_acl = False
        out.append("%s %s:%s %o%s, %d bytes; the owner reads it: %s, the reader: %s" % (
            n, USERS.get(st.st_uid, st.st_uid), GROUPS.get(st.st_gid, st.st_gid), st.st_mode & 0o7777,
            " with an ACL" if has_acl else "", st.st_size, can_read(OWNER, path), can_read(READER, path)))
    return "; ".join(out) or "nothing"


def content(project, old):
    """The old project, the new one (whole, the colleague's fives in place
    of the old values), or neither."""
    with open(project, "rb") as f:
        data = f.read()
    if data == old:
        return "the old project"
    try:
        json.loads(data)
    except ValueError:
        return "TORN"
    return "the new project" if OLD_VALUE.encode() not in data else "NEITHER"


def stopped_at(exe, work, old, step):
    folder = os.path.join(work, "s%d" % step)
    os.mkdir(folder)
    os.chown(folder, OWNER, GROUP)
    os.chmod(folder, 0o2775)
    project = os.path.join(folder, "p.vqr")
    with open(project, "wb") as f:
        f.write(old)
    os.chown(project, OWNER, GROUP)
    os.chmod(project, 0o660)
    os.setxattr(project, ACL, acl([(0x01, 6, NO_ID), (0x02, 4, READER), (0x04, 6, NO_ID), (0x10, 6, NO_ID),
                                   (0x20, 0, NO_ID)]))
    save = drive(exe, folder, "save", COLLEAGUE, ["answer %s" % project, "menu frmMain mnuFileOpen",
                                                   "cells 2 2 " + " ".join(["5"] * ROWS), "stop %d" % step,
                                                   "menu frmMain mnuFileSave", "messages"])
    out = ["== the colleague's save killed at step %d: %s\n" % (step, STEPS[step - 1])]
    out.append("killed: %s\n" % ("yes" if save.returncode == -9 else "NO (%d) %s" % (save.returncode, save.stdout)))
    out.append("beside p.vqr: %s\n" % beside(folder))
    torn = content(project, old) == "TORN"
    if torn:
        out.append(opened(exe, folder, "reader", READER, project))
        out.append("beside p.vqr: %s\n" % beside(folder))
    out.append(opened(exe, folder, "owner", OWNER, project))
    out.append(opened(exe, folder, "colleague", COLLEAGUE, project))
    out.append("p.vqr holds %s; beside it: %s\n" % (content(project, old), beside(folder)))
    return "".join(out).replace(folder, "FOLDER")


def main():
    exe = os.path.abspath(sys.argv[1])
    missing = superuser_missing("running the program as the owner, a colleague and a reader of a project")
    if missing:
        print(missing)
        return SKIP
    if COLLEAGUE is None:
        print("skipped: the system knows no user \"nobody\" to play the colleague")
        return SKIP
    work = tempfile.mkdtemp()
    os.chmod(work, 0o755)
    try:
        try:
            os.setxattr(work, ACL, acl([(0x01, 7, NO_ID), (0x04, 5, NO_ID), (0x20, 5, NO_ID)]))
        except OSError as e:
            print("skipped: the file system takes no ACL: %s" % e.strerror)
            return SKIP
        seed = os.path.join(work, "seed")
        os.mkdir(seed)
        values = " ".join([OLD_VALUE] + ["%.5f" % (5 + i / 1000.0) for i in range(1, ROWS)])
        p = drive(exe, seed, "seed", 0, ["cells 1 1 ID conc", "cells 1 2 " + " ".join("P%03d" % i for i in range(ROWS)),
                                         "cells 2 2 " + values, "answer %s/p.vqr" % seed,
                                         "menu frmMain mnuFileSaveAs"])
        with open(os.path.join(seed, "p.vqr"), "rb") as f:
            old = f.read()
        if p.returncode != 0 or not old:
            print("the project could not be made: %s" % p.stderr)
            return 1
        with ThreadPoolExecutor(max_workers=len(STEPS)) as pool:
            outs = list(pool.map(lambda step: stopped_at(exe, work, old, step), range(1, len(STEPS) + 1)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return matches_expected("stopped_saves.expected", "".join(outs))


if __name__ == "__main__":
    sys.exit(main())
