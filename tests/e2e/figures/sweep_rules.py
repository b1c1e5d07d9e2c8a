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
  rows      every listing of the n values an analysis reads holds n rows:
            a table of the values read, one a row (columns headed "x
            value", "y value" or "X", "Y" or "X values ordered", "Y values
            ordered"; a column headed "Values:"), its rows down to the first
            without a figure, in each block of it beside the first under the
            same headings; a listing in a part whose values the rules do not
            know is itself a fault, so that no listing goes unchecked; a run
            that showed a box (its window may hold an earlier run's results)
            is not held to it;
  typed     every value such a listing holds equals the value as typed
            (for duplicates, the mean of the pair as typed): within half a
            unit of the last digit it shows, the listed values and the
            typed ones each in order of size;
  refusal   no box calls values equal that differ as typed, whatever its
            wording: a clause that says values are one value (equal, every
            value or mean is one, they do not vary, no dispersion, an SD or
            spread of 0, the same, identical, a column holding another's
            values) calls them equal, unless it says they differ or that
            single precision holds them as one (as the note "differ, but
            the single precision ... holds every one as ..., so their SD is
            0" does; the box's first line then heads that note); such a
            clause needs data of the part that are one value as typed, of
            the kind it speaks of: means (of the columns, or of a pair row
            by row), differences (of a pair of columns), else values (a
            column, or a pair whose differences are one value).
Each fault is named (PART, VARIANT, KIND, DECIMALS, RULE) and described."""
import re
from decimal import Decimal, InvalidOperation

INTERVAL_LABEL = re.compile(r"conf(idence|\.)\s*(int|limits|interval)", re.I)
NOT_AN_ESTIMATE = re.compile(r"^\s*(SE\b|SD\b|SEM\b|t\b|t-|Result|Test)", re.I)
# How many rows above its limits an estimate may stand.
ESTIMATE_REACH = 6
# The headings of a listing of the values read: a pair of columns (x, y)
# or one column.
LISTING_HEADS = (re.compile(r"^\s*(x value|x|x values ordered)\s*$", re.I),
                 re.compile(r"^\s*(y value|y|y values ordered)\s*$", re.I))
ONE_COLUMN_HEAD = re.compile(r"^\s*values:\s*$", re.I)
# A clause that says values are one value, and one that says they differ
# or that single precision holds them as one.
SAYS_ONE_VALUE = re.compile(
    r"\bequals?\b|\bevery\b[^;]*\bis\b|\bdo(es)? not vary\b|\bno dispersion\b|\bSDs? (is|are) 0\b|"
    r"\bSDs? of 0\b|\(SD 0\)|\bspread is 0\b|\bthe same\b|\bidentical\b|\bholds the values of\b|\bconstant\b",
    re.I)
NAMES_CAUSE = re.compile(r"\bdiffer\b|\bsingle precision\b", re.I)
# The columns each variant reads: x and y (a pair of columns for
# duplicates, whose mean each listed value is).
REGRESSIONS = ("ols", "wls", "deming", "weighted_deming", "passing_bablok")
READS = {("single", 0): ((2,), (3,)), ("duplicate", 0): ((6, 7), (4, 5))}
PART_READS = {"difference_single": ((2,), (3,)), "difference_duplicate": ((2, 3), (4, 5)),
              "polynomial_regression": ((2,), (3,)), "polynomial_regression_four": ((2,), (3,)),
              "control_chart": ((5,),)}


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
    for (r, c), head in sorted(cell for cell in grid.items() if cell[1].lstrip()[:5].lower() == "estim"):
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
    """Each listing of the values read: its first row, how many columns it
    has (2: x and y, 1: values) and its blocks, each (first column, rows).
    A listing too long for the grid's rows goes on in a block beside
    itself, under the same headings in the same row."""
    found = {}
    heads = (cell for cell in grid.items() if LISTING_HEADS[0].match(cell[1]) or ONE_COLUMN_HEAD.match(cell[1]))
    for (r, c), head in sorted(heads):
        if LISTING_HEADS[0].match(head) and LISTING_HEADS[1].match(grid.get((r, c + 1), "")):
            width = 2
        elif ONE_COLUMN_HEAD.match(head):
            width = 1
        else:
            continue
        row = r + 1
        while number(grid.get((row, c))) is not None:
            row += 1
        found.setdefault((r + 1, width, head.strip().lower()), []).append((c, row - r - 1))
    return [(first, width, blocks) for (first, width, _), blocks in sorted(found.items())]


def typed_read(name, variant, cols):
    """The values the variant reads, as typed (pair means for duplicates),
    a list a column it lists (x and y, or one), or None where the rules
    know not which."""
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
    rows, typed = [], []
    for first, width, blocks in listings(grid):
        col = blocks[0][0]
        if read is None or len(read) != width:
            rows.append("the listing at row %d, column %d lists values the rules do not know the part reads" % (
                first, col))
            continue
        n = len(read[0])
        count = sum(rows_of_block for _, rows_of_block in blocks)
        if count != n:
            rows.append("the listing at row %d holds %d rows of the %d values read" % (first, count, n))
            continue
        for k, values in enumerate(read):
            texts = [grid[(first + i, c + k)] for c, block_rows in blocks for i in range(block_rows)]
            shown = sorted(figure for figure in ((number(t), t) for t in texts) if figure[0] is not None)
            wrong = [(t, v) for (s, t), v in zip(shown, sorted(values)) if s != v and abs(s - v) > half_unit(t)]
            if wrong:
                t, v = wrong[0]
                typed.append("the listing at row %d, column %d: %d of %d values differ from the values as typed, "
                             "%s listed for %s" % (first, col + k, len(wrong), count, t, v))
    return rows, typed


def clauses(box):
    """A box's lines (its first line, the message, apart), each cut into
    its clauses at "; " and at the end of a sentence."""
    lines = [line for line in re.split(r"\\n|\n", box) if line.strip()]
    return [[c for c in re.split(r";\s+|\.\s+", line) if c.strip()] for line in lines]


def one_value_data(clause, cols, pairs, head):
    """Whether the part has data that are one value as typed, of the kind
    the clause speaks of: of means, the means of its columns of more than
    one value or a pair's means row by row; of differences, a pair's
    differences; else a column or a pair's differences (a column that holds
    another's values). A column counts but for its leading `head` values,
    where more than one value remains."""
    body = [v[head:] for _, v in cols.values() if len(v[head:]) > 1]
    paired = [(cols[p][1][head:], cols[q][1][head:]) for p, q in pairs if p in cols and q in cols]
    if re.search(r"\bmeans?\b", clause, re.I):
        return (len(body) > 1 and len({sum(v) / len(v) for v in body}) == 1) or \
            any(len({x + y for x, y in zip(a, b)}) <= 1 for a, b in paired) or \
            any(len(set(v)) <= 1 for v in body)
    differences = any(len({y - x for x, y in zip(a, b)}) <= 1 for a, b in paired)
    if re.search(r"\bdifferences?\b", clause, re.I):
        return differences
    return differences or any(len(set(v)) <= 1 for v in body)


def claims(box):
    """The clauses of a box that say values are one value, but those that
    say they differ or name single precision as the cause (a box that names
    its cause so heads that note with its first line)."""
    lines = clauses(box)
    noted = any(NAMES_CAUSE.search(c) for line in lines[1:] for c in line)
    return [c for k, line in enumerate(lines) for c in line
            if SAYS_ONE_VALUE.search(c) and not NAMES_CAUSE.search(c) and not (k == 0 and noted)]


def refusal_faults(name, boxes, cols, pairs, head=0):
    """`head`: how many values lead each column apart from those the
    analysis screens (a level's assigned value)."""
    found = []
    for box in boxes:
        unfounded = [c for c in claims(box) if not one_value_data(c, cols, pairs.get(name, []), head)]
        if unfounded:
            found.append("a box calls values equal that differ as typed (%s): %s" % (unfounded[0].strip(), box))
    return found


def faults(name, variant, grid, boxes, cols, pairs, head=0):
    """{rule: [fault, ...]} of one run's grid and the boxes it showed;
    `head` as refusal_faults takes it."""
    rows, typed = listing_faults(name, variant, grid, cols) if not boxes else ([], [])
    return {"interval": interval_faults(grid), "rows": rows, "typed": typed,
            "refusal": refusal_faults(name, boxes, cols, pairs, head)}
