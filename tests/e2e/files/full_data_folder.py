#!/usr/bin/env python3
"""Print Plots with the program's data folder on a full disk, through the
real program (vorqel-drive): the plot pictures are written there first, so
the print fails; its one box names the plot window, the folder and the
system's reason ("No space left on device"), and the old PDF stays byte
for byte. The driver keeps its data folder in TMPDIR, here the small file
system, filled while the program waits after its start.

usage: full_data_folder.py VORQEL_DRIVE   (exit status 0 when the output
matches full_data_folder.expected beside this script, 1 when not, 77 when
no small file system can be made here)

The small file system is made as full_disk.py makes it.
"""
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import full_disk  # noqa: E402
from full_disk_prints import OLD, OLS  # noqa: E402


def cases(exe, disk, work):
    fs = disk.folder
    out = []
    disk.mount(4 << 20)
    pdf = os.path.join(work, "w.pdf")
    with open(pdf, "wb") as f:
        f.write(OLD)
    mark = os.path.join(work, "go")
    script = os.path.join(work, "case.drive")
    with open(script, "w") as f:
        f.write("\n".join(OLS + ["wait %s" % mark, "printto %s" % pdf, "menu ZelmarF1s mnuDeming_4", "messages"]) +
                "\n")
    p = subprocess.Popen([exe, script], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen", TMPDIR=fs))
    for _ in range(1200):
        if os.path.exists(mark) or p.poll() is not None:
            break
        time.sleep(0.05)
    disk.fill()
    if os.path.exists(mark):
        os.remove(mark)
    stdout, _ = p.communicate(timeout=110)
    # The driver's scratch folder has a name of its own each run.
    out.append(re.sub(re.escape(fs) + r"/[^/\s]+/data", "FS/SCRATCH/data", stdout).replace(work, "WORK"))
    if p.returncode:
        out.append("exit status %d\n" % p.returncode)
    with open(pdf, "rb") as f:
        out.append("w.pdf %s\n" % ("unchanged" if f.read() == OLD else "CHANGED"))
    disk.umount()
    return "".join(out)


def main():
    return full_disk.main(cases, "full_data_folder.expected", __file__)


if __name__ == "__main__":
    sys.exit(main())
