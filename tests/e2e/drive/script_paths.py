#!/usr/bin/env python3
"""Every command of vorqel-drive that names a file takes a path beginning
"./" or "../" from the script's folder, whatever folder the drive is started
in: printto and pdftext as answer does, and the pictures' commands too. The
script is run from a folder of its own while the drive's working folder is
another; each file must appear beside the script (or above it for "../")
and nothing in the working folder.

usage: script_paths.py VORQEL_DRIVE   (exit status 0 when all holds, 1 when not)"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report  # noqa: E402

SCRIPT = """cells 1 1 Glucose 5.25 6.5
printto ./sheet.pdf
menu frmMain mnuFilePrint
pdftext ./sheet.pdf
snapshot frmMain ../window.png
screenshot ./screen.png
"""

# the file each command names, from the folder that holds the script's folder
EXPECTED = ["scripts/sheet.pdf", "window.png", "scripts/screen.png"]


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as top, tempfile.TemporaryDirectory() as elsewhere:
        folder = os.path.join(top, "scripts")
        os.mkdir(folder)
        script = os.path.join(folder, "paths.drive")
        with open(script, "w") as f:
            f.write(SCRIPT)
        p = subprocess.run([exe, script], capture_output=True, text=True, timeout=120, cwd=elsewhere,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        if p.returncode != 0:
            faults.append("the script failed (status %d): %s %s" % (p.returncode, p.stdout, p.stderr))
        for name in EXPECTED:
            if not os.path.isfile(os.path.join(top, name)):
                faults.append("%s was not written beside the script" % name)
        if "Glucose" not in p.stdout:
            faults.append("pdftext ./sheet.pdf did not read the printed sheet: %r" % p.stdout)
        stray = sorted(os.listdir(elsewhere))
        if stray:
            faults.append("files written into the working folder: %s" % ", ".join(stray))
    return report(faults, "%d files named from the script's folder" % len(EXPECTED))


if __name__ == "__main__":
    sys.exit(main())
