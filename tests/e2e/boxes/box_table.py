#!/usr/bin/env python3
"""Every dialog x every box it declares x the mistakes a user makes, through
vorqel-drive, and the data mistakes of the rows of DATA.

The boxes come from the dialogs themselves (`boxes WINDOW` prints each box a
dialog declares: kind, range, when it is read, caption and the dialog's
messages), so a box is covered the day it is declared. For each box and each
mistake the table expects what the declaration says: a refusal, or a run.

A refusal must show exactly one message box; its first line is the dialog's
message for that mistake, its second (and last) line names the box by its
caption with the text typed; the dialog stays shown with the text kept, no
results window appears, and a second OK shows the same box. After the
refusals, the box corrected gives a run with no message box. A mistake the
declaration accepts (an ID column 0, a critical value -1) must run with no
message box.

A data mistake (a row of DATA: worksheet commands on top of the dialog's
data, maybe boxes set: a text in a cell, columns of unequal length, too few
values, all values equal, an empty column) must show exactly one message box
whose first line is the row's and whose second (and last) line matches the
row's pattern, naming the column. A refused row leaves the dialog shown and
no results window, and a second OK shows the same box; a late row (one that
stops after figures it shows, or goes on with them) shows its results
window. The boxes the row typed set back, OK runs with no box.

usage: box_table.py VORQEL_DRIVE [DIALOG | data | data.DIALOG | refusals | ROW]
(exit status 1 on a fault; a key of DIALOGS runs that dialog's boxes,
"data" every row of DATA, data.DIALOG the rows of that dialog, "refusals"
every row of REFUSALS, a key of DATA or REFUSALS that row; no argument
runs all)
       box_table.py --names   (the parts the test suite runs one by one)

A mistake the declaration accepts but the run refuses once it has read the
data (a percentile the column's ranks cannot give) is listed with its two
lines in the dialog's row (`after_read`) and checked as a refusal.

A DATA row may set a box of another window ("Text1@frmBASupplOpt abc") and
may press that window's OK instead of the dialog's (`ok`); it then expects
that window kept with the box, and after the correction that window hidden.

A new dialog is one row of DIALOGS; a new data mistake one row of DATA.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import MARK, drive, run_checks, sections, states  # noqa: E402

COLUMN_MISTAKES = ["0", "-1", "501", "40000", "abc", "", "1e999"]
NUMBER_MISTAKES = ["abc", "", "-1", "0", "1e999"]
# The smallest size that single precision rounds beyond its largest number
# (halfway between it and 2^128): 3.4028235e38, which rounds to the largest,
# is held.
SINGLE_ROUNDS_BEYOND = (2 - 2.0 ** -24) * 2.0 ** 127
# A whole number box holds a 16-bit number: one beyond it too.
WHOLE_MISTAKES = NUMBER_MISTAKES + ["32768"]

ME = ["menu frmMain mnuStatMethod_0"]
XY = ["menu frmMain mnuFileDemoXYRegDupl"]  # x1, x2, y1, y2 in columns 2 to 5
LINEARITY = ["menu frmMain mnuFileDemoLinearity"]
PROFILE = ["menu frmMain mnuFileDemoprecprofile"]
# The table reads boxes, texts, window states and the boxes each dialog
# declares, none of what a window shows: its scripts run unpainted, but
# for the rows whose results show the data mistake (painted once).
UNPAINTED = ["paint 0"]
# Three columns of ten values above 1 for the worksheet tools.
TOOLS = ["cells 2 1 a 5 3 9 11 7 2 8 4 6 10", "cells 3 1 b 50 30 90 10 70 20 80 40 60 100",
         "cells 4 1 c 1 2 3 4 5 6 7 8 9 10"]


def row(data, opener, window, ok, settings=(), done=(), fill=None, after_read=None, chosen_fill=None):
    """A dialog: the worksheet, the commands that show it, its OK button, the
    settings of a run that works, the windows (name, state) a run leaves,
    good texts for boxes that start empty and are needed when they are
    read, and the mistakes its declarations accept that the run refuses
    once the data are read ({box: {mistake: (first line, second pattern)}}).
    `chosen_fill`: good texts of boxes that may hold a text only while their
    option is chosen (flag "t": one typed for an option not chosen is
    refused), typed only where the box's case chooses their option."""
    return dict(data=list(data), opener=list(opener), window=window, ok=ok, settings=list(settings),
                done=list(done), fill=dict(fill or {}), after_read=dict(after_read or {}),
                chosen_fill=dict(chosen_fill or {}))


def shown(*names):
    return [(n, "shown") for n in names]


DIALOGS = {
    "diffplot": row(XY, ["menu frmMain mnuStatDiff"], "frmBAOpt", "Command1", [], shown("frmBAs|frmBAd"),
                    chosen_fill={"Text%d@frmBASupplOpt" % i: t
                                 for i, t in enumerate(["0.5", "10", "5", "0.5", "10"], 1)}),
    "ols": row(XY, ["menu frmMain mnuStatOLR"], "ZelmarF1so", "Command1", [], shown("ZelmarF1s")),
    "wls": row(XY, ["menu frmMain mnuStatWLR"], "ZelmarF2so", "Command1", [], shown("ZelmarF2s")),
    "deming": row(XY, ["menu frmMain mnuStatDeming"], "ZelmarF3so", "Command1", [], shown("ZelmarF3s")),
    "weighted_deming": row(XY, ["menu frmMain mnuStatWDeming"], "ZelmarF4so", "Command1", [],
                           shown("ZelmarF4s")),
    "passing_bablok": row(XY, ["menu frmMain mnuStatPB"], "ZelmarF5so", "Command1", [], shown("ZelmarF5s")),
    "polyreg": row(["menu frmMain mnuFileDemoPolyn"], ["menu frmMain mnuStatPolyn"], "frmPolynRegO", "cmdOK",
                   ["Text1 2", "Text2 3"], shown("frmPolynReg"), {"Text4": "5"}),
    "refint": row(["menu frmMain mnuFileDemoRefInt"], ["menu frmMain mnuStatRef"], "frmRefO", "Command1",
                  ["Text1 2"], shown("frmRefDisplay"), {"Text6": "8", "Text1@frmRefNonParO": "50"}),
    "diagnostic": row(["menu frmMain mnuFileDemoDiatestSingle"], ["menu frmMain mnuStatDia"], "frmDia", "Command1",
                      [], shown("frmDiaDisplay"), {"Text3": "50", "Text5": "5"}),
    "diagnostic_compare": row(["menu frmMain mnuFileDiaComp"], ["menu frmMain mnuStatDiaComp"], "frmDiaComp",
                              "Command1", [], shown("frmDiaDisplay")),
    "genstat_one": row(["menu frmMain mnuFileDemoRefInt"], ["menu frmMain mnuStatGeneral"], "frmGenStatS",
                       "Command1", ["Text1 2"], shown("frmGenSDisplay"),
                       {"Text2": "25", "Text3": "75", "Text5": "6", "Text6": "6"},
                       {box: {"0": ("Error", re.escape(caption) + r' "0" lies outside 0\.3164557 to 99\.68354, the '
                                    r'percentiles 158 values give \(50/n to 100 - 50/n\)\.')}
                        for box, caption in (("Text2", "First Percentile (0 - 100):"),
                                             ("Text3", "Second Percentile (0 - 100):"))}),
    "genstat_two": row(XY, ["menu frmMain mnuStatGeneralTwo"], "frmGenStatD", "Command1", ["Text1 2", "Text2 3"],
                       shown("frmGenDDisplay")),
    "genstat_several": row(XY, ["menu frmMain mnuStatGeneralSev"], "frmGenstatSev", "Command1",
                           ["Text6 2", "Text7 4"], shown("frmGenStatSevDisplay")),
    "control_chart": row(["menu frmMain mnuFileDemoControlChart"], ["menu frmMain mnuStatControl"],
                         "frmControlChartOpt", "Command1", [], shown("frmControlChart")),
    "precision": row(PROFILE, ME + ["click frmMethodEval Command2"], "frmMethPrecisionOpt", "Command1",
                     ["Text1 2", "Text6 2", "Text7 4"], shown("frmMethPrecision")),
    "precision_profile": row(PROFILE, ME + ["click frmMethodEval Command5"], "frmMethPrecProfOpt", "Command1",
                             ["Text6 2", "Text7 4"], shown("frmMethPrecProf"), {"Text1": "2", "Text4": "3"}),
    "trueness": row(LINEARITY, ME + ["click frmMethodEval command7"], "frmMethTruenessOpt", "Command1",
                    ["Text4 2", "Text5 5"], shown("frmMethTrueness")),
    "linearity": row(LINEARITY, ME + ["click frmMethodEval Command6"], "frmMethLinearityOpt", "Command1",
                     ["Text4 2", "Text2 5"], shown("frmLinPolynReg|frmMethLinearity"), {"Text5": "0.5"}),
    "detection_limit": row(["menu frmMain mnuFileDetLimit"], ME + ["click frmMethodEval Command1"],
                           "frmMethDetLimOpt", "Command1",
                           ["Text4 3", "Text7 4", "TextBlankColNo 2", "TextSampleColStart 3",
                            "TextSampleColFinish 5"], shown("frmMethDetLim|frmMethDetLim17")),
    "sort": row(TOOLS, ["menu frmMain mnuSort"], "frmSort", "Command1", ["Text1 2", "Text2 2", "Text3 3"],
                [("frmSort", "not loaded")]),
    "format": row(TOOLS, ["menu frmMain mnuFormat"], "frmFormat", "Command1", ["Text2 2"],
                  [("frmFormat", "not loaded")]),
    "transform": row(TOOLS, ["menu frmMain mnuTrans"], "frmTrans", "Command1", [], [("frmTrans", "not loaded")],
                     {"Text2": "1", "Text3": "0.5", "Text4": "0.1", "Text5": "2", "Text6": "1", "Text7": "2"}),
}

