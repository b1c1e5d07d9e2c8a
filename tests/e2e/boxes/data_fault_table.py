#!/usr/bin/env python3
"""Every run of every analysis, once with each data fault in each column it
reads, through vorqel-drive: the table beside box_table.py's, with the same
columns (the two lines of the box, the dialog kept or the results shown, a
second OK, the correction).

The faults: a number beyond single precision (1e39 in row 4), one that
vanishes in it (1e-46), a text in row 4, the column empty, too few values (the first one or two kept), every value
equal (5), and the same column named in two boxes. Then the extremes inside
single precision: three cells of 3e38 in a column (rows 4 to 6), and every
column the run reads scaled by 1e20, 1e36 or 1e-30 at once (the sheet in
another unit). Then what only the data refuse (`data_refusal`): a box the
declaration accepts that these data cannot take (more classes than they
allow, a percentile beyond their ranks, an x where the fitted polynomial
overflows) and data too few for an option chosen (the percentiles, the
Wilcoxon test's pairs), each refused as a data fault is. An extreme case holds to the one rule: no box and the
results, or exactly one box whose second (and last) line names a cell or a
column: a refusal (the dialog kept, the earlier run's windows unchanged
cell for cell), a note ("Left out: ..."), or a stop after figures it shows. Each run starts from a
good run on the worksheet of SHEET; each case then puts its fault into the
worksheet (or a box), presses OK and looks:

- a refusal: exactly one message box, its first line the case's and its
  second (and last) line matching the case's pattern whole; the dialog
  stays shown; no window of the set is shown that was not shown before;
  the earlier run's results grid and charts are unchanged cell for cell;
  a second OK shows the same box.
- a note (the run goes on, telling what its results leave out) or a late
  stop (after figures it shows): exactly one box with the case's two lines,
  the results window shown.
- a run: no message box, the results window shown.
Then the fault is taken back and OK runs with no box (the correction), the
results again as the good run left them.

One vorqel-drive process runs every case of a run in sequence.

usage: data_fault_table.py VORQEL_DRIVE [RUN]   (exit status 1 on a fault)
(RUN: a key of RUNS, or a prefix of keys; no argument runs all)
       data_fault_table.py --names   (the runs, which the test suite runs one by one)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from box_table import DIALOGS, parse_boxes, setting, unescape  # noqa: E402
from drivescript import MARK, drive, run_checks, sections, states  # noqa: E402
from huge_table import PLOTS  # noqa: E402

ROWS = 24  # values of each ordinary column


def _values(col):
    """24 values rising from 5 col with a wiggle: no two columns alike, none
    on a line or a parabola, all above 0."""
    return ["%.2f" % (5 * col + 0.5 * i + 0.1 * (((i + col) * 7) % 5 - 2)) for i in range(ROWS)]


def _level(x):
    """A dilution level: its x (also a true value) and four replicates."""
    return ["%g" % x] + ["%.2f" % (10 * x * (1 + 0.01 * ((k * 3 + int(x)) % 5 - 2))) for k in range(4)]


# The worksheet: row 1 names, then values. Column 1 identifiers; 2 to 9
# ordinary columns; 10 to 14 dilution levels (x or true value, then four
# replicates); 15 an assigned mean and 16 an assigned SD (row 1); 17 dates.
SHEET = {1: ["S%d" % (i + 1) for i in range(ROWS)]}
SHEET.update({c: _values(c) for c in range(2, 10)})
SHEET.update({10 + k: _level(k + 1) for k in range(5)})
SHEET.update({15: ["20"], 16: ["3"], 17: ["%02d/01/05" % (i + 1) for i in range(ROWS)]})
HEIGHT = 1 + max(len(v) for v in SHEET.values())


def tsv(columns):
    """The tab-separated block from the lowest to the highest column given
    (row 1 names) that sets exactly these columns' cells, the cells below
    their values cleared (a column not given is cleared too). Returns
    (first column, text)."""
    first, last = min(columns), max(columns)
    lines = []
    for r in range(HEIGHT):
        cells = []
        for c in range(first, last + 1):
            v = columns.get(c)
            if v is None:
                cells.append("")
            elif r == 0:
                cells.append("c%d" % c)
            else:
                cells.append(v[r - 1] if r - 1 < len(v) else "")
        lines.append("\t".join(cells))
    return first, "\n".join(lines) + "\n"


# Faults in a column's values (the column as a list of its texts).
def _at_row4(text):
    """The fourth value, or a column's only one (an assigned figure in row 1)."""
    return lambda v: v[:3] + [text] + v[4:] if len(v) > 3 else [text]


CELL_FAULTS = {
    "beyond_single": _at_row4("1e39"),
    "text": _at_row4("abc"),
    "empty": lambda v: [],
    "few": None,  # keeps the column's first value or two
    "all_equal": lambda v: ["5"] * len(v),
    # Inside single precision, at its edge: sums of three overflow it.
    "big": lambda v: v[:3] + ["3e38"] * 3 + v[6:] if len(v) > 3 else ["3e38"],
    # A cell cleared mid-column (row 5): reading stops there.
    "gap": lambda v: v[:4] + [""] + v[5:],
}

# The sheet in another unit: every column the run reads scaled at once.
SCALES = {"x1e20": 1e20, "x1e36": 1e36, "x1e-30": 1e-30}


def scaled(values, factor):
    return ["%.6g" % (float(v) * factor) for v in values]


# What a case expects: a refusal, a note or a late stop (one box: its first
# line and a pattern its second line matches whole), or a run (no box).
def refused(first, second):
    return ("refused", first, second)


def note(first, second):
    return ("note", first, second)


def late(first, second):
    return ("late", first, second)


RUNS_THROUGH = ("runs", None, None)
# An extreme case: held to the one rule, whatever the analysis makes of it.
ONE_RULE = ("rule", None, None)
# The cause line of an extreme case names a cell or a column, or, for a
# figure derived from the data (a residual, a difference), the step that
# overflows or underflows the precision it is held in.
RULE_CAUSE = r".*\b[Cc]olumn \d+.*|.* (overflows|underflows) .*|Every .*"
OVER = r"overflows the single precision it is held in \(up to about 3\.4E\+38\)\."
UNDER = r"underflows the single precision it is held in \(below about 1\.2E-38\)\."


def step_line(caption, col, value, step, how=OVER, row=r"\d+"):
    """The cause of a step that overflows or underflows, named by a cell of
    the variable it works on (`caption`, `col` and `value` are patterns)."""
    return r"%s: column %s, row %s holds %s; %s %s" % (caption, col, row, value, esc(step), how)

E = "Error occurred"
DIFF = "Error occurred in Difference Plot analysis"
UNEQUAL = "Unequal number of observations in columns: No analysis"
NO_X_DISPERSION = " No dispersion of x values: no regression analysis "
NO_DISPERSION = " No dispersion in variables: No analysis "
SAMPLE2 = " Sample size < 2: No analysis "
OUTLIERS = "Error in outlier evaluation"


def esc(text):
    return re.escape(text)


def beyond_line(col, row=4):
    return r"Column %d, row %d: 1e39 is beyond single precision \(up to about 3\.4E\+38\)\." % (col, row)


def text_line(col, row=4):
    return r'Column %d, row %d: "abc" is not a number\.' % (col, row)


def start(caption, col):
    """The start of a line about one column: "x: column 2" / "Column 2"."""
    return "%s: column %d" % (esc(caption), col) if caption else "Column %d" % col


