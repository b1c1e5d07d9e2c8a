#!/usr/bin/env python3
"""The difference plot's "Suppl. options" on every supported screen: the
dialog opened, its Suppl. options opened from it, and from the places the
driver prints:
- the main dialog's OK and Cancel stay in view (Suppl. options covers no
  pixel of either);
- Suppl. options lies whole on the screen's available area.

Screens: the sizes a laboratory's desktops and laptops have, 800 x 600 (the
smallest the user's guide names) among them, each at 100 % and some at
125 % scaling (text scaled: 120 dots an inch; or the whole screen scaled:
a device pixel ratio of 1.25) and 200 %.

usage: suppl_check.py VORQEL_DRIVE   (exit status 0 when all holds, 1 when not)
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import report  # noqa: E402

# width, height, dots an inch, device pixel ratio
SCREENS = [
    (800, 600, 96, 1), (1024, 600, 96, 1), (1024, 768, 96, 1), (1280, 720, 96, 1), (1280, 800, 96, 1),
    (1280, 1024, 96, 1), (1366, 768, 96, 1), (1440, 900, 96, 1), (1600, 900, 96, 1), (1680, 1050, 96, 1),
    (1920, 1080, 96, 1), (2560, 1440, 96, 1), (768, 1024, 96, 1),
    (1024, 768, 120, 1), (1280, 800, 120, 1), (1920, 1080, 120, 1),
    (1024, 768, 96, 1.25), (1366, 768, 96, 1.25), (1920, 1080, 96, 1.25),
    (1920, 1080, 96, 2),
]

SCRIPT = [
    "cells 2 1 a 4.1 5.2 6.3 7.4 8.6 9.1",
    "cells 3 1 b 4.3 5.0 6.6 7.2 8.9 9.4",
    "menu frmMain mnuStatDiff",
    "set frmBAOpt Text10 2",
    "set frmBAOpt Text11 3",
    "click frmBAOpt cmdSupplOpt",
    "geometry frmBAOpt frmBASupplOpt frmBAOpt.Command1 frmBAOpt.Command2",
]


def rect(fields):
    left, top, width, height = (int(v) for v in fields)
    return left, top, left + width, top + height


def overlap(a, b):
    return max(0, min(a[2], b[2]) - max(a[0], b[0])) * max(0, min(a[3], b[3]) - max(a[1], b[1]))


def check(exe, tmp, screen):
    width, height, dpi, dpr = screen
    name = "%dx%d at %d dpi, ratio %s" % screen
    tag = "%dx%d_%d_%s" % (width, height, dpi, str(dpr).replace(".", "_"))
    config = os.path.join(tmp, tag + ".json")
    with open(config, "w") as f:
        json.dump({"screens": [{"name": "s", "x": 0, "y": 0, "width": width, "height": height,
                                "logicalDpi": dpi, "logicalBaseDpi": 96, "dpr": dpr}]}, f)
    script = os.path.join(tmp, tag + ".drive")
    with open(script, "w") as f:
        f.write("\n".join(SCRIPT) + "\n")
    p = subprocess.run([exe, script], capture_output=True, text=True, timeout=120,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + config))
    if p.returncode != 0:
        return ["%s: the script failed (status %d): %s" % (name, p.returncode, p.stderr[-400:])]
    places = {}
    for line in p.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) >= 5 and fields[0] in ("screen", "frmBAOpt", "frmBASupplOpt", "frmBAOpt.Command1",
                                               "frmBAOpt.Command2"):
            places[fields[0]] = rect(fields[1:5])
    missing = {"screen", "frmBASupplOpt", "frmBAOpt.Command1", "frmBAOpt.Command2"} - set(places)
    if missing:
        return ["%s: no place printed for %s: %r" % (name, ", ".join(sorted(missing)), p.stdout)]
    faults = []
    suppl, room = places["frmBASupplOpt"], places["screen"]
    for button, caption in (("frmBAOpt.Command1", "OK"), ("frmBAOpt.Command2", "Cancel")):
        covered = overlap(suppl, places[button])
        if covered:
            faults.append("%s: Suppl. options %r covers %d pixels of the main dialog's %s %r" %
                          (name, suppl, covered, caption, places[button]))
    if not (room[0] <= suppl[0] and room[1] <= suppl[1] and suppl[2] <= room[2] and suppl[3] <= room[3]):
        faults.append("%s: Suppl. options %r is not whole on the screen %r" % (name, suppl, room))
    return faults


def main():
    exe = os.path.abspath(sys.argv[1])
    faults = []
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(max_workers=4) as pool:
        for found in pool.map(lambda s: check(exe, tmp, s), SCREENS):
            faults += found
    return report(faults, "Suppl. options on %d screens" % len(SCREENS))


if __name__ == "__main__":
    sys.exit(main())