# Data mistakes: the dialog (a key of DIALOGS), the worksheet commands run
# after its data, the boxes set after its settings, the first line of the
# one message box and a pattern its second line must match (the whole
# line); "late" when the run stops after figures it shows (or goes on with
# them) rather than before its first.
def data(dialog, cells, settings, first, second, kind="refused", ok=None, shows=()):
    """`shows`: the commands that show the window of more options whose OK
    `ok` presses, once the dialog is shown."""
    return dict(dialog=dialog, cells=list(cells), settings=list(settings), first=first, second=second, kind=kind,
                ok=ok, shows=list(shows))


def setting(window, text):
    """A setting "Box value" of the dialog, or "Box@Window value" of another
    window, as (window, box, value)."""
    key, _, value = text.partition(" ")
    box, _, other = key.partition("@")
    return other or window, box, value


# The worksheet of the data mistakes, beyond the demonstration sets'
# columns: 16 to 19 of 24 values each, 20 of 20, 21 to 24 of two values,
# 25 of one, 26 to 29 of 24 equal values (5, 7, 5, 7), 30 empty.
def _column(col, values):
    return "cells %d 1 c%d %s" % (col, col, " ".join(values))


def _varying(start, count, k):
    """count values rising from `start` with a wiggle (no two columns on a
    line or a parabola)."""
    return ["%.2f" % (start + 0.5 * i + 0.1 * (((i + k) * 7) % 5 - 2)) for i in range(count)]


SHEET = ([_column(c, _varying(c - 4, 24, c)) for c in range(16, 20)] +
         [_column(20, _varying(16, 20, 20)), _column(21, ["3", "5"]), _column(22, ["4", "7"]),
          _column(23, ["5", "6"]), _column(24, ["6", "9"]), _column(25, ["8"])] +
         [_column(c, [str(5 + (c - 26) % 2 * 2)] * 24) for c in range(26, 30)] + ["cells 30 1 c30"])

UNEQUAL = "Unequal number of observations in columns: No analysis"
NO_X_DISPERSION = " No dispersion of x values: no regression analysis "
NO_DISPERSION = " No dispersion in variables: No analysis "
SAMPLE2 = " Sample size < 2: No analysis "
OUTLIERS = "Error in outlier evaluation"
DIFF = "Error occurred in Difference Plot analysis"
# A run that goes on past screens it cannot make tells it in a note.
LEFT_OUT_SCREENS = "Left out: the outlier test of these columns."


def _start(col, caption, verb):
    return (re.escape(caption) + ": " + verb + " " if caption else verb[0].upper() + verb[1:] + " ") + str(col)


def empty(col, caption=""):
    return _start(col, caption, "column") + r" holds no values\."


def few(col, n, needed, caption=""):
    return _start(col, caption, "column") + r" has %d values?; at least %d are needed\." % (n, needed)


def equal(col, value, caption=""):
    return _start(col, caption, "every value of column") + r" is %s\." % value


XY_UNEQUAL = r"x \(column 16\) has 24 values, y \(column 20\) has 20\."
XY_FEW = r"x \(column 21\) and y \(column 22\) have 2 values each; at least %d are needed\."
DUP = ["Option2 1", "Text10 16", "Text11 17", "Text12 18", "Text13 19"]
DUP_UNEQUAL = (r"x1 \(column 16\) has 24 values, x2 \(column 17\) has 24, y1 \(column 18\) has 24, "
               r"y2 \(column 20\) has 20\.")
DUP_FEW = (r"x1 \(column 21\), x2 \(column 22\), y1 \(column 23\) and y2 \(column 24\) have 2 values each; "
           r"at least %d are needed\.")
DUP_EQUAL = r"Every mean of x1 \(column 26\) and x2 \(column 27\), row by row, is 6\."
SAME = r"Col\. no\. 26, 27, 28 and 29: all values of each are equal \(%d, %d, %d and %d values\), so their SDs are 0\."
LEVELS_EQUAL = r"Columns 26 to 29: the y values of each level are all equal, so s1 squared is 0\."
X_EQUAL = r"Columns 26 to 29: the x value of every level \(row 1\) is 5\."
# Five pairs in columns 31 and 32, four values in column 33.
SHORT_COLUMNS = [_column(33, ["3", "1", "4", "1"]), _column(31, ["1", "2", "3", "4", "5"]),
              _column(32, ["1.5", "2.1", "3.7", "4.2", "5.9"])]
ALL_FIVE = SHEET + [_column(c, ["5"] * 24) for c in (27, 29)]
SINGLE = ["Option1 1", "Text10 16", "Text11 17"]
# Every y the same: the fit fails (or the slope's standard error is 0).
Y_EQUAL = {"ols": "Error occurred", "wls": "  Weighted l-s regression analysis could not be computed ",
           "deming": "  Deming regression analysis could not be computed ",
           "weighted_deming": " No convergence in iterative Weighted Deming analysis ",
           "passing_bablok": "  Regression result could not be computed "}
VANISHING = (r'%s: "1e30" makes every weight at most 1E-60, too small for the single precision the fit\'s sums '
             r'are held in \(below about 1\.2E-38\)\.')
RATIO_VANISHES = (r"The x/y analytical standard deviation ratio is too small: its square, lambda, vanishes in single "
                  r"precision \(below about 1\.4E-45\), and the slope divides by lambda Sxy\.")
REGRESSIONS = (("ols", 3), ("wls", 3), ("deming", 4), ("weighted_deming", 4), ("passing_bablok", 5))

