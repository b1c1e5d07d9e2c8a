#!/usr/bin/env python3
"""Where saves, exports, prints to a PDF file and plot pictures land, through
the real program (vorqel-drive), in the cases the system itself decides:

- through a chain of exactly 40 symbolic links (as many as the system
  follows in one path): Save of a project opened through it, Save As,
  Export, the results window's Print to a PDF file and the plot window's
  Save... write the file at its end, and the links stay; a chain of 41 is
  refused with the system's reason ("Too many levels of symbolic links");
- a plot picture saved through a link replaces the picture the link names,
  and its points file goes beside that picture (not beside the link);
- a named pipe put in the project's place while its save runs (the save
  held before the new file takes the name) is not replaced: the save is
  refused with the reason, and the pipe stays.

usage: links_and_places.py VORQEL_DRIVE   (exit status 0 when the output
matches links_and_places.expected beside this script, 1 when not)
"""
import os
import shutil
import stat
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from full_disk import drive  # noqa: E402
from expected_output import run_cases  # noqa: E402
from full_disk_prints import OLS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OLD = ('{"format":"Vorqel grid","version":1,"extra":{"projectNote":"","projectTitle":"Old"},'
       '"cells":[[1,1,"s","OLD"]]}\n')


def content(path):
    st = os.lstat(path)
    if stat.S_ISFIFO(st.st_mode):
        return "named pipe"
    with open(path, "rb") as f:
        data = f.read()
    if data in (OLD.encode(), b"old"):
        return "old"
    return "written, NEWCELL" if b"NEWCELL" in data else "written"


def chain(work, prefix, length, end):
    for i in range(length):
        target = end if i + 1 == length else "%s%d%s" % (prefix, i + 1, os.path.splitext(end)[1])
        os.symlink(target, os.path.join(work, "%s%d%s" % (prefix, i, os.path.splitext(end)[1])))


def fresh(work):
    for name in os.listdir(work):
        path = os.path.join(work, name)
        shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)


def cases(exe, work):
    out = []

    def say(text):
        out.append(text.replace(work, "WORK"))

    for length in (40, 41):
        say("== chains of %d links: Save, Save As, Export, Print to PDF, plot Save...\n" % length)
        fresh(work)
        ends = ("p.vqr", "q.vqr", "b.xlsx", "w.pdf", "c.png")
        for end in ends:
            with open(os.path.join(work, end), "w") as f:
                f.write(OLD if end.endswith(".vqr") else "old")
            chain(work, os.path.splitext(end)[0] + "-", length, end)
        w = work
        lines = ["answer %s/p-0.vqr" % w, "menu frmMain mnuFileOpen", "cells 2 2 NEWCELL",
                 "menu frmMain mnuFileSave"] + OLS + [
            "cells 2 12 NEWCELL", "answer %s/q-0.vqr" % w, "menu frmMain mnuFileSaveAs",
            "answer %s/b-0.xlsx" % w, "answer Yes", "menu frmMain mnuFileExportExcel",
            "answer %s/w-0.pdf" % w, "menu ZelmarF1s mnuDeming_1",
            "answer %s/c-0.png" % w, "menu frmXY1s Chart2D1_save", "messages"]
        say(drive(exe, work, lines))
        say("".join("%s: %s\n" % (end, content(os.path.join(work, end))) for end in ends))
        links = sum(1 for n in os.listdir(work) if os.path.islink(os.path.join(work, n)))
        say("links: %d\n" % links)

    say("== a plot picture saved through a link: its points file beside the picture\n")
    fresh(work)
    os.mkdir(os.path.join(work, "pics"))
    for name in ("x.png", "x.points.txt"):
        with open(os.path.join(work, "pics", name), "w") as f:
            f.write("old")
    os.symlink("pics/x.png", os.path.join(work, "l.png"))
    say(drive(exe, work, OLS + ["answer %s/l.png" % work, "menu frmXY1s Chart2D1_save", "messages"]))
    say("pics/x.png: %s, pics/x.points.txt: %s\n" % (content(os.path.join(work, "pics", "x.png")),
                                                     content(os.path.join(work, "pics", "x.points.txt"))))
    say("files: %s\n" % sorted(os.path.relpath(os.path.join(r, n), work)
                                for r, _, ns in os.walk(work) for n in ns if n != "case.drive"))

    say("== a named pipe put in the project's place while its save runs\n")
    fresh(work)
    with open(os.path.join(work, "p.vqr"), "w") as f:
        f.write(OLD)
    hold = os.path.join(work, "hold")
    script = os.path.join(work, "held.drive")
    with open(script, "w") as f:
        f.write("answer %s/p.vqr\nmenu frmMain mnuFileOpen\ncells 2 2 NEWCELL\nanswer Hold at 50%% %s\n"
                "menu frmMain mnuFileSave\nmessages\n" % (work, hold))
    p = subprocess.Popen([exe, script], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    # The mark is made as the save begins, and says "held" once the save
    # waits at its hold, past the look at the file it makes as it begins:
    # the pipe takes the file's place only then.
    start = time.time()
    while time.time() - start < 60:
        try:
            with open(hold) as f:
                if f.read() == "held\n":
                    break
        except OSError:
            pass
        time.sleep(0.01)
    os.remove(os.path.join(work, "p.vqr"))
    os.mkfifo(os.path.join(work, "p.vqr"))
    os.remove(hold)
    say(p.communicate(timeout=60)[0])
    say("p.vqr: %s\n" % content(os.path.join(work, "p.vqr")))
    say("beside it: %s\n" % (sorted(n for n in os.listdir(work) if n not in ("p.vqr", "held.drive")) or "nothing"))
    return "".join(out)


def main():
    return run_cases(cases, "links_and_places.expected")


if __name__ == "__main__":
    sys.exit(main())