def empty_line(caption, col):
    return start(caption, col) + r" holds no values\."


def few_line(caption, col, n, needed):
    return start(caption, col) + r" has %d values?; at least %d are needed\." % (n, needed)


def equal_line(caption, col, value=5):
    if caption:
        return r"%s: every value of column %d is %s\." % (esc(caption), col, value)
    return r"Every value of column %d is %s\." % (col, value)


def same_line(first, second, col, consequence):
    return r"%s and %s both name column %d: %s\." % (esc(first), esc(second), col, esc(consequence))


def screen_note(col, n, what="column"):
    """The note of a run that goes on without the outlier test of a column
    whose values are all equal."""
    return note("Left out: the outlier test of this %s." % what,
                r"Col\. no\. %d: all %d values are equal, so their SD is 0\." % (col, n))


def run(dialog, settings, columns, results, read, expect, plots=None, same=()):
    """A run of an analysis: the dialog (a key of box_table's DIALOGS), its
    settings (option buttons and column boxes), the columns it reads as
    (label, box or None, worksheet column, values kept for "too few"), its
    results windows, the first line of its refusal of a cell it cannot read
    (or a pair: beyond single precision, text), the expectations of the
    other faults ({"label/fault": ...}), its plot windows (default: the
    dialog's), and the labels of the boxes that name a column for "same
    column" (set to the first column read)."""
    beyond, text = read if isinstance(read, tuple) else (read, read)
    table = {}
    for label, box, col, few in columns:
        table["%s/beyond_single" % label] = refused(beyond, beyond_line(col))
        table["%s/text" % label] = refused(text, text_line(col))
        table["%s/big" % label] = ONE_RULE
    for scale in SCALES:
        table["sheet/%s" % scale] = ONE_RULE
    table.update(expect)
    return dict(dialog=dialog, settings=list(settings), columns=list(columns), results=list(results),
                plots=list(PLOTS[dialog] if plots is None else plots), same=list(same), expect=table)


def cols(*named):
    """Columns from (label, box, column[, kept])."""
    return [(c[0], c[1], c[2], c[3] if len(c) > 3 else 1) for c in named]


def levels(first, last, kept=1):
    return [("column %d" % c, None, c, kept) for c in range(first, last + 1)]


def counts(labels, columns, short):
    """The unequal counts' line: one column (`short`) with 1 value, the others 24."""
    parts = []
    for i, (label, col) in enumerate(zip(labels, columns)):
        n = 1 if label == short else 24
        parts.append("%s \\(column %d\\) has %s" % (label, col, ("%d values?" % n) if i == 0 else n))
    return ", ".join(parts) + r"\."


def gap_counts(labels, columns, gapped):
    """The unequal counts' line: one column (`gapped`) read to its empty cell
    in row 5 (4 values), the others 24."""
    parts = []
    for i, (label, col) in enumerate(zip(labels, columns)):
        if label == gapped:
            count = "4 values above its first empty cell \\(row 5\\)"
        else:
            count = "24 values" if i == 0 else "24"
        parts.append("%s \\(column %d\\) has %s" % (esc(label), col, count))
    return ", ".join(parts) + r"\."


# The method comparisons: single (x, y) and duplicate (x1, x2, y1, y2) data.
Y_EQUAL = {"ols": E, "wls": "  Weighted l-s regression analysis could not be computed ",
           "deming": "  Deming regression analysis could not be computed ",
           "weighted_deming": " No convergence in iterative Weighted Deming analysis ",
           "passing_bablok": "  Regression result could not be computed ", "diffplot": None}


def comparison(key, window_results, plots):
    read = DIFF if key == "diffplot" else E
    single_labels, single_cols = ["x", "y"], [2, 3]
    expect = {}
    for label, col in zip(single_labels, single_cols):
        expect[label + "/empty"] = refused(read, empty_line(label, col))
        expect[label + "/few"] = refused(UNEQUAL, counts(single_labels, single_cols, label))
    expect["x/gap"] = refused(UNEQUAL, gap_counts(single_labels, single_cols, "x"))
    expect["x/all_equal"] = refused(NO_DISPERSION if key == "diffplot" else NO_X_DISPERSION, equal_line("x", 2))
    expect["y/all_equal"] = RUNS_THROUGH if Y_EQUAL[key] is None else refused(Y_EQUAL[key], equal_line("y", 3))
    expect["y/same_column"] = refused(read, same_line("x", "y", 2, "every y would equal its x"))
    single = run(key, ["Option1 1", "Text9 1", "Text10 2", "Text11 3"],
                 cols(("x", "Text10", 2), ("y", "Text11", 3)), window_results[0], read, expect, plots, ["y"])
    labels, columns = ["x1", "x2", "y1", "y2"], [2, 3, 4, 5]
    expect = {}
    for label, col in zip(labels, columns):
        expect[label + "/empty"] = refused(read, empty_line(label, col))
        expect[label + "/few"] = refused(UNEQUAL, counts(labels, columns, label))
        if label == "y2":
            expect[label + "/gap"] = refused(UNEQUAL, gap_counts(labels, columns, label))
        # The other replicate varies: the pair means do.
        expect[label + "/all_equal"] = RUNS_THROUGH
        if label != "x1":
            expect[label + "/same_column"] = refused(read, same_line("x1", label, 2, "every %s would equal its x1" % label))
    duplicate = run(key, ["Option2 1", "Text9 1", "Text10 2", "Text11 3", "Text12 4", "Text13 5"],
                    cols(*[(label, "Text1%d" % i, col) for i, (label, col) in enumerate(zip(labels, columns))]),
                    window_results[1], read, expect, plots, ["x2", "y1", "y2"])
    return single, duplicate


RUNS = {}
# Weighted Deming starts from the unweighted Deming line, whose sum of
# squares of x about its mean is held in single precision: at the extremes
# it fails, named by the farthest x value from 0 (of both replicates), and
# the fit is refused before any figure. The rounds are made in double
# precision: one y of 3e38 is weighted all but out (single data), or drags
# the start line so steeply that the first round projects another pair's
# mean below 0 (duplicate data, named by its y replicates).
_SUM_X, _SUM_Y, _SXX = "the sum of x", "the sum of y", "the sum of squares of x about its mean"
_PROJECTED_Y = (r"y1: column 4, row \d+ holds [0-9.]+, y2: column 5 holds [0-9.]+; in the fit on all rows, round 1 "
                r"of the weighting projects the mean of this pair onto the line at y = -[0-9.]+E\+3[0-9], not above "
                r"0, where it cannot be weighted\.")
_WEIGHTED_DEMING_EXTREMES = {
    "x/big": step_line("x", 2, r"3e38", _SXX, row=4),
    "x1/big": step_line("x1", 2, r"3e38", _SXX, row=4), "x2/big": step_line("x2", 3, r"3e38", _SXX, row=4),
    "y1/big": _PROJECTED_Y, "y2/big": _PROJECTED_Y,
    "sheet/x1e20": step_line("x[12]?", "[23]", r"[0-9.]+e\+21", _SXX),
    "sheet/x1e36": step_line("x[12]?", "[23]", r"[0-9.]+e\+37", _SXX),
    "sheet/x1e-30": step_line("x[12]?", "[23]", r"[0-9.]+e-29", _SXX, UNDER),
}
for _key, _results in (("ols", "ZelmarF1s"), ("wls", "ZelmarF2s"), ("deming", "ZelmarF3s"),
                       ("weighted_deming", "ZelmarF4s"), ("passing_bablok", "ZelmarF5s")):
    RUNS[_key + "_single"], RUNS[_key + "_duplicate"] = comparison(_key, ([_results], [_results]),
                                                                   ["frmXY1s", "frmRes1s"])
    if _key == "weighted_deming":
        for _run in (RUNS[_key + "_single"], RUNS[_key + "_duplicate"]):
            _run["expect"].update({c: refused(Y_EQUAL[_key], line) for c, line in _WEIGHTED_DEMING_EXTREMES.items()
                                   if c in _run["expect"]})
        RUNS[_key + "_single"]["expect"]["y/big"] = RUNS_THROUGH
