#!/usr/bin/env python3
"""The digits of every analysis's figures through the decimals and three
units, through vorqel-drive: each analysis of the Statistics menu and of
the method evaluation, run on data of its kind written here (values of one
decimal below 100, as a laboratory reports them, with a few far values the
analyses list as outliers) and on the same data times 1e-3 and times 1e3
(each value typed as Python's repr of it: the double the program reads is
the one computed here; so are the boxes that hold a value of the data, a
critical x or a cut-off), at every number of decimals from 0 to 8.

Each part is one analysis (one vorqel-drive process), run in one or more
ways (its variants: options that write other figures); for every variant
it checks, as digits_table.py checks its three analyses at more scales,
  a. at each scale, that no figure of the results shows fewer significant
     digits at d + 1 decimals than at d (the digits of the scientific
     form's mantissa, or those of the fixed form from its first digit that
     is not 0; 15 at most);
  c. the figures of the data's unit: a figure whose value at 8 decimals is
     1e-3 of its value at scale 1 is one of the data's unit, 1e-6 one of
     its square (a variance); from 2 decimals on, such a figure of the data
     times 1e-3 that is below 0.1 and not below a 10000th of the unit's
     size (the largest |value| of the data typed, times 1e-3; squared for
     a square) shows at least 3 significant digits. The data lie below
     100, so that nearly every figure of their unit is such a figure at
     1e-3: one the analysis writes without its unit shows "0.01" or
     "1E-02" there.
  e. the figures without a unit: a figure whose value at 8 decimals is the
     same at scale 1 and at another (a t, an r, an F, a P, a CV %, a ratio,
     an average of ranks) shows the same text at both, at every decimals
     (but where single precision computes its value a little apart): the
     figures of the data's unit beside it, scientific where the data are
     small and fixed where they are large, give it no form of theirs;
  f. each figure's form is its own: at every scale and decimals, a figure
     below 1E+15 (its value at 8 decimals) in scientific form shows a digit
     below the fixed form's last (10^-d at d decimals: never "1E+02" of
     140.2 at 0 decimals, nor "9.5E-01" of a slope at 2), and one of 0.5 or
     more shows in fixed form, whatever the figures beside it.
Figures that change otherwise (the mean of the logarithms) and values shown
as they are, alike at every decimals (the data listed), are checked by a
only.

usage: digits_sweep.py VORQEL_DRIVE [PART...]   (exit status 1 on a fault)
       digits_sweep.py --names
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from drivescript import MARK, digits, fewer_digits, parts_main, run_grids  # noqa: E402

SCALES = (1.0, 1e-3, 1e3)
SMALL_SCALE = 1e-3
DECIMALS = range(0, 9)
# A figure of a unit's data below SMALL, not below the unit's size over
# AS_NOTHING, shows FEWEST digits at least (from FROM_DECIMALS on).
SMALL = 0.1
AS_NOTHING = 1e4
FEWEST = 3
FROM_DECIMALS = 2
# The powers of the scale a figure's value may follow: its unit's exponent.
UNITS = {1: "unit", 2: "unit squared"}
# How near the ratio of a figure's values at the two scales must lie to a
# power of the scale to be taken for it (the figures at 8 decimals carry 4
# digits at least where they matter; single precision moves a few in 1e7).
RATIO_ROOM = 0.02


# --- the data ---------------------------------------------------------------
# Values of one decimal below 100: every figure of the data's unit from a
# 10000th of their largest value up lies below 0.1 in the data times 1e-3.
def one_decimal(v):
    return round(v, 1)


def sizes(rng, n, low, high):
    """n values spread evenly in logarithm from low to high, one decimal."""
    return [one_decimal(math.exp(rng.uniform(math.log(low), math.log(high)))) for _ in range(n)]


def around(rng, centre, sd, n):
    return [one_decimal(rng.gauss(centre, sd)) for _ in range(n)]


def xy_pairs():
    rng = random.Random(97)
    x = sizes(rng, 40, 1.7, 95)
    y = [one_decimal(1.03 * v + 0.2 + rng.gauss(0, 0.03 * v + 0.2)) for v in x]
    return x, y


def duplicates():
    """x1, x2, y1, y2 of 30 samples."""
    rng = random.Random(5)
    x = sizes(rng, 30, 1.7, 95)
    x1, x2, y1, y2 = [[one_decimal(slope * v + offset + rng.gauss(0, 0.02 * v + 0.1)) for v in x]
                      for slope, offset in ((1, 0), (1, 0), (1.02, 0.3), (1.02, 0.3))]
    # a sample whose y results lie far from its x results
    return x1, x2, far(y1, 7, y1[7] + 9), far(y2, 7, y2[7] + 9)


def levels(seed, true_values, n, slope=1.01, spread=(0.02, 0.1)):
    """Columns of a true (or assigned) value, then its n measurements: about
    slope times the value, with an SD of spread[0] times it plus spread[1]."""
    rng = random.Random(seed)
    return [[t] + around(rng, slope * t + 0.05, spread[0] * t + spread[1], n) for t in true_values]


def far(values, at, value):
    """The values with one of them replaced by a value far from the others
    (an outlier the analysis lists)."""
    return values[:at] + [value] + values[at + 1:]


def column(col, values, name):
    """Typing a column: its name in row 1, the values times the scale below."""
    return lambda scale: ["cells %d 1 %s %s" % (col, name, " ".join(repr(v * scale) for v in values))]


def columns(first, lists, prefix):
    return [column(first + k, values, "%s%d" % (prefix, k + 1)) for k, values in enumerate(lists)]


X, Y = xy_pairs()
DUPLICATES = duplicates()
REFERENCE = [one_decimal(math.exp(random.Random(11 + k).gauss(math.log(30), 0.3))) for k in range(160)]
GROUPS = [around(random.Random(23 + k), 20 + 15 * k, 3 + k, 25) for k in range(4)]
NON_DISEASED, DISEASED = sizes(random.Random(31), 30, 4, 15), sizes(random.Random(37), 30, 10, 55)
NON_DISEASED_2, DISEASED_2 = sizes(random.Random(41), 30, 4, 17), sizes(random.Random(43), 30, 9, 60)
# A CV% above 10 (one of 1 to 10 keeps its fixed form beside any figure).
SINGLE_RUN = around(random.Random(47), 52.4, 6.0, 20)
RUNS = [around(random.Random(53 + k), 50 + 0.7 * k, 1.5, 10) for k in range(5)]
RUNS[2] = far(RUNS[2], 4, 90.0)
PROFILE = [around(random.Random(59 + k), level, 0.06 + 0.03 * level, 10) for k, level in
           enumerate((1.8, 15.0, 62.0, 94.5))]
PROFILE[1] = far(PROFILE[1], 3, 19.9)
PROFILE_LEVELS = [1.8, 7.5, 15.0, 40.0, 62.0, 94.5]
PROFILE_SDS = [0.12, 0.27, 0.41, 0.98, 1.53, 2.86]
TRUENESS = levels(61, (2.0, 15.0, 60.0, 90.0), 10)
TRUENESS[2] = far(TRUENESS[2], 5, 95.0)
# Five levels (x in row 2, three results below), a little curved; a slope
# and a CV% above 10.
LINEARITY = [[c[0]] + [one_decimal(v + 2e-4 * c[0] ** 2) for v in c[1:]]
             for c in levels(67, (2.0, 25.0, 50.0, 75.0, 95.0), 3, 0.96, (0.08, 2.0))]
BLANKS = far(around(random.Random(71), 3.1, 1.6, 20), 9, 12.8)
LOW = [around(random.Random(73 + k), 15 + k, 2.1, 5) for k in range(5)]
DETECTION_DL = far(around(random.Random(79), 16.2, 2.3, 20), 6, 31.7)
DETECTION_LOQ = around(random.Random(83), 41.7, 3.1, 20)
CONTROL = around(random.Random(89), 52.0, 4.4, 20)
CONTROL_MEAN, CONTROL_SD = 51.3, 4.2
POLY_X = sizes(random.Random(101), 20, 2, 95)
POLY_Y = [one_decimal(0.5 + 0.9 * v + 0.002 * v * v + random.Random(103 + k).gauss(0, 0.3 + 0.02 * v))
          for k, v in enumerate(POLY_X)]
POLY_Y[4] = one_decimal(POLY_Y[4] + 6)


# --- the parts ----------------------------------------------------------------
def scaled(box, value):
    """A box that holds a value of the data's unit: its setting at a scale."""
    return lambda scale: "%s %r" % (box, value * scale)


