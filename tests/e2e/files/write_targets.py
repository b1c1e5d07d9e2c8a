#!/usr/bin/env python3
"""Where saves, exports, prints to a PDF file and plot pictures land, through
the real program (vorqel-drive):

- through symbolic links whose relative targets hold "..", reached through a
  linked folder: the file the system names is replaced (never a file one
  folder up) and the link stays; by Save, Exit with "Save the changes?" Yes,
  Save As, Export, the results window's Print to a PDF file, the plot
  window's Save... and its picture;
- through a link to a file whose name is not UTF-8: that file is replaced,
  no new file appears;
- onto a named pipe: refused with the reason, the pipe stays;
- onto a workbook with another hard link or links that loop: the refusal
  names the file, as Save As does;
- onto a path of 4,070 bytes (a legal one): saved and exported;
- a project whose cell text begins with U+FEFF: opened and saved again
  with that character kept.

usage: write_targets.py VORQEL_DRIVE   (exit status 0 when the output
matches write_targets.expected beside this script, 1 when not)
"""
import os
import shutil
import stat
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from expected_output import run_cases  # noqa: E402
from full_disk import drive  # noqa: E402
from full_disk_prints import OLS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

OLD = ('{"format":"Vorqel grid","version":1,"extra":{"projectNote":"","projectTitle":"Old"},'
       '"cells":[[1,1,"s","OLD"]]}\n')


def state(folder):
    """Every entry under `folder` but the driver's script, sorted: a link
    with its text, a pipe, or a file as "old", "unrelated" or "written"
    (anything else)."""
    out = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(n for n in dirs + files if n != "case.drive"):
            path = os.path.join(root, name)
            shown = repr(os.path.relpath(path, folder).encode("utf-8", "surrogateescape"))[2:-1]
            st = os.lstat(path)
            if stat.S_ISLNK(st.st_mode):
                target = os.readlink(path)
                out.append("%s -> %s" % (shown, repr(target.encode("utf-8", "surrogateescape"))[2:-1]))
            elif stat.S_ISFIFO(st.st_mode):
                out.append("%s: named pipe" % shown)
            elif stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    data = f.read()
                what = {OLD.encode(): "old", b"old": "old", b"unrelated": "unrelated"}.get(data, "written")
                if what == "written" and b"NEWCELL" in data:
                    what = "written, NEWCELL"
                out.append("%s: %s" % (shown, what))
    return "\n".join(out) + "\n"


def linked_folder(work):
    """W/alias -> real/sub; in real/sub links "../NAME" to real/NAME (old),
    and an unrelated W/NAME beside."""
    w = os.path.join(work, "w")
    os.makedirs(os.path.join(w, "real", "sub"))
    os.symlink("real/sub", os.path.join(w, "alias"))
    for name in ("data.vqr", "book.xlsx", "w.pdf", "c.png", "c.bmp"):
        with open(os.path.join(w, "real", name), "w") as f:
            f.write(OLD if name.endswith(".vqr") else "old")
        with open(os.path.join(w, name), "w") as f:
            f.write("unrelated")
        os.symlink("../" + name, os.path.join(w, "real", "sub", name))
    return w


