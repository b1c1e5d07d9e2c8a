"""Rules that hold for every results cell of every analysis, whatever the
build, checked on one build's results (revision_sweep.py runs them on its
grids and boxes):
  interval  every estimate lies within its own interval: a row of limits
            ("95%-Conf. Int.", "90%-confidence interval", "95%-conf.
            limits ...") beside the estimate above it (the nearest row
            above with a figure in column 2 that is no SE, SD, t or test),
            and each row of a table with an "Estim" column and "Lower" and
            "Upper" limit columns; as printed: the figures the texts show,
            with no room for their rounding (a slope "1" beside "1.1" ..
            "1.1" lies outside);
  rows      every listing of the n values an analysis reads holds n rows
            (a table whose columns are headed "x value", "y value" or "X",
            "Y" or "X values ordered", "Y values ordered": its rows down to
            the first without a figure, in each block of it beside the
            first under the same headings); a run that showed a box (its
            window may hold an earlier run's results) is not held to it;
  typed     every value such a listing holds equals the value as typed
            (for duplicates, the mean of the pair as typed): within half a
            unit of the last digit it shows, the listed values and the
            typed ones each in order of size;
  refusal   no box calls values equal (or a spread 0) that differ as typed:
            a box that says so of differences needs a pair of the part's
            columns whose differences are all equal as typed, one that says
            so of values a column whose values are.
Each fault is named (PART, VARIANT, KIND, DECIMALS, RULE) and described."""
import re
from decimal import Decimal, InvalidOperation

INTERVAL_LABEL = re.compile(r"conf(idence|\.)\s*(int|limits|interval)", re.I)
NOT_AN_ESTIMATE = re.compile(r"^\s*(SE\b|SD\b|SEM\b|t\b|t-|Result|Test)", re.I)
# How many rows above its limits an estimate may stand.
ESTIMATE_REACH = 6
LISTING_HEADS = (re.compile(r"^\s*(x value|x|x values ordered)\s*$", re.I),
                 re.compile(r"^\s*(y value|y|y values ordered)\s*$", re.I))
SAYS_EQUAL = re.compile(r"are (all )?equal|\bSD is 0|spread is 0|SD of 0\b", re.I)
# The columns each variant reads: x and y (a pair of columns for
# duplicates, whose mean each listed value is).
REGRESSIONS = ("ols", "wls", "deming", "weighted_deming", "passing_bablok")
READS = {("single", 0): ((2,), (3,)), ("duplicate", 0): ((6, 7), (4, 5))}
PART_READS = {"difference_single": ((2,), (3,)), "polynomial_regression": ((2,), (3,)),
              "polynomial_regression_four": ((2,), (3,))}


def number(text):
    """The figure a cell shows, or None for a text."""
    try:
        value = Decimal((text or "").strip())
    except InvalidOperation:
        return None
    return value if value.is_finite() else None


def half_unit(text):
    """Half a unit of the last digit the cell's text shows."""
    return Decimal(5).scaleb(Decimal(text.strip()).as_tuple().exponent - 1)


def interval_faults(grid):
    found = []
    rows = sorted({r for r, _ in grid})
    for r in rows:
        if not INTERVAL_LABEL.search(grid.get((r, 1), "")):
            continue
        low, high = number(grid.get((r, 2))), number(grid.get((r, 3)))
        if low is None or high is None:
            continue
        for above in range(r - 1, max(r - ESTIMATE_REACH, 0), -1):
            label = grid.get((above, 1), "")
            if INTERVAL_LABEL.search(label):
                break
            estimate = number(grid.get((above, 2)))
            if estimate is None or NOT_AN_ESTIMATE.match(label):
                continue
            if not low <= estimate <= high:
                found.append("row %d %s %s outside its interval %s .. %s (row %d)" % (
                    above, label.strip(), grid[(above, 2)], grid[(r, 2)], grid[(r, 3)], r))
            break
    # Tables of estimates beside their limits.
    for (r, c), head in sorted(grid.items()):
        if not head.strip().lower().startswith("estim"):
            continue
        lower = next((k for k in range(c + 1, c + 4) if grid.get((r, k), "").strip().lower().startswith("lower")),
                     None)
        if lower is None or not grid.get((r, lower + 1), "").strip().lower().startswith("upper"):
            continue
        row = r + 1
        while number(grid.get((row, c))) is not None:
            estimate, low, high = (number(grid.get((row, k))) for k in (c, lower, lower + 1))
            if None not in (estimate, low, high):
                if not low <= estimate <= high:
                    found.append("row %d col %d %s outside its interval %s .. %s" % (
                        row, c, grid[(row, c)], grid[(row, lower)], grid[(row, lower + 1)]))
            row += 1
    return found


