#!/usr/bin/env python3
"""What a regression prints of an estimate lies within what it prints of
its interval, and the confidence band's fitted values lie on the line it
prints, over generated data sets (a fixed seed for each part, printed with
each fault):

  interval  every estimate (slope, intercept) read as its text lies within
            its interval's limits read as their texts, with no room for
            rounding: the lower limit's text is at most the estimate's, the
            upper's at least (sweep_rules.interval_faults, as printed), and
            so does every row of the band table;
  line      each row of the band table: "Estim y" is the line printed
            (Intercept a0 + Slope b times the row's x value, as their texts
            read) but for the rounding of the texts themselves, half a unit
            of each one's last digit shown (or of its 15th significant
            digit; scaled by the slope or the x value where it multiplies
            one) and of binary arithmetic (1e-13 of the figures), and the
            band lies about it (its limits t SE below and above it: their
            mean is Estim y but for the rounding of the three texts).

Each data set draws, from the generator of its part, how many pairs (5 to
40), the size of the values (about 1, 1 to 1000, 1 to 100,000, 2^17 or
2^24, below 0, or either side of 0), the decimals they are typed with (0
to 4), the slope (1 exactly, 1 off by 1e-7 to 1e-2, or another) and the
intercept (0, near 0, or another), and the scatter (none, tight, wide);
values of a copy differ from their x by one unit of their last decimal in
a few rows. Duplicate data are each value and a replicate of it. The
weighted fits take values above 0 only, and Passing-Bablok x values of one
sign: the median of y - b x falls with b where x lies above 0 and rises
with it where x lies below, so the intercepts of the slope's limits bound
the intercept; with x on either side of 0 they need not, and the
intercept can lie outside its interval in value, whatever is printed.
Each set runs at every decimals from 0 to 10, as single and as duplicate
data, with the band table; the sets one after another in one script (one
for each job), the worksheet cleared before each. A run that a box refuses (the weighted fits
refuse values of 0 or below) is not held to the rules, but most runs must
give results.

usage: interval_digits_sweep.py VORQEL_DRIVE [PART...]   (exit status 1 on a fault)
       interval_digits_sweep.py --names
Environment: INTERVAL_SETS sets the data sets of each part (40);
INTERVAL_SEED the seed of its generator (each part's own by default);
INTERVAL_JOBS the scripts run at once (4), the sets dealt among them.
"""
import os
import random
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import sweep_rules  # noqa: E402
from drivescript import MARK, close_servers, drive, grid_of, parts_main, sections  # noqa: E402

DECIMALS = range(0, 11)
SETS = int(os.environ.get("INTERVAL_SETS", "40"))
# The share of runs that must give results (the rest refused by a box).
LEAST_SHARE_RUN = 0.5

# Each part: its menu command, dialog, results window, the dialog's own
# settings, whether its results have a band table, whether it refuses
# values of 0 or below, and its seed.
PARTS = {
    "ols": ("mnuStatOLR", "ZelmarF1so", "ZelmarF1s", [], True, False, 1181),
    "wls": ("mnuStatWLR", "ZelmarF2so", "ZelmarF2s", ["Text1 0", "Text2 2"], True, True, 1182),
    "deming": ("mnuStatDeming", "ZelmarF3so", "ZelmarF3s", ["Text1 1"], True, False, 1183),
    "weighted_deming": ("mnuStatWDeming", "ZelmarF4so", "ZelmarF4s", ["Text1 1", "Text2 0", "Text6 2"], True, True,
                        1184),
    "passing_bablok": ("mnuStatPB", "ZelmarF5so", "ZelmarF5s", [], False, False, 1185),
}
SINGLE = ["Option1 1", "Text10 2", "Text11 3"]
# x1, x2 in columns 6 and 7; y1, y2 in 4 and 5.
DUPLICATE = ["Option2 1", "Text10 6", "Text11 7", "Text12 4", "Text13 5"]


def typed(value, places):
    return Decimal(value).quantize(Decimal(1).scaleb(-places))


def text(value):
    """A value as typed: plain decimal notation."""
    return "0" if value == 0 else format(value, "f")