RUNS["diffplot_single"], RUNS["diffplot_duplicate"] = comparison("diffplot", (["frmBAs"], ["frmBAd"]),
                                                                 PLOTS["diffplot"])

# Duplicate data are held in single precision: the sheet x1e20 runs (the
# correlation does not depend on the unit); x1e36 stops at the sum of the x
# means, naming an x cell.
RUNS["diffplot_duplicate"]["expect"].update({
    "sheet/x1e36": refused(DIFF, step_line("x[12]", "[23]", r"[0-9.]+e\+37", "the sum of the values of x")),
})

# Acceptance limits C on the relative scale: the limit lines are formed
# across the averages in single precision, which far averages overflow
# before anything is written.
LIMITS_C = ["Option3@frmBASupplOpt 1", "Text4@frmBASupplOpt 2", "Text5@frmBASupplOpt 5", "Text3@frmBASupplOpt 40"]
REL_PLOT = "error in rel BA plot"


def limit_lines_line(caption, col, value):
    return r"%s: column %d, row \d+ holds %s; a position of the limit lines across the averages overflows the " \
           r"single precision it is held in \(up to about 3\.4E\+38\)\." % (caption, col, value)


RUNS["diffplot_single_limits"] = dict(RUNS["diffplot_single"], settings=RUNS["diffplot_single"]["settings"] + LIMITS_C,
                                      expect=dict(RUNS["diffplot_single"]["expect"]))
RUNS["diffplot_single_limits"]["expect"].update({
    "x/big": refused(REL_PLOT, limit_lines_line("x", 2, r"3e38")),
    "y/big": refused(REL_PLOT, limit_lines_line("y", 3, r"3e38")),
    "sheet/x1e36": refused(REL_PLOT, limit_lines_line("y", 3, r"[0-9.]+e\+37")),
})

POLY_X, POLY_Y = "X values  Col no.", "Y values  Col. no."
RUNS["polyreg"] = run("polyreg", ["Text1 2", "Text2 3"], cols(("X", "Text1", 2), ("Y", "Text2", 3)), ["frmPolynReg"],
                      "Error", {
                          "X/empty": refused(" N < 3: No analysis ", empty_line(POLY_X, 2)),
                          "X/few": refused(" N < 3: No analysis ", few_line(POLY_X, 2, 1, 3)),
                          "X/all_equal": refused("Error", equal_line(POLY_X, 2)),
                          "Y/empty": refused(" N < 3: No analysis ", empty_line(POLY_Y, 3)),
                          "Y/few": refused(" Unequal numbers of x and y values: No analysis",
                                           r"%s \(column 2\) has 24 values, %s \(column 3\) has 1\." % (
                                               esc(POLY_X), esc(POLY_Y))),
                          # An exact fit: the curve is written, then the stop,
                          # which names the y column.
                          "Y/all_equal": late(OUTLIERS, equal_line(POLY_Y, 3)[:-2] + r", so every point lies on "
                                                        r"the fitted polynomial: the residuals and SDy\.x are 0\."),
                          "Y/same_column": refused("Error", same_line(POLY_X, POLY_Y, 2, "every y would equal its x")),
                          "Y/gap": refused(" Unequal numbers of x and y values: No analysis",
                                           gap_counts([POLY_X, POLY_Y], [2, 3], POLY_Y)),
                      }, same=["Y"])

REF = "Select Column No."
RUNS["refint"] = run("refint", ["Text1 2", "Text2 1"], cols(("values", "Text1", 2)), ["frmRefDisplay"],
                     ("The column holds a number beyond single precision: No data analysis!",
                      "The column holds a cell that is not a number: No data analysis!"), {
                         "values/empty": refused(" N < 20: No data analysis! ", empty_line(REF, 2)),
                         "values/few": refused(" N < 20: No data analysis! ", few_line(REF, 2, 1, 20)),
                         "values/all_equal": refused("No dispersion of reference values", equal_line(REF, 2)),
                     })


def diagnostic(option, polygons):
    few = " N in group(s) < 10: No diagnostic test evaluation "
    expect = {}
    for label, caption, col in (("non-diseased", "First Sample", 2), ("diseased", "Second Sample", 3)):
        expect[label + "/empty"] = refused(few, empty_line(caption, col))
        expect[label + "/few"] = refused(few, few_line(caption, col, 1, 10))
        expect[label + "/all_equal"] = RUNS_THROUGH
    if polygons:
        expect["non-diseased/all_equal"] = note("Left out: the frequency polygons.",
                                                r"First Sample: every value of column 2 is 5: the classes have no "
                                                r"width\.")
    # The ROC curve of a group of equal values is complete (no note): only
    # values that differ as typed and are one in single precision leave out
    # their order (diagnostic_roc_equal_in_single below).
    expect["diseased/same_column"] = refused("Error", same_line("First Sample", "Second Sample", 2,
                                                                "a group cannot be compared with itself"))
    return run("diagnostic", option + ["Text1 2", "Text2 3"],
               cols(("non-diseased", "Text1", 2), ("diseased", "Text2", 3)), ["frmDiaDisplay"], "Error", expect,
               same=["diseased"])


RUNS["diagnostic_specsens"] = diagnostic([], True)
RUNS["diagnostic_roc"] = diagnostic(["Option2 1"], False)
# Values that differ as typed but are one number in single precision.
CELL_FAULTS["equal_in_single"] = lambda v: ["1999995.%02d" % (10 + i % 7) for i in range(len(v))]
RUNS["diagnostic_roc"]["expect"]["non-diseased/equal_in_single"] = note(
    "Left out: the order among the values of the first sample, which differ only beyond single precision.",
    r"First Sample: the values of column 2 differ, but the single precision the analysis computes in holds every one "
    r"as 1999995\.")

_COMPARE = [("test 1 non-diseased", "Text1", 2, "First Sample (non-diseased)", "First Sample (non-diseased)"),
            ("test 1 diseased", "Text2", 3, "Second Sample (diseased)", "Second Sample (diseased)"),
            ("test 2 non-diseased", "Text3", 4, "First Sample (non-diseased)",
             "Diagnostic test 2: First Sample (non-diseased)"),
            ("test 2 diseased", "Text4", 5, "Second Sample (diseased)", "Diagnostic test 2: Second Sample (diseased)")]
_expect = {}
for _label, _box, _col, _caption, _box_caption in _COMPARE:
    _few = " N in group(s) < 10: No diagnostic test comparison "
    _expect[_label + "/empty"] = refused(_few, empty_line(_box_caption, _col))
    _expect[_label + "/few"] = refused(_few, few_line(_box_caption, _col, 1, 10))
    _expect[_label + "/all_equal"] = RUNS_THROUGH
    _expect[_label + "/same_column"] = refused("Error", same_line(_COMPARE[0][4], _box_caption, 2,
                                                                   "a group cannot be compared with itself"))