DATA = {
    "ols_text_cell": dict(dialog="ols", cells=["cells 2 5 abc"], settings=[], first="Error occurred",
                          second=r'[Cc]olumn 2, row 4: "abc" is not a number\.'),
    "genstat_one_text_cell": dict(dialog="genstat_one", cells=["cells 2 5 abc"], settings=[], first="Error",
                                  second=r'[Cc]olumn 2, row 4: "abc" is not a number\.'),
    "sort_text_cell": dict(dialog="sort", cells=["cells 2 5 abc"], settings=["Option1 1"],
                           first="Error occurred in sorting", second=r'[Cc]olumn 2, row 4: "abc" is not a number\.'),
    "sort_unequal_columns": dict(dialog="sort", cells=["cells 5 1 d 1 2"], settings=["Option2 1", "Text3 5"],
                                 first="Unequal numbers of observations in paired cols: no sorting",
                                 second=r'[Cc]olumn 2 holds 10 values\. [Cc]olumn 5 holds 2 values\.'),
    "transform_overflow": data("transform", [], ["Option6 1", "Text5 1e308"],
                               "Error concerning multiplication-transformation",
                               r"Select Data Column: column 2, row 1 holds 5; its transformation overflows "
                               r"\(beyond about 1\.8E\+308\)\."),
    "format_text_cell": dict(dialog="format", cells=["cells 2 5 abc"], settings=[], first="Error occurred",
                             second=r'[Cc]olumn 2, row 4: "abc" is not a number\.'),
    # A text of 3,000 characters is quoted by its first 79 and "…", in a box
    # as in a cell.
    "ols_long_box_text": data("ols", SHEET, SINGLE[:1] + ["Text10 " + "2" * 3000, "Text11 17"],
                              "Incompatible option value(s)", r'x: "2{79}\u2026" lies outside 1 to 500\.'),
    "ols_long_cell_text": dict(dialog="ols", cells=["cells 2 5 " + "abc" * 1000], settings=[], first="Error occurred",
                               second=r'[Cc]olumn 2, row 4: "(abc){26}a\u2026" is not a number\.'),
}
for _key, _needed in REGRESSIONS:
    DATA.update({
        _key + "_unequal": data(_key, SHEET, SINGLE + ["Text11 20"], UNEQUAL, XY_UNEQUAL),
        _key + "_two_values": data(_key, SHEET, SINGLE + ["Text10 21", "Text11 22"],
                                   " n < %d: No regression analysis" % _needed, XY_FEW % _needed),
        _key + "_all_equal": data(_key, SHEET, SINGLE + ["Text10 26"], NO_X_DISPERSION, equal(26, 5, "x")),
        _key + "_empty": data(_key, SHEET, SINGLE + ["Text10 30"], "Error occurred", empty(30, "x")),
        _key + "_y_all_equal": data(_key, SHEET, SINGLE + ["Text11 26"], Y_EQUAL[_key], equal(26, 5, "y")),
    })