def data_set(rng, positive, one_sign):
    """(x, y, x2, y2, what) of one generated set: the values as typed."""
    n = rng.randint(5, 40)
    size = rng.choice(["small", "hundreds", "wide", "2^17", "2^24", "below 0", "either side of 0"])
    if (positive and size in ("below 0", "either side of 0")) or (one_sign and size == "either side of 0"):
        size = "hundreds"
    places = rng.randint(0, 4)
    unit = Decimal(1).scaleb(-places)
    if size == "small":
        xs = [rng.uniform(0.5, 5) for _ in range(n)]
    elif size == "hundreds":
        xs = [10 ** rng.uniform(0, 3) for _ in range(n)]
    elif size == "wide":
        xs = [10 ** rng.uniform(0, 5) for _ in range(n)]
    elif size == "either side of 0":
        xs = [rng.uniform(-20, 20) for _ in range(n)]
    elif size == "below 0":
        xs = [-10 ** rng.uniform(0, 2) for _ in range(n)]
    else:
        centre = 2 ** 17 if size == "2^17" else 2 ** 24
        xs = [centre + rng.uniform(-50, 50) * (1 + 10 * rng.random()) for _ in range(n)]
    slope = rng.choice([1, 1, 1 + rng.choice([-1, 1]) * 10 ** rng.uniform(-7, -2), rng.uniform(0.5, 2)])
    spread = max(abs(max(xs) - min(xs)), 1e-9)
    intercept = rng.choice([0, 0, rng.choice([-1, 1]) * spread * 10 ** rng.uniform(-6, -2),
                            rng.uniform(-0.2, 0.2) * spread])
    scatter = rng.choice(["none", "none", "tight", "wide"])
    noise = {"none": 0, "tight": spread * 1e-5, "wide": spread * 0.05}[scatter]
    x = [typed(v, places) for v in xs]
    y = [typed(slope * float(v) + intercept + rng.gauss(0, noise), places) for v in x]
    # a copy off by one unit of its last decimal in a few rows
    for i in rng.sample(range(n), rng.randint(1, min(3, n))):
        y[i] += unit * rng.choice([-1, 1])
    if positive:
        y = [v if v > 0 else unit for v in y]
    x2 = [v + unit * rng.choice([-1, 0, 0, 1]) for v in x]
    y2 = [v + unit * rng.choice([-1, 0, 0, 1]) for v in y]
    if positive:
        x2 = [v if v > 0 else unit for v in x2]
        y2 = [v if v > 0 else unit for v in y2]
    what = "n %d, %s, %d decimals typed, slope %.9g, intercept %.6g, scatter %s" % (
        n, size, places, slope, intercept, scatter)
    return x, y, x2, y2, what


def number(cell):
    return sweep_rules.number(cell)


def half_unit(cell):
    """Half a unit of the last digit a text holds: the last it shows, or
    its 15th significant digit, where zeros follow that (a figure shows 15
    at most: "-19776154.2818225000")."""
    value = number(cell)
    fifteenth = Decimal(5).scaleb(value.adjusted() - 15) if value else Decimal(0)
    return max(sweep_rules.half_unit(cell), fifteenth)


def labelled(grid, label):
    """The text in column 2 of the row whose label (column 1) is LABEL."""
    for (r, c), t in grid.items():
        if c == 1 and t.strip().rstrip(":").strip() == label:
            return grid.get((r, 2))
    return None


def line_faults(grid):
    """Each band row's "Estim y" against the line printed."""
    a_text, b_text = labelled(grid, "Intercept  a0"), labelled(grid, "Slope b")
    a, b = number(a_text), number(b_text)
    found = []
    if a is None or b is None:
        return found
    for (r, c), head in sorted(grid.items()):
        if c != 2 or not head.strip().lower().startswith("estim") or \
                grid.get((r, 1), "").strip().lower() != "x value":
            continue
        row = r + 1
        while number(grid.get((row, 1))) is not None and number(grid.get((row, 2))) is not None:
            x_text, e_text = grid[(row, 1)], grid[(row, 2)]
            x, e = number(x_text), number(e_text)
            on_line = a + b * x
            room = (half_unit(e_text) + half_unit(a_text) + abs(x) * half_unit(b_text) + abs(b) * half_unit(x_text)
                    + Decimal("1e-13") * (abs(a) + abs(b * x)))
            if abs(e - on_line) > room:
                found.append("band row %d: Estim y %s at x %s, off the line printed (%s + %s x = %s) by %s" % (
                    row, e_text, x_text, a_text, b_text, on_line, abs(e - on_line)))
            # the band about it: its limits t SE below and above
            low_text, high_text = grid.get((row, 3), ""), grid.get((row, 4), "")
            low, high = number(low_text), number(high_text)
            if low is not None and high is not None:
                middle = (low + high) / 2
                room = half_unit(e_text) + (half_unit(low_text) + half_unit(high_text)) / 2 + \
                    Decimal("1e-13") * (abs(e) + abs(low) + abs(high))
                if abs(middle - e) > room:
                    found.append("band row %d: the band %s .. %s lies about %s, not about Estim y %s" % (
                        row, low_text, high_text, middle, e_text))
            row += 1
    return found