def variant(name, results, opener, dialog, settings, ok="Command1"):
    """One way to run an analysis: the commands that show its dialog, the
    dialog's settings ("Box value", or scaled), its OK button and its
    results window."""
    commands = list(opener) + [(lambda s, b=b: "set %s %s" % (dialog, b(s))) if callable(b) else
                               "set %s %s" % (dialog, b) for b in settings] + ["click %s %s" % (dialog, ok)]
    return dict(name=name, window=results, commands=commands)


def part(data, *variants):
    """An analysis: the columns it reads (functions of the scale giving the
    commands that type them) and the ways it is run."""
    return dict(data=list(data), variants=list(variants))


def regression(menu, dialog, results, settings=(), checks=("CheckConfPoints", "CheckResiduals"),
               outliers=("Text3 2.5",)):
    """Single data in columns 2 (x) and 3 (y); duplicates x1, x2 in columns
    6 and 7, y1, y2 in 4 and 5; critical x values of 40 and 3.5, and an
    outlier limit of 2.5 SD (some pairs listed) where the analysis has one;
    `settings`: the analysis's own boxes."""
    def run(name, option, columns):
        return variant(name, results, ["menu frmMain " + menu], dialog,
                       [option + " 1"] + list(settings) + columns + list(outliers) +
                       [scaled("Text7", 40.0), scaled("Text8", 3.5)] + [c + " 1" for c in checks])
    return part(columns(2, [X, Y], "c") + columns(4, DUPLICATES[2:], "y") + columns(6, DUPLICATES[:2], "x"),
                run("single", "Option1", ["Text10 2", "Text11 3"]),
                run("duplicate", "Option2", ["Text10 6", "Text11 7", "Text12 4", "Text13 5"]))