RUNS["diagnostic_compare"] = run("diagnostic_compare", ["Text1 2", "Text2 3", "Text3 4", "Text4 5"],
                                 cols(*[c[:3] for c in _COMPARE]), ["frmDiaDisplay"], "Error", _expect,
                                 same=[c[0] for c in _COMPARE[1:]])

ONE = "Select Data Column No."
RUNS["genstat_one"] = run("genstat_one", ["Text1 2"], cols(("values", "Text1", 2)), ["frmGenSDisplay"], "Error", {
    "values/empty": refused(" N < 3: No General Statistics! ", empty_line(ONE, 2)),
    "values/few": refused(" N < 3: No General Statistics! ", few_line(ONE, 2, 1, 3)),
    "values/all_equal": note("Left out: skewness, kurtosis, the normality test, the outlier test, the histogram, "
                             "the rel. frequency plot and the cumulative distribution.", equal_line(ONE, 2)),
})

for _test, _option, _equal in (("unpaired_t", "Option1", RUNS_THROUGH), ("paired_t", "Option2", RUNS_THROUGH),
                               ("f_test", "Option5", "Variance value of zero: no analysis"),
                               ("mann_whitney", "Option3", RUNS_THROUGH), ("wilcoxon", "Option4", RUNS_THROUGH)):
    _expect = {}
    for _label, _caption, _col in (("first", "First Sample", 2), ("second", "Second Sample", 3)):
        _expect[_label + "/empty"] = refused(" N < 3: No group comparison! ", empty_line(_caption, _col))
        _expect[_label + "/few"] = refused(" N < 3: No group comparison! ", few_line(_caption, _col, 1, 3))
        _expect[_label + "/all_equal"] = _equal if _equal == RUNS_THROUGH else refused(_equal,
                                                                                       equal_line(_caption, _col))
    _expect["second/same_column"] = refused("Error", same_line("First Sample", "Second Sample", 2,
                                                               "a sample cannot be compared with itself"))
    if _option in ("Option2", "Option4"):
        # A paired test reads its pairs row by row: a cleared cell ends the
        # second sample there.
        _expect["second/gap"] = refused("Unequal size of groups 1 and 2: No paired analysis",
                                        gap_counts(["First Sample", "Second Sample"], [2, 3], "Second Sample"))
    RUNS["genstat_two_" + _test] = run("genstat_two", [_option + " 1", "Text1 2", "Text2 3"],
                                       cols(("first", "Text1", 2), ("second", "Text2", 3)), ["frmGenDDisplay"],
                                       "Error", _expect, same=["second"])


def level_faults(first, last, few_message, needed=2, kept=1, equal=None):
    """Empty and too few in each column of a run of columns, and all equal
    (`equal(col)`, else the run goes through)."""
    expect = {}
    for c in range(first, last + 1):
        label = "column %d" % c
        expect[label + "/empty"] = refused(few_message, empty_line("", c))
        expect[label + "/few"] = refused(few_message, few_line("", c, kept, needed))
        expect[label + "/all_equal"] = equal(c) if equal else RUNS_THROUGH
    return expect


RUNS["genstat_several"] = run("genstat_several", ["Text6 2", "Text7 5"], levels(2, 5), ["frmGenStatSevDisplay"], E,
                              level_faults(2, 5, SAMPLE2))

CHART = "x values from col no."
RUNS["control_chart"] = run("control_chart", ["Text2 2", "Text4 15", "Text3 16", "Text1 17"],
                            cols(("values", "Text2", 2), ("mean", "Text4", 15), ("SD", "Text3", 16)),
                            ["frmControlChart"],
                            "Error occurred in control chart analysis", {
                                "values/empty": refused("Error occurred in control chart analysis",
                                                        empty_line(CHART, 2)),
                                "values/few": refused(SAMPLE2, few_line(CHART, 2, 1, 2)),
                                "values/all_equal": refused(NO_DISPERSION, equal_line(CHART, 2)),
                                # The assigned figures, row 1 of their columns.
                                "mean/beyond_single": refused("Error occurred in control chart analysis",
                                                              beyond_line(15, 1)),
                                "mean/text": refused("Error occurred in control chart analysis", text_line(15, 1)),
                                "mean/empty": refused("Error occurred in control chart analysis",
                                                      empty_line("Assigned mean of control from col no (row 1)", 15)),
                                "SD/beyond_single": refused("Error occurred in control chart analysis",
                                                            beyond_line(16, 1)),
                                "SD/text": refused("Error occurred in control chart analysis", text_line(16, 1)),
                                "SD/empty": refused("Error occurred in control chart analysis",
                                                    empty_line("Assigned SD of control from col no. (row 1)", 16)),
                                "mean/same_column": refused("Error occurred in control chart analysis",
                                                            same_line(CHART, "Assigned mean of control from col no "
                                                                      "(row 1)", 2, "the two columns are the same")),
                                "SD/same_column": refused("Error occurred in control chart analysis",
                                                          same_line(CHART, "Assigned SD of control from col no. "
                                                                    "(row 1)", 2, "the two columns are the same")),
                            }, same=["mean", "SD"])

PRECISION = "Error occurred in Precision analysis"
SINGLE_RUN = "x values from Data Column No."
RUNS["precision_single"] = run("precision", ["Option1 1", "Text1 2"], cols(("values", "Text1", 2)),
                               ["frmMethPrecision"], PRECISION, {
                                   "values/empty": refused(SAMPLE2, empty_line(SINGLE_RUN, 2)),
                                   "values/few": refused(SAMPLE2, few_line(SINGLE_RUN, 2, 1, 2)),
                                   "values/all_equal": refused(NO_DISPERSION, equal_line(SINGLE_RUN, 2)),
                               })
RUNS["precision_runs"] = run("precision", ["Option2 1", "Text6 2", "Text7 4"], levels(2, 4), ["frmMethPrecision"],
                             PRECISION, level_faults(2, 4, SAMPLE2, equal=lambda c: screen_note(c, 24)))

PROFILE = "Error occurred in Precision Profile analysis"
LEVELS, SDS = "Levels (x) from Data Column No.", "SD values from Data Column No."
RUNS["profile_pairs"] = run("precision_profile", ["Option1 1", "Text1 2", "Text4 3"],
                            cols(("levels", "Text1", 2), ("SDs", "Text4", 3)), ["frmMethPrecProf"], PROFILE, {
                                "levels/empty": refused(" Sample size < 1: No analysis ", empty_line(LEVELS, 2)),
                                "SDs/empty": refused(" Sample size < 1: No analysis ", empty_line(SDS, 3)),
                                # The pairs are as many as the shorter column holds.
                                "levels/few": RUNS_THROUGH, "SDs/few": RUNS_THROUGH,
                                "levels/all_equal": RUNS_THROUGH, "SDs/all_equal": RUNS_THROUGH,
                                "SDs/same_column": refused(PROFILE, same_line(LEVELS, SDS, 2,
                                                                              "every SD would equal its level")),
                            }, same=["SDs"])
RUNS["profile_raw"] = run("precision_profile", ["Option2 1", "Text6 2", "Text7 4"], levels(2, 4), ["frmMethPrecProf"],
                          PROFILE, level_faults(2, 4, SAMPLE2, equal=lambda c: screen_note(c, 24)))