def lower_first_faults(grid):
    """Every interval printed with its lower limit first."""
    found = []
    for (r, c), label in sorted(grid.items()):
        if c == 1 and sweep_rules.INTERVAL_LABEL.search(label):
            low, high = number(grid.get((r, 2))), number(grid.get((r, 3)))
            if low is not None and high is not None and low > high:
                found.append("row %d: interval %s .. %s, the larger first" % (r, grid[(r, 2)], grid[(r, 3)]))
    return found


def script(name, sets):
    """The commands that run each of SETS ([(k, set)]) at every decimals, as
    single and as duplicate data, the worksheet cleared before each set
    (a shorter set leaves no rows of a longer one behind); the runs, each
    (k, kind, decimals). The windows are painted at the most decimals of
    each set only (vorqel-drive's `paint`): every window of every set
    painted once, with its widest figures; every other set runs from the
    most decimals down, so that two sets' painted runs follow each other."""
    menu, dialog, window, settings, band, _, _ = PARTS[name]
    lines, runs, painting = ["paint 0"], [], False
    for j, (k, (x, y, x2, y2, _)) in enumerate(sets):
        if runs:
            lines.append("menu frmMain mnuClear")
        for col, values in ((2, x), (3, y), (4, y), (5, y2), (6, x), (7, x2)):
            lines.append("cells %d 1 c%d %s" % (col, col, " ".join(text(v) for v in values)))
        for d in (DECIMALS if j % 2 == 0 else reversed(DECIMALS)):
            lines.append("set frmMain textNDec %d" % d)
            if painting != (d == DECIMALS[-1]):
                painting = not painting
                lines.append("paint %d" % painting)
            for kind, columns in (("single", SINGLE), ("duplicate", DUPLICATE)):
                lines.append("menu frmMain " + menu)
                lines += ["set %s %s" % (dialog, s) for s in columns + settings]
                if band:
                    lines.append("set %s CheckConfPoints 1" % dialog)
                lines.append("click %s Command1" % dialog)
                lines += [MARK, "dump " + window, MARK, "messages"]
                runs.append((k, kind, d))
    return lines, runs


def check_sets(exe, name, seed, chunk, tmp):
    """(faults, runs held to the rules, runs) of the data sets CHUNK
    ([(k, set)]), one after another in one script."""
    lines, runs = script(name, chunk)
    status, out, err = drive(exe, lines, tmp, "%s_%d" % (name, chunk[0][0]))
    parts = sections(out)
    faults, ran, seen = [], 0, 0
    whats = dict((k, one[4]) for k, one in chunk)
    done = min(len(parts) // 2, len(runs))
    if status != 0 or len(parts) != 2 * len(runs):
        k = runs[done][0] if done < len(runs) else runs[-1][0]
        faults.append("%s seed %d set %d (%s): vorqel-drive ended with status %d after %d of %d runs: %s" % (
            name, seed, k, whats[k], status, done, len(runs), err.strip()[-300:]))
    for j, (k, kind, d) in enumerate(runs[:done]):
        boxes = [line for line in parts[2 * j + 1] if line.strip()]
        refused = len(boxes) > seen
        seen = len(boxes)
        if refused:
            continue
        ran += 1
        grid = grid_of(parts[2 * j])
        at = "%s seed %d set %d (%s) %s at %d decimals" % (name, seed, k, whats[k], kind, d)
        for fault in sweep_rules.interval_faults(grid) + lower_first_faults(grid) + line_faults(grid):
            faults.append("%s: %s" % (at, fault))
    return faults, ran, len(runs)


def check(exe, name):
    seed = int(os.environ.get("INTERVAL_SEED", PARTS[name][6]))
    rng = random.Random(seed)
    sets = [data_set(rng, PARTS[name][5], name == "passing_bablok") for _ in range(SETS)]
    # The sets in a script for each job, each script from the program's start.
    jobs = max(1, int(os.environ.get("INTERVAL_JOBS", "4")))
    chunks = [c for c in (list(enumerate(sets))[j::jobs] for j in range(jobs)) if c]
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(jobs) as pool:
        try:
            results = list(pool.map(lambda chunk: check_sets(exe, name, seed, chunk, tmp), chunks))
        finally:
            close_servers()
    faults = [f for found, _, _ in results for f in found]
    ran, total = sum(r for _, r, _ in results), sum(t for _, _, t in results)
    if ran < LEAST_SHARE_RUN * total:
        faults.append("%s seed %d: only %d of %d runs gave results" % (name, seed, ran, total))
    print("%s seed %d: %d runs of %d data sets held to the rules, %d refused" % (name, seed, ran, SETS, total - ran))
    return faults


if __name__ == "__main__":
    sys.exit(parts_main(sys.argv, list(PARTS), check, "interval digits sweep"))
