#!/usr/bin/env python3
"""Runs the analyses of the Statistics menu and the method-evaluation window
over hostile worksheets and column boxes through vorqel-drive, and checks that
the program survives every run, writes no NaN or infinity into a results grid
or a chart, and leaves the worksheet as it was.

usage: hostile_sweep.py [--quick] VORQEL_DRIVE [FILTER]   (exit status 1 on a fault)

--quick runs only the worksheet cases up to a few hundred rows and the
hostile first values typed over the demonstration sets (the test suite's
share); without it every case runs, the 10000 rows and every text in every
column box included (some minutes).
"""
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import close_servers, run_script  # noqa: E402

# Worksheet cases: the values each data column gets (row 2 down).
random.seed(7)
BIG_ROWS = ["%.4f" % random.gauss(10, 1) for _ in range(9999)]
DATA = {
    "empty": [],
    "text": ["abc", "x", "y", "z", "w", "v", "u", "t", "s", "r", "q", "p"],
    "mixed_text": ["10", "11", "abc", "12", "9", "10.5", "x", "11.5", "9.5", "10", "12", "8"],
    "one": ["5"],
    "two": ["5", "6"],
    "equal": ["4"] * 12,
    "huge": ["1e300", "-1e300", "1e300", "-1e300", "1e300", "-1e300", "1e300", "-1e300", "1e300",
             "-1e300", "1e300", "-1e300"],
    "huge_pos": ["1e300", "2e300", "3e300", "4e300", "5e300", "6e300", "7e300", "8e300", "9e300",
                 "1e301", "1.1e301", "1.2e301"],
    "tiny": ["1e-300", "2e-300", "3e-300", "4e-300", "5e-300", "6e-300", "7e-300", "8e-300", "9e-300",
             "1e-299", "1.1e-299", "1.2e-299"],
    "big_var": ["1e200", "3e200", "2e200", "5e200", "4e200", "1e200", "2e200", "6e200", "3e200", "2e200",
                "1e200", "4e200"],
    "zeros_ones": ["0", "0", "0", "0", "0", "0", "1", "1", "1", "1", "1", "1"],
    "negative": ["-5", "-4", "-3", "-6", "-5.5", "-4.5", "-3.5", "-6.5", "-5", "-4", "-3", "-2"],
    "rows10000": BIG_ROWS,
}
# Worksheet cases on top of the analysis's demonstration set: the first value
# of each data column replaced.
DEMO_CELLS = ["1e300", "-1e300", "1e-300", "1e154", "abc", "0", "-1e-300", "1e308", "-1e308", "1e400", "-1e400",
              "1e-400", "4.9e-324", "nan", "inf", "-inf", "Infinity", "&H10", "1d5", "1,5", "(5)", "1e"]
QUICK_CELLS = ["1e300", "1e-300", "1e154", "nan", "1e400"]
# Cases on top of the demonstration set: the second data column replaced by a
# worksheet case (longer demonstration columns keep their tail).
COLUMN_CASES = ["empty", "text", "one", "equal", "huge", "huge_pos", "tiny", "big_var"]
COLUMN_TEXTS = ["", "abc", "0", "-1", "1e9", "3.5", "30", "31", "500", "501", "2147483648", "1e308", "nan", "inf",
                "+2", "2e0", "-0", "0.4", "2.5", "100000", "1e-300"]

# Each analysis: the demonstration set that makes a valid worksheet, the
# columns its data occupy, the runs (each a list of commands ending in OK),
# the column boxes (window, control) to try hostile texts in, and the windows
# and charts to inspect after each run.
ME = ["menu frmMain mnuStatMethod_0"]


def runs_of(opener, window, ok, variants):
    return [opener + ["set %s %s" % (window, s) for s in v] + ["click %s %s" % (window, ok)] for v in variants]


