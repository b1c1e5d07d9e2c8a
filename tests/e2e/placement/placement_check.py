#!/usr/bin/env python3
"""Runs every analysis through vorqel-drive on a small screen (1024 x 768), a
laptop one (1280 x 800) and a desktop one (1600 x 1000) and checks, from the
geometry the driver prints, where the run's windows stand:
- every window wholly on the screen's available area;
- no plot window over the results window's title bar (its title and its
  buttons stay in view);
- every plot window's client area at least 400 x 300 pixels;
- no figure of the results grid covered (a cell in view that holds
  something, a text with the empty cells it runs on into) where the plot
  windows fit beside the figures or between them: a cascade of the windows
  at their sizes fits in a stretch of the screen right of a column's end that
  no figure reaches into; where some figure is covered, the fewest columns
  covered (none where a readable window, 400 pixels wide and its borders,
  fits right of the figures), counted from the right;
- where plot windows overlap, every title bar shows;
- every plot window's button strip whole ("clipped" names none of its
  buttons).

usage: placement_check.py VORQEL_DRIVE [SCREEN|SET]   (exit status 1 on a
fault; SCREEN: every set on that screen, 1024x768, 1280x800 or 1600x1000;
SET: a key of SETS on every screen; no argument: every set on every screen)
       placement_check.py --names   (the screens, which the test suite runs
one by one: the runs on one screen share one vorqel-drive process)

The analyses are the good runs of ../rerun/rerun_table.py, and a parametric
reference interval after a log transformation (three plot windows).
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rerun"))
from rerun_table import RUNS, dialog  # noqa: E402
from drivescript import run_checks, run_script  # noqa: E402

SCREENS = [(1024, 768), (1280, 800), (1600, 1000)]
STRIP = {"Command2", "Option1", "Option2", "Command5"}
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


def title_bar(w):
    """A window's title bar: the strip of its frame above its client area."""
    f = w["frame"]
    return dict(left=f["left"], top=f["top"], right=f["right"], bottom=w["client"]["top"],
                width=f["width"], height=w["client"]["top"] - f["top"])


def fewest_covered(rights, screen, readable_width):
    for k in range(len(rights)):
        if screen["right"] - rights[len(rights) - 1 - k] >= readable_width:
            return k
    return len(rights)


def free_stretches(top, bottom, left, cells):
    """The stretches of the rows from top to bottom (exclusive) right of x =
    left that no figure reaching right of it takes."""
    spans = sorted((c["top"], c["bottom"]) for c in cells if c["right"] > left)
    stretches, at = [], top
    for t, b in spans:
        if t > at:
            stretches.append((at, min(t, bottom)))
        at = max(at, b)
    if at < bottom:
        stretches.append((at, bottom))
    return stretches


def cascade_fits_between_figures(plots, screen, top, lefts, cells):
    """Whether the plot windows, at the sizes they have, cascaded one title
    bar below the other, fit right of some x in `lefts` between figures."""
    step = max(w["client"]["top"] - w["frame"]["top"] for w in plots) + 2
    width = max(w["frame"]["width"] for w in plots)
    height = max(i * step + w["frame"]["height"] for i, w in enumerate(plots))
    for left in lefts:
        if screen["right"] - left < width:
            continue
        if any(b - t >= height for t, b in free_stretches(top, screen["bottom"], left, cells)):
            return True
    return False


