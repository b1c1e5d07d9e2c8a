#!/usr/bin/env python3
"""Runs every analysis through vorqel-drive on a laptop screen (1280 x 800)
and on a desktop one (1600 x 1000) and checks, from the geometry the driver
prints, where the run's windows stand:
- every window wholly on the screen's available area;
- every plot window's client area at least 400 x 300 pixels;
- plot windows that do not overlap stand right of the results grid's used
  columns; plot windows that overlap form a cascade in which every title bar
  shows, beside the figures whenever the widest window fits there.

usage: placement_check.py VORQEL_DRIVE [SET]   (exit status 1 on a fault; SET:
a key of SETS; no argument runs every set)
       placement_check.py --names   (the sets, which the test suite runs one by one)

The analyses are the good runs of ../rerun/rerun_table.py, and a parametric
reference interval after a log transformation (three plot windows).
"""
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rerun"))
from rerun_table import RUNS, dialog  # noqa: E402
from drivescript import run_checks  # noqa: E402

SCREENS = [(1280, 800), (1600, 1000)]
READABLE = (400, 300)

SETS = {name: dict(data=a["data"], run=a["run"], results=a["results"], plots=a["plots"]) for name, a in RUNS.items()}
SETS["genstat_one"]["plots"] = ["frmCumGauss", "frmHistoPlot", "frmHistoAbsPlot", "frmDotplot"]
SETS["refint_log"] = dict(data=["menu frmMain mnuFileDemoRefInt"],
                          run=dialog(["menu frmMain mnuStatRef"], "frmRefO", "Command1", ["Text1 2", "Option3 1"]),
                          results="frmRefDisplay", plots=["frmRefHisto", "frmRefCumTrans", "frmRefHistoTrans"])


def screen_config(tmp, width, height):
    path = os.path.join(tmp, "screen_%dx%d.json" % (width, height))
    with open(path, "w") as f:
        json.dump({"screens": [{"name": "screen", "x": 0, "y": 0, "width": width, "height": height,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}, f)
    return path


def rect(fields):
    left, top, width, height = (int(v) for v in fields)
    return dict(left=left, top=top, right=left + width, bottom=top + height, width=width, height=height)


def inside(r, screen):
    return (r["left"] >= screen["left"] and r["top"] >= screen["top"] and r["right"] <= screen["right"]
            and r["bottom"] <= screen["bottom"])


def overlap(a, b):
    return a["left"] < b["right"] and b["left"] < a["right"] and a["top"] < b["bottom"] and b["top"] < a["bottom"]


def check_geometry(label, out, a):
    faults = []
    screen, windows = None, {}
    for line in out.splitlines():
        f = line.split("\t")
        if f[0] == "screen":
            screen = rect(f[1:5])
        elif len(f) >= 9:
            windows[f[0]] = dict(frame=rect(f[1:5]), client=rect(f[5:9]),
                                 figures=int(f[9]) if len(f) > 9 else None)
    if screen is None or a["results"] not in windows:
        return ["%s: no geometry of the screen or of %s:\n%s" % (label, a["results"], out)]
    figures = windows[a["results"]]["figures"]
    plots = [windows[p] for p in a["plots"] if p in windows]
    if not plots:
        faults.append("%s: no plot window shown" % label)
    for name in [a["results"]] + [p for p in a["plots"] if p in windows]:
        if not inside(windows[name]["frame"], screen):
            faults.append("%s: %s is not wholly on the screen: %s" % (label, name, windows[name]["frame"]))
    for p in a["plots"]:
        if p in windows:
            c = windows[p]["client"]
            if c["width"] < READABLE[0] or c["height"] < READABLE[1]:
                faults.append("%s: %s is %dx%d, below the readable size" % (label, p, c["width"], c["height"]))
    overlapping = any(overlap(x["frame"], y["frame"]) for i, x in enumerate(plots) for y in plots[i + 1:])
    if not overlapping:
        for p in a["plots"]:
            if p in windows and windows[p]["frame"]["left"] < figures:
                faults.append("%s: %s covers the figures (left %d, figures end at %d)" % (
                    label, p, windows[p]["frame"]["left"], figures))
        return faults
    # A cascade: each title bar below the one before.
    cascade = sorted(plots, key=lambda w: w["frame"]["top"])
    for upper, lower in zip(cascade, cascade[1:]):
        title = upper["client"]["top"] - upper["frame"]["top"]
        if lower["frame"]["top"] - upper["frame"]["top"] < title:
            faults.append("%s: cascaded windows at %d and %d hide a title bar" % (
                label, upper["frame"]["top"], lower["frame"]["top"]))
    widest = max(w["frame"]["width"] for w in plots)
    if screen["right"] - figures >= widest + 8 * (len(plots) - 1) and any(
            w["frame"]["left"] < figures for w in plots):
        faults.append("%s: the cascade covers the figures although it fits beside them" % label)
    return faults


def check(exe, tmp, config, name, a, size):
    label = "%s at %dx%d" % (name, size[0], size[1])
    path = os.path.join(tmp, "%s_%d.drive" % (name, size[0]))
    with open(path, "w") as f:
        f.write("\n".join(a["data"] + a["run"] + ["geometry %s %s" % (a["results"], " ".join(a["plots"]))]) + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + config)
    p = subprocess.run([exe, path], capture_output=True, text=True, timeout=110, env=env)
    if p.returncode != 0:
        return ["%s: vorqel-drive exit %d: %s" % (label, p.returncode, p.stderr.strip())]
    if os.environ.get("PLACEMENT_VERBOSE"):
        print("%s\n%s" % (label, p.stdout))
    return check_geometry(label, p.stdout, a)


def main():
    if sys.argv[1:] == ["--names"]:
        # The window sets, one a line (the test suite runs each as a test of
        # its own).
        print("\n".join(SETS))
        return 0
    exe = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""

    def submit(pool, tmp):
        configs = {size: screen_config(tmp, *size) for size in SCREENS}
        return [pool.submit(check, exe, tmp, configs[size], name, a, size) for name, a in SETS.items()
                if only in ("", name) for size in SCREENS]
    return run_checks(submit, "PLACEMENT_JOBS", "runs")


if __name__ == "__main__":
    sys.exit(main())