# A true value heads each column: two values are too few.
RUNS["trueness"] = run("trueness", ["Text4 10", "Text5 13"], levels(10, 13, kept=2), ["frmMethTrueness"],
                       "Error occurred in Trueness Profile analysis",
                       level_faults(10, 13, " Sample size for measured values at given level < 2: No analysis ",
                                    needed=3, kept=2, equal=lambda c: screen_note(c, 4)))
for _method, _option, _results in (("ordinary", "Option1", "frmMethLinearity"),
                                   ("weighted", "Option2", "frmMethLinearity"),
                                   ("polynomial", "Option3", "frmLinPolynReg")):
    # An x value and its replicates: two values are too few. One level all
    # 5 is an x like the others with replicates that agree.
    RUNS["linearity_" + _method] = run("linearity", [_option + " 1", "Text4 10", "Text2 14"], levels(10, 14, kept=2),
                                       [_results], "Error occurred in Linearity analysis",
                                       level_faults(10, 14, " Less than two y values at each x level: No analysis ",
                                                    needed=3, kept=2))

DL = "Error occurred in DL/LOQ analysis"
SD_COLUMN = "%s: Compute SD from Data Column No."
_expect = {}
for _label, _col in (("DL", 2), ("LOQ", 3)):
    _expect[_label + "/empty"] = refused(SAMPLE2, empty_line(SD_COLUMN % _label, _col))
    _expect[_label + "/few"] = refused(SAMPLE2, few_line(SD_COLUMN % _label, _col, 1, 2))
    _expect[_label + "/all_equal"] = refused(NO_DISPERSION, equal_line(SD_COLUMN % _label, _col))
# The detection limit and the limit of quantitation from one sample.
_expect["LOQ/same_column"] = RUNS_THROUGH
RUNS["detection_sd"] = run("detection_limit", ["Option1 1", "Text4 2", "Text7 3"],
                           cols(("DL", "Text4", 2), ("LOQ", "Text7", 3)), ["frmMethDetLim"], DL, _expect, same=["LOQ"])
BLANKS = "Blank measurements from Data Column No."
_expect = level_faults(2, 4, SAMPLE2, equal=lambda c: screen_note(c, 24, "low sample"))
_expect.update({
    "blanks/empty": refused(SAMPLE2, empty_line(BLANKS, 6)),
    # Two blanks: too few for the percentile 95 as LoB.
    "blanks/few": refused(DL, start(BLANKS, 6) + r" has 2 values, too few for the LoB as percentile 95 \(at least 10 "
                                                 r"are needed\)\."),
    "blanks/all_equal": refused(NO_DISPERSION, equal_line(BLANKS, 6)),
    "blanks/same_column": refused(DL, start(BLANKS, 2) + r" is also one of the low samples' columns \(2 to 4\)\."),
})
RUNS["detection_lod"] = run("detection_limit", ["Option2 1", "TextBlankColNo 6", "TextSampleColStart 2",
                                                "TextSampleColFinish 4"],
                            cols(("blanks", "TextBlankColNo", 6, 2)) + levels(2, 4), ["frmMethDetLim17"], DL, _expect,
                            same=["blanks"])


# ---- Below single precision ------------------------------------------------
# A number not 0 that becomes 0 in single precision (1e-46 in row 4, or an
# assigned figure's only cell) is refused as one beyond single precision is,
# in every column of every run: the run's first line for a number it cannot
# hold (its own where it has one) and the line that names the cell.
CELL_FAULTS["below_single"] = _at_row4("1e-46")
BELOW_FIRST = {"refint": "The column holds a number below single precision: No data analysis!"}


def below_line(col, row=4):
    return r"Column %d, row %d: 1e-46 is below single precision; it becomes 0\." % (col, row)


for _r in RUNS.values():
    for _label, _box, _col, _few in _r["columns"]:
        _first = BELOW_FIRST.get(_r["dialog"], _r["expect"]["%s/beyond_single" % _label][1])
        _r["expect"]["%s/below_single" % _label] = refused(_first, below_line(_col, 4 if len(SHEET[_col]) > 3 else 1))
# ---- end of below single precision ------------------------------------------

# ---- Texts as typed ----------------------------------------------------------
# An empty cell inside a column ends its values: a count too small says how
# many lie above that cell and names its row. A no-break space after a
# number is a blank; the largest single (3.4028235e38, as C++ prints it) is
# a number single precision holds.
CELL_FAULTS["gap_row11"] = lambda v: v[:10] + [""] + v[11:]
CELL_FAULTS["no_break_space"] = lambda v: v[:3] + [v[3] + "\u00a0"] + v[4:] if len(v) > 3 else [v[0] + "\u00a0"]
CELL_FAULTS["largest_single"] = _at_row4("3.4028235e38")
RUNS["refint"]["expect"].update({
    "values/gap_row11": refused(" N < 20: No data analysis! ",
                                r"Select Column No\.: column 2 has 10 values above its first empty cell \(row 11\); "
                                r"at least 20 are needed\."),
    "values/no_break_space": RUNS_THROUGH,
    "values/largest_single": RUNS_THROUGH,
})
RUNS["genstat_one"]["expect"].update({"values/no_break_space": RUNS_THROUGH, "values/largest_single": RUNS_THROUGH})
RUNS["ols_single"]["expect"].update({"x/no_break_space": RUNS_THROUGH, "y/no_break_space": RUNS_THROUGH})
# Every Unicode space separator is a blank around a number, as in a number
# box: the narrow no-break space of French sheets (U+202F) and the thin
# space (U+2009).
CELL_FAULTS["narrow_no_break_space"] = lambda v: v[:3] + ["\u202f" + v[3] + "\u202f"] + v[4:]
CELL_FAULTS["thin_space"] = lambda v: v[:3] + [v[3] + "\u2009"] + v[4:]
for _run, _labels in (("ols_single", ("x", "y")), ("genstat_one", ("values",)), ("refint", ("values",)),
                      ("diffplot_single", ("x",))):
    for _label in _labels:
        RUNS[_run]["expect"].update({"%s/narrow_no_break_space" % _label: RUNS_THROUGH,
                                     "%s/thin_space" % _label: RUNS_THROUGH})
# A cell in a step that overflows is named as typed, not as single
# precision holds it (3.402823E+38): the largest single, typed with the 17
# digits of its double, in three rows.
CELL_FAULTS["largest_single_typed"] = lambda v: v[:3] + ["3.4028234663852886e+38"] * 3 + v[6:]
RUNS["weighted_deming_single"]["expect"]["x/largest_single_typed"] = refused(
    Y_EQUAL["weighted_deming"], step_line("x", 2, esc("3.4028234663852886e+38"), _SXX, row=4))
RUNS["weighted_deming_single"]["expect"]["y/largest_single_typed"] = RUNS_THROUGH
# A number not 0 that even double precision makes 0 is refused as one that
# vanishes in single precision is, named as typed: never read as 0.
CELL_FAULTS["below_double"] = _at_row4("1e-400")
for _run, _label, _first in (("ols_single", "x", E), ("diffplot_single", "x", DIFF),
                             ("genstat_one", "values", RUNS["genstat_one"]["expect"]["values/below_single"][1]),
                             ("refint", "values", BELOW_FIRST["refint"])):
    _col = [c for label, _, c, _ in RUNS[_run]["columns"] if label == _label][0]
    RUNS[_run]["expect"]["%s/below_double" % _label] = refused(
        _first, r"Column %d, row 4: 1e-400 is below single precision; it becomes 0\." % _col)