DATA.update({
    "ols_duplicate_unequal": data("ols", SHEET, DUP + ["Text13 20"], UNEQUAL, DUP_UNEQUAL),
    "ols_duplicate_two_values": data("ols", SHEET, DUP + ["Text10 21", "Text11 22", "Text12 23", "Text13 24"],
                                     " n < 3: No regression analysis", DUP_FEW % 3),
    "ols_duplicate_all_equal": data("ols", SHEET, DUP + ["Text10 26", "Text11 27"], NO_X_DISPERSION, DUP_EQUAL),
    # y the x column itself: a method compared with itself.
    "deming_same_column": data("deming", SHEET, SINGLE + ["Text11 16"], "Error occurred",
                               r"x and y both name column 16: every y would equal its x\."),
    "ols_duplicate_y_all_equal": data("ols", SHEET, DUP + ["Text12 26", "Text13 27"], "Error occurred",
                                      r"Every mean of y1 \(column 26\) and y2 \(column 27\), row by row, is 6\."),
    "passing_bablok_duplicate_y_all_equal": data("passing_bablok", SHEET, DUP + ["Text12 26", "Text13 27"],
                                                 "  Regression result could not be computed ",
                                                 r"Every mean of y1 \(column 26\) and y2 \(column 27\), row by row, "
                                                 r"is 6\."),
    "ols_duplicate_empty": data("ols", SHEET, DUP + ["Text12 30"], "Error occurred", empty(30, "y1")),
    # A truncation limit so high that every weight vanishes in single precision.
    "wls_truncation_vanishing": data("wls", [], ["Text1 1e30"],
                                     "  Weighted l-s regression analysis could not be computed ",
                                     VANISHING % "Lower limit of truncation"),

    "control_chart_one_value": data("control_chart", SHEET, ["Text2 25"], SAMPLE2,
                                    few(25, 1, 2, "x values from col no.")),
    "control_chart_all_equal": data("control_chart", SHEET, ["Text2 26"], NO_DISPERSION,
                                    equal(26, 5, "x values from col no.")),
    "control_chart_empty": data("control_chart", SHEET, ["Text2 30"], "Error occurred in control chart analysis",
                                empty(30, "x values from col no.")),

    "diffplot_unequal": data("diffplot", SHEET, ["Option1 1", "Text10 16", "Text11 20"], UNEQUAL, XY_UNEQUAL),
    "diffplot_two_values": data("diffplot", SHEET, ["Option1 1", "Text10 21", "Text11 22"], " n < 3: No analysis ",
                                XY_FEW % 3),
    "diffplot_all_equal": data("diffplot", SHEET, ["Option1 1", "Text10 26", "Text11 17"], NO_DISPERSION,
                               equal(26, 5, "x")),
    "diffplot_empty": data("diffplot", SHEET, ["Option1 1", "Text10 30", "Text11 17"], DIFF, empty(30, "x")),
    "diffplot_duplicate_unequal": data("diffplot", SHEET, DUP + ["Text13 20"], UNEQUAL, DUP_UNEQUAL),
    "diffplot_duplicate_two_values": data("diffplot", SHEET,
                                          DUP + ["Text10 21", "Text11 22", "Text12 23", "Text13 24"],
                                          " n < 3: No analysis ", DUP_FEW % 3),
    "diffplot_duplicate_all_equal": data("diffplot", SHEET, DUP + ["Text10 26", "Text11 27"],
                                         " No dispersion in x: No analysis ", DUP_EQUAL),
    "diffplot_duplicate_empty": data("diffplot", SHEET, DUP + ["Text11 30"], DIFF, empty(30, "x2")),

    "polyreg_unequal": data("polyreg", SHEET, ["Text1 16", "Text2 20"],
                            " Unequal numbers of x and y values: No analysis",
                            r"X values  Col no\. \(column 16\) has 24 values, Y values  Col\. no\. \(column 20\) "
                            r"has 20\."),
    "polyreg_two_values": data("polyreg", SHEET, ["Text1 21", "Text2 22"], " N < 3: No analysis ",
                               few(21, 2, 3, "X values  Col no.")),
    "polyreg_all_equal": data("polyreg", SHEET, ["Text1 26", "Text2 17"], "Error",
                              equal(26, 5, "X values  Col no.")),
    # An exact fit (every y the same): no F-test, no standardized residuals,
    # told once by the outlier screen, which names the y column.
    "polyreg_y_all_equal": data("polyreg", SHEET, ["Text1 16", "Text2 26"], OUTLIERS,
                                equal(26, 5, "Y values  Col. no.")[:-2] + r", so every point lies on the fitted "
                                r"polynomial: the residuals and SDy\.x are 0\.", "late"),
    "polyreg_empty": data("polyreg", SHEET, ["Text1 30"], " N < 3: No analysis ", empty(30, "X values  Col no.")),

    "refint_two_values": data("refint", SHEET, ["Text1 21"], " N < 20: No data analysis! ",
                              few(21, 2, 20, "Select Column No.")),
    "refint_all_equal": data("refint", SHEET, ["Text1 26"], "No dispersion of reference values",
                             equal(26, 5, "Select Column No.")),
    # A transformation that needs values above 0 (the logarithm) on a
    # column with a negative value.
    "refint_log_negative": data("refint", ["cells 2 4 -3"], ["Option3 1"],
                                "Transformation not possible on non-positive numbers!",
                                r"Select Column No\.: the smallest value of column 2, in row 3, is -3, not above 0\."),
    "refint_empty": data("refint", SHEET, ["Text1 30"], " N < 20: No data analysis! ",
                         empty(30, "Select Column No.")),

    "diagnostic_two_values": data("diagnostic", SHEET, ["Text1 21", "Text2 17"],
                                  " N in group(s) < 10: No diagnostic test evaluation ",
                                  few(21, 2, 10, "First Sample")),
    # The cut-off's figures are written; the frequency polygons of values
    # that are all equal have no classes.
    "diagnostic_all_equal": data("diagnostic", SHEET, ["Text1 26", "Text2 17"], "Left out: the frequency polygons.",
                                 r"First Sample: every value of column 26 is 5: the classes have no width\.", "late"),
    # 32767 classes of the first sample's width would give the second sample
    # more than 32767: refused before the first figure, naming the most
    # these data allow.
    "diagnostic_classes_beyond": data("diagnostic", [], ["Option8 1", "Text5 32767"], "Error",
                                      r'Class divisions in plot, user-specified No\. in non-diseased group: "32767" '
                                      r'would give the diseased group 33916 classes of the same width, more than '
                                      r'32767; at most 31657 keep it within 32767\.'),
    "diagnostic_empty": data("diagnostic", SHEET, ["Text1 16", "Text2 30"],
                             " N in group(s) < 10: No diagnostic test evaluation ", empty(30, "Second Sample")),
    "diagnostic_compare_two_values": data("diagnostic_compare", SHEET,
                                          ["Text1 16", "Text2 17", "Text3 21", "Text4 19"],
                                          " N in group(s) < 10: No diagnostic test comparison ",
                                          few(21, 2, 10, "Diagnostic test 2: First Sample (non-diseased)")),
    "diagnostic_compare_empty": data("diagnostic_compare", SHEET, ["Text1 30"],
                                     " N in group(s) < 10: No diagnostic test comparison ",
                                     empty(30, "First Sample (non-diseased)")),

    "genstat_one_two_values": data("genstat_one", SHEET, ["Text1 21"], " N < 3: No General Statistics! ",
                                   few(21, 2, 3, "Select Data Column No.")),
    # Every figure that can be is shown; the outlier screen, the normality
    # test, skewness, kurtosis and the plots without classes are one box.
    "genstat_one_all_equal": data("genstat_one", SHEET, ["Text1 26"],
                                  "Left out: skewness, kurtosis, the normality test, the outlier test, the histogram, "
                                  "the rel. frequency plot and the cumulative distribution.",
                                  equal(26, 5, "Select Data Column No."), "late"),
    "genstat_one_empty": data("genstat_one", SHEET, ["Text1 30"], " N < 3: No General Statistics! ",
                              empty(30, "Select Data Column No.")),
    "genstat_two_two_values": data("genstat_two", SHEET, ["Option1 1", "Text1 21", "Text2 22"],
                                   " N < 3: No group comparison! ", few(21, 2, 3, "First Sample")),
    "genstat_two_all_equal": data("genstat_two", SHEET, ["Option1 1", "Text1 26", "Text2 27"],
                                  "Error in t-test routine",
                                  r"First Sample: every value of column 26 is 5; Second Sample: every value of "
                                  r"column 27 is 7\."),
    "genstat_two_empty": data("genstat_two", SHEET, ["Option1 1", "Text1 16", "Text2 30"],
                              " N < 3: No group comparison! ", empty(30, "Second Sample")),
    "genstat_paired_unequal": data("genstat_two", SHEET, ["Option2 1", "Text1 16", "Text2 20"],
                                   "Unequal size of groups 1 and 2: No paired analysis",
                                   r"First Sample \(column 16\) has 24 values, Second Sample \(column 20\) has "
                                   r"20\."),
    "genstat_paired_all_equal": data("genstat_two", SHEET, ["Option2 1", "Text1 26", "Text2 27"],
                                     "Error in paired t-test routine",
                                     r"First Sample: every value of column 26 is 5; Second Sample: every value of "
                                     r"column 27 is 7\."),
    # Five pairs: too few for the Wilcoxon test's band, refused before the
    # first figure.
    "genstat_wilcoxon_five_pairs": data("genstat_two", SHORT_COLUMNS, ["Option4 1", "Text1 31", "Text2 32"],
                                        "Less than 7 paired observations: No probability estimation",
                                        r"First Sample \(column 31\) and Second Sample \(column 32\) have 5 "
                                        r"pairs; at least 7 are needed\."),
    # Four values: too few for the 10- to 90-percentiles, refused before
    # the first figure.
    "genstat_one_percentiles_four_values": data("genstat_one", SHORT_COLUMNS[:1], ["Check1 1", "Text1 33"], "Error",
                                                r"Select Data Column No\.: column 33 has 4 values; the 10- to "
                                                r"90-percentiles need at least 5\."),
    "genstat_several_one_value": data("genstat_several", SHEET, ["Text6 24", "Text7 25"], SAMPLE2,
                                      few(25, 1, 2)),
    "genstat_several_all_equal": data("genstat_several", SHEET, ["Text6 26", "Text7 26"], NO_DISPERSION,
                                      equal(26, 5)),
    "genstat_several_empty": data("genstat_several", SHEET, ["Text6 29", "Text7 30"], SAMPLE2, empty(30)),

    "precision_single_one_value": data("precision", SHEET, ["Option1 1", "Text1 25"], SAMPLE2,
                                       few(25, 1, 2, "x values from Data Column No.")),
    "precision_single_all_equal": data("precision", SHEET, ["Option1 1", "Text1 26"], NO_DISPERSION,
                                       equal(26, 5, "x values from Data Column No.")),
    "precision_single_empty": data("precision", SHEET, ["Option1 1", "Text1 30"], SAMPLE2,
                                   empty(30, "x values from Data Column No.")),
    "precision_runs_one_value": data("precision", SHEET, ["Option2 1", "Text6 24", "Text7 25"], SAMPLE2,
                                     few(25, 1, 2)),
    # The runs' figures are shown; the equal runs' screens are one box.
    "precision_runs_all_equal": data("precision", SHEET, ["Option2 1", "Text6 26", "Text7 29"], LEFT_OUT_SCREENS,
                                     SAME % (24, 24, 24, 24), "late"),
    "precision_runs_empty": data("precision", SHEET, ["Option2 1", "Text6 29", "Text7 30"], SAMPLE2, empty(30)),
    "precprof_raw_one_value": data("precision_profile", SHEET, ["Option2 1", "Text6 24", "Text7 25"], SAMPLE2,
                                   few(25, 1, 2)),
    "precprof_raw_all_equal": data("precision_profile", SHEET, ["Option2 1", "Text6 26", "Text7 29"], LEFT_OUT_SCREENS,
                                   SAME % (24, 24, 24, 24), "late"),
    "precprof_raw_empty": data("precision_profile", SHEET, ["Option2 1", "Text6 29", "Text7 30"], SAMPLE2,
                               empty(30)),
    "precprof_pairs_empty": data("precision_profile", SHEET, ["Option1 1", "Text1 16", "Text4 30"],
                                 " Sample size < 1: No analysis ", empty(30, "SD values from Data Column No.")),
    "trueness_two_values": data("trueness", SHEET, ["Text4 21", "Text5 24"],
                                " Sample size for measured values at given level < 2: No analysis ", few(21, 2, 3)),
    "trueness_all_equal": data("trueness", SHEET, ["Text4 26", "Text5 29"], LEFT_OUT_SCREENS, SAME % (23, 23, 23, 23),
                               "late"),
    "trueness_empty": data("trueness", SHEET, ["Text4 29", "Text5 30"],
                           " Sample size for measured values at given level < 2: No analysis ", empty(30)),
    "linearity_two_values": data("linearity", SHEET, ["Option1 1", "Text4 21", "Text2 24"],
                                 " Less than two y values at each x level: No analysis ", few(21, 2, 3)),
    # Every replicate equal to its level's mean: no pure error (s1 squared 0).
    "linearity_all_equal": data("linearity", SHEET, ["Option1 1", "Text4 26", "Text2 29"],
                                "Error in linearity evaluation", LEVELS_EQUAL),
    "linearity_weighted_all_equal": data("linearity", SHEET, ["Option2 1", "Text4 26", "Text2 29"],
                                         "Error occurred in Linearity analysis", LEVELS_EQUAL),
    # Every value 5, the levels' x values too: no line to test.
    "linearity_every_value_equal": data("linearity", ALL_FIVE, ["Option1 1", "Text4 26", "Text2 29"],
                                        "Error in linearity evaluation", X_EQUAL),
    "linearity_weighted_every_value_equal": data("linearity", ALL_FIVE, ["Option2 1", "Text4 26", "Text2 29"],
                                                 "Error in linearity evaluation", X_EQUAL),
    "linearity_polynomial_every_value_equal": data("linearity", ALL_FIVE, ["Option3 1", "Text4 26", "Text2 29"],
                                                   "Error", r"A polynomial of degree 2 needs 3 different x values; "
                                                            r"the levels hold 1\."),
    "linearity_empty": data("linearity", SHEET, ["Option1 1", "Text4 28", "Text2 30"],
                            " Less than two y values at each x level: No analysis ", empty(30)),

    "detection_sd_one_value": data("detection_limit", SHEET, ["Option1 1", "Text4 25"], SAMPLE2,
                                   few(25, 1, 2, "DL: Compute SD from Data Column No.")),
    "detection_sd_all_equal": data("detection_limit", SHEET, ["Option1 1", "Text4 26"], NO_DISPERSION,
                                   equal(26, 5, "DL: Compute SD from Data Column No.")),
    # The LOQ column is checked before the first cell too.
    "detection_sd_loq_all_equal": data("detection_limit", SHEET, ["Option1 1", "Text4 16", "Text7 26"],
                                       NO_DISPERSION, equal(26, 5, "LOQ: Compute SD from Data Column No.")),
    "detection_sd_empty": data("detection_limit", SHEET, ["Option1 1", "Text4 30"], SAMPLE2,
                               empty(30, "DL: Compute SD from Data Column No.")),
    "detection_lod_one_value": data("detection_limit", SHEET, ["Option2 1", "TextBlankColNo 25"], SAMPLE2,
                                    few(25, 1, 2, "Blank measurements from Data Column No.")),
    "detection_lod_all_equal": data("detection_limit", SHEET, ["Option2 1", "TextBlankColNo 26"], NO_DISPERSION,
                                    equal(26, 5, "Blank measurements from Data Column No.")),
    "detection_lod_empty": data("detection_limit", SHEET, ["Option2 1", "TextBlankColNo 30"], SAMPLE2,
                                empty(30, "Blank measurements from Data Column No.")),
    # The low samples all equal stop before the blanks' rows are written.
    "detection_lod_samples_equal": data("detection_limit", SHEET,
                                        ["Option2 1", "TextBlankColNo 16", "TextSampleColStart 26",
                                         "TextSampleColFinish 29"], NO_DISPERSION,
                                        r"Every value of column 26 is 5; every value of column 27 is 7; every value "
                                        r"of column 28 is 5; every value of column 29 is 7\."),
})