def listings(grid):
    """Each listing of the values read: its first row and its blocks, each
    (x column, rows). A listing too long for the grid's rows goes on in a
    block beside itself, under the same headings in the same row."""
    found = {}
    for (r, c), head in sorted(grid.items()):
        if LISTING_HEADS[0].match(head) and LISTING_HEADS[1].match(grid.get((r, c + 1), "")):
            row = r + 1
            while number(grid.get((row, c))) is not None:
                row += 1
            found.setdefault((r + 1, head.strip().lower()), []).append((c, row - r - 1))
    return [(first, blocks) for (first, _), blocks in sorted(found.items())]


def typed_read(name, variant, cols):
    """The x and y values the variant reads, as typed (pair means for
    duplicates), or None where the rules know not which."""
    reads = PART_READS.get(name) or (READS.get((variant, 0)) if name in REGRESSIONS else None)
    if reads is None:
        return None
    read = []
    for columns in reads:
        values = [cols[c][1] for c in columns]
        read.append([sum(v) / len(v) for v in zip(*values)])
    return read


def listing_faults(name, variant, grid, cols):
    read = typed_read(name, variant, cols)
    if read is None:
        return [], []
    rows, typed = [], []
    n = len(read[0])
    for first, blocks in listings(grid):
        count = sum(rows_of_block for _, rows_of_block in blocks)
        col = blocks[0][0]
        if count != n:
            rows.append("the listing at row %d holds %d rows of the %d values read" % (first, count, n))
            continue
        for k, values in enumerate(read):
            texts = [grid[(first + i, c + k)] for c, block_rows in blocks for i in range(block_rows)]
            shown = sorted((number(t), t) for t in texts if number(t) is not None)
            wrong = [(t, v) for (s, t), v in zip(shown, sorted(values)) if abs(s - v) > half_unit(t)]
            if wrong:
                t, v = wrong[0]
                typed.append("the listing at row %d, column %d: %d of %d values differ from the values as typed, "
                             "%s listed for %s" % (first, col + k, len(wrong), count, t, v))
    return rows, typed


def refusal_faults(name, boxes, cols, pairs, head=0):
    """`head`: how many values lead each column apart from those the
    analysis screens (a level's assigned value)."""
    found = []
    for box in boxes:
        if not SAYS_EQUAL.search(box):
            continue
        if "difference" in box.lower():
            excused = any(len({b - a for a, b in zip(cols[p][1], cols[q][1])}) <= 1
                          for p, q in pairs.get(name, []) if p in cols and q in cols)
        else:
            excused = any(len(set(values)) <= 1 or len(set(values[head:])) <= 1 for _, values in cols.values())
        if not excused:
            found.append("a box calls values equal that differ as typed: %s" % box)
    return found


def faults(name, variant, grid, boxes, cols, pairs, head=0):
    """{rule: [fault, ...]} of one run's grid and the boxes it showed;
    `head` as refusal_faults takes it."""
    rows, typed = listing_faults(name, variant, grid, cols) if not boxes else ([], [])
    return {"interval": interval_faults(grid), "rows": rows, "typed": typed,
            "refusal": refusal_faults(name, boxes, cols, pairs, head)}