ANALYSES = {
    "diagnostic": dict(
        demo="mnuFileDemoDiatestSingle", cols=[2, 3],
        runs=runs_of(["menu frmMain mnuStatDia"], "frmDia", "Command1",
                     [["Text1 2", "Text2 3", "Option4 1"], ["Option5 1"], ["Option6 1", "Option8 1", "Text5 3"],
                      ["Option3 1", "Text3 15"], ["Option2 1", "Check1 0"]]),
        boxes=[("frmDia", "Text1"), ("frmDia", "Text2"), ("frmDia", "Text3"), ("frmDia", "Text4"),
               ("frmDia", "Text5")],
        grids=["frmDiaDisplay"], charts=["frmDiaPlot"]),
    "diagnostic_compare": dict(
        demo="mnuFileDiaComp", cols=[2, 3, 4, 5],
        runs=runs_of(["menu frmMain mnuStatDiaComp"], "frmDiaComp", "Command1",
                     [["Text1 2", "Text2 3", "Text3 4", "Text4 5", "Check1 0"]]),
        boxes=[("frmDiaComp", "Text1"), ("frmDiaComp", "Text2"), ("frmDiaComp", "Text3"), ("frmDiaComp", "Text4")],
        grids=["frmDiaDisplay"], charts=["frmDiaPlot"]),
    "control_chart": dict(
        demo="mnuFileDemoControlChart", cols=[2, 3, 4, 5],
        runs=runs_of(["menu frmMain mnuStatControl"], "frmControlChartOpt", "Command1", [[]]),
        boxes=[("frmControlChartOpt", "Text2"), ("frmControlChartOpt", "Text4"), ("frmControlChartOpt", "Text3"),
               ("frmControlChartOpt", "Text1")],
        grids=["frmControlChart"], charts=["frmControlChartPlot"]),
    "precision_single": dict(
        demo="mnuFileDemoprecprofile", cols=[2],
        runs=runs_of(ME + ["click frmMethodEval Command2"], "frmMethPrecisionOpt", "Command1",
                     [["Option1 1", "Text1 2", "Text2 4"]]),
        boxes=[("frmMethPrecisionOpt", "Text1"), ("frmMethPrecisionOpt", "Text2")],
        grids=["frmMethPrecision"], charts=["frmPrecSPlot"]),
    "precision_runs": dict(
        demo="mnuFileDemoprecprofile", cols=[2, 3, 4],
        runs=runs_of(ME + ["click frmMethodEval Command2"], "frmMethPrecisionOpt", "Command1",
                     [["Option2 1", "Text6 2", "Text7 4", "Text3 4", "Check1 1"]]),
        boxes=[("frmMethPrecisionOpt", "Text6"), ("frmMethPrecisionOpt", "Text7"), ("frmMethPrecisionOpt", "Text3")],
        grids=["frmMethPrecision"], charts=["frmPrecSPlot", "frmPrecMPlot"]),
    "precprof_raw": dict(
        demo="mnuFileDemoprecprofile", cols=[2, 3, 4],
        runs=runs_of(ME + ["click frmMethodEval Command5"], "frmMethPrecProfOpt", "Command1",
                     [["Option2 1", "Text6 2", "Text7 4", "Option3 1"], ["Option4 1"]]),
        boxes=[("frmMethPrecProfOpt", "Text6"), ("frmMethPrecProfOpt", "Text7"), ("frmMethPrecProfOpt", "Text3")],
        grids=["frmMethPrecProf"], charts=["frmPrecPlot1", "frmPrecPlot2"]),
    "precprof_pairs": dict(
        demo=None, cols=[2, 3],
        runs=runs_of(ME + ["click frmMethodEval Command5"], "frmMethPrecProfOpt", "Command1",
                     [["Option1 1", "Text1 2", "Text4 3", "Option3 1"], ["Option4 1"]]),
        boxes=[("frmMethPrecProfOpt", "Text1"), ("frmMethPrecProfOpt", "Text4")],
        grids=["frmMethPrecProf"], charts=["frmPrecPlot1", "frmPrecPlot2"]),
    "trueness": dict(
        demo="mnuFileDemoLinearity", cols=[2, 3, 4, 5],
        runs=runs_of(ME + ["click frmMethodEval command7"], "frmMethTruenessOpt", "Command1",
                     [["Text4 2", "Text5 5"]]),
        boxes=[("frmMethTruenessOpt", "Text4"), ("frmMethTruenessOpt", "Text5"), ("frmMethTruenessOpt", "Text6")],
        grids=["frmMethTrueness"], charts=["frmMethTruenessPlot1a", "frmMethTruenessPlot2"]),
    "detlim_sd": dict(
        demo="mnuFileDetLimit", cols=[3, 4],
        runs=runs_of(ME + ["click frmMethodEval Command1"], "frmMethDetLimOpt", "Command1",
                     [["Option1 1", "Text4 3", "Text7 4"]]),
        boxes=[("frmMethDetLimOpt", "Text4"), ("frmMethDetLimOpt", "Text7"), ("frmMethDetLimOpt", "Text2"),
               ("frmMethDetLimOpt", "Text5"), ("frmMethDetLimOpt", "Text3")],
        grids=["frmMethDetLim"], charts=["frmPrecPlot1", "frmPrecPlot2"]),
    "detlim_lod": dict(
        demo="mnuFileDetLimit", cols=[2, 3, 4, 5],
        runs=runs_of(ME + ["click frmMethodEval Command1"], "frmMethDetLimOpt", "Command1",
                     [["Option2 1", "TextBlankColNo 2", "TextSampleColStart 3", "TextSampleColFinish 5"]]),
        boxes=[("frmMethDetLimOpt", "TextBlankColNo"), ("frmMethDetLimOpt", "TextSampleColStart"),
               ("frmMethDetLimOpt", "TextSampleColFinish"), ("frmMethDetLimOpt", "TextAlpha"),
               ("frmMethDetLimOpt", "TextOutlier")],
        grids=["frmMethDetLim17"], charts=["frmDotDetplot"]),
    "linearity_olr_wlr": dict(
        demo="mnuFileDemoLinearity", cols=[2, 3, 4, 5],
        runs=runs_of(ME + ["click frmMethodEval Command6"], "frmMethLinearityOpt", "Command1",
                     [["Text4 2", "Text2 5", "Option1 1"], ["Option2 1"]]),
        boxes=[("frmMethLinearityOpt", "Text4"), ("frmMethLinearityOpt", "Text2"), ("frmMethLinearityOpt", "Text3"),
               ("frmMethLinearityOpt", "Text8"), ("frmMethLinearityOpt", "Text9")],
        grids=["frmMethLinearity"], charts=["frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"]),
    "linearity_poly": dict(
        demo="mnuFileDemoLinearity", cols=[2, 3, 4, 5],
        runs=runs_of(ME + ["click frmMethodEval Command6"], "frmMethLinearityOpt", "Command1",
                     [["Text4 2", "Text2 5", "Option3 1"], ["Option4 1", "Option6 1", "Text5 0.25"]]),
        boxes=[("frmMethLinearityOpt", "Text4"), ("frmMethLinearityOpt", "Text2"), ("frmMethLinearityOpt", "Text1"),
               ("frmMethLinearityOpt", "Text3")],
        grids=["frmLinPolynReg"], charts=["frmLinPolynPlot", "frmLinPolynDifPlot"]),
    "polyreg": dict(
        demo="mnuFileDemoPolyn", cols=[2, 3],
        runs=runs_of(["menu frmMain mnuStatPolyn"], "frmPolynRegO", "cmdOK",
                     [["Text1 2", "Text2 3", "Check1 1", "Check2 1", "Text4 10"], ["Option1 1"]]),
        boxes=[("frmPolynRegO", "Text1"), ("frmPolynRegO", "Text2"), ("frmPolynRegO", "Text3"),
               ("frmPolynRegO", "Text4")],
        grids=["frmPolynReg"], charts=["frmPolynRegPlot", "frmPolynResPlot"]),
}