# Boxes and notes whose cause line names the cell, the column, the box or
# the step: a value as typed, not as single precision holds it; a column
# named with its count; a weight, a ratio or a level that the step cannot
# use; an outlier screen of values equal only in single precision.
DATA.update({
    "refint_log_tiny_negative": data("refint", ["cells 2 5 -1e-40"], ["Option3 1"],
                                     "Transformation not possible on non-positive numbers!",
                                     r"Select Column No\.: the smallest value of column 2, in row 4, is -1e-40, not "
                                     r"above 0\."),
    "refint_log_zero": data("refint", ["cells 2 6 0"], ["Option3 1"],
                            "Transformation not possible on non-positive numbers!",
                            r"Select Column No\.: the smallest value of column 2, in row 5, is 0, not above 0\."),
    "precision_profile_zero_level": data("precision_profile", ["cells 21 1 lv 5 0 10 20", "cells 22 1 sd 0.5 0.4 0.8 1"],
                                         ["Option1 1", "Text1 21", "Text4 22"],
                                         "No CV% Precision Plot because of occurrence of n.d. CV%",
                                         r"Levels \(x\) from Data Column No\.: column 21, row 2 holds 0, so the CV% "
                                         r"of its pair \(100 SD / level\) is not determinable\.", "late"),
    # x about 12 to 15: every weight 1/x^50 below 1E-53.
    "linearity_weighted_exponent_50": data("linearity", SHEET, ["Option2 1", "Text4 16", "Text2 19", "Text9 50"],
                                           "Left out: the outlier test.",
                                           r"The residuals within the levels, weighted by 1/x\^50, are all 0 in "
                                           r"single precision, in which the outlier test works, so their SD is 0\.",
                                           "late"),
    # x 40 to 60: 40^-200 is 1E-320, whose inverse overflows.
    "linearity_weighted_exponent_minus_200": data("linearity", ["cells 21 1 a 40 41 39", "cells 22 1 b 50 51 49",
                                                                "cells 23 1 c 60 61 59"],
                                                  ["Option2 1", "Text4 21", "Text2 23", "Text9 -200"],
                                                  "Error occurred in Linearity analysis",
                                                  r"Column 21: its x value 40 raised to the weighting exponent -200 is "
                                                  r"too small for its weight, 1/x\^E, to be held in double precision "
                                                  r"\(up to about 1\.8E\+308\)\."),
    "linearity_empty_columns": data("linearity", [], ["Option1 1", "Text4 28", "Text2 29"],
                                    " Less than three x levels: No analysis ",
                                    r"Columns 28 to 29 give 2 levels \(a column each; columns 28 and 29 hold no "
                                    r"values\); at least 3 are needed\."),
    # Three rows for a polynomial of degree 2: the note names the column
    # and its count, as two rows' refusal does.
    "polyreg_three_rows": data("polyreg", ["cells 31 1 x 1 2 4", "cells 32 1 y 3 1 7"], ["Text1 31", "Text2 32"],
                               "Degree of polynomium is higher than sample size minus two: No analysis",
                               few(31, 3, 4, "X values  Col no.")),
    "genstat_two_mann_whitney_four_values": data("genstat_two", SHEET + ["cells 31 1 x 1 2 4 3"],
                                                 ["Option3 1", "Text1 31", "Text2 16"],
                                                 "Mann-Whitney test is not performed if sample size is below 5 in "
                                                 "a group", few(31, 4, 5, "First Sample")),
    "deming_ratio_slope_lost": data("deming", SHEET, SINGLE + ["Text1 1e-9"],
                                    "  Deming regression analysis could not be computed ",
                                    r"The x/y analytical standard deviation ratio is too small for these data: the "
                                    r"slope's numerator, lambda Syy - Sxx \+ sqrt\(D\) with lambda its square, is lost "
                                    r"in rounding and comes out as 0\."),
    "deming_ratio_square_vanishes": data("deming", SHEET, SINGLE + ["Text1 1e-40"],
                                         "  Deming regression analysis could not be computed ", RATIO_VANISHES),
    "weighted_deming_ratio_square_vanishes": data("weighted_deming", SHEET, SINGLE + ["Text1 1e-40"],
                                                  Y_EQUAL["weighted_deming"], RATIO_VANISHES),
    # Values that differ as typed but are one number in single precision.
    "detection_sd_equal_in_single": data("detection_limit", ["cells 21 1 v -1999995.16 -1999995.12 -1999995.14"],
                                         ["Option1 1", "Text4 21"], "Left out: the outlier test.",
                                         r"Col\. no\. 21: the 3 values differ, but the single precision the "
                                         r"screening computes in holds every one as -1999995, so their SD is 0\.",
                                         "late"),
})