def refint(name, option, nonparametric="Option1"):
    opener = ["menu frmMain mnuStatRef", "set frmRefO %s 1" % option, "click frmRefO Command3",
              "set frmRefNonParO %s 1" % nonparametric, "click frmRefNonParO Command1"]
    return variant(name, "frmRefDisplay", opener, "frmRefO", ["Text1 2", "Text5 2.5"])


def diagnostic(name, settings):
    return variant(name, "frmDiaDisplay", ["menu frmMain mnuStatDia"], "frmDia", ["Text1 2", "Text2 3"] + settings)


def two_samples(name, option):
    return variant(name, "frmGenDDisplay", ["menu frmMain mnuStatGeneralTwo"], "frmGenStatD",
                   ["Text1 2", "Text2 3", option + " 1"])


ME = ["menu frmMain mnuStatMethod_0"]


def precision(name, settings):
    return variant(name, "frmMethPrecision", ME + ["click frmMethodEval Command2"], "frmMethPrecisionOpt", settings)


def profile(name, settings):
    return variant(name, "frmMethPrecProf", ME + ["click frmMethodEval Command5"], "frmMethPrecProfOpt", settings)


def detection(name, results, settings):
    return variant(name, results, ME + ["click frmMethodEval Command1"], "frmMethDetLimOpt", settings)


def polynomial(values):
    """The second-degree polynomial regression of columns 2 (x) and 3 (y)
    with both tables and a value at x."""
    return part(columns(2, values, "c"),
                variant("second", "frmPolynReg", ["menu frmMain mnuStatPolyn"], "frmPolynRegO",
                        ["Text1 2", "Text2 3", "Text3 2.5", "Check1 1", "Check2 1", scaled("Text4", 50.0)], "cmdOK"))


def linearity(name, results, settings):
    return variant(name, results, ME + ["click frmMethodEval Command6"], "frmMethLinearityOpt",
                   ["Text4 2", "Text2 6", "Text3 2.5"] + settings)


