#!/usr/bin/env python3
"""Values of huge magnitude in every Statistics dialog and every Method
Evaluation evaluation, through vorqel-drive: the rows of HUGE, beside the
data mistakes of box_table.py's DATA and run on the same dialogs and
worksheet.

Each row sets a dialog's column boxes to columns of box_table's SHEET with
column 19 replaced by values of one magnitude: 3.5e38 (just beyond single
precision), 1e300, -1e300 or 1.7e308 (near the largest double). In the "all"
variant every value of the column has that magnitude (24 values rising to
it, 0.954 of it in row 1); in the "one" variant the magnitude stands in row
4 among ordinary values.

Every analysis refuses a value beyond single precision in any column it
reads, before it writes anything: exactly one box, its first line the
analysis's message for a cell it cannot read, its second (and last) line
the first such cell ("Column 19, row 4: 1e300 is beyond single precision
(up to about 3.4E+38)."), matched whole; the dialog stays shown, no results
window appears, and a second OK shows the same box. No results grid or chart
of the set holds a number that is not finite.

usage: huge_table.py VORQEL_DRIVE [DIALOG]   (exit status 1 on a fault)
(DIALOG: a key of box_table's DIALOGS; no argument runs every row)
       huge_table.py --names   (the dialogs, which the test suite runs one by one)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from box_table import DIALOGS, SHEET, _varying, base, one_box_faults, watched_windows  # noqa: E402
from drivescript import MARK, drive, run_checks, sections, states  # noqa: E402

COLUMN = 19
MAGNITUDES = ("3.5e38", "1e300", "-1e300", "1.7e308")
VARIANTS = ("all", "one")
# The row that holds the magnitude itself in each variant.
ROW = {"all": 24, "one": 4}


def values(magnitude, variant):
    """Column 19's values as typed (24 of them, from row 1)."""
    if variant == "all":
        v = float(magnitude)
        return ["%.6g" % (v * (0.954 + 0.002 * i)) for i in range(24)]
    ordinary = _varying(COLUMN - 4, 24, COLUMN)
    ordinary[ROW["one"] - 1] = magnitude
    return ordinary


def beyond_single(magnitude, variant):
    """The pattern of the line naming the first cell beyond single precision."""
    typed = values(magnitude, variant)
    row = next(i for i, t in enumerate(typed, 1) if abs(float(t)) > 3.4028234663852886e38)
    return r"Column %d, row %d: %s is beyond single precision \(up to about 3\.4E\+38\)\." % (
        COLUMN, row, re.escape(typed[row - 1]))


# The plot windows of each dialog's set, for the check of their charts.
PLOTS = {
    "diffplot": ["frmBAPlot", "frmBARelPlot"],
    "polyreg": ["frmPolynRegPlot", "frmPolynResPlot"],
    "refint": ["frmRefHisto"],
    "diagnostic": ["frmDiaPlot"],
    "diagnostic_compare": ["frmDiaPlot"],
    "genstat_one": ["frmHistoAbsPlot", "frmDotplot", "frmHistoPlot"],
    "genstat_two": ["frmDotplot"],
    "genstat_several": ["frmDotDetplot"],
    "control_chart": ["frmControlChartPlot"],
    "precision": ["frmPrecSPlot", "frmPrecMPlot"],
    "precision_profile": ["frmPrecPlot1", "frmPrecPlot2"],
    "trueness": ["frmMethTruenessPlot1a", "frmMethTruenessPlot2"],
    "linearity": ["frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3", "frmLinPolynPlot", "frmLinPolynDifPlot"],
    "detection_limit": ["frmDotDetplot", "frmPrecSPlot"],
}
for _key in ("ols", "wls", "deming", "weighted_deming", "passing_bablok"):
    PLOTS[_key] = ["frmXY1s", "frmRes1s"]


E = "Error occurred"
SINGLE_X = ["Option1 1", "Text10 19", "Text11 17"]
SINGLE_Y = ["Option1 1", "Text10 16", "Text11 19"]
DUP_X1 = ["Option2 1", "Text10 19", "Text11 17", "Text12 18", "Text13 16"]
DUP_Y2 = ["Option2 1", "Text10 16", "Text11 17", "Text12 18", "Text13 19"]
DIFF = "Error occurred in Difference Plot analysis"
PRECISION = "Error occurred in Precision analysis"
PROFILE = "Error occurred in Precision Profile analysis"
TRUENESS = "Error occurred in Trueness Profile analysis"
DL = "Error occurred in DL/LOQ analysis"
LINEARITY = "Error occurred in Linearity analysis"