# Refusals of boxes, each opening with the message of the step that reads
# the box and naming the box as the user sees it; two mistakes at once name
# the one that stands first on the screen. Rows of the same columns as DATA,
# run as the group "refusals".
NOT_ABOVE_0 = r'%s: "%s" is not above 0\.'
REPLICATIONS_FEW = "No. of bootstrap replications < 5: No analysis!"
REPLICATIONS_MANY = "No. of bootstrap replications > 32767: No analysis!"


def _replications(text, first, own_ok=False):
    """The bootstrap replications refused, at the reference interval's OK
    (named as behind its "Options") or at their own dialog's."""
    line = r'No\. of bootstrap replications: "%s" lies outside 5 to 32767\.' % text
    if own_ok:
        return data("refint", [], ["Option3@frmRefNonParO 1", "Text1@frmRefNonParO " + text], first, line,
                    ok="frmRefNonParO Command1", shows=["click frmRefO Command3"])
    return data("refint", [], ["Option1 1", "Option3@frmRefNonParO 1", "Text1@frmRefNonParO " + text], first,
                r'Behind "Options": ' + line)


VANISHES = r' \(it is positive but vanishes in single precision, below about 1\.4E-45\)'
REFUSALS = {
    "genstat_one_outlier_limit_text": data("genstat_one", [], ["Text4 abc"], "Error General Statistics Section",
                                           r'Outlier limit \(SD\)  \(assuming normality\): "abc" is not a number\.'),
    "genstat_one_outlier_limit_negative": data("genstat_one", [], ["Text4 -1"], "Error General Statistics Section",
                                               NOT_ABOVE_0 % (r"Outlier limit \(SD\)  \(assuming normality\)", "-1")),
    "genstat_one_relative_classes_text": data("genstat_one", [], ["Option2 1", "Text5 abc"],
                                              "Error in histogram display with gauss distribution",
                                              r'No\. of class divisions in rel\. freq\. histogram: "abc" is not a '
                                              r'number\.'),
    "genstat_one_relative_classes_none": data("genstat_one", [], ["Option2 1", "Text5 0"],
                                              "Error in histogram display with gauss distribution",
                                              r'No\. of class divisions in rel\. freq\. histogram: "0" lies outside 1 '
                                              r'to 32767\.'),
    "genstat_one_absolute_classes_text": data("genstat_one", [], ["Option4 1", "Text6 abc"],
                                              "Error in histogram abs. no. display",
                                              r'No\. of class divisions in abs\. no\. histogram: "abc" is not a '
                                              r'number\.'),
    # The identifiers' box is no count of values: not " N < 20".
    "refint_id_column_text": data("refint", [], ["Text2 abc"],
                                  "Selected column number should be positive integer =< 500!",
                                  r'ID: \(Optional\): "abc" is not a number\.'),
    "refint_classes_text": data("refint", [], ["Option6 1", "Text6 abc"], "Error in histogram display",
                                r'No\. of class divisions in plots: "abc" is not a number\.'),
    "diagnostic_cutoff_value_text": data("diagnostic", [], ["Option3 1", "Text3 abc"], "Error in Cut-off sub",
                                         r'Cut off value: "abc" is not a number\.'),
    "diagnostic_cutoff_percentile_empty": data("diagnostic", [], ["Option4 1", "Text4 "], "Error in Cut-off sub",
                                               r'Cut off as percentile of first sample: "" is not a number\.'),
    # The acceptance limits behind "Suppl. options", refused at the
    # difference plot's OK and at their own.
    "diffplot_acceptance_limit_text": data("diffplot", [], ["Option1 1", "Option1@frmBASupplOpt 1",
                                                            "Text1@frmBASupplOpt abc"],
                                           "Incompatible option value(s)",
                                           r'Behind "Suppl\. options": A: Constant limits \+/-: "abc" is not a '
                                           r'number\.'),
    "diffplot_acceptance_limit_own_ok": data("diffplot", [], ["Option1@frmBASupplOpt 1", "Text1@frmBASupplOpt abc"],
                                             "Incompatible option value(s)",
                                             r'A: Constant limits \+/-: "abc" is not a number\.',
                                             ok="frmBASupplOpt Command1", shows=["click frmBAOpt cmdSupplOpt"]),
    # A limit typed while no kind is chosen: refused, never dropped.
    "diffplot_acceptance_limit_not_chosen": data("diffplot", [], ["Option1 1", "Text2@frmBASupplOpt 10"],
                                                 "Incompatible option value(s)",
                                                 r'Behind "Suppl\. options": B: Percentage limits \+/-: "10" is typed, '
                                                 r'but its option is not chosen\.'),
    "diffplot_acceptance_limit_not_chosen_own_ok": data("diffplot", [], ["Text1@frmBASupplOpt 2"],
                                                        "Incompatible option value(s)",
                                                        r'A: Constant limits \+/-: "2" is typed, but its option is not '
                                                        r'chosen\.',
                                                        ok="frmBASupplOpt Command1",
                                                        shows=["click frmBAOpt cmdSupplOpt"]),
    "refint_replications_few": _replications("3", REPLICATIONS_FEW),
    "refint_replications_own_ok": _replications("3", REPLICATIONS_FEW, own_ok=True),
    # Beyond 16 bits, the replications are refused as above their range.
    "refint_replications_beyond_16_bits": _replications("40000", REPLICATIONS_MANY),
    "refint_replications_32768_own_ok": _replications("32768", REPLICATIONS_MANY, own_ok=True),
    # Inside the range as typed, on its excluded end in single precision.
    "detection_alpha_becomes_100": data("detection_limit", [], ["Option2 1", "TextAlpha 99.9999999"],
                                        "Error occurred in DL/LOQ analysis",
                                        r'Type I error \(alpha, %\): \(LoB = Perc\(1-alpha\): "99\.9999999" is not '
                                        r'between 0 and 100 \(it becomes 100 in single precision\)\.'),
    "detection_dl_multiple_negative": data("detection_limit", [], ["Option1 1", "Text2 -3"],
                                           "Error occurred in DL/LOQ analysis",
                                           NOT_ABOVE_0 % ("No\\. of SD\u00b4s of low/zero sample as DL", "-3")),
    "wls_truncation_above_outlier_limit": data("wls", [], ["Text1 -1", "Text3 0"],
                                               "Negative value for Lower limit of truncation not allowed",
                                               r'Lower limit of truncation: "-1" is below 0\.'),
    "format_column_above_decimals": data("format", [], ["Text2 0", "Text1 abc"],
                                         " Selected column no. < 1 or > 500: No analysis ",
                                         r'Select col no\.: "0" lies outside 1 to 500\.'),
    "ols_outlier_limit_vanishing": data("ols", [], ["Text3 1e-50"], "Negative value for Outlier limit not allowed!",
                                        (NOT_ABOVE_0 % (r"Specify number of standard deviations as outlier "
                                                        r"rejection limit", "1e-50"))[:-2] + VANISHES + r"\."),
    "linearity_column_rounds_outside": data("linearity", [], ["Text2 30.6"], "Selected column no. < 1 or > 30!",
                                            r'Column No\. \(Last\): "30\.6" lies outside 1 to 30 \(it rounds to '
                                            r'31\)\.'),
    "genstat_several_columns_in_wrong_order": data("genstat_several", [], ["Text6 5", "Text7 3"],
                                                   "Incompatible column selection(s)",
                                                   r"The first column \(5\) comes after the last \(3\)\."),
    "genstat_one_cell_beyond_double": data("genstat_one", ["cells 2 5 1e309"], [], "Error",
                                           r"Column 2, row 4: 1e309 is beyond double precision \(up to about "
                                           r"1\.8E\+308\)\."),
}