PARTS = {
    "ols": regression("mnuStatOLR", "ZelmarF1so", "ZelmarF1s"),
    "wls": regression("mnuStatWLR", "ZelmarF2so", "ZelmarF2s", [scaled("Text1", 5.0)]),
    # an SD ratio below 1
    "deming": regression("mnuStatDeming", "ZelmarF3so", "ZelmarF3s", ["Text1 0.8"]),
    "weighted_deming": regression("mnuStatWDeming", "ZelmarF4so", "ZelmarF4s", ["Text1 0.8", scaled("Text2", 5.0)]),
    "passing_bablok": regression("mnuStatPB", "ZelmarF5so", "ZelmarF5s", checks=["CheckResiduals"], outliers=()),
    "difference_single": part(
        columns(2, [X, Y], "c"),
        variant("fraction", "frmBAs", ["menu frmMain mnuStatDiff"], "frmBAOpt",
                ["Option1 1", "Option3 1", "Check1 1", "Text3 2.5"]),
        variant("percent", "frmBAs", ["menu frmMain mnuStatDiff"], "frmBAOpt", ["Option1 1", "Option4 1", "Check1 0"])),
    "difference_duplicate": part(
        columns(2, DUPLICATES, "c"),
        variant("duplicate", "frmBAd", ["menu frmMain mnuStatDiff"], "frmBAOpt",
                ["Option2 1", "Option3 1", "Check1 1", "Text3 2.5"])),
    "reference_parametric": part(
        [column(2, REFERENCE, "v")],
        refint("direct", "Option2"), refint("log", "Option3"), refint("power", "Option4"),
        refint("power_modulus", "Option8"), refint("exponential_modulus", "Option9")),
    "reference_nonparametric": part(
        [column(2, REFERENCE, "v")],
        refint("simple", "Option1", "Option1"), refint("bootstrap", "Option1", "Option3")),
    "one_sample": part(
        [column(2, REFERENCE, "v")],
        variant("percentiles", "frmGenSDisplay", ["menu frmMain mnuStatGeneral"], "frmGenStatS",
                ["Text1 2", "Text4 2.5", "Check1 1", "Text2 2.5", "Text3 97.5", "Check2 1", "Check5 1"])),
    "two_samples": part(
        columns(2, [X, Y], "c"),
        two_samples("unpaired_t", "Option1"), two_samples("paired_t", "Option2"), two_samples("f_test", "Option5"),
        two_samples("mann_whitney", "Option3"), two_samples("wilcoxon", "Option4")),
    "several_samples": part(
        columns(2, GROUPS, "g"),
        variant("groups", "frmGenStatSevDisplay", ["menu frmMain mnuStatGeneralSev"], "frmGenstatSev",
                ["Text6 2", "Text7 5", "Text3 2.5"])),
    "diagnostic": part(
        columns(2, [NON_DISEASED, DISEASED], "c"),
        diagnostic("percentile", ["Option1 1", "Option4 1", "Text4 90"]),
        diagnostic("cutoff", ["Option1 1", "Option3 1", scaled("Text3", 12.0)]),
        diagnostic("max_sum", ["Option1 1", "Option5 1"]),
        diagnostic("max_correct", ["Option1 1", "Option6 1"]),
        diagnostic("roc", ["Option2 1", "Check1 1"])),
    "diagnostic_compare": part(
        columns(2, [NON_DISEASED, DISEASED, NON_DISEASED_2, DISEASED_2], "c"),
        variant("compare", "frmDiaDisplay", ["menu frmMain mnuStatDiaComp"], "frmDiaComp", ["Check1 1"])),
    "precision_single_run": part(
        [column(2, SINGLE_RUN, "run")],
        precision("single", ["Option1 1", "Text1 2", "Text2 2.5"])),
    "precision_runs": part(
        columns(2, RUNS, "r"),
        precision("runs", ["Option2 1", "Text6 2", "Text7 6", "Check1 1", "Text3 2.5"])),
    "precision_profile": part(
        columns(2, PROFILE, "l") + [column(7, PROFILE_LEVELS, "level"), column(8, PROFILE_SDS, "sd")],
        profile("raw", ["Option2 1", "Text6 2", "Text7 5", "Option3 1", "Text3 2.5"]),
        profile("pairs", ["Option1 1", "Text1 7", "Text4 8", "Option4 1"])),
    "trueness": part(
        columns(2, TRUENESS, "t"),
        variant("levels", "frmMethTrueness", ME + ["click frmMethodEval command7"], "frmMethTruenessOpt",
                ["Text4 2", "Text5 5", "Text6 2.5"])),
    "detection_limit_sd": part(
        [column(3, DETECTION_DL, "dl"), column(4, DETECTION_LOQ, "loq")],
        detection("sd", "frmMethDetLim", ["Option1 1", "Text4 3", "Text7 4", "Text3 2.5"])),
    "detection_limit_blank": part(
        [column(2, BLANKS, "blank")] + columns(3, LOW, "s"),
        detection("lob_lod", "frmMethDetLim17", ["Option2 1", "TextBlankColNo 2", "TextSampleColStart 3",
                                                 "TextSampleColFinish 7", "TextOutlier 2.5"])),
    "linearity_lack_of_fit": part(
        columns(2, LINEARITY, "l"),
        linearity("ordinary", "frmMethLinearity", ["Option1 1"]),
        linearity("weighted", "frmMethLinearity", ["Option2 1"])),
    "linearity_polynomial": part(
        columns(2, LINEARITY, "l"),
        linearity("second_percent", "frmLinPolynReg", ["Option3 1", "Option5 1"]),
        linearity("third_absolute", "frmLinPolynReg", ["Option4 1", "Option6 1", scaled("Text5", 1.2)])),
    "control_chart": part(
        [column(2, [CONTROL_MEAN], "mean"), column(3, [CONTROL_SD], "sd"), column(5, CONTROL, "values")],
        variant("chart", "frmControlChart", ["menu frmMain mnuStatControl"], "frmControlChartOpt",
                ["Text1 0", "Text2 5", "Text4 2", "Text3 3"])),
    "polynomial_regression": polynomial([POLY_X, POLY_Y]),
    # one degree of freedom: a t95 above 10
    "polynomial_regression_four": polynomial([POLY_X[:4], POLY_Y[:4]]),
}


