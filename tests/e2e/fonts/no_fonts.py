#!/usr/bin/env python3
"""With no font at all on the system (a fontconfig whose only font folder is
empty), printing the plots, the results and the worksheet to a PDF file
writes no file and says once each that no font was found, where it would
otherwise print a page without a word; so does saving a chart's picture as
PDF, PNG or SVG. With the system's fonts the same prints and pictures are
made.

usage: no_fonts.py VORQEL_DRIVE   (exit status 0 when all holds, 1 when not)"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report  # noqa: E402

NO_FONT = ("No font was found on this system, so the print would hold no text. Install a font (the program uses "
           "DejaVu Sans) and print again.")
EXPECTED = ["Vorqel5\tError\\n" + NO_FONT, "Vorqel5\tError\\n" + NO_FONT,
            "Vorqel5\tThe worksheet could not be printed.\\n" + NO_FONT]
PICTURES = ["histo.pdf", "histo.png", "histo.svg"]
PRINTS = [("frmRefDisplay", "mnuFilePrintPlots", "plots.pdf"), ("frmRefDisplay", "mnuFilePrint", "results.pdf"),
          ("frmMain", "mnuFilePrint", "sheet.pdf")]


def run(exe, work, env):
    """Prints each to its file; returns the messages and the files written."""
    lines = ["menu frmMain mnuFileDemoRefInt", "menu frmMain mnuStatRef", "click frmRefO Command1"]
    for window, item, name in PRINTS:
        lines += ["printto " + os.path.join(work, name), "menu %s %s" % (window, item)]
    lines.append("messages")
    script = os.path.join(work, "print.drive")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    p = subprocess.run([exe, script], capture_output=True, text=True, timeout=110, env=env)
    written = [name for _, _, name in PRINTS if os.path.exists(os.path.join(work, name))]
    return p.returncode, p.stdout.splitlines(), written


def save_pictures(exe, work, env):
    """Saves the histogram's picture in each format, one run each; returns
    (name, exit status, last line of the errors, written) for each."""
    results = []
    for name in PICTURES:
        script = os.path.join(work, name + ".drive")
        with open(script, "w") as f:
            f.write("\n".join(["menu frmMain mnuFileDemoRefInt", "menu frmMain mnuStatRef", "click frmRefO Command1",
                               "picture frmRefHisto " + os.path.join(work, name)]) + "\n")
        p = subprocess.run([exe, script], capture_output=True, text=True, timeout=110, env=env)
        errors = p.stderr.strip().splitlines()
        results.append((name, p.returncode, errors[-1] if errors else "", os.path.exists(os.path.join(work, name))))
    return results


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for folder in ("empty", "cache", "fonts", "plain"):
            os.mkdir(os.path.join(work, folder))
        config = os.path.join(work, "fonts.conf")
        with open(config, "w") as f:
            f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><dir>%s</dir>'
                    '<cachedir>%s</cachedir></fontconfig>\n' % (os.path.join(work, "empty"), os.path.join(work, "cache")))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        status, messages, written = run(exe, os.path.join(work, "fonts"), env)
        if status != 0 or messages or len(written) != len(PRINTS):
            faults.append("with fonts: status %d, messages %r, files %r" % (status, messages, written))
        status, messages, written = run(exe, os.path.join(work, "plain"), dict(env, FONTCONFIG_FILE=config))
        if status != 0 or messages != EXPECTED or written:
            faults.append("without a font: status %d, files %r, messages\n%s" % (status, written, "\n".join(messages)))
        for name, status, error, written in save_pictures(exe, os.path.join(work, "fonts"), env):
            if status != 0 or not written:
                faults.append("with fonts: picture %s: status %d, %s" % (name, status, error))
        for name, status, error, written in save_pictures(exe, os.path.join(work, "plain"),
                                                          dict(env, FONTCONFIG_FILE=config)):
            if written or not error.endswith(": " + NO_FONT):
                faults.append("without a font: picture %s written %r, error %r" % (name, written, error))
    return report(faults, "prints with and without a font")


if __name__ == "__main__":
    sys.exit(main())