def parse_boxes(out):
    fields = ["window", "box", "kind", "low", "high", "flags", "when", "via", "caption", "prefix", "unreadable",
              "outside", "empty", "text", "above"]
    boxes = []
    for line in out.splitlines():
        parts = line.split("\t")
        if parts[0] == "box" and len(parts) == len(fields) + 1:
            boxes.append(dict(zip(fields, parts[1:])))
    return boxes


def unescape(text):
    return text.replace("\\n", "\n").replace("\\t", "\t").replace("\\\\", "\\")


def bound(text):
    """(value, open) of a printed bound: "[1", "(0", "500]", "2)", "inf", "-inf"."""
    if text in ("inf", "-inf"):
        return None, False
    open_ = text[0] == "(" or text[-1] == ")"
    return float(text.strip("[]()")), open_


def round_half_even(value):
    return int(round(value))  # Python rounds halves to even


def expectation(box, mistake):
    """None when the declaration accepts the text; else the first line of the
    refusal."""
    unreadable, outside = unescape(box["unreadable"]), unescape(box["outside"])
    above = unescape(box["above"])  # the range's own message where the box has none of its own
    if mistake == "":
        return None if "o" in box["flags"] else unescape(box["empty"])
    try:
        value = float(mistake)
    except ValueError:
        return unreadable
    whole = box["kind"] in ("column", "whole")
    if value != value or abs(value) == float("inf"):
        return unreadable  # beyond every range the program converts to
    if whole:
        value = round_half_even(value)
        if value > 32767 and above != outside:
            return above
        if value < -32768 or value > 32767:
            return unreadable
        if box["kind"] == "column" and "n" in box["flags"] and value < 1:
            return None
    elif box["kind"] == "number" and abs(value) >= SINGLE_ROUNDS_BEYOND:
        return unreadable
    low, low_open = bound(box["low"])
    high, high_open = bound(box["high"])
    if low is not None and (value < low or (low_open and value == low)):
        return outside
    if high is not None and (value > high or (high_open and value == high)):
        return above
    if "z" in box["flags"] and value == 0:
        return outside
    return None


def good_text(a, box):
    """The text that makes the box right again."""
    key = box["box"] if box["window"] == a["window"] else "%s@%s" % (box["box"], box["window"])
    for fill in (a["fill"], a["chosen_fill"]):
        if key in fill:
            return fill[key]
    return unescape(box["text"])


def condition_commands(a, box):
    """Set the first control of each group of the box's condition (and of
    the link's, in the dialog)."""
    cmds = []
    for window, when in ((a["window"], box["via"]), (box["window"], box["when"])):
        if when != "-":
            cmds += ["set %s %s 1" % (window, group.split("|")[0]) for group in when.split("&")]
    return cmds


def chosen_fills(a, box, boxes):
    """The good texts of the boxes of a choice (flag "t": refused where typed
    while none of its options is chosen) whose condition holds once the
    box's own is set, the box itself aside."""
    chosen = {(w, g.split("|")[0]) for w, when in ((a["window"], box["via"]), (box["window"], box["when"]))
              if when != "-" for g in when.split("&")}
    cmds = []
    for b in boxes:
        if "t" not in b["flags"] or b is box:
            continue
        groups = [] if b["when"] == "-" else b["when"].split("&")
        if all(any((b["window"], c) in chosen for c in g.split("|")) for g in groups):
            key = b["box"] if b["window"] == a["window"] else "%s@%s" % (b["box"], b["window"])
            if key in a["chosen_fill"]:
                cmds.append("set %s %s %s" % (b["window"], b["box"], a["chosen_fill"][key]))
    return cmds


def base(a):
    """The dialog shown with its settings and the good texts of its boxes that
    start empty."""
    fills = []
    for key, text in a["fill"].items():
        box, _, window = key.partition("@")
        fills.append("set %s %s %s" % (window or a["window"], box, text))
    return a["data"] + a["opener"] + ["set %s %s" % (a["window"], s) for s in a["settings"]] + fills


def watched_windows(a):
    """The windows a run shows, besides the dialog."""
    return [w for names, _ in a["done"] for w in names.split("|") if w != a["window"]]


def done_faults(what, a, st):
    """What a run left that differs from the row's `done`: each entry's state
    held by one of its windows ("frmBAs|frmBAd")."""
    return ["%s: %s is %s, expected %s" % (what, names, "/".join(str(st.get(w)) for w in names.split("|")), want)
            for names, want in a["done"] if not any(st.get(w) == want for w in names.split("|"))]


def one_box_faults(name, a, window, watched, kind, first, second, msgs, again, st):
    """Exactly one box, its first line `first` and its second (and last)
    matching `second` whole. A refused run (`kind` "refused") leaves the
    dialog shown and none of the `watched` windows, and a second OK
    (`again`: the boxes after it) shows the same box; any other shows its
    results."""
    if len(msgs) != 1:
        return ["%s: %d message boxes: %s" % (name, len(msgs), msgs)]
    faults = []
    lines = unescape(msgs[0].split("\t", 1)[1]).split("\n")
    if lines[0] != first:
        faults.append("%s: first line %r, expected %r" % (name, lines[0], first))
    if len(lines) != 2 or not re.fullmatch(second, lines[1]):
        faults.append("%s: the cause %r does not match %r" % (name, lines[1:], second))
    if kind == "refused":
        if st.get(window) != "shown":
            faults.append("%s: the dialog is %s" % (name, st.get(window)))
        for x in watched:
            if st.get(x) == "shown":
                faults.append("%s: %s is shown" % (name, x))
        if again[len(msgs):] != msgs:
            faults.append("%s: a second OK showed %r" % (name, again[len(msgs):]))
    else:
        faults += done_faults(name, a, st)
    return faults


def probe(exe, tmp, name, a):
    rc, out, err = drive(exe, UNPAINTED + base(a) + ["boxes " + a["window"]], tmp, name + "_probe")
    if rc != 0:
        return None, "%s: vorqel-drive exit %d: %s" % (name, rc, err.strip())
    return parse_boxes(out), None


