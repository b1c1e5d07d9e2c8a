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

A row expects either a run that goes through with no message box, or
exactly one box: its first line the dialog's message, its second (and last)
line naming the cause, matched whole: the cell beyond single precision that
the reader refuses, the cell of 0 or below that the analysis refuses, or the
step that overflows with the value of its data farthest from 0 ("x: column
19, row 4 holds 1E+300; the sum of squares about the mean of x overflows
(beyond about 1.8E+308)."). A refused row (stopped before its first figure)
leaves the dialog shown and no results window, and a second OK shows the
same box; a late row (stopped after figures it shows) and a row that goes
through show the results window. No results grid or chart of the set holds
a number that is not finite.

usage: huge_table.py VORQEL_DRIVE [DIALOG]   (exit status 1 on a fault)
(DIALOG: a key of box_table's DIALOGS; no argument runs every row)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from box_table import DIALOGS, SHEET, _varying, base, done_faults, one_box_faults, watched_windows  # noqa: E402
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


def shown(value):
    """A value as the cause lines show it (15 significant digits)."""
    text = "%.15G" % float(value)
    mantissa, _, exponent = text.partition("E")
    if "." in mantissa:
        mantissa = mantissa.rstrip("0").rstrip(".")
    return mantissa + ("E" + exponent[0] + exponent[1:].lstrip("0") if exponent else "")


def start(caption):
    """The start of a line about column 19: "x: column 19" / "Column 19"."""
    return re.escape(caption) + ": column %d" % COLUMN if caption else "Column %d" % COLUMN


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


# Expectations: a function of (magnitude, variant) giving None (the run goes
# through) or (first line, pattern of the second line, "refused" or "late").
def ok(magnitude, variant):
    return None


def beyond_single(first):
    """The reader refuses the first cell beyond single precision."""
    def expect(magnitude, variant):
        typed = values(magnitude, variant)
        row = next(i for i, t in enumerate(typed, 1) if abs(float(t)) > 3.4028234663852886e38)
        return first, r"Column %d, row %d: %s is beyond single precision \(up to about 3\.4E\+38\)\." % (
            COLUMN, row, re.escape(typed[row - 1])), "refused"
    return expect


def screened(first, caption="", kind="late"):
    """The outlier screen cannot hold the first cell beyond single precision."""
    def expect(magnitude, variant):
        typed = values(magnitude, variant)
        row = next(i for i, t in enumerate(typed, 1) if abs(float(t)) > 3.4028234663852886e38)
        return first, r"%s, row %d holds %s, beyond the single precision \(up to about 3\.4E\+38\) that the " \
                      r"outlier screening works in\." % (start(caption), row, re.escape(shown(typed[row - 1]))), kind
    return expect


def level_screen(first="Error in outlier evaluation"):
    """The profiles' screens name the cell in the reader's words."""
    def expect(magnitude, variant):
        typed = values(magnitude, variant)
        row = next(i for i, t in enumerate(typed, 1) if abs(float(t)) > 3.4028234663852886e38)
        return first, r"Column %d, row %d: %s is beyond single precision \(up to about 3\.4E\+38\)\." % (
            COLUMN, row, re.escape(shown(typed[row - 1]))), "late"
    return expect


def not_above_zero(first, caption="", below=False):
    """The first cell of 0 or below, which the analysis refuses."""
    def expect(magnitude, variant):
        typed = values(magnitude, variant)
        row = next(i for i, t in enumerate(typed, 1) if float(t) <= 0)
        return first, r"%s, row %d holds %s, %s\." % (start(caption), row, re.escape(shown(typed[row - 1])),
                                                      "below 0" if below else "not above 0"), "refused"
    return expect


def overflow(first, caption, step, kind="refused", single=False):
    """A step that overflows, named with the value farthest from 0 (the
    magnitude itself, in its row). `step` is a text or a function of
    (magnitude, variant)."""
    def expect(magnitude, variant):
        s = step(magnitude, variant) if callable(step) else step
        tail = (r" overflows the single precision it is held in \(up to about 3\.4E\+38\)\." if single
                else r" overflows \(beyond about 1\.8E\+308\)\.")
        return first, r"%s, row %d holds %s; %s%s" % (start(caption), ROW[variant], re.escape(shown(magnitude)),
                                                       re.escape(s), tail), kind
    return expect


def described(of=""):
    """The step of a mean and SD that overflows: the sum of the values when
    every value is near the largest double, else the sum of squares."""
    def step(magnitude, variant):
        sum_ = "the sum of the values" if magnitude == "1.7e308" and variant == "all" else \
            "the sum of squares about the mean"
        return sum_ + (" of " + of if of else "")
    return step


def by(variant_steps):
    """A step that differs with the variant: {"all": ..., "one": ...}."""
    return lambda magnitude, variant: variant_steps[variant]


def per_magnitude(**cases):
    """An expectation per magnitude (keys m38, e300, minus_e300, e308)."""
    names = {"3.5e38": "m38", "1e300": "e300", "-1e300": "minus_e300", "1.7e308": "e308"}
    return lambda magnitude, variant: cases[names[magnitude]](magnitude, variant)


def per_variant(all, one):
    return lambda magnitude, variant: (all if variant == "all" else one)(magnitude, variant)


E = "Error occurred"
SINGLE_X = ["Option1 1", "Text10 19", "Text11 17"]
SINGLE_Y = ["Option1 1", "Text10 16", "Text11 19"]
DUP_X1 = ["Option2 1", "Text10 19", "Text11 17", "Text12 18", "Text13 16"]
DUP_Y2 = ["Option2 1", "Text10 16", "Text11 17", "Text12 18", "Text13 19"]
X_DESCRIBED = overflow(E, "x", described("x"))
X1_DESCRIBED = overflow(E, "x1", described("x"))


OLS = "  Regression result could not be computed "
WLS = "  Weighted l-s regression analysis could not be computed "
DEMING = "  Deming regression analysis could not be computed "
SXX = "the sum of squares of x about its mean"
DIFF = "Error occurred in Difference Plot analysis"
POLY_X, POLY_Y = "X values  Col no.", "Y values  Col. no."
PRECISION = "Error occurred in Precision analysis"
PROFILE = "Error occurred in Precision Profile analysis"
TRUENESS = "Error occurred in Trueness Profile analysis"
DL = "Error occurred in DL/LOQ analysis"
LINEARITY = "Error occurred in Linearity analysis"
LOF = "Error in linearity evaluation"
DL_COLUMN, LOQ_COLUMN = "DL: Compute SD from Data Column No.", "LOQ: Compute SD from Data Column No."

# Each row: the dialog (a key of DIALOGS), the boxes set (column 19 among
# them) and the expectation.
SETUPS = {
    "diffplot_x": ("diffplot", SINGLE_X, per_magnitude(
        m38=overflow(DIFF, "x", "the outlier screening of the differences", "late", single=True),
        e300=overflow(DIFF, "x", described("x")), minus_e300=not_above_zero(" Negative or zero numbers occurred: No analysis ", "x"),
        e308=overflow(DIFF, "x", described("x")))),
    "diffplot_y": ("diffplot", SINGLE_Y, per_magnitude(
        m38=overflow(DIFF, "y", "the outlier screening of the differences", "late", single=True),
        e300=overflow(DIFF, "y", described("y")), minus_e300=not_above_zero(" Negative or zero numbers occurred: No analysis ", "y"),
        e308=overflow(DIFF, "y", described("y")))),
    "diffplot_duplicate": ("diffplot", DUP_Y2, beyond_single(DIFF)),
    "ols_x": ("ols", SINGLE_X, per_magnitude(m38=overflow(OLS, "x", SXX, single=True), e300=X_DESCRIBED,
                                              minus_e300=X_DESCRIBED, e308=X_DESCRIBED)),
    "ols_y": ("ols", SINGLE_Y, per_magnitude(
        m38=ok, e300=overflow(OLS, "y", "the sum of squared residuals about the line"),
        minus_e300=overflow(OLS, "y", "the sum of squared residuals about the line"),
        e308=overflow(OLS, "y", by({"all": "the sum of y",
                                    "one": "the sum of products of x and y about their means"})))),
    "ols_duplicate_x1": ("ols", DUP_X1, per_magnitude(m38=overflow(OLS, "x1", SXX, single=True), e300=X1_DESCRIBED,
                                                      minus_e300=X1_DESCRIBED, e308=X1_DESCRIBED)),
    "ols_duplicate_y2": ("ols", DUP_Y2, per_magnitude(
        m38=ok, e300=overflow(OLS, "y2", "the sum of squared residuals about the line"),
        minus_e300=overflow(OLS, "y2", "the sum of squared residuals about the line"),
        e308=overflow(OLS, "y2", by({"all": "the sum of y",
                                     "one": "the sum of products of x and y about their means"})))),
    "wls_x": ("wls", SINGLE_X, per_magnitude(
        m38=ok, e300=X_DESCRIBED, minus_e300=not_above_zero(" Negative or zero numbers: No regression analysis ", "x"),
        e308=X_DESCRIBED)),
    "wls_y": ("wls", SINGLE_Y, per_magnitude(
        m38=ok, e300=overflow(WLS, "y", "the weighted sum of squares of y about its mean"),
        minus_e300=not_above_zero(" Negative or zero numbers: No regression analysis ", "y"),
        e308=overflow(WLS, "y", "the weighted sum of squares of y about its mean"))),
    "deming_x": ("deming", SINGLE_X, beyond_single(E)),
    "deming_duplicate_x1": ("deming", DUP_X1, per_magnitude(m38=overflow(DEMING, "x1", SXX, single=True),
                                                            e300=X1_DESCRIBED, minus_e300=X1_DESCRIBED,
                                                            e308=X1_DESCRIBED)),
    "deming_duplicate_y2": ("deming", DUP_Y2, per_magnitude(
        m38=ok, e300=overflow(DEMING, "y2", "the sum of squared differences of the y replicates"),
        minus_e300=overflow(DEMING, "y2", "the sum of squared differences of the y replicates"),
        e308=overflow(DEMING, "y2", by({"all": "the sum of y",
                                        "one": "the sum of squared differences of the y replicates"})))),
    "weighted_deming_y": ("weighted_deming", SINGLE_Y, beyond_single(E)),
    "weighted_deming_duplicate_x1": ("weighted_deming", DUP_X1, beyond_single(E)),
    "passing_bablok_x": ("passing_bablok", SINGLE_X, per_magnitude(m38=ok, e300=X_DESCRIBED, minus_e300=X_DESCRIBED,
                                                                   e308=X_DESCRIBED)),
    "passing_bablok_y": ("passing_bablok", SINGLE_Y, per_magnitude(
        m38=ok,
        e300=per_variant(overflow(E, "y", "the sum of squares about the mean of the residuals", "late"),
                         overflow(E, "y", "an oblique distance from the line", "late")),
        # All y far below 0 and falling as x rises: no positive correlation.
        minus_e300=per_variant(lambda m, v: (E, r"The rank correlation of x and y is 0 or below: Passing-Bablok "
                                                r"regression needs a positive one\.", "refused"),
                               overflow(E, "y", "an oblique distance from the line", "late")),
        e308=overflow(OLS, "y", by({"all": "the intercept, the median of y - b x",
                                    "one": "the slope of two points"})))),
    "polyreg_x": ("polyreg", ["Text1 19", "Text2 17"], per_magnitude(
        m38=per_variant(ok, lambda m, v: ("Error", start(POLY_X) + r": fewer than 3 of its values differ by more "
                                                  r"than rounding; no polynomial of degree 2 fits them\.", "refused")),
        e300=overflow("Error", POLY_X, "the norm of an orthogonal polynomial over the x values"),
        minus_e300=overflow("Error", POLY_X, "the norm of an orthogonal polynomial over the x values"),
        e308=overflow("Error", POLY_X, "the norm of an orthogonal polynomial over the x values"))),
    "polyreg_y": ("polyreg", ["Text1 16", "Text2 19"], per_magnitude(
        m38=ok, e300=overflow("Error", POLY_Y, "the residual sum of squares of the fit"),
        minus_e300=overflow("Error", POLY_Y, "the residual sum of squares of the fit"),
        e308=overflow("Error", POLY_Y, by({"all": "the fit's projection of y on an orthogonal polynomial",
                                           "one": "the residual sum of squares of the fit"})))),
    "refint": ("refint", ["Text1 19"], beyond_single(" N < 20: No data analysis! ")),
    "diagnostic": ("diagnostic", ["Text1 16", "Text2 19"], beyond_single("Error")),
    "diagnostic_compare": ("diagnostic_compare", ["Text1 16", "Text2 17", "Text3 18", "Text4 19"],
                           beyond_single("Error")),
    "genstat_one": ("genstat_one", ["Text1 19"], screened("Error", kind="refused")),
    "genstat_two": ("genstat_two", ["Option1 1", "Text1 16", "Text2 19"], beyond_single("Error")),
    "genstat_paired": ("genstat_two", ["Option2 1", "Text1 16", "Text2 19"], beyond_single("Error")),
    "genstat_several": ("genstat_several", ["Text6 16", "Text7 19"], per_magnitude(
        m38=screened("Error in outlier evaluation"), e300=overflow(E, "", described()),
        minus_e300=overflow(E, "", described()), e308=overflow(E, "", described()))),
    "control_chart": ("control_chart", ["Text2 19"], per_magnitude(
        m38=ok,
        e300=overflow("Error occurred in control chart analysis", "x values from col no.",
                      "the sum of squares of the results about their mean"),
        # Values below 0 are missing results: all of them leave none.
        minus_e300=per_variant(lambda m, v: (" Sample size < 2: No analysis ",
                                             r"x values from col no\.: column 19 holds 0 values of 0 or above \(a value "
                                             r"below 0 is no result\); at least 2 are needed\.", "refused"), ok),
        e308=overflow("Error occurred in control chart analysis", "x values from col no.",
                      by({"all": "the sum of the results",
                          "one": "the sum of squares of the results about their mean"})))),
    "precision_single": ("precision", ["Option1 1", "Text1 19"], per_magnitude(
        m38=overflow(PRECISION, "x values from Data Column No.", "the outlier screening of the values", "late",
                     single=True),
        e300=overflow(PRECISION, "x values from Data Column No.", described()),
        minus_e300=overflow(PRECISION, "x values from Data Column No.", described()),
        e308=overflow(PRECISION, "x values from Data Column No.", described()))),
    "precision_runs": ("precision", ["Option2 1", "Text6 16", "Text7 19"], per_magnitude(
        m38=level_screen(), e300=overflow(PRECISION, "", described()), minus_e300=overflow(PRECISION, "", described()),
        e308=overflow(PRECISION, "", described()))),
    "precision_profile_pairs_sd": ("precision_profile", ["Option1 1", "Text1 16", "Text4 19"], per_magnitude(
        m38=ok, e300=ok,
        minus_e300=not_above_zero(" Negative SD value(s): No analysis ", "SD values from Data Column No.", below=True),
        e308=lambda m, v: (PROFILE, r"SD values from Data Column No\.: column 19, row %d holds %s; the CV%% 100 SD / "
                                    r"level overflows \(beyond about 1\.8E\+308\)\." % (
                                        1 if v == "all" else 4, re.escape(shown(values(m, v)[0 if v == "all" else 3]))),
                           "refused"))),
    "precision_profile_pairs_levels": ("precision_profile", ["Option1 1", "Text1 19", "Text4 17"], ok),
    "precision_profile_raw": ("precision_profile", ["Option2 1", "Text6 16", "Text7 19"], per_magnitude(
        m38=level_screen(), e300=overflow(PROFILE, "", described()), minus_e300=overflow(PROFILE, "", described()),
        e308=overflow(PROFILE, "", described()))),
    "trueness": ("trueness", ["Text4 16", "Text5 19"], per_magnitude(
        m38=level_screen(), e300=overflow(TRUENESS, "", described()), minus_e300=overflow(TRUENESS, "", described()),
        e308=overflow(TRUENESS, "", described()))),
    "linearity_ordinary": ("linearity", ["Option1 1", "Text4 16", "Text2 19"], per_magnitude(
        m38=ok,
        e300=overflow(LOF, "", by({"all": "the sum of products of x and the level means about the mean of x",
                                   "one": "the sum of squares within the levels"})),
        minus_e300=overflow(LOF, "", by({"all": "the sum of products of x and the level means about the mean of x",
                                         "one": "the sum of squares within the levels"})),
        e308=overflow(LOF, "", by({"all": "the sum of a level's y values",
                                   "one": "the sum of products of x and the level means about the mean of x"})))),
    "linearity_weighted": ("linearity", ["Option2 1", "Text4 16", "Text2 19"], per_magnitude(
        m38=ok,
        e300=overflow(LINEARITY, "", by({"all": "x raised to the weighting exponent",
                                         "one": "the sum of squares within the levels"})),
        minus_e300=per_variant(
            not_above_zero("Negative or zero x values in weighted linearity evaluation: no analysis"),
            overflow(LINEARITY, "", "the sum of squares within the levels")),
        e308=overflow(LINEARITY, "", by({"all": "x raised to the weighting exponent",
                                         "one": "the sum of squares within the levels"})))),
    "linearity_polynomial": ("linearity", ["Option3 1", "Text4 16", "Text2 19"], per_magnitude(
        m38=per_variant(lambda m, v: ("Error", r"A polynomial of degree 2 needs 3 different x values; fewer than 3 of "
                                               r"the levels' x values differ by more than rounding\.", "refused"), ok),
        e300=overflow("Error", "", by({"all": "the norm of an orthogonal polynomial over the x values",
                                       "one": "the residual sum of squares of the fit"})),
        minus_e300=overflow("Error", "", by({"all": "the norm of an orthogonal polynomial over the x values",
                                             "one": "the residual sum of squares of the fit"})),
        e308=overflow("Error", "", by({"all": "the sum of a level's y values",
                                       "one": "a coefficient of the polynomial"})))),
    "detection_sd": ("detection_limit", ["Option1 1", "Text4 19", "Text7 17"], per_magnitude(
        m38=screened("Error in outlier evaluation", DL_COLUMN), e300=overflow(DL, DL_COLUMN, described()),
        minus_e300=overflow(DL, DL_COLUMN, described()), e308=overflow(DL, DL_COLUMN, described()))),
    # The limit of quantitation after the detection limit's rows: those stay.
    "detection_sd_loq": ("detection_limit", ["Option1 1", "Text4 16", "Text7 19"], per_magnitude(
        m38=screened("Error in outlier evaluation", LOQ_COLUMN), e300=overflow(DL, LOQ_COLUMN, described(), "late"),
        minus_e300=overflow(DL, LOQ_COLUMN, described(), "late"), e308=overflow(DL, LOQ_COLUMN, described(), "late"))),
    "detection_blanks": ("detection_limit", ["Option2 1", "TextBlankColNo 19", "TextSampleColStart 16",
                                             "TextSampleColFinish 18"], per_magnitude(
        m38=ok, e300=overflow(DL, "Blank measurements from Data Column No.", described()),
        minus_e300=overflow(DL, "Blank measurements from Data Column No.", described()),
        e308=overflow(DL, "Blank measurements from Data Column No.", described()))),
    # The blanks' rows are written, then the low samples stop.
    "detection_low_samples": ("detection_limit", ["Option2 1", "TextBlankColNo 16", "TextSampleColStart 17",
                                                  "TextSampleColFinish 19"], per_magnitude(
        m38=screened("Error in outlier evaluation"), e300=overflow(DL, "", described(), "late"),
        minus_e300=overflow(DL, "", described(), "late"), e308=overflow(DL, "", described(), "late"))),
}

HUGE = {"%s_%s_%s" % (setup, magnitude, variant): (setup, magnitude, variant)
        for setup in SETUPS for magnitude in MAGNITUDES for variant in VARIANTS}

NOT_FINITE = re.compile(r"(?i)(^|[^a-z])(nan|inf|infinity)([^a-z]|$)|1\.#")


def check(exe, tmp, name, setup, magnitude, variant):
    dialog_key, settings, expect = SETUPS[setup]
    a = DIALOGS[dialog_key]
    window, plots = a["window"], PLOTS[dialog_key]
    watched = watched_windows(a)
    ok_cmd = "click %s %s" % (window, a["ok"])
    column = "cells %d 1 c%d %s" % (COLUMN, COLUMN, " ".join(values(magnitude, variant)))
    script = (a["data"] + SHEET + [column] + base(a)[len(a["data"]):] +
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
    expected = expect(magnitude, variant)
    if expected is None:
        if msgs:
            faults.append("%s: message boxes %r" % (name, msgs))
        return faults + done_faults(name, a, st)
    first, second, kind = expected
    return faults + one_box_faults(name, a, window, watched, kind, first, second, msgs, again, st)


# The worksheet tools read no values of any magnitude into a computation.
TOOLS = {"sort", "format", "transform"}


def uncovered():
    """The analysis dialogs of DIALOGS without a row."""
    covered = {dialog for dialog, _, _ in SETUPS.values()}
    return ["%s: no row of huge values" % d for d in DIALOGS if d not in TOOLS and d not in covered]


def main():
    exe = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""

    def submit(pool, tmp):
        jobs = [pool.submit(check, exe, tmp, name, *row) for name, row in HUGE.items()
                if only in ("", SETUPS[row[0]][0], name)]
        return jobs + [pool.submit(uncovered)]
    return run_checks(submit, "HUGE_JOBS", "rows")


if __name__ == "__main__":
    sys.exit(main())
