#!/usr/bin/env python3
"""A script prints the same with vorqel-drive's `paint 0` at its head as
without it, and its windows are not painted: the same grid, chart, boxes,
windows and geometry, the same pictures of a window and of a chart (drawn
afresh), while the screen, which shows what was painted, differs from the
screen of the same script run painted (the results window and the plot
windows are on it only there).

usage: unpainted.py VORQEL_DRIVE   (exit status 0 when all holds, 1 when not)"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report  # noqa: E402

# Deming on single data: a results window with a grid, two plot windows.
SCRIPT = """cells 2 1 x 1.2 2.3 3.1 4.4 5.0 6.2 7.1 8.3 9.0 10.4 11.2 12.1
cells 3 1 y 1.1 2.5 2.9 4.2 5.3 5.9 7.4 8.0 9.3 10.1 11.5 11.8
menu frmMain mnuStatDeming
set ZelmarF3so Text10 2
set ZelmarF3so Text11 3
click ZelmarF3so Command1
dump ZelmarF3s
chart frmXY1s
text ZelmarF3so Text10
windows ZelmarF3s frmXY1s frmRes1s
geometry ZelmarF3s frmXY1s frmRes1s
messages
snapshot ZelmarF3s ./results.png
picture frmXY1s ./plot.png
screenshot ./screen.png
"""


def run(exe, folder, head):
    script = os.path.join(folder, "deming.drive")
    with open(script, "w") as f:
        f.write(head + SCRIPT)
    p = subprocess.run([exe, script], capture_output=True, text=True, timeout=120,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    files = {}
    for name in ("results.png", "plot.png", "screen.png"):
        path = os.path.join(folder, name)
        files[name] = open(path, "rb").read() if os.path.isfile(path) else None
    return p, files


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as painted_folder, tempfile.TemporaryDirectory() as unpainted_folder:
        painted, painted_files = run(exe, painted_folder, "")
        unpainted, unpainted_files = run(exe, unpainted_folder, "paint 0\n")
    for name, p in (("painted", painted), ("unpainted", unpainted)):
        if p.returncode != 0:
            faults.append("the %s script failed (status %d): %s" % (name, p.returncode, p.stderr.strip()[-400:]))
    if "Deming" not in painted.stdout:
        faults.append("the painted script printed no Deming results: %r" % painted.stdout[:400])
    if unpainted.stdout != painted.stdout:
        faults.append("unpainted, the script printed otherwise:\n%s\n---- painted:\n%s" %
                      (unpainted.stdout, painted.stdout))
    for name in ("results.png", "plot.png"):
        if painted_files[name] is None or painted_files[name] != unpainted_files[name]:
            faults.append("%s differs unpainted (or is missing)" % name)
    if painted_files["screen.png"] is None or unpainted_files["screen.png"] is None:
        faults.append("a screenshot is missing")
    elif painted_files["screen.png"] == unpainted_files["screen.png"]:
        faults.append("unpainted, the screen shows what the painted run shows: the windows were painted")
    return report(faults, "a script unpainted and painted")


if __name__ == "__main__":
    sys.exit(main())