def cases(exe, work):
    out = []

    def say(text):
        if text:
            out.append(text.replace(work, "WORK") + ("" if text.endswith("\n") else "\n"))

    def fresh():
        for name in os.listdir(work):
            path = os.path.join(work, name)
            shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)

    a = "WORK/w/alias"
    links = [
        ("Save", ["answer %s/data.vqr" % a, "menu frmMain mnuFileOpen", "cells 2 2 NEWCELL",
                  "menu frmMain mnuFileSave", "answer Cancel", "menu frmMain mnuFileExit", "windows frmMain"]),
        ("Exit, Save the changes? Yes", ["answer %s/data.vqr" % a, "menu frmMain mnuFileOpen", "cells 2 2 NEWCELL",
                                         "answer Yes", "menu frmMain mnuFileExit", "windows frmMain"]),
        ("Save As", ["cells 2 2 NEWCELL", "answer %s/data.vqr" % a, "menu frmMain mnuFileSaveAs"]),
        ("Export", ["cells 2 2 NEWCELL", "answer %s/book.xlsx" % a, "answer Yes", "menu frmMain mnuFileExportExcel"]),
        ("results Print to a PDF file", OLS + ["answer %s/w.pdf" % a, "menu ZelmarF1s mnuDeming_1"]),
        ("plot Save... as PNG", OLS + ["answer %s/c.png" % a, "menu frmXY1s Chart2D1_save"]),
        ("plot picture as BMP", OLS + ["picture frmXY1s %s/c.bmp" % a]),
    ]
    for what, lines in links:
        say("== through links with \"..\" in a linked folder: %s" % what)
        fresh()
        linked_folder(work)
        say(drive(exe, work, [l.replace("WORK", work) for l in lines] + ["messages"]))
        say(state(work))

    latin1 = b"caf\xe9".decode("utf-8", "surrogateescape")
    for what, lines in (
            ("Save", ["answer WORK/l.vqr", "menu frmMain mnuFileOpen", "cells 2 2 NEWCELL", "menu frmMain mnuFileSave"]),
            ("Export", ["cells 2 2 NEWCELL", "answer WORK/l.xlsx", "answer Yes", "menu frmMain mnuFileExportExcel"])):
        say("== through a link to a name that is not UTF-8: %s" % what)
        fresh()
        suffix = "vqr" if what == "Save" else "xlsx"
        with open(os.path.join(work, latin1 + "." + suffix), "w") as f:
            f.write(OLD if suffix == "vqr" else "old")
        os.symlink(latin1 + "." + suffix, os.path.join(work, "l." + suffix))
        say(drive(exe, work, [l.replace("WORK", work) for l in lines] + ["messages"]))
        say(state(work))

    say("== onto named pipes: Save As, Export, Print to a PDF file, plot Save...")
    fresh()
    for name in ("p.vqr", "o.xlsx", "w.pdf", "c.png"):
        os.mkfifo(os.path.join(work, name))
    say(drive(exe, work, OLS + ["answer %s/p.vqr" % work, "menu frmMain mnuFileSaveAs",
                                "answer %s/o.xlsx" % work, "answer Yes", "menu frmMain mnuFileExportExcel",
                                "answer %s/w.pdf" % work, "menu ZelmarF1s mnuDeming_1",
                                "answer %s/c.png" % work, "menu frmXY1s Chart2D1_save", "messages"]))
    say(state(work))

    say("== export onto a hard-linked workbook and onto links that loop; Save As onto a hard-linked project")
    fresh()
    for name, text in (("o.xlsx", "old"), ("p.vqr", OLD)):
        with open(os.path.join(work, name), "w") as f:
            f.write(text)
    os.link(os.path.join(work, "o.xlsx"), os.path.join(work, "o2.xlsx"))
    os.link(os.path.join(work, "p.vqr"), os.path.join(work, "p2.vqr"))
    os.symlink("l1.xlsx", os.path.join(work, "l2.xlsx"))
    os.symlink("l2.xlsx", os.path.join(work, "l1.xlsx"))
    say(drive(exe, work, ["cells 1 1 a", "answer %s/o.xlsx" % work, "answer Yes", "menu frmMain mnuFileExportExcel",
                          "answer %s/l1.xlsx" % work, "answer Yes", "menu frmMain mnuFileExportExcel",
                          "answer %s/p.vqr" % work, "menu frmMain mnuFileSaveAs", "messages"]))
    say(state(work))

    say("== a path of 4,070 bytes: Save As and Export")
    fresh()
    folder = work
    while len(folder) + 200 < 4070:
        folder = os.path.join(folder, "d" * 190)
    os.makedirs(folder)
    project = os.path.join(folder, "p" * (4070 - len(folder) - 1 - 4) + ".vqr")
    book = project[:-4] + ".xls"
    say("lengths: %d, %d" % (len(project), len(book) + 1))
    say(drive(exe, work, ["cells 1 1 NEWCELL", "answer %s" % project, "menu frmMain mnuFileSaveAs",
                          "answer %sx" % book, "menu frmMain mnuFileExportExcel", "messages"])
        .replace(folder, "LONG"))
    say("\n".join(sorted("%s: %s" % (n[:4] + "..." + n[-5:], "written" if os.path.getsize(os.path.join(folder, n))
                                       else "empty") for n in os.listdir(folder))) + "\n")

    say("== a cell text beginning with U+FEFF: opened and saved again")
    fresh()
    with open(os.path.join(work, "bom.vqr"), "w") as f:
        f.write('{"format":"Vorqel grid","version":1,"extra":{"projectNote":"","projectTitle":"B"},'
                '"cells":[[1,1,"s","\\ufeffz"],[2,1,"s","x\\ufeffy"]]}\n')
    say(drive(exe, work, ["answer %s/bom.vqr" % work, "menu frmMain mnuFileOpen", "answer %s/again.vqr" % work,
                          "menu frmMain mnuFileSaveAs", "messages"]))
    with open(os.path.join(work, "again.vqr"), "rb") as f:
        saved = f.read()
    for text in ("\ufeffz", "x\ufeffy"):
        say("%s kept: %s\n" % (ascii(text), "yes" if text.encode() in saved or
                                 ascii(text).strip("'").encode() in saved else "no"))
    return "".join(out)


def main():
    return run_cases(cases, "write_targets.expected")


if __name__ == "__main__":
    sys.exit(main())