def largest(name):
    """The largest |value| the part types (at scale 1)."""
    size = 0.0
    for typing in PARTS[name]["data"]:
        for line in typing(1.0):
            size = max([size] + [abs(float(v)) for v in line.split()[4:]])
    return size


def commands_of(commands, scale):
    return [c(scale) if callable(c) else c for c in commands]


def run(exe, name):
    """Runs every variant of the part at every scale and decimals; returns
    {(variant, scale, d): grid} and the faults of the run itself."""
    p = PARTS[name]
    # Only the grids are read: the windows need not be painted.
    script, runs = ["paint 0"], []
    for scale in SCALES:
        script += [line for typing in p["data"] for line in typing(scale)]
        for d in DECIMALS:
            script.append("set frmMain textNDec %d" % d)
            for v in p["variants"]:
                script += commands_of(v["commands"], scale) + [MARK, "dump " + v["window"]]
                runs.append((v["name"], scale, d))
    grids, faults = run_grids(exe, name, script, runs)
    for r, grid in grids.items():
        if not any(digits(t) is not None for t in grid.values()):
            faults.append("%s %s x%g at %d decimals: no figure shown" % (name, r[0], r[1], r[2]))
    return grids, faults


def unit_of(large, small):
    """The power of the scale the figure's value follows (1: the data's
    unit, 2: its square), or None."""
    try:
        a, b = float(large), float(small)
    except ValueError:
        return None
    if a == 0 or b == 0 or a * b < 0:
        return None
    for power in UNITS:
        if abs(b / a / SMALL_SCALE ** power - 1) <= RATIO_ROOM:
            return power
    return None


def unitless(base, other):
    """Whether the figure's value (its texts at 8 decimals at scale 1 and at
    another scale) is the same at both: a figure without a unit."""
    try:
        a, b = float(base), float(other)
    except ValueError:
        return False
    if a == 0 or b == 0:
        return a == b
    return a * b > 0 and abs(b / a - 1) <= RATIO_ROOM


def form(text):
    """The form a figure's text shows: whether scientific, and the decimals
    of its fixed form or of its mantissa."""
    mantissa, scientific, _ = text.strip().upper().partition("E")
    return bool(scientific), len(mantissa.partition(".")[2])


def last_digit(text):
    """The size of a unit of the last digit a figure's text shows."""
    mantissa, scientific, exponent = text.strip().upper().partition("E")
    return 10.0 ** ((int(exponent) if scientific else 0) - len(mantissa.partition(".")[2]))


