#!/usr/bin/env python3
"""Printing to a PDF file and saving a plot's picture onto a full disk
through the real program (vorqel-drive): the results window's File > Print
(through the fixed print target and through the "Print to PDF File" dialog
of a machine without a printer), Print Plots, the note window's Print Note
Page, the worksheet's File > Print (target and dialog), and the plot
window's Save... as PNG, SVG and PDF (with an old points file beside the
picture too) and its picture as BMP, each over an old file of 22 bytes with
0 and 4 KB free. Every one shows one box with the system's reason (the
BMP: the driver's stop), leaves the old file byte for byte and nothing
beside it, and is never reported as printed.

usage: full_disk_prints.py VORQEL_DRIVE   (exit status 0 when the output
matches full_disk_prints.expected beside this script, 1 when not, 77 when
no small file system can be made here or the machine has a printer)

The small file system is made as full_disk.py makes it.
"""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import full_disk  # noqa: E402

OLD = b"old file, keep me....\n"
# a small data set and an ordinary least squares regression: its results
# window and plot window
OLS = ["cells 1 1 ID a b c d e f g h", "cells 2 1 x 1 2 3 4 5 6 7 8",
       "cells 3 1 y 1.1 2.3 2.9 4.2 5.1 5.8 7.2 8.1", "menu frmMain mnuStatOLR", "click ZelmarF1so Command1"]
SHEET = ["cells 1 1 ID a b c d e f g h i j k l", "cells 2 1 x 1 2 3 4 5 6 7 8 9 10 11 12",
         "cells 3 1 y 2 4 6 8 10 12 14 16 18 20 22 24"]
# case: (what, target name, script lines); {F} = the full folder
CASES = [
    ("results File > Print, print target", "w.pdf", OLS + ["printto {F}/w.pdf", "menu ZelmarF1s mnuDeming_1"]),
    ("results File > Print, Print to PDF File dialog", "w.pdf",
     OLS + ["answer {F}/w.pdf", "menu ZelmarF1s mnuDeming_1"]),
    ("results Print Plots", "w.pdf", OLS + ["printto {F}/w.pdf", "menu ZelmarF1s mnuDeming_4"]),
    ("note window Print Note Page", "w.pdf",
     ["menu frmMain mnuFileNote", "set frmNote Text3 a short note to print", "printto {F}/w.pdf",
      "menu frmNote mnuFile_0"]),
    ("worksheet File > Print, print target", "w.pdf", SHEET + ["printto {F}/w.pdf", "menu frmMain mnuFilePrint"]),
    ("worksheet File > Print, Print to PDF File dialog", "w.pdf",
     SHEET + ["answer {F}/w.pdf", "menu frmMain mnuFilePrint"]),
    ("plot Save... as PNG", "c.png", OLS + ["answer {F}/c.png", "menu frmXY1s Chart2D1_save"]),
    ("plot Save... as SVG", "c.svg", OLS + ["answer {F}/c.svg", "menu frmXY1s Chart2D1_save"]),
    ("plot Save... as PDF", "c.pdf", OLS + ["answer {F}/c.pdf", "menu frmXY1s Chart2D1_save"]),
    ("plot picture as BMP", "c.bmp", OLS + ["picture frmXY1s {F}/c.bmp"]),
    ("plot Save... as PNG over an old points file", "c.points.txt",
     OLS + ["answer {F}/c.png", "menu frmXY1s Chart2D1_save"]),
]


def cases(exe, disk, work):
    fs = disk.folder
    out = []

    def say(text):
        out.append(text.replace(fs, "FS").replace(work, "WORK"))

    disk.mount(1 << 20)
    for what, target, lines in CASES:
        for free in (0, 4):
            say("== %s, %d KB free" % (what, free))
            disk.clear()
            path = os.path.join(fs, target)
            with open(path, "wb") as f:
                f.write(OLD)
            disk.fill(free << 10)
            say(full_disk.drive(exe, work, [l.format(F=fs) for l in lines] + ["messages"]))
            with open(path, "rb") as f:
                same = f.read() == OLD
            left = sorted(n for n in os.listdir(fs) if n not in ("filler", target))
            say("%s %s%s" % (target, "unchanged" if same else "CHANGED",
                             (", beside it: " + " ".join(left)) if left else ""))
    disk.umount()
    return "\n".join(out).replace("\n\n", "\n").rstrip("\n") + "\n"


def main():
    # The dialog cases need a machine without a printer.
    if shutil.which("lpstat"):
        printers = subprocess.run(["lpstat", "-e"], capture_output=True, text=True).stdout.strip()
        if printers:
            print("skipped: this machine has a printer (%s)" % printers.splitlines()[0])
            return full_disk.SKIP
    return full_disk.main(cases, "full_disk_prints.expected", __file__)


if __name__ == "__main__":
    sys.exit(main())