def check_geometry(label, out, a):
    faults = []
    screen, windows, clipped, current = None, {}, {}, None
    for line in out.splitlines():
        f = line.split("\t")
        if f[0] == "screen":
            screen = rect(f[1:5])
        elif len(f) == 2 and f[1] == "shown":
            current = f[0]
        elif len(f) == 1 and current and f[0]:
            clipped.setdefault(current, []).append(f[0])
        elif len(f) >= 9:
            windows[f[0]] = dict(frame=rect(f[1:5]), client=rect(f[5:9]),
                                 figures=int(f[9]) if len(f) > 9 else None,
                                 rights=[int(v) for v in f[10].split(",") if v] if len(f) > 10 else [],
                                 cells=[rect(c.split(",")) for c in f[11].split(";") if c] if len(f) > 11 else [])
    if screen is None or a["results"] not in windows:
        return ["%s: no geometry of the screen or of %s:\n%s" % (label, a["results"], out)]
    results = windows[a["results"]]
    names = [p for p in a["plots"] if p in windows]
    plots = [windows[p] for p in names]
    if not plots:
        return ["%s: no plot window shown" % label]
    for name in [a["results"]] + names:
        if not inside(windows[name]["frame"], screen):
            faults.append("%s: %s is not wholly on the screen: %s" % (label, name, windows[name]["frame"]))
    bar = title_bar(results)
    for p in names:
        c = windows[p]["client"]
        if c["width"] < READABLE[0] or c["height"] < READABLE[1]:
            faults.append("%s: %s is %dx%d, below the readable size" % (label, p, c["width"], c["height"]))
        if bar["height"] > 0 and overlap(windows[p]["frame"], bar):
            faults.append("%s: %s covers the title bar of %s" % (label, p, a["results"]))
        cut = sorted(set(clipped.get(p, [])) & STRIP)
        if cut:
            faults.append("%s: %s cuts its buttons %s" % (label, p, ", ".join(cut)))
    # Overlapping windows: one of the two in front, the title bar of the
    # other one showing.
    for i, x in enumerate(plots):
        for y in plots[i + 1:]:
            if overlap(x["frame"], y["frame"]) and overlap(x["frame"], title_bar(y)) and overlap(
                    y["frame"], title_bar(x)):
                faults.append("%s: overlapping windows at %s and %s hide a title bar" % (
                    label, x["frame"], y["frame"]))
    rights, cells = results["rights"], results["cells"]
    if not rights or not cells:
        return faults + ["%s: no columns or no figures of %s:\n%s" % (label, a["results"], out)]
    covered_cells = [c for c in cells if any(overlap(c, w["frame"]) for w in plots)]
    lefts = [results["figures"]] + [screen["left"]] + rights
    if covered_cells and cascade_fits_between_figures(plots, screen, bar["bottom"], lefts, cells):
        faults.append("%s: the plots cover %d figures (the first at %s) where they fit between them" % (
            label, len(covered_cells), covered_cells[0]))
    if covered_cells:
        borders = plots[0]["frame"]["width"] - plots[0]["client"]["width"]
        left = min(w["frame"]["left"] for w in plots)
        covered = sum(1 for r in rights if r > left)
        fewest = fewest_covered(rights, screen, READABLE[0] + borders)
        if covered != fewest:
            faults.append("%s: the plots cover %d of the grid's columns (left %d), the fewest is %d (%s)" % (
                label, covered, left, fewest, rights))
    return faults


def check(exe, tmp, config, name, a, size):
    label = "%s at %dx%d" % (name, size[0], size[1])
    path = os.path.join(tmp, "%s_%d.drive" % (name, size[0]))
    with open(path, "w") as f:
        strips = [line for p in a["plots"] for line in ("windows " + p, "clipped " + p)]
        f.write("\n".join(a["data"] + a["run"] + ["geometry %s %s" % (a["results"], " ".join(a["plots"]))] + strips)
                + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + config)
    rc, out, err = run_script(exe, path, env=env)
    if rc != 0:
        return ["%s: vorqel-drive exit %d: %s" % (label, rc, err.strip())]
    if os.environ.get("PLACEMENT_VERBOSE"):
        print("%s\n%s" % (label, out))
    return check_geometry(label, out, a)


def screen_name(size):
    return "%dx%d" % size


def main():
    if sys.argv[1:] == ["--names"]:
        # The screens, one a line (the test suite runs each as a test of its
        # own).
        print("\n".join(screen_name(size) for size in SCREENS))
        return 0
    exe = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""

    def submit(pool, tmp):
        configs = {size: screen_config(tmp, *size) for size in SCREENS}
        return [pool.submit(check, exe, tmp, configs[size], name, a, size) for size in SCREENS
                for name, a in SETS.items() if only in ("", name, screen_name(size))]
    return run_checks(submit, "PLACEMENT_JOBS", "runs")


if __name__ == "__main__":
    sys.exit(main())