# Four values above an empty cell: too few for the Mann-Whitney test.
CELL_FAULTS["gap_row5"] = lambda v: v[:4] + [""] + v[5:]
RUNS["genstat_two_mann_whitney"]["expect"]["first/gap_row5"] = refused(
    "Mann-Whitney test is not performed if sample size is below 5 in a group",
    r"First Sample: column 2 has 4 values above its first empty cell \(row 5\); at least 5 are needed\.")
# ---- end of texts as typed ---------------------------------------------------

# ---- Values equal as typed ---------------------------------------------------
# Every value 98.6, a number binary holds only approximately (its sums and
# means are off it by rounding): refused, noted or run exactly as every value
# 5 is, the refusal before any figure. A column whose first cell is empty
# with values below it holds no values above that cell, as every reader says.
CELL_FAULTS["all_equal_98_6"] = lambda v: ["98.6"] * len(v)
CELL_FAULTS["first_row_empty"] = lambda v: [""] + v[1:] if len(v) > 1 else None
for _r in RUNS.values():
    for _label, _box, _col, _few in _r["columns"]:
        _equal = _r["expect"].get("%s/all_equal" % _label)
        if _equal is not None:
            _kind, _first, _second = _equal
            for _tail in (r"\.", ",", ":"):
                _second = _second and _second.replace("is 5" + _tail, r"is 98\.6" + _tail)
            _r["expect"]["%s/all_equal_98_6" % _label] = (_kind, _first, _second)
        _empty = _r["expect"].get("%s/empty" % _label)
        if _empty is not None and len(SHEET[_col]) > 1:
            _kind, _first, _second = _empty
            _r["expect"]["%s/first_row_empty" % _label] = (
                _kind, _first, _second.replace(r"holds no values\.",
                                               r"holds no values above its first empty cell \(row 1\)\."))
# ---- end of values equal as typed ----------------------------------------------


# ---- What only the data refuse ----------------------------------------------
# A box the declaration accepts that these data cannot take, or data too few
# for an option chosen: refused before the first figure, like a data fault.
# Each case: the boxes it sets (and those that set them back), the columns it
# changes ({column: values}; set back to the sheet's after), and its one box.
def data_refusal(name, label, put, back, columns, expect):
    RUNS[name].setdefault("refusals", {})[label] = dict(put=put, back=back, columns=columns)
    RUNS[name]["expect"]["refusal/" + label] = expect


data_refusal("genstat_one", "percentiles_four_values", ["Check1 1"], ["Check1 0"], {2: SHEET[2][:4]},
             refused("Error", r"Select Data Column No\.: column 2 has 4 values; the 10- to 90-percentiles need "
                              r"at least 5\."))
data_refusal("genstat_two_wilcoxon", "five_pairs", [], [], {2: SHEET[2][:5], 3: SHEET[3][:5]},
             refused("Less than 7 paired observations: No probability estimation",
                     r"First Sample \(column 2\) and Second Sample \(column 3\) have 5 pairs; at least 7 are "
                     r"needed\."))
# 24 values give the percentiles 50/24 to 100 - 50/24, rounded inward.
data_refusal("diagnostic_specsens", "cutoff_percentile_below", ["Text4 2"], ["Text4 90"], {},
             refused("Specified percentile as cut-off could not be computed because too extreme in relation to "
                     "sample size",
                     r'Cut off as percentile of first sample: "2" lies outside 2\.083334 to 97\.91666, the '
                     r'percentiles the 24 values of First Sample \(column 2\) give \(50/n to 100 - 50/n\)\.'))
data_refusal("diagnostic_specsens", "cutoff_percentile_above", ["Text4 97.95"], ["Text4 90"], {},
             refused("Specified percentile as cut-off could not be computed because too extreme in relation to "
                     "sample size",
                     r'Cut off as percentile of first sample: "97\.95" lies outside 2\.083334 to 97\.91666, the '
                     r'percentiles the 24 values of First Sample \(column 2\) give \(50/n to 100 - 50/n\)\.'))
# The diseased group spread three times as wide: 20000 classes of the
# non-diseased group's width would give it about 60000.
data_refusal("diagnostic_specsens", "classes_beyond", ["Option8 1", "Text5 20000"], ["Option7 1"],
             {3: scaled(SHEET[3], 3)},
             refused("Error", r'Class divisions in plot, user-specified No\. in non-diseased group: "20000" would '
                              r'give the diseased group \d+ classes of the same width, more than 32767; at most '
                              r'\d+ keep it within 32767\.'))
# The same number typed otherwise: quoted as typed, with what it became.
data_refusal("diagnostic_specsens", "classes_typed_in_e_form", ["Option8 1", "Text5 2e4"], ["Option7 1"],
             {3: scaled(SHEET[3], 3)},
             refused("Error", r'Class divisions in plot, user-specified No\. in non-diseased group: "2e4" \(read as '
                              r'20000\) would give the diseased group \d+ classes of the same width, more than 32767; '
                              r'at most \d+ keep it within 32767\.'))
data_refusal("polyreg", "x_value_overflow", ["Text4 1e160"], [], {},
             refused("Error", r'Optional entry of X value for computation of Yest: "1e160" lies where the fitted '
                              r'polynomial overflows \(beyond about 1\.8E\+308\)\.'))
# An alpha so near 0 that 100 - alpha is 100 in single precision: the LoB
# would be the largest blank and more, which no count of blanks gives.
data_refusal("detection_lod", "alpha_near_zero", ["TextAlpha 2e-38"], ["TextAlpha 5"], {},
             refused(DL, r'Type I error \(alpha, %\): \(LoB = Perc\(1-alpha\): "2e-38" makes the LoB the percentile '
                         r'100 in single precision, which no count of blanks up to 32767 gives\.'))
# Weighted Deming with one x near 0 (1e-39, a subnormal in single precision)
# on 24 pairs that hardly correlate: the unweighted start line falls, the
# point lies above it, and the first weighted round projects its x below 0
# (ref weighted_deming_projection.R: x = -0.0030379).
_NEAR_ZERO_X = ["14.148", "13.815", "13.137", "12.915", "13.985", "13.713", "13.561", "12.609", "14.369", "14.240",
                "13.669", "12.998", "13.755", "14.251", "14.750", "14.972", "1e-39", "14.535", "13.612", "14.302",
                "13.928", "14.516", "13.717", "12.991"]
_NEAR_ZERO_Y = ["24.006", "21.654", "23.307", "21.499", "24.086", "25.544", "22.286", "23.449", "25.568", "24.222",
                "21.732", "23.685", "21.000", "24.029", "23.011", "23.659", "24.040", "23.738", "23.439", "22.888",
                "25.990", "24.877", "24.557", "24.734"]
data_refusal("weighted_deming_single", "x_near_zero_projected_below", [], [], {2: _NEAR_ZERO_X, 3: _NEAR_ZERO_Y},
             refused(Y_EQUAL["weighted_deming"],
                     r"x: column 2, row 17 holds 1e-39; in the fit on all rows, round 1 of the weighting projects "
                     r"this point onto the line at x = -0\.00303\d*, not above 0, where it cannot be weighted\."))
# Data a step cannot take, each box with its cause. Every replicate ten
# times its level: the level means lie on the polynomial, which leaves no
# residuals for its F-test (a note; the results shown).
data_refusal("linearity_polynomial", "exact_fit", [], [],
             {10 + k: ["%g" % (k + 1)] + ["%g" % (10 * (k + 1))] * 4 for k in range(5)},
             note("zero residuals variation: no F-test",
                  r"Columns 10 to 14: the replicates of each level are equal and the level means lie on the fitted "
                  r"polynomial, so the residuals are 0\."))