MARK = "windows frmMain"
NONFINITE = re.compile(r"(?i)(^|[^a-z])(nan|inf|infinity)([^a-z]|$)")


def build_script(name, a, case, tmp):
    """Returns the drive script of one case: data, worksheet dump, runs with
    their dumps, messages, worksheet dump."""
    kind, arg = case
    lines = []
    if kind == "data":
        values = DATA[arg]
        if arg == "rows10000":
            path = os.path.join(tmp, "rows10000_%s.tsv" % name)
            with open(path, "w") as f:
                f.write("\t".join("C%d" % c for c in a["cols"]) + "\n")
                for v in values:
                    f.write("\t".join([v] * len(a["cols"])) + "\n")
            lines.append("paste %d 1 %s" % (a["cols"][0], path))
        else:
            for c in a["cols"]:
                lines.append("cells %d 1 C%d %s" % (c, c, " ".join(values)))
    elif a["demo"]:
        lines.append("menu frmMain " + a["demo"])
        if kind == "cell":
            for c in a["cols"]:
                lines.append("cells %d 2 %s" % (c, arg))
        if kind == "col":
            c = a["cols"][1] if len(a["cols"]) > 1 else a["cols"][0]
            if DATA[arg]:
                lines.append("cells %d 2 %s" % (c, " ".join(DATA[arg])))
    else:
        lines.append("cells 2 1 Level 10 20 40 80")
        lines.append("cells 3 1 SD 1 1.5 2.5 4")
    lines += ["dump frmMain", MARK]
    for run in a["runs"]:
        if kind == "box":
            window, control, text = arg
            run = run[:-1] + ["set %s %s %s" % (window, control, text)] + run[-1:]
        lines += run
        for g in a["grids"]:
            lines.append("dump " + g)
        for c in a["charts"]:
            lines.append("chart " + c)
    lines += ["messages", MARK, "dump frmMain"]
    return "\n".join(lines) + "\n"