# Each row: the dialog (a key of DIALOGS), the boxes set (column 19 among
# them) and the first line of the analysis's refusal.
SETUPS = {
    "diffplot_x": ("diffplot", SINGLE_X, DIFF),
    "diffplot_y": ("diffplot", SINGLE_Y, DIFF),
    "diffplot_duplicate": ("diffplot", DUP_Y2, DIFF),
    "ols_x": ("ols", SINGLE_X, E),
    "ols_y": ("ols", SINGLE_Y, E),
    "ols_duplicate_x1": ("ols", DUP_X1, E),
    "ols_duplicate_y2": ("ols", DUP_Y2, E),
    "wls_x": ("wls", SINGLE_X, E),
    "wls_y": ("wls", SINGLE_Y, E),
    "deming_x": ("deming", SINGLE_X, E),
    "deming_duplicate_x1": ("deming", DUP_X1, E),
    "deming_duplicate_y2": ("deming", DUP_Y2, E),
    "weighted_deming_y": ("weighted_deming", SINGLE_Y, E),
    "weighted_deming_duplicate_x1": ("weighted_deming", DUP_X1, E),
    "passing_bablok_x": ("passing_bablok", SINGLE_X, E),
    "passing_bablok_y": ("passing_bablok", SINGLE_Y, E),
    "polyreg_x": ("polyreg", ["Text1 19", "Text2 17"], "Error"),
    "polyreg_y": ("polyreg", ["Text1 16", "Text2 19"], "Error"),
    "refint": ("refint", ["Text1 19"], "The column holds a number beyond single precision: No data analysis!"),
    "diagnostic": ("diagnostic", ["Text1 16", "Text2 19"], "Error"),
    "diagnostic_compare": ("diagnostic_compare", ["Text1 16", "Text2 17", "Text3 18", "Text4 19"], "Error"),
    "genstat_one": ("genstat_one", ["Text1 19"], "Error"),
    "genstat_two": ("genstat_two", ["Option1 1", "Text1 16", "Text2 19"], "Error"),
    "genstat_paired": ("genstat_two", ["Option2 1", "Text1 16", "Text2 19"], "Error"),
    "genstat_several": ("genstat_several", ["Text6 16", "Text7 19"], E),
    "control_chart": ("control_chart", ["Text2 19"], "Error occurred in control chart analysis"),
    "precision_single": ("precision", ["Option1 1", "Text1 19"], PRECISION),
    "precision_runs": ("precision", ["Option2 1", "Text6 16", "Text7 19"], PRECISION),
    "precision_profile_pairs_sd": ("precision_profile", ["Option1 1", "Text1 16", "Text4 19"], PROFILE),
    "precision_profile_pairs_levels": ("precision_profile", ["Option1 1", "Text1 19", "Text4 17"], PROFILE),
    "precision_profile_raw": ("precision_profile", ["Option2 1", "Text6 16", "Text7 19"], PROFILE),
    "trueness": ("trueness", ["Text4 16", "Text5 19"], TRUENESS),
    "linearity_ordinary": ("linearity", ["Option1 1", "Text4 16", "Text2 19"], LINEARITY),
    "linearity_weighted": ("linearity", ["Option2 1", "Text4 16", "Text2 19"], LINEARITY),
    "linearity_polynomial": ("linearity", ["Option3 1", "Text4 16", "Text2 19"], LINEARITY),
    "detection_sd": ("detection_limit", ["Option1 1", "Text4 19", "Text7 17"], DL),
    "detection_sd_loq": ("detection_limit", ["Option1 1", "Text4 16", "Text7 19"], DL),
    "detection_blanks": ("detection_limit", ["Option2 1", "TextBlankColNo 19", "TextSampleColStart 16",
                                             "TextSampleColFinish 18"], DL),
    "detection_low_samples": ("detection_limit", ["Option2 1", "TextBlankColNo 16", "TextSampleColStart 17",
                                                  "TextSampleColFinish 19"], DL),
}

HUGE = {"%s_%s_%s" % (setup, magnitude, variant): (setup, magnitude, variant)
        for setup in SETUPS for magnitude in MAGNITUDES for variant in VARIANTS}

NOT_FINITE = re.compile(r"(?i)(^|[^a-z])(nan|inf|infinity)([^a-z]|$)|1\.#")


def check(exe, tmp, name, setup, magnitude, variant):
    dialog_key, settings, first = SETUPS[setup]
    a = DIALOGS[dialog_key]
    window, plots = a["window"], PLOTS[dialog_key]
    watched = watched_windows(a)
    ok_cmd = "click %s %s" % (window, a["ok"])
    column = "cells %d 1 c%d %s" % (COLUMN, COLUMN, " ".join(values(magnitude, variant)))
    # Only boxes, window states, grids and the charts' points are read: the
    # windows need not be painted.
    script = (["paint 0"] + a["data"] + SHEET + [column] + base(a)[len(a["data"]):] +
              ["set %s %s" % (window, s) for s in settings] + [ok_cmd] +
              [MARK, "windows %s %s" % (window, " ".join(watched)), MARK, "messages"])
    for w in watched:
        script += [MARK, "dump " + w]
    for p in plots:
        script += [MARK, "chart " + p]
    script += [ok_cmd, MARK, "messages"]
    rc, out, err = drive(exe, script, tmp, "huge_" + name)
    if rc != 0:
        return ["%s: vorqel-drive exit %d: %s" % (name, rc, err.strip())]
    s = sections(out)
    st, msgs, again = states(s[0]), s[1], s[-1]
    faults = []
    for lines in s[2:-1]:
        for line in lines:
            if any(NOT_FINITE.search(field) for field in line.split("\t")[-2:]):
                faults.append("%s: not finite: %s" % (name, line))
                break
    return faults + one_box_faults(name, a, window, watched, "refused", first, beyond_single(magnitude, variant), msgs,
                                   again, st)


# The worksheet tools read no values of any magnitude into a computation.
TOOLS = {"sort", "format", "transform"}


def uncovered():
    """The analysis dialogs of DIALOGS without a row."""
    covered = {dialog for dialog, _, _ in SETUPS.values()}
    return ["%s: no row of huge values" % d for d in DIALOGS if d not in TOOLS and d not in covered]


def names():
    """The dialogs with rows, one a line (the test suite runs each as a test
    of its own)."""
    dialogs = {SETUPS[row[0]][0] for row in HUGE.values()}
    return [d for d in DIALOGS if d in dialogs]


def main():
    if sys.argv[1:] == ["--names"]:
        print("\n".join(names()))
        return 0
    exe = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""

    def submit(pool, tmp):
        jobs = [pool.submit(check, exe, tmp, name, *row) for name, row in HUGE.items()
                if only in ("", SETUPS[row[0]][0], name)]
        return jobs + [pool.submit(uncovered)]
    return run_checks(submit, "HUGE_JOBS", "rows")


if __name__ == "__main__":
    sys.exit(main())