# Twelve pairs, one y of 1e36 among values near 20: the jackknife's
# pseudo-values of the line overflow single precision.
data_refusal("deming_single", "y_1e36", [], [],
             {2: "11.47 13.18 12.32 11.09 10.94 12.50 11.15 13.23 11.69 10.73 12.51 12.09".split(),
              3: "20.607 24.033 21.656 20.484 19.972 22.984 20.486 23.393 1e36 19.242 22.211 21.903".split()},
             refused(Y_EQUAL["deming"], step_line("y", 3, r"1e36", "a jackknife pseudo-value n T - (n - 1) "
                                                  "T(-j) of the line's figures", row=9)))
# The sheet 1e20 times smaller: the weights 1/z^2 (about 1e38 each) sum
# within double precision, and the fit runs.
data_refusal("weighted_deming_single", "unit_1e-20", [], [],
             {2: scaled(SHEET[2], 1e-20), 3: scaled(SHEET[3], 1e-20)}, RUNS_THROUGH)
# A truncation limit above every value: every weight is 1/L^2 = 1E-60,
# which double precision holds, and the fit runs.
data_refusal("weighted_deming_single", "truncation_above_all", ["Text2 1e30"], ["Text2 0"], {}, RUNS_THROUGH)
# x typed 7.25 and 7.2500001 in turn: one number in single precision.
data_refusal("passing_bablok_single", "x_equal_in_single", [], [],
             {2: ["7.25" if i % 2 == 0 else "7.2500001" for i in range(ROWS)]},
             refused(Y_EQUAL["passing_bablok"], r"x: the values of column 2 differ, but the single precision the "
                                                r"analysis computes in holds every one as 7\.25\."))
# ---- end of what only the data refuse ----------------------------------------


def cases(r):
    """(label, column label, fault) of a run, in order."""
    out = []
    for label, box, col, few in r["columns"]:
        for fault in CELL_FAULTS:
            if "%s/%s" % (label, fault) in r["expect"]:
                out.append(("%s/%s" % (label, fault), label, fault))
    for label in r["same"]:
        out.append(("%s/same_column" % label, label, "same_column"))
    for label in r.get("refusals", {}):
        out.append(("refusal/%s" % label, label, "refusal"))
    for scale in SCALES:
        out.append(("sheet/%s" % scale, None, scale))
    return out