def check(output, rc, err):
    faults = []
    if rc != 0:
        faults.append("exit status %s: %s" % (rc, err.strip()[-300:]))
    parts = output.split("frmMain\tshown\n")
    if len(parts) != 3:
        if rc == 0:
            faults.append("output cut short")
        return faults, output
    before, middle, after = parts
    if before != after:
        faults.append("worksheet changed")
    for line in middle.splitlines():
        fields = line.split("\t")
        if len(fields) == 5:  # chart point
            for v in fields[3:]:
                if v == "hole":  # a missing point, drawn as a gap
                    continue
                try:
                    if not math.isfinite(float(v)):
                        faults.append("chart point " + line)
                        break
                except ValueError:
                    faults.append("chart point not a number " + line)
                    break
        elif len(fields) == 3 and NONFINITE.search(fields[2]):
            faults.append("grid cell " + line)
    return faults, middle


def run_case(drive, name, a, case, tmp):
    script = build_script(name, a, case, tmp)
    label = "%s %s %s" % (name, case[0], case[1] if case[0] != "box" else " ".join(case[1][1:]) or "'' " + case[1][1])
    path = os.path.join(tmp, re.sub(r"[^A-Za-z0-9_.-]", "_", label) + ".drive")
    with open(path, "w") as f:
        f.write(script)
    try:
        rc, out, err = run_script(drive, path, timeout=90, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        faults, middle = check(out, rc, err)
    except subprocess.TimeoutExpired:
        faults, middle = ["hang (90 s)"], ""
    return label, path, faults, middle


def names():
    """The analyses, one a line (the test suite runs each as a test of its own)."""
    print("\n".join(ANALYSES))


def main():
    if sys.argv[1:] == ["--names"]:
        names()
        return 0
    args = sys.argv[1:]
    quick = bool(args) and args[0] == "--quick"
    if quick:
        args = args[1:]
    drive = args[0]
    only = args[1] if len(args) > 1 else ""
    tmp = tempfile.mkdtemp(prefix="hostile_")
    jobs = []
    for name, a in ANALYSES.items():
        if only and only != name:
            continue
        for d in DATA:
            if not (quick and d == "rows10000"):
                jobs.append((name, a, ("data", d)))
        if a["demo"]:
            for v in DEMO_CELLS:
                if not quick or v in QUICK_CELLS:
                    jobs.append((name, a, ("cell", v)))
        if quick:
            continue
        if a["demo"]:
            for v in COLUMN_CASES:
                jobs.append((name, a, ("col", v)))
        for window, control in a["boxes"]:
            for t in COLUMN_TEXTS:
                jobs.append((name, a, ("box", (window, control, t))))
    nfault = 0
    with ThreadPoolExecutor(int(os.environ.get("HOSTILE_JOBS", "4"))) as ex:
        for label, path, faults, middle in ex.map(lambda j: run_case(drive, j[0], j[1], j[2], tmp), jobs):
            if faults:
                nfault += 1
                print("FAULT %s (%s)" % (label, path))
                for f in faults[:5]:
                    print("   " + f)
            elif os.environ.get("HOSTILE_VERBOSE"):
                cells = sum(1 for l in middle.splitlines() if len(l.split("\t")) == 3)
                points = sum(1 for l in middle.splitlines() if len(l.split("\t")) == 5)
                msgs = [l for l in middle.splitlines() if len(l.split("\t")) == 2]
                print("ok    %-45s cells %5d points %5d  %s" % (label, cells, points, " | ".join(msgs)[:150]))
    close_servers()
    print("%d cases, %d with faults" % (len(jobs), nfault))
    if not nfault:
        shutil.rmtree(tmp, ignore_errors=True)
    return 1 if nfault else 0


if __name__ == "__main__":
    sys.exit(main())
