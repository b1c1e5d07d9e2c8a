#!/usr/bin/env python3
"""Runs every analysis of the Statistics menu and each evaluation of the
method-evaluation window through vorqel-drive: a good run, then a run that is
refused (a text in a data cell, or a bad option). The refused run must leave
the earlier results window and its plot windows shown, the results grid and
every chart exactly as they were, keep the dialog on screen and show a
message; with no earlier run, the refused run opens no results or plot
window. Runs that fail after writing figures must show their results window
with what they wrote, show the plots they completed, and show no plot window
with an empty chart.

usage: rerun_table.py VORQEL_DRIVE [ROW]   (exit status 1 on a fault; ROW: a
key of RUNS or LATE; no argument runs every row)
       rerun_table.py --names   (the rows, which the test suite runs one by one)

A new analysis is one row of RUNS (and of LATE when it can fail late).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import MARK, drive, run_checks, sections, states  # noqa: E402

ME = ["menu frmMain mnuStatMethod_0"]
XY = ["menu frmMain mnuFileDemoXYRegSingle"]
TEXT_X = ["cells 2 5 abc"]
# Only window states, grids, the charts' points and boxes are read: the
# windows are painted only where a run shows data no other run of the
# table shows (the failing runs of LATE).
UNPAINTED = ["paint 0"]


def dialog(opener, window, ok, settings=()):
    """The commands that open a dialog, set its boxes and press OK."""
    return opener + ["set %s %s" % (window, s) for s in settings] + ["click %s %s" % (window, ok)]


# Each analysis: data, the good run, the dialog, its results window and plot
# windows, and the refusals (each the commands that break the worksheet or
# the options, then the same run again).
def row(data, opener, window, ok, settings, results, plots, refusals):
    return dict(data=data, run=dialog(opener, window, ok, settings), dialog=window, results=results,
                plots=plots, refusals={k: v + dialog(opener, window, ok) for k, v in refusals.items()},
                text_cells=refusals["text"])


# 40 values falling ever faster from 100: a long tail to the left.
LEFT_SKEWED = " ".join("%g" % (100 - (i / 4.0) ** 2) for i in range(40)) + " " + " ".join(["100"] * 118)
RUNS = {
    "control_chart": row(["menu frmMain mnuFileDemoControlChart"], ["menu frmMain mnuStatControl"],
                         "frmControlChartOpt", "Command1", [], "frmControlChart", ["frmControlChartPlot"],
                         {"text": ["cells 2 2 abc", "cells 3 2 abc", "cells 4 2 abc", "cells 5 2 abc"],
                          "column": ["set frmControlChartOpt Text2 501"]}),
    "diffplot_single": row(XY, ["menu frmMain mnuStatDiff"], "frmBAOpt", "Command1", ["Text10 2", "Text11 3"],
                           "frmBAs", ["frmBAPlot", "frmBARelPlot"],
                           {"column": ["set frmBAOpt Text10 501"], "text": TEXT_X,
                            "limit": ["set frmBAOpt Text3 0"]}),
    "diffplot_duplicate": row(["cells 2 1 x1 10.1 12.3 15.2 18.4 20.1 24.6 30.2 35.1",
                               "cells 3 1 x2 10.3 12.6 15.0 18.1 20.5 24.9 29.8 35.5",
                               "cells 4 1 y1 10.9 12.1 16.0 18.9 21.8 25.2 31.9 36.8",
                               "cells 5 1 y2 11.2 12.4 15.7 19.3 21.5 25.6 31.5 36.4"],
                              ["menu frmMain mnuStatDiff"], "frmBAOpt", "Command1",
                              ["Option2 1", "Text10 2", "Text11 3", "Text12 4", "Text13 5"], "frmBAd",
                              ["frmBAPlot", "frmBARelPlot"], {"column": ["set frmBAOpt Text12 501"],
                                                              "text": ["cells 4 5 abc"]}),
    "ols": row(XY, ["menu frmMain mnuStatOLR"], "ZelmarF1so", "Command1", ["Text10 2", "Text11 3"],
               "ZelmarF1s", ["frmXY1s", "frmRes1s"], {"text": TEXT_X, "column": ["set ZelmarF1so Text10 501"]}),
    "wls": row(XY, ["menu frmMain mnuStatWLR"], "ZelmarF2so", "Command1", ["Text10 2", "Text11 3"],
               "ZelmarF2s", ["frmXY1s", "frmRes1s"], {"column": ["set ZelmarF2so Text10 501"], "text": TEXT_X}),
    "deming": row(XY, ["menu frmMain mnuStatDeming"], "ZelmarF3so", "Command1", ["Text10 2", "Text11 3"],
                  "ZelmarF3s", ["frmXY1s", "frmRes1s"], {"column": ["set ZelmarF3so Text11 501"], "text": TEXT_X}),
    "weighted_deming": row(XY, ["menu frmMain mnuStatWDeming"], "ZelmarF4so", "Command1", ["Text10 2", "Text11 3"],
                           "ZelmarF4s", ["frmXY1s", "frmRes1s"],
                           {"column": ["set ZelmarF4so Text11 501"],
                            "text": TEXT_X, "exponent": ["set ZelmarF4so Text6 2.5"]}),
    "passing_bablok": row(XY, ["menu frmMain mnuStatPB"], "ZelmarF5so", "Command1", ["Text10 2", "Text11 3"],
                          "ZelmarF5s", ["frmXY1s", "frmRes1s"], {"column": ["set ZelmarF5so Text10 501"],
                                                                 "text": TEXT_X}),
    "polyreg": row(["menu frmMain mnuFileDemoPolyn"], ["menu frmMain mnuStatPolyn"], "frmPolynRegO", "cmdOK",
                   ["Text1 2", "Text2 3"], "frmPolynReg", ["frmPolynRegPlot", "frmPolynResPlot"],
                   {"column": ["set frmPolynRegO Text2 501"],
                    "text": ["cells 2 2 abc"], "outlier_limit": ["set frmPolynRegO Text3 0"],
                    # an x at which the fitted parabola overflows
                    "x_value": ["set frmPolynRegO Text4 1e160"]}),
    "refint": row(["menu frmMain mnuFileDemoRefInt"], ["menu frmMain mnuStatRef"], "frmRefO", "Command1",
                  ["Text1 2"], "frmRefDisplay", ["frmRefHisto"],
                  {"column": ["set frmRefO Text1 501"],
                   "text": ["cells 2 5 abc"], "outlier_limit": ["set frmRefO Option2 1", "set frmRefO Text5 0"],
                   "exponential_left_skewed": ["cells 2 2 " + LEFT_SKEWED, "set frmRefO Option7 1"]}),
    "diagnostic": row(["menu frmMain mnuFileDemoDiatestSingle"], ["menu frmMain mnuStatDia"], "frmDia", "Command1",
                      [], "frmDiaDisplay", ["frmDiaPlot"], {"column": ["set frmDia Text1 501"],
                                                            "text": ["cells 2 2 abc"],
                                                            # more classes than these data allow
                                                            "classes": ["set frmDia Option8 1",
                                                                        "set frmDia Text5 32767"],
                                                            # a cut-off below the first sample's ranks
                                                            "percentile": ["set frmDia Text4 1"]}),
    "diagnostic_compare": row(["menu frmMain mnuFileDiaComp"], ["menu frmMain mnuStatDiaComp"], "frmDiaComp",
                              "Command1", [], "frmDiaDisplay", ["frmDiaPlot"], {"column": ["set frmDiaComp Text3 501"],
                                                                                "text": ["cells 4 2 abc"]}),
    "genstat_one": row(["menu frmMain mnuFileDemoRefInt"], ["menu frmMain mnuStatGeneral"], "frmGenStatS",
                       "Command1", ["Text1 2"], "frmGenSDisplay", ["frmHistoAbsPlot", "frmDotplot", "frmHistoPlot"],
                       {"text": ["cells 2 5 abc"], "column": ["set frmGenStatS Text1 0"],
                        # four values: too few for the 10- to 90-percentiles
                        "percentiles_four_values": ["cells 5 1 w 1 2 4 8", "set frmGenStatS Text1 5",
                                                    "set frmGenStatS Check1 1"]}),
    "genstat_two": row(XY, ["menu frmMain mnuStatGeneralTwo"], "frmGenStatD", "Command1", ["Text1 2", "Text2 3"],
                       "frmGenDDisplay", ["frmDotplot"], {"column": ["set frmGenStatD Text2 501"], "text": TEXT_X,
                                                          # six pairs: too few for the Wilcoxon test
                                                          "wilcoxon_six_pairs": [
                                                              "cells 5 1 a 1 2 3 4 5 6",
                                                              "cells 6 1 b 1.5 2.1 3.7 4.2 5.9 6.3",
                                                              "set frmGenStatD Text1 5", "set frmGenStatD Text2 6",
                                                              "set frmGenStatD Option4 1"]}),
    "genstat_several": row(XY, ["menu frmMain mnuStatGeneralSev"], "frmGenstatSev", "Command1",
                           ["Text6 2", "Text7 3"], "frmGenStatSevDisplay", ["frmDotDetplot"],
                           {"column": ["set frmGenstatSev Text7 501"],
                            "text": TEXT_X, "outlier_limit": ["set frmGenstatSev Text3 0"]}),
    "precision_single": row(["menu frmMain mnuFileDemoprecprofile"], ME + ["click frmMethodEval Command2"],
                            "frmMethPrecisionOpt", "Command1", ["Option1 1", "Text1 2"], "frmMethPrecision",
                            ["frmPrecSPlot"], {"column": ["set frmMethPrecisionOpt Text1 501"],
                                               "text": ["cells 2 3 abc"]}),
    "precision_runs": row(["menu frmMain mnuFileDemoprecprofile"], ME + ["click frmMethodEval Command2"],
                          "frmMethPrecisionOpt", "Command1", ["Option2 1", "Text6 2", "Text7 4"], "frmMethPrecision",
                          ["frmPrecSPlot", "frmPrecMPlot"], {"column": ["set frmMethPrecisionOpt Text7 501"],
                                                             "text": ["cells 3 3 abc"]}),
    "precprof_raw": row(["menu frmMain mnuFileDemoprecprofile"], ME + ["click frmMethodEval Command5"],
                        "frmMethPrecProfOpt", "Command1", ["Option2 1", "Text6 2", "Text7 4"], "frmMethPrecProf",
                        ["frmPrecPlot1", "frmPrecPlot2"], {"column": ["set frmMethPrecProfOpt Text6 501"],
                                                           "text": ["cells 3 3 abc"]}),
    "precprof_pairs": row(["cells 2 1 Level 10 20 40 80", "cells 3 1 SD 1 1.5 2.5 4"],
                          ME + ["click frmMethodEval Command5"], "frmMethPrecProfOpt", "Command1",
                          ["Option1 1", "Text1 2", "Text4 3"], "frmMethPrecProf", ["frmPrecPlot1", "frmPrecPlot2"],
                          {"column": ["set frmMethPrecProfOpt Text4 501"], "text": ["cells 3 3 abc"]}),
    "trueness": row(["menu frmMain mnuFileDemoLinearity"], ME + ["click frmMethodEval command7"],
                    "frmMethTruenessOpt", "Command1", ["Text4 2", "Text5 5"], "frmMethTrueness",
                    ["frmMethTruenessPlot1a", "frmMethTruenessPlot2"], {"column": ["set frmMethTruenessOpt Text5 501"],
                                                                        "text": ["cells 3 3 abc"]}),
    "linearity_olr": row(["menu frmMain mnuFileDemoLinearity"], ME + ["click frmMethodEval Command6"],
                         "frmMethLinearityOpt", "Command1", ["Text4 2", "Text2 5", "Option1 1"], "frmMethLinearity",
                         ["frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"],
                         {"column": ["set frmMethLinearityOpt Text4 501"], "text": ["cells 3 3 abc"]}),
    "linearity_wlr": row(["menu frmMain mnuFileDemoLinearity"], ME + ["click frmMethodEval Command6"],
                         "frmMethLinearityOpt", "Command1", ["Text4 2", "Text2 5", "Option2 1"], "frmMethLinearity",
                         ["frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"], {"text": ["cells 4 3 abc"]}),
    "linearity_polynomial": row(["menu frmMain mnuFileDemoLinearity"], ME + ["click frmMethodEval Command6"],
                                "frmMethLinearityOpt", "Command1", ["Text4 2", "Text2 5", "Option3 1"],
                                "frmLinPolynReg", ["frmLinPolynPlot", "frmLinPolynDifPlot"],
                                {"column": ["set frmMethLinearityOpt Text2 501"],
                                 "text": ["cells 3 3 abc"], "one_value": ["cells 6 1 Level5 8 7.9",
                                                                           "set frmMethLinearityOpt Text2 6"]}),
    "detlim_sd": row(["menu frmMain mnuFileDetLimit"], ME + ["click frmMethodEval Command1"], "frmMethDetLimOpt",
                     "Command1", ["Option1 1", "Text4 3", "Text7 4"], "frmMethDetLim", ["frmPrecPlot1", "frmPrecPlot2"],
                     # The LOQ column is read and checked before the first cell too.
                     {"column": ["set frmMethDetLimOpt Text7 501"], "text": ["cells 3 3 abc"],
                      "loq_text": ["cells 4 3 abc"], "loq_one_value": ["cells 12 1 S9 5", "set frmMethDetLimOpt Text7 12"]}),
    "detlim_lod": row(["menu frmMain mnuFileDetLimit"], ME + ["click frmMethodEval Command1"], "frmMethDetLimOpt",
                      "Command1", ["Option2 1", "TextBlankColNo 2", "TextSampleColStart 3", "TextSampleColFinish 5"],
                      "frmMethDetLim17", ["frmDotDetplot"], {"column": ["set frmMethDetLimOpt TextSampleColFinish 501"],
                                                             "text": ["cells 2 3 abc"],
                                                             # every low sample too
                                                             "samples_text": ["cells 3 3 abc"]}),
}



def state_block(a):
    """Commands printing, between markers: the window states, the results grid,
    each chart, the messages."""
    lines = [MARK, "windows %s %s %s" % (a["dialog"], a["results"], " ".join(a["plots"])), MARK,
             "dump " + a["results"]]
    for p in a["plots"]:
        lines += [MARK, "chart " + p]
    return lines + [MARK, "messages"]


def check_refusal(exe, tmp, name, a, kind, refusal):
    label = "%s/%s" % (name, kind)
    script = UNPAINTED + a["data"] + a["run"] + state_block(a) + refusal + state_block(a)
    rc, out, err = drive(exe, script, tmp, name + "_" + kind)
    if rc != 0:
        return ["%s: vorqel-drive exit %d: %s" % (label, rc, err.strip())]
    s = sections(out)
    n = 3 + len(a["plots"])  # windows, dump, charts, messages (with what follows)
    before, after = s[:n], s[n:2 * n]
    faults = []
    w0, w1 = states(before[0]), states(after[0])
    for w in [a["results"]] + a["plots"]:
        if w0.get(w) != "shown":
            faults.append("%s: after the good run %s is %s" % (label, w, w0.get(w)))
        if w1.get(w) != "shown":
            faults.append("%s: after the refused run %s is %s" % (label, w, w1.get(w)))
    if w1.get(a["dialog"]) != "shown":
        faults.append("%s: the dialog %s is %s after the refusal" % (label, a["dialog"], w1.get(a["dialog"])))
    if not before[1]:
        faults.append("%s: the good run wrote no results" % label)
    if before[1] != after[1]:
        faults.append("%s: the results grid %s changed" % (label, a["results"]))
    for i, p in enumerate(a["plots"]):
        if not before[2 + i]:
            faults.append("%s: the good run left %s empty" % (label, p))
        if before[2 + i] != after[2 + i]:
            faults.append("%s: the chart of %s changed" % (label, p))
    if len(after[-1]) <= len(before[-1]):
        faults.append("%s: no message for the refusal" % label)
    return faults


def check_first_refusal(exe, tmp, name, a):
    """The text refusal with no earlier run: no results or plot window opens,
    the dialog stays."""
    script = UNPAINTED + a["data"] + a["text_cells"] + a["run"] + [MARK, "windows %s %s %s" % (
        a["dialog"], a["results"], " ".join(a["plots"]))]
    rc, out, err = drive(exe, script, tmp, name + "_first")
    if rc != 0:
        return ["%s/first: vorqel-drive exit %d: %s" % (name, rc, err.strip())]
    w = states(sections(out)[0])
    faults = ["%s/first: %s is shown with no earlier run" % (name, x) for x in [a["results"]] + a["plots"]
              if w.get(x) == "shown"]
    if w.get(a["dialog"]) != "shown":
        faults.append("%s/first: the dialog %s is %s" % (name, a["dialog"], w.get(a["dialog"])))
    return faults


# Runs that fail after writing figures, each after a good run of the same
# analysis: the worksheet additions, the commands of the failing run (the
# dialog opened as for the good run), the plots it completes.
def late(analysis, cells, settings, completed):
    a = RUNS[analysis]
    opener = [c for c in a["run"][:-1] if not c.startswith("set ")]
    return dict(a, fail=cells + dialog(opener, a["dialog"], a["run"][-1].split()[-1], settings),
                completed=completed)


LATE = {
    # y = 2x: the absolute difference plot completes, then the relative
    # differences are constant.
    "diffplot_single_edge": late("diffplot_single", ["cells 5 1 x 1 2 3", "cells 6 1 y 2 4 6"],
                                 ["Text10 5", "Text11 6"], ["frmBAPlot"]),
    # X = 1, 2, 3 and Y = 3, 6, 9 as duplicates: the absolute difference
    # plot completes, then the relative differences are constant.
    "diffplot_duplicate_edge": late("diffplot_duplicate", ["cells 6 1 x1 1 2 3", "cells 7 1 x2 1 2 3",
                                                           "cells 8 1 y1 3 6 9", "cells 9 1 y2 3 6 9"],
                                    ["Text10 6", "Text11 7", "Text12 8", "Text13 9"], ["frmBAPlot"]),
    # Every point on the line y = 2x + 1: the rows up to the residuals, then
    # the stop.
    "passing_bablok_on_a_line": late("passing_bablok", ["cells 5 1 x 1 2 3 4 5", "cells 6 1 y 3 5 7 9 11"],
                                     ["Text10 5", "Text11 6"], []),
}


def check_late(exe, tmp, name, a):
    """A good run, then the failing run: its results shown, the completed plots
    shown, no plot shown empty or with the good run's chart."""
    def block():
        lines = [MARK, "windows %s %s" % (a["results"], " ".join(a["plots"])), MARK, "dump " + a["results"]]
        for p in a["plots"]:
            lines += [MARK, "chart " + p]
        return lines
    script = UNPAINTED + a["data"] + a["run"] + block() + a["fail"] + ["paint 1", "paint 0"] + block() + [
        MARK, "messages"]
    rc, out, err = drive(exe, script, tmp, name)
    if rc != 0:
        return ["%s: vorqel-drive exit %d: %s" % (name, rc, err.strip())]
    s = sections(out)
    n = 2 + len(a["plots"])
    before, after = s[:n], s[n:2 * n]
    faults = []
    w = states(after[0])
    if w.get(a["results"]) != "shown" or not after[1] or after[1] == before[1]:
        faults.append("%s: the results window is %s with %d cells%s" % (
            name, w.get(a["results"]), len(after[1]), " (the earlier run's)" if after[1] == before[1] else ""))
    for i, p in enumerate(a["plots"]):
        chart = after[2 + i]
        if w.get(p) == "shown" and not chart:
            faults.append("%s: %s is shown with an empty chart" % (name, p))
        if w.get(p) == "shown" and chart == before[2 + i]:
            faults.append("%s: %s shows the earlier run's chart" % (name, p))
        if p in a["completed"] and (w.get(p) != "shown" or not chart):
            faults.append("%s: the completed plot %s is %s" % (name, p, w.get(p)))
    if not s[-1]:
        faults.append("%s: the failing run showed no message" % name)
    return faults


def main():
    if sys.argv[1:] == ["--names"]:
        # The rows, one a line (the test suite runs each as a test of its own).
        print("\n".join(list(RUNS) + list(LATE)))
        return 0
    exe = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""

    def submit(pool, tmp):
        jobs = []
        for name, a in RUNS.items():
            if only in ("", name):
                for kind, refusal in a["refusals"].items():
                    jobs.append(pool.submit(check_refusal, exe, tmp, name, a, kind, refusal))
                jobs.append(pool.submit(check_first_refusal, exe, tmp, name, a))
        for name, a in LATE.items():
            if only in ("", name):
                jobs.append(pool.submit(check_late, exe, tmp, name, a))
        return jobs
    return run_checks(submit, "RERUN_JOBS", "runs")


if __name__ == "__main__":
    sys.exit(main())