def _paste(path, col, values):
    """Writes column `col` with `values` to `path`; the command that pastes it."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(tsv({col: values})[1])
    return "paste %d 1 %s" % (col, path)


def fault_block(tmp, name, i, r, label, fault):
    """The commands that put the fault in (and those that take it back)."""
    if fault in SCALES:
        # Every column the run reads, scaled; then as it was.
        read = sorted({col for _, _, col, _ in r["columns"]})
        put, back = [], []
        for col in read:
            for tag, paths, v in (("fault", put, scaled(SHEET[col], SCALES[fault])), ("good", back, SHEET[col])):
                paths.append(_paste(os.path.join(tmp, "%s_%d_%d_%s.tsv" % (name, i, col, tag)), col, v))
        return put, back
    window = DIALOGS[r["dialog"]]["window"]
    if fault == "refusal":
        case = r["refusals"][label]
        put = ["set %s %s" % (window, s) for s in case["put"]]
        back = ["set %s %s" % (window, s) for s in case["back"]]
        for col, v in sorted(case["columns"].items()):
            for tag, commands, values in (("fault", put, v), ("good", back, SHEET[col])):
                commands.append(_paste(os.path.join(tmp, "%s_%d_%d_%s.tsv" % (name, i, col, tag)), col, values))
        return put, back
    columns = {lbl: (box, col, few) for lbl, box, col, few in r["columns"]}
    box, col, few = columns[label]
    if fault == "same_column":
        # The first column read of another box.
        other = next(c for lbl, b, c, k in r["columns"] if lbl != label)
        return ["set %s %s %d" % (window, box, other)], ["set %s %s %d" % (window, box, col)]
    values = SHEET[col]
    bad = values[:few] if fault == "few" else CELL_FAULTS[fault](values)
    put = _paste(os.path.join(tmp, "%s_%d_fault.tsv" % (name, i)), col, bad)
    back = _paste(os.path.join(tmp, "%s_%d_good.tsv" % (name, i)), col, values)
    return [put], [back]


def observe(window, watched, r):
    """The commands that look at the set: windows, messages, grids, charts."""
    lines = [MARK, "windows %s %s" % (window, " ".join(watched)), MARK, "messages"]
    for w in r["results"]:
        lines += [MARK, "dump " + w]
    for p in r["plots"]:
        lines += [MARK, "chart " + p]
    return lines


def script_of(tmp, name, r):
    a = DIALOGS[r["dialog"]]
    window, ok = a["window"], "click %s %s" % (a["window"], a["ok"])
    watched = r["results"] + r["plots"]
    first, text = tsv(SHEET)
    sheet = os.path.join(tmp, "%s_sheet.tsv" % name)
    with open(sheet, "w") as f:
        f.write(text)
    fills = []
    for key, value in a["fill"].items():
        box, _, win = key.partition("@")
        fills.append("set %s %s %s" % (win or window, box, value))
    opener = a["opener"] + ["set %s %s %s" % setting(window, s) for s in r["settings"]] + fills
    # Only boxes, window states, the focus, grids and the charts' points are
    # read; the windows are painted once with each data set they show: after
    # the good run and after each case's run that is not to be refused, not
    # after a refusal (which leaves the good run's windows) or the correction
    # (the good run's data again).
    script = ["paste %d 1 %s" % (first, sheet)] + opener + [ok] + observe(window, watched, r)
    script += [MARK, "boxes " + window, "paint 0"]
    for i, (label, column, fault) in enumerate(cases(r)):
        put, back = fault_block(tmp, name, i, r, column, fault)
        paint = [] if r["expect"][label][0] == "refused" else ["paint 1", "paint 0"]
        script += opener + put + [ok] + paint + observe(window, watched, r) + [MARK, "focus " + window]
        script += [ok, MARK, "messages"]
        script += back + opener + [ok] + observe(window, watched, r)
    return script


def parse(out, r):
    """The observations: the good run's (windows, messages, grids and
    charts) and the dialog's boxes, then per case those after the fault with
    the focus, the messages after a second OK and the observations after the
    correction."""
    s = sections(out)
    n = 2 + len(r["results"]) + len(r["plots"])
    good, boxes, rest = s[:n], parse_boxes("\n".join(s[n])), s[n + 1:]
    per_case = []
    for k in range(len(cases(r))):
        block = rest[k * (2 * n + 2): (k + 1) * (2 * n + 2)]
        per_case.append((block[:n], block[n + 1], block[n + 2:], block[n]))
    return good, boxes, per_case


def named_box(cause, boxes, window):
    """The column box of the dialog a stop's cause line names by its caption
    (its closing colon left out) and its column ("x: column 9 holds ...",
    "x (column 2) has ...", "x and y both name column 3"): (box, its text),
    or None where the line names a column by its number alone."""
    for b in boxes:
        caption = unescape(b["caption"]).rstrip(" :")
        if b["window"] != window or b["kind"] != "column" or not caption or not cause.startswith(caption):
            continue
        rest = cause[len(caption):]
        column = re.search(r"column (\d+)", rest)
        try:
            typed = round(float(unescape(b["text"])))
        except ValueError:
            continue
        if re.match(r": | \(| and ", rest) and column and int(column.group(1)) == typed:
            return b["box"], unescape(b["text"])
    return None


def focus_faults(what, r, case, boxes, cause, focus):
    """After a stop that names a column box: the focus in that box, its
    whole text selected (a box the case typed otherwise, its new text)."""
    window = DIALOGS[r["dialog"]]["window"]
    label, column, fault = case
    texts = {b["box"]: b for b in boxes}
    if fault == "same_column":
        box = {lbl: b for lbl, b, c, k in r["columns"]}[column]
        other = next(c for lbl, b, c, k in r["columns"] if lbl != column)
        texts = dict(texts, **{box: dict(texts[box], text=str(other))})
    named = named_box(cause, list(texts.values()), window)
    if named is None:
        return []
    seen = focus[0].split("\t") if focus else ["", ""]
    if seen != [named[0], named[1]]:
        return ["%s: after %r the focus is on %r, %r selected; expected on %s, %r selected" % (
            what, cause, seen[0], unescape(seen[1]) if len(seen) > 1 else "", named[0], named[1])]
    return []


def outcome(r, good, fault, seen):
    """What a case showed: (new message boxes as lists of lines, the results
    window shown, the set's windows and grids as after the good run)."""
    boxes = [unescape(m.split("\t", 1)[1]).split("\n") for m in fault[1][seen:]]
    st, st0 = states(fault[0]), states(good[0])
    shown = all(st.get(w) == "shown" for w in r["results"][:1])
    unchanged = all(st.get(w) == st0.get(w) for w in st0 if w != DIALOGS[r["dialog"]]["window"]) and \
        fault[2:] == good[2:]
    return boxes, shown, unchanged, st


def show(name, r, good, per_case):
    """Prints what each case showed (for writing expectations)."""
    seen = len(good[1])
    for (label, _, _), (fault, again, fixed, focus) in zip(cases(r), per_case):
        boxes, shown, unchanged, st = outcome(r, good, fault, seen)
        dialog = st.get(DIALOGS[r["dialog"]]["window"])
        print("%s/%s\tdialog %s, results %s, %s\t%s" % (
            name, label, dialog, "shown" if shown else "not shown", "unchanged" if unchanged else "changed",
            " | ".join("\\n".join(b) for b in boxes)))
        seen = len(fixed[1])


def check(exe, tmp, name, r, printing=False):
    rc, out, err = drive(exe, script_of(tmp, name, r), tmp, "faults_" + name)
    if rc != 0:
        return ["%s: vorqel-drive exit %d: %s" % (name, rc, err.strip()[-500:])]
    good, boxes, per_case = parse(out, r)
    if printing:
        show(name, r, good, per_case)
        return []
    faults = []
    dialog = DIALOGS[r["dialog"]]["window"]
    st0 = states(good[0])
    if st0.get(r["results"][0]) != "shown" or not good[2] or good[1]:
        return ["%s: the good run shows %s, message boxes %r" % (name, good[0], good[1])]
    seen = len(good[1])
    for case, (fault, again, fixed, focus) in zip(cases(r), per_case):
        label = case[0]
        what = "%s/%s" % (name, label)
        kind, first, second = r["expect"][label]
        shown_boxes, shown, unchanged, st = outcome(r, good, fault, seen)
        # A box kept open after a stop whose cause names one of its boxes.
        if len(shown_boxes) == 1 and len(shown_boxes[0]) == 2 and st.get(dialog) == "shown":
            faults += focus_faults(what, r, case, boxes, shown_boxes[0][1], focus)
        if kind == "rule":
            faults += rule_faults(what, shown_boxes, shown, unchanged, st.get(dialog), again[len(fault[1]):],
                                  fault[1][seen:])
        elif kind == "runs":
            if shown_boxes:
                faults.append("%s: message boxes %r" % (what, shown_boxes))
        elif len(shown_boxes) != 1:
            faults.append("%s: %d message boxes %r" % (what, len(shown_boxes), shown_boxes))
        else:
            lines = shown_boxes[0]
            if lines[0] != first:
                faults.append("%s: first line %r, expected %r" % (what, lines[0], first))
            if len(lines) != 2 or not re.fullmatch(second, lines[1]):
                faults.append("%s: the cause %r does not match %r" % (what, lines[1:], second))
        if kind == "rule":
            pass
        elif kind == "refused":
            # The dialog kept; the set as the good run left it, cell for
            # cell; a second OK shows the same box.
            if st.get(dialog) != "shown":
                faults.append("%s: the dialog is %s" % (what, st.get(dialog)))
            if not unchanged:
                faults.append("%s: the earlier run's windows or figures changed" % what)
            if again[len(fault[1]):] != fault[1][seen:]:
                faults.append("%s: a second OK showed %r" % (what, again[len(fault[1]):]))
        elif not shown:
            faults.append("%s: the results window is not shown" % what)
        # The correction: no box, the good run's windows and figures.
        after_fix = fixed[1][len(again):]
        if after_fix:
            faults.append("%s corrected: message boxes %r" % (what, after_fix))
        if states(fixed[0]).get(r["results"][0]) != "shown" or fixed[2:] != good[2:]:
            faults.append("%s corrected: not the good run's results" % what)
        seen = len(fixed[1])
    return faults


def rule_faults(what, boxes, shown, unchanged, dialog, again, first_time):
    """An extreme case against the one rule: no box and the results shown;
    or one box with one cause line naming a cell or column, and then a
    refusal (dialog shown, the earlier windows unchanged, a second OK the
    same box), a note ("Left out: ...") or a later stop with the results
    shown."""
    if not boxes:
        return [] if shown else ["%s: no box and no results" % what]
    if len(boxes) != 1:
        return ["%s: %d message boxes %r" % (what, len(boxes), boxes)]
    lines = boxes[0]
    faults = []
    if len(lines) != 2 or not re.fullmatch(RULE_CAUSE, lines[1]):
        faults.append("%s: the box %r has no cause line naming a cell or column" % (what, lines))
    if dialog == "shown":
        if not unchanged:
            faults.append("%s: refused, but the earlier run's windows or figures changed" % what)
        if again != first_time:
            faults.append("%s: a second OK showed %r" % (what, again))
    elif not shown:
        faults.append("%s: the dialog is hidden and the results window not shown" % what)
    return faults


def uncovered():
    """Every analysis dialog of box_table's DIALOGS has a run here."""
    covered = {r["dialog"] for r in RUNS.values()}
    return ["%s: no run in the data-fault table" % d for d in DIALOGS
            if d not in covered and d not in ("sort", "format", "transform")]


def main():
    if sys.argv[1:] == ["--names"]:
        # The runs, one a line (the test suite runs each as a test of its own).
        print("\n".join(RUNS))
        return 0
    exe = sys.argv[1]
    args = [a for a in sys.argv[2:] if a != "--print"]
    only = args[0] if args else ""
    printing = "--print" in sys.argv

    def submit(pool, tmp):
        jobs = [pool.submit(check, exe, tmp, name, r, printing) for name, r in RUNS.items()
                if name == only or (only not in RUNS and name.startswith(only))]
        return jobs + [pool.submit(uncovered)]
    return run_checks(submit, "FAULT_JOBS", "runs")


if __name__ == "__main__":
    sys.exit(main())
