#!/usr/bin/env python3
"""vorqel-drive's `paint 0` keeps the windows from being painted and nothing
else: a script of runs (a regression with its plot windows, a run refused
by a box, the focus, the windows' places) prints the same with painting
stopped from its start, or stopped and started again, as with none of it.
The screen shows what painting draws: after `paint 1` it is the screen of
the script that never stopped painting, while painting is stopped the
windows shown since are not drawn on it, and a script run after one that
stopped painting (in one --serve process) paints as ever. `paint` takes 0
or 1, else the script stops with status 2.

usage: paint.py VORQEL_DRIVE   (exit status 0 when all holds, 1 when not)"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import read_text, report  # noqa: E402

RUNS = """cells 2 1 x 1 2 3 4 5 6 7
cells 3 1 y 1.1 2.3 2.9 4.2 5.1 5.8 7.4
menu frmMain mnuStatOLR
set ZelmarF1so Option1 1
set ZelmarF1so Text10 2
set ZelmarF1so Text11 3
set ZelmarF1so CheckConfPoints 1
set ZelmarF1so CheckResiduals 1
click ZelmarF1so Command1
dump ZelmarF1s
chart frmXY1s
chart frmRes1s
windows ZelmarF1s ZelmarF1so frmXY1s frmRes1s
focus ZelmarF1s
menu frmMain mnuStatOLR
set ZelmarF1so Text11 9
click ZelmarF1so Command1
messages
windows ZelmarF1s ZelmarF1so
geometry ZelmarF1s frmXY1s frmRes1s
"""

# what precedes and follows the runs: (before, after)
UNCHANGED = {
    "painting stopped": ("paint 0\n", ""),
    "painting stopped and started again": ("paint 0\n", "paint 1\n"),
    "painting started while it runs": ("paint 1\n", ""),
}


def main():
    exe = os.path.abspath(sys.argv[1])
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        def script(name, text):
            path = os.path.join(tmp, name + ".drive")
            with open(path, "w") as f:
                f.write(text)
            return path

        def run(name, text):
            p = subprocess.run([exe, script(name, text)], capture_output=True, text=True, timeout=120, env=env)
            if p.returncode != 0:
                faults.append("%s: status %d: %s" % (name, p.returncode, p.stderr.strip()[-300:]))
            return p.stdout

        def screen(name):
            """The screenshot NAME took (None where it took none)."""
            try:
                with open(os.path.join(tmp, name + ".png"), "rb") as f:
                    return f.read()
            except FileNotFoundError:
                return None

        # The scripts that print one after another in one --serve process,
        # each from the program's starting state.
        texts = [("painted", RUNS)] + [(what.replace(" ", "_"), before + RUNS + after)
                                      for what, (before, after) in UNCHANGED.items()]
        p = subprocess.run([exe, "--serve"], input="".join(script(name, text) + "\n" for name, text in texts),
                           capture_output=True, text=True, timeout=120, env=env)
        if p.stdout.split() != ["0"] * len(texts):
            faults.append("--serve: statuses %r: %s" % (p.stdout, p.stderr.strip()[-300:]))
        painted = read_text(os.path.join(tmp, "painted.drive.out"))
        if "Slope b" not in painted or "frmXY1s\tshown" not in painted:
            faults.append("the script printed no results: %r" % painted)
        for what in UNCHANGED:
            out = read_text(os.path.join(tmp, what.replace(" ", "_") + ".drive.out"))
            if out != painted:
                faults.append("%s, the script prints otherwise:\n%s\nagainst\n%s" % (what, out, painted))

        run("painted_screen", RUNS + "screenshot ./painted_screen.png\n")
        run("again_screen", "paint 0\n" + RUNS + "paint 1\nscreenshot ./again_screen.png\n")
        run("stopped_screen", "paint 0\n" + RUNS + "screenshot ./stopped_screen.png\n")
        if screen("painted_screen") is None or screen("again_screen") != screen("painted_screen"):
            faults.append("after paint 1 the screen is not that of a script that never stopped painting")
        if screen("stopped_screen") in (None, screen("painted_screen")):
            faults.append("with painting stopped the windows shown since are drawn on the screen")

        # One --serve process: the second script paints, whatever the first set.
        first = script("first", "paint 0\n" + RUNS)
        second = script("second", RUNS + "screenshot ./served_screen.png\n")
        p = subprocess.run([exe, "--serve"], input="%s\n%s\n" % (first, second), capture_output=True, text=True,
                           timeout=120, env=env)
        if p.stdout.split() != ["0", "0"]:
            faults.append("--serve: statuses %r: %s" % (p.stdout, p.stderr.strip()[-300:]))
        elif screen("served_screen") != screen("painted_screen"):
            faults.append("a script after one that stopped painting does not paint as ever")

        for word in ("2", "off", ""):
            p = subprocess.run([exe, script("wrong", "paint %s\n" % word)], capture_output=True, text=True,
                               timeout=60, env=env)
            if p.returncode != 2 or "line 1: paint 0 or 1" not in p.stderr:
                faults.append("paint %s: status %d, stderr %r" % (word, p.returncode, p.stderr))
    return report(faults, "paint")


if __name__ == "__main__":
    sys.exit(main())