def changed_value(texts, finest):
    """Whether two texts of a figure without a unit (at scale 1 and at
    another scale, at one decimals) differ only because its value differs:
    single precision computes the figure of the scaled data a little apart
    from that of the data (the data as held, their sums). Such texts show
    one form, each its own value rounded: within half a unit of its last
    digit of the value its text at 8 decimals (FINEST) shows, give or take
    half a unit of that one's last digit. So the two values differ by more
    than half a unit of the last digit shown, or lie either side of a
    rounding boundary (1.0411377 and 1.0411378 at 7 decimals, both
    1.04113775 at 8: a difference 8 decimals do not show). Texts of another
    form, or other digits of the same value, are the unit's doing: a
    fault."""
    if form(texts[0]) != form(texts[1]):
        return False
    try:
        return all(abs(float(t) - float(f)) <= (last_digit(t) + last_digit(f)) / 2 * (1 + 1e-6)
                   for t, f in zip(texts, finest))
    except ValueError:
        return False


def plain(grids, name, cell):
    """Whether the cell shows the same text at every decimals in every unit:
    a value shown as it is (a value of the data listed, an x typed in a
    box), not a figure of the results' decimals."""
    return all(len({grids[(name, scale, d)].get(cell) for d in DECIMALS}) == 1 for scale in SCALES)


def check(exe, name):
    grids, faults = run(exe, name)
    if not grids:
        return faults
    size = largest(name) * SMALL_SCALE
    for v in PARTS[name]["variants"]:
        at = "%s %s" % (name, v["name"])
        # a. never fewer digits at more decimals
        for scale in SCALES:
            faults += fewer_digits("%s x%g" % (at, scale), {d: grids[(v["name"], scale, d)] for d in DECIMALS},
                                   DECIMALS)
        # c. a small figure of the data's unit shows its digits
        large, small = grids[(v["name"], 1.0, DECIMALS[-1])], grids[(v["name"], SMALL_SCALE, DECIMALS[-1])]
        for cell in sorted(large.keys() & small.keys()):
            power = unit_of(large[cell], small[cell])
            if power is None or plain(grids, v["name"], cell):
                continue
            value = abs(float(large[cell])) * SMALL_SCALE ** power
            if not (size ** power / AS_NOTHING * (1 + 1e-6) <= value < SMALL * (1 - 1e-9)):
                continue
            for d in DECIMALS:
                text = grids[(v["name"], SMALL_SCALE, d)].get(cell, "")
                if d >= FROM_DECIMALS and digits(text) is not None and digits(text) < FEWEST:
                    faults.append("%s x%g at %d decimals: row %d col %d shows %r, fewer than %d digits of a "
                                  "figure of the data's %s (%s at 8 decimals; %s at scale 1)" %
                                  (at, SMALL_SCALE, d, cell[0], cell[1], text, FEWEST, UNITS[power], small[cell],
                                   large[cell]))
        # f. the scientific form only where it shows more of the figure
        for scale in SCALES:
            finest = grids[(v["name"], scale, DECIMALS[-1])]
            for d in DECIMALS:
                for cell, text in sorted(grids[(v["name"], scale, d)].items()):
                    if "E" not in text.upper() or digits(text) is None:
                        continue
                    if len({grids[(v["name"], scale, e)].get(cell) for e in DECIMALS}) == 1:
                        continue  # a value shown as it is, at every decimals
                    try:
                        size = abs(float(finest.get(cell, "")))
                    except ValueError:
                        continue
                    if size < 1e15 and (last_digit(text) >= 10.0 ** -d * (1 - 1e-9) or size >= 0.5 * (1 + 1e-9)):
                        faults.append("%s x%g at %d decimals: row %d col %d shows %r, a scientific form that shows "
                                      "no more of the figure than its fixed form (%s at 8 decimals)" %
                                      (at, scale, d, cell[0], cell[1], text, finest.get(cell)))
        # e. a figure without a unit shows alike in every unit
        for scale in SCALES[1:]:
            other = grids[(v["name"], scale, DECIMALS[-1])]
            for cell in sorted(large.keys() & other.keys()):
                if not unitless(large[cell], other[cell]) or plain(grids, v["name"], cell):
                    continue
                for d in DECIMALS:
                    texts = (grids[(v["name"], 1.0, d)].get(cell, ""), grids[(v["name"], scale, d)].get(cell, ""))
                    if texts[0] != texts[1] and not changed_value(texts, (large[cell], other[cell])):
                        faults.append("%s at %d decimals: row %d col %d, a figure without a unit, shows %r at x1 "
                                      "and %r at x%g" % (at, d, cell[0], cell[1], texts[0], texts[1], scale))
    return faults


def main(argv):
    return parts_main(argv, PARTS, check, "digits sweep")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