def check_box(exe, tmp, name, a, box, boxes=()):
    label = "%s/%s.%s" % (name, box["window"], box["box"])
    mistakes = {"column": COLUMN_MISTAKES, "whole": WHOLE_MISTAKES}.get(box["kind"], NUMBER_MISTAKES)
    # (mistake, first line, pattern of the second or None: the box's caption
    # and the text typed); the box's own refusals, then those after reading.
    later = a["after_read"].get(box["box"], {}) if box["window"] == a["window"] else {}
    refused = [(m, expectation(box, m), None) for m in mistakes if expectation(box, m) is not None]
    refused += [(m,) + later[m] for m in mistakes if expectation(box, m) is None and m in later]
    accepted = [m for m in mistakes if expectation(box, m) is None and m not in later]
    window, ok = a["window"], "click %s %s" % (a["window"], a["ok"])
    watched = watched_windows(a)
    setup = base(a) + condition_commands(a, box) + chosen_fills(a, box, boxes)
    snap = [MARK, "windows %s %s" % (window, " ".join(watched)), MARK, "text %s %s" % (box["window"], box["box"]),
            MARK, "messages"]
    script = UNPAINTED + setup
    for mistake, _, _ in refused:
        script += ["set %s %s %s" % (box["window"], box["box"], mistake), ok] + snap + [ok, MARK, "messages"]
    # Corrected; then each accepted mistake, from the dialog shown again.
    fix = ["set %s %s %s" % (box["window"], box["box"], good_text(a, box))]
    after = [MARK, "windows %s %s" % (window, " ".join(watched)), MARK, "messages"]
    script += fix + [ok] + after
    # Each accepted mistake runs on the row's worksheet again where the row
    # types it (a run may change the worksheet; a demonstration set, which
    # asks before it replaces the worksheet, is loaded once).
    again = [c for c in a["data"] if c.startswith("cells ")] + setup[len(a["data"]):]
    for mistake in accepted:
        script += again + ["set %s %s %s" % (box["window"], box["box"], mistake), ok] + after
    rc, out, err = drive(exe, script, tmp, label)
    if rc != 0:
        return ["%s: vorqel-drive exit %d: %s" % (label, rc, err.strip())]
    s = sections(out)
    faults = []
    seen = 0  # message boxes so far
    caption = unescape(box["prefix"]) + unescape(box["caption"]).rstrip()
    if not caption.endswith(":"):
        caption += ":"
    for i, (mistake, first, second) in enumerate(refused):
        w, text, msgs, again = s[4 * i: 4 * i + 4]
        what = '%s "%s"' % (label, mistake)
        new = msgs[seen:]
        seen = len(again)
        if len(new) != 1:
            faults.append("%s: %d message boxes: %s" % (what, len(new), new))
            continue
        lines = unescape(new[0].split("\t", 1)[1]).split("\n")
        if lines[0] != first:
            faults.append("%s: first line %r, expected %r" % (what, lines[0], first))
        if second is not None:
            if len(lines) != 2 or not re.fullmatch(second, lines[1]):
                faults.append("%s: the cause %r does not match %r" % (what, lines[1:], second))
        elif len(lines) != 2 or not lines[1].startswith('%s "%s" ' % (caption, mistake)):
            faults.append("%s: the cause %r does not name %r" % (what, lines[1:], caption))
        st = states(w)
        if st.get(window) != "shown":
            faults.append("%s: the dialog is %s" % (what, st.get(window)))
        for x in watched:
            if st.get(x) == "shown":
                faults.append("%s: %s is shown" % (what, x))
        if text != [mistake]:
            faults.append("%s: the box holds %r afterwards" % (what, text))
        if again[len(msgs):] != new:
            faults.append("%s: a second OK showed %r" % (what, again[len(msgs):]))
    rest = s[4 * len(refused):]
    for j, mistake in enumerate([None] + accepted):
        what = "%s %s" % (label, "corrected" if mistake is None else 'accepting "%s"' % mistake)
        w, msgs = rest[2 * j], rest[2 * j + 1]
        if msgs[seen:]:
            faults.append("%s: message boxes %r" % (what, msgs[seen:]))
        seen = len(msgs)
        faults += done_faults(what, a, states(w))
    return faults


def check_dialog(exe, tmp, pool, name, a):
    boxes, fault = probe(exe, tmp, name, a)
    if fault:
        return [pool.submit(lambda: [fault])]
    if not boxes:
        return [pool.submit(lambda: ["%s: %s declares no boxes" % (name, a["window"])])]
    return [pool.submit(check_box, exe, tmp, name, a, b, boxes) for b in boxes]


def check_data(exe, tmp, name, d):
    """One box with the row's two lines. A refused row keeps the dialog and
    shows no results window, and a second OK shows the same box; a late row
    shows the results window. Then, the boxes the row typed back as they
    were, OK runs with no box (rows that type no box leave their worksheet
    mistake, and are not run again)."""
    a = DIALOGS[d["dialog"]]
    window = a["window"]
    watched = watched_windows(a)
    kind = d.get("kind", "refused")
    setup = a["data"] + d["cells"] + base(a)[len(a["data"]):]
    sets = [setting(window, s) for s in d["settings"]]
    boxes = [(w, b) for w, b, _ in sets if b.startswith("Text")]
    good = []
    if boxes:
        declared = ["boxes " + window] if a["chosen_fill"] else []
        probe_script = UNPAINTED + setup + [MARK] + ["text %s %s" % wb for wb in boxes] + [MARK] + declared
        rc, out, err = drive(exe, probe_script, tmp, "data_" + name + "_probe")
        if rc != 0:
            return ["%s: vorqel-drive exit %d: %s" % (name, rc, err.strip())]
        # A box typed only while its option is chosen: its good text where
        # the row chose that option, else as it was.
        set_on = {(w, b) for w, b, v in sets if v == "1"}
        chosen = {}
        for box in parse_boxes(out):
            key = box["box"] if box["window"] == window else "%s@%s" % (box["box"], box["window"])
            groups = [] if box["when"] == "-" else box["when"].split("&")
            if key in a["chosen_fill"] and all(any((box["window"], c) in set_on for c in g.split("|"))
                                               for g in groups):
                chosen[key] = a["chosen_fill"][key]
        good = ["set %s %s %s" % (w, b, chosen.get(b if w == window else "%s@%s" % (b, w), t))
                for (w, b), t in zip(boxes, sections(out)[0])]
    # The OK pressed: the dialog's, or that of the window of more options
    # the row names, which is then the window kept.
    own = d.get("ok")
    ok = "click " + (own or "%s %s" % (window, a["ok"]))
    kept = own.split()[0] if own else window
    after = [MARK, "windows %s %s %s" % (window, kept, " ".join(watched)), MARK, "messages"]
    script = (UNPAINTED if kind == "refused" else []) + setup + d.get("shows", []) + [
        "set %s %s %s" % x for x in sets] + [ok] + after + [ok, MARK, "messages"]
    if good:
        script += a["opener"] + good + [ok] + after
    rc, out, err = drive(exe, script, tmp, "data_" + name)
    if rc != 0:
        return ["%s: vorqel-drive exit %d: %s" % (name, rc, err.strip())]
    s = sections(out)
    w, msgs, again = s[:3]
    faults = one_box_faults(name, a, kept, watched, kind, d["first"], d["second"], msgs, again, states(w))
    if len(msgs) != 1:
        return faults
    if good:
        w, last = s[3:5]
        if last[len(again):]:
            faults.append("%s corrected: message boxes %r" % (name, last[len(again):]))
        if own:
            if states(w).get(kept) == "shown":
                faults.append("%s corrected: %s is still shown" % (name, kept))
        else:
            faults += done_faults(name + " corrected", a, states(w))
    return faults


def names():
    """The parts of the table, one a line (the test suite runs each as a
    test of its own): each dialog's boxes, and each dialog's rows of DATA
    ("data.DIALOG"), and the rows of REFUSALS ("refusals")."""
    data = [d["dialog"] for d in DATA.values()]
    return list(DIALOGS) + ["data." + d for d in DIALOGS if d in data] + ["refusals"]


def main():
    if sys.argv[1:] == ["--names"]:
        print("\n".join(names()))
        return 0
    exe = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else ""

    def submit(pool, tmp):
        jobs = []
        for name, a in DIALOGS.items():
            if only in ("", name):
                jobs += check_dialog(exe, tmp, pool, name, a)
        for name, d in DATA.items():
            if only in ("", "data", "data." + d["dialog"], name):
                jobs.append(pool.submit(check_data, exe, tmp, name, d))
        for name, d in REFUSALS.items():
            if only in ("", "refusals", name):
                jobs.append(pool.submit(check_data, exe, tmp, name, d))
        return jobs
    return run_checks(submit, "BOX_JOBS", "checks")


if __name__ == "__main__":
    sys.exit(main())
