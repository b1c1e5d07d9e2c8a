/*
 * Builds the English sentences that report problems with the columns an analysis reads: empty
 * columns, too few values or pairs, unequal counts, a column named twice, copied or constant
 * values, equal means, overflow and cell text out of range. Each column is named through Start (a
 * line opening) or Inside (within a line), which add its caption and, where the box's text reads
 * otherwise than the column number, that text. Two optional callbacks, installed by
 * SetColumnGapSource and SetTypedCellSource and held in function-local statics, let lines give the
 * row of a column's first empty cell and quote a cell as typed. Without them the lines name no gap
 * and show the held value. Each setter returns the source it replaces, so a caller can put it
 * back.
 */
#include "stats/ColumnCause.h"

#include "platform/basic/CellNumber.h"
#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"
#include "platform/basic/TypedColumns.h"
#include "platform/basic/VbError.h"

#include <cctype>

namespace vq {

namespace {

// Built on first use and empty until SetColumnGapSource installs a source; callers test it as a
// bool before calling it.
ColumnGapSource& ColumnGaps()
{
    static ColumnGapSource source;
    return source;
}

// How the box named the column, where it typed it otherwise than its
// number: typed "2.5"; "" otherwise.
std::string TypedAs(const NamedColumn& c)
{
    // An empty result means the box's text reads as the column number itself, so nothing is added
    // to the name.
    const std::string typed = TypedColumnText(c.column, BareCaption(c.caption));
    return typed.empty() ? std::string() : "typed \"" + QuotedText(typed) + "\"";
}

// "column 9", and the box's text where the column was typed otherwise:
// "column 2 (typed "2.5")".
std::string ColumnWord(const NamedColumn& c)
{
    const std::string typed = TypedAs(c);
    return "column " + std::to_string(c.column) + (typed.empty() ? std::string() : " (" + typed + ")");
}

// "x: column 9" / "Column 9": the start of a line about one column.
std::string Start(const NamedColumn& c)
{
    const std::string caption = BareCaption(c.caption);
    const std::string column = ColumnWord(c);
    // Without a caption, ColumnWord's leading "c" is swapped for "C": "column 2 (typed "2.5")"
    // becomes "Column 2 (typed "2.5")".
    return caption.empty() ? "C" + column.substr(1) : caption + ": " + column;
}

// "x (column 2)" / "column 2": a column named inside a line; "x (column 2,
// typed "2.5")".
std::string Inside(const NamedColumn& c)
{
    const std::string caption = BareCaption(c.caption);
    if (caption.empty())
        return ColumnWord(c);
    const std::string typed = TypedAs(c);
    return caption + " (column " + std::to_string(c.column) + (typed.empty() ? std::string() : ", " + typed) + ")";
}

// The row of the column's first empty cell with values below it, where its
// `count` values are those above that cell (a reader stops there): `given`
// where the caller knows it, else the worksheet's (ColumnGapSource); 0 for
// none.
int GapRowOf(const NamedColumn& c, int count, int given)
{
    // A gap row the caller already knows takes precedence over asking the worksheet.
    if (given > 0)
        return given;
    if (!ColumnGaps() || c.column < 1 || count < 0)
        return 0;
    // The worksheet's gap is used only when it sits directly below the counted values: with count
    // 10, a gap at row 11 is named, while a gap at row 15 means the count stops for another
    // reason, and 0 is returned.
    const int gap = ColumnGaps()(c.column);
    return gap == count + 1 ? gap : 0;
}

// A line that starts with "column", "every" or "the values" (no caption
// before it) starts with a capital; a caption keeps its case ("x").
std::string Capitalized(std::string text)
{
    // rfind with position 0 is a prefix test; each prefix starts with a lowercase letter, so
    // shifting by 'A' - 'a' capitalizes it.
    if (text.rfind("column", 0) == 0 || text.rfind("every", 0) == 0 || text.rfind("the values", 0) == 0)
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

TypedCellSource& TypedCells()
{
    static TypedCellSource source;
    return source;
}

// A cell as the lines name it: its text as typed (blanks around it no part
// of it) where that reads as the value held, in the value's precision (a
// typed "3.4028234663852886e+38", not "3.402823E+38"); else its value as
// its precision shows it.
std::string CellText(const ColumnValue& cell)
{
    // A single-precision cell is formatted as a float, so the digits shown are those the analysis
    // holds rather than the wider double.
    const std::string held = cell.single ? ValueText(static_cast<float>(cell.value)) : ValueText(cell.value);
    if (!TypedCells() || cell.named.column < 1)
        return held;
    // The typed text is quoted only if it reads as a number and that number is the value held;
    // otherwise the formatted value stands.
    const std::string typed = Trim(TypedCells()(cell.named.column, cell.shownRow));
    const CellNumber read = ReadCellNumber(typed);
    if (!read.IsNumber())
        return held;
    // For a single cell, the typed number must fit in a float and round to the same float, so a
    // typed "0.1" matches a stored float 0.1 even though the two doubles differ.
    const bool same = cell.single ? !BeyondSingle(read.value) && static_cast<float>(read.value) ==
                                                                     static_cast<float>(cell.value)
                                  : read.value == cell.value;
    return same ? QuotedText(typed) : held;
}

std::string Values(int n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// Where a column's values end at an empty cell with values below it:
// " above its first empty cell (row 11)"; "" for a column that ends where
// the worksheet shows it ending.
std::string AboveGap(int gapRow)
{
    return gapRow > 0 ? " above its first empty cell (row " + std::to_string(gapRow) + ")" : std::string();
}

// The gap row of column i of `gapRows` (0 beyond it).
int GapOf(const std::vector<int>& gapRows, std::size_t i) { return i < gapRows.size() ? gapRows[i] : 0; }

std::string Joined(const std::vector<std::string>& parts, const std::string& separator, const std::string& last)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The last separator goes before the final part only: {"a", "b", "c"} with ", " and " and
        // " gives "a, b and c".
        if (i > 0)
            out += i + 1 == parts.size() ? last : separator;
        out += parts[i];
    }
    return out;
}

} // namespace

ColumnGapSource SetColumnGapSource(ColumnGapSource source)
{
    // The current source is moved out and returned, leaving the slot free for the new one.
    ColumnGapSource previous = std::move(ColumnGaps());
    ColumnGaps() = std::move(source);
    return previous;
}

TypedCellSource SetTypedCellSource(TypedCellSource source)
{
    TypedCellSource previous = std::move(TypedCells());
    TypedCells() = std::move(source);
    return previous;
}

std::string ColumnLineStart(const NamedColumn& column) { return Start(column); }

std::string ColumnInsideLine(const NamedColumn& column) { return Inside(column); }

std::string ColumnOutsideLine(const NamedColumn& column, int highest)
{
    return Start(column) + " lies outside 1 to " + std::to_string(highest) + ".";
}

std::string EmptyColumnLine(const NamedColumn& column, int gapRow)
{
    return Start(column) + " holds no values" + AboveGap(GapRowOf(column, 0, gapRow)) + ".";
}

namespace {
// The columns that hold no values, a sentence each.
std::string EmptyColumnsLine(const std::vector<NamedColumn>& columns, const std::vector<int>& gapRows = {})
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < columns.size(); ++i)
        lines.push_back(EmptyColumnLine(columns[i], GapOf(gapRows, i)));
    return Joined(lines, " ", " ");
}
} // namespace

std::string UnequalCountsLine(const std::vector<CountedColumn>& columns)
{
    std::vector<NamedColumn> empty;
    std::vector<int> emptyGaps;
    // If any column is empty, the line reports only the empty columns and skips the counts of the
    // others.
    for (const CountedColumn& c : columns)
        if (c.count == 0) {
            empty.push_back(c.named);
            emptyGaps.push_back(c.gapRow);
        }
    if (!empty.empty())
        return EmptyColumnsLine(empty, emptyGaps);
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CountedColumn& c = columns[i];
        const int gap = GapRowOf(c.named, c.count, c.gapRow);
        // The first count says "values"; so does one that ends at a gap, as
        // "4 values above its first empty cell" reads.
        const bool spelled = i == 0 || gap > 0;
        parts.push_back(Inside(c.named) + " has " + (spelled ? Values(c.count) : std::to_string(c.count)) +
                        AboveGap(gap));
    }
    return Capitalized(Joined(parts, ", ", ", ")) + ".";
}

std::string SameColumnLine(const NamedColumn& first, const NamedColumn& second, const std::string& consequence)
{
    const std::string a = BareCaption(first.caption), b = BareCaption(second.caption);
    const std::string tail = consequence.empty() ? "every " + b + " would equal its " + a : consequence;
    // Each box as typed, where its text reads otherwise than the column.
    const auto named = [](const std::string& caption, const NamedColumn& c) {
        const std::string typed = TypedAs(c);
        return typed.empty() ? caption : caption + " (" + typed + ")";
    };
    return named(a, first) + " and " + named(b, second) + " both name column " + std::to_string(first.column) +
           ": " + tail + ".";
}

std::string RepeatedColumnLine(const std::vector<NamedColumn>& columns, const std::string& consequence)
{
    // Only the first repeated pair, in index order, is reported; an empty string means no column
    // is named twice.
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t j = i + 1; j < columns.size(); ++j)
            if (columns[i].column == columns[j].column)
                return SameColumnLine(columns[i], columns[j],
                                      consequence.empty() ? "a column cannot be compared with itself" : consequence);
    return {};
}

std::string CopiedValuesLine(const std::vector<CountedColumn>& columns, bool singleOnly)
{
    // The first half of the columns are the x columns, the rest the y columns; with five columns,
    // two are x and three are y.
    const std::size_t half = columns.size() / 2;
    std::vector<std::string> xs, ys;
    for (std::size_t i = 0; i < columns.size(); ++i)
        (i < half ? xs : ys).push_back(Inside(columns[i].named));
    if (singleOnly)
        return "The values of " + Joined(ys, ", ", " and ") + " and " + Joined(xs, ", ", " and ") +
               " differ, but the single precision the analysis computes in holds every y as its x, row by row.";
    return Joined(ys, ", ", " and ") + (ys.size() == 1 ? " holds" : " hold") + " the values of " +
           Joined(xs, ", ", " and ") + ", row by row: every y equals its x.";
}

std::string TooFewValuesLine(const std::vector<NamedColumn>& columns, int n, int needed,
                             const std::vector<int>& gapRows)
{
    if (columns.empty())
        return {};
    // With no values at all, the sentence says each column is empty instead of giving a count of
    // zero.
    if (n == 0)
        return EmptyColumnsLine(columns, gapRows);
    const std::string tail = "; at least " + std::to_string(needed) + " are needed.";
    if (columns.size() == 1)
        return Start(columns[0]) + " has " + Values(n) + AboveGap(GapRowOf(columns[0], n, GapOf(gapRows, 0))) + tail;
    std::vector<std::string> parts, gaps;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        parts.push_back(Inside(columns[i]));
        // Every column is checked against the same n; a gap is named only for a column whose first
        // empty cell lies directly below those n values.
        const int gap = GapRowOf(columns[i], n, GapOf(gapRows, i));
        if (gap > 0)
            gaps.push_back("column " + std::to_string(columns[i].column) + "'s first empty cell (row " +
                           std::to_string(gap) + ")");
    }
    const std::string ends = gaps.empty() ? std::string() : ", ending at " + Joined(gaps, ", ", " and ");
    return Capitalized(Joined(parts, ", ", " and ")) + " have " + Values(n) + " each" + ends + tail;
}

std::string TooFewValuesLine(const NamedColumn& column, int n, int needed, int gapRow)
{
    return TooFewValuesLine(std::vector<NamedColumn>{column}, n, needed, std::vector<int>{gapRow});
}

std::string TooFewValuesForLine(const NamedColumn& column, int n, const std::string& needs)
{
    return Start(column) + " has " + Values(n) + "; " + needs + ".";
}

std::string TooFewPairsLine(const NamedColumn& first, const NamedColumn& second, int pairs, int needed)
{
    return Capitalized(Inside(first)) + " and " + Inside(second) + " have " + std::to_string(pairs) +
           (pairs == 1 ? " pair" : " pairs") + "; at least " + std::to_string(needed) + " are needed.";
}

std::string NoDispersionLine(const std::vector<ConstantColumn>& columns)
{
    std::vector<std::string> parts;
    for (const ConstantColumn& c : columns) {
        const std::string caption = BareCaption(c.named.caption);
        const std::string start = caption.empty() ? std::string() : caption + ": ";
        // singleOnly covers values that differ in double precision but round to one value in
        // single precision, so they are not called equal outright.
        parts.push_back(c.singleOnly ? start + "the values of " + ColumnWord(c.named) +
                                           " differ, but the single precision the analysis computes in holds every "
                                           "one as " + c.value
                                     : start + "every value of " + ColumnWord(c.named) + " is " + c.value);
    }
    // No columns gives an empty string; otherwise the clauses are joined by semicolons and the
    // first one is capitalized when it opens with "every", "the values" or "column".
    return parts.empty() ? std::string() : Capitalized(Joined(parts, "; ", "; ")) + ".";
}

namespace {
std::string OneConstant(const NamedColumn& column, const std::string& value, bool singleOnly)
{
    // The single-column forms build one ConstantColumn and reuse the list form, so both produce
    // the same wording.
    return NoDispersionLine({ConstantColumn{column, value, singleOnly}});
}
} // namespace

std::string NoDispersionLine(const NamedColumn& column, double value)
{
    return OneConstant(column, ValueText(value), false);
}

std::string NoDispersionLine(const NamedColumn& column, float value, bool singleOnly)
{
    return OneConstant(column, ValueText(value), singleOnly);
}

std::string EqualMeansLine(const std::vector<NamedColumn>& columns, const std::string& mean, bool singleOnly)
{
    std::vector<std::string> parts;
    for (const NamedColumn& c : columns)
        parts.push_back(Inside(c));
    const std::string of = Joined(parts, ", ", " and ") + ", row by row, ";
    if (singleOnly)
        return "The means of " + of + "differ, but the single precision the analysis computes in holds every one as " +
               mean + ".";
    return "Every mean of " + of + "is " + mean + ".";
}

std::string ValueText(double value) { return DoubleText(value); }

std::string ValueText(float value) { return SingleText(value); }

std::string OverflowLine(const ColumnValue& farthest, const std::string& step, bool single, bool underflow)
{
    // Underflow is tested first, so when it is set the single flag does not change the wording.
    const std::string tail =
        step + (underflow ? " underflows the single precision it is held in (below about 1.2E-38)."
                : single  ? " overflows the single precision it is held in (up to about 3.4E+38)."
                          : " overflows (beyond about 1.8E+308).");
    // Column 0 names no cell, so the line is only the step and its tail, with its first letter
    // capitalized.
    if (farthest.named.column == 0) {
        std::string line = tail;
        if (!line.empty() && line[0] >= 'a' && line[0] <= 'z')
            line[0] = static_cast<char>(line[0] - 'a' + 'A');
        return line;
    }
    // With a cell, the line names it and quotes its content through CellText before the step that
    // failed.
    return Start(farthest.named) + ", row " + std::to_string(farthest.shownRow) + " holds " + CellText(farthest) +
           "; " + tail;
}

std::string OverflowLine(const ColumnValue& farthest, const OverflowStep& overflow)
{
    return OverflowLine(farthest, overflow.step, overflow.single, overflow.underflow);
}

// Copies the failed step's text and its single and underflow flags from the error, ready for
// OverflowLine.
OverflowStep FailedStep(const VbError& error) { return {error.Step(), error.Single(), error.Underflow()}; }

char StepVariable(const std::string& step)
{
    // A variable is a word of its own: "x", never the x of "Sxx".
    const auto names = [&step](char v) {
        for (std::size_t i = 0; i < step.size(); ++i) {
            if (step[i] != v)
                continue;
            // The letter counts only when no letter or digit touches it on either side: "mean of
            // x" names x, "Sxx" names neither.
            const bool before = i == 0 || !std::isalnum(static_cast<unsigned char>(step[i - 1]));
            const bool after = i + 1 == step.size() || !std::isalnum(static_cast<unsigned char>(step[i + 1]));
            if (before && after)
                return true;
        }
        return false;
    };
    const bool x = names('x'), y = names('y');
    // Returns 0 when both letters or neither appear on their own, so the step cannot be tied to
    // one variable; "x and y" and "Sxy" both give 0.
    return x == y ? 0 : (x ? 'x' : 'y');
}

std::string CellValueLine(const ColumnValue& cell, const std::string& wrong)
{
    // The `wrong` text completes the sentence after the cell: "x: column 2, row 5 holds "-3", "
    // followed by what is wrong with it.
    return Start(cell.named) + ", row " + std::to_string(cell.shownRow) + " holds " + CellText(cell) + ", " + wrong +
           ".";
}

std::string BeyondSingleLine(int column, int shownRow, const std::string& text)
{
    // These four lines report cell text read before any caption applies, so they name the column
    // and row as plain numbers.
    return "Column " + std::to_string(column) + ", row " + std::to_string(shownRow) + ": " + QuotedText(text) +
           " is beyond single precision (up to about 3.4E+38).";
}

std::string BelowSingleLine(int column, int shownRow, const std::string& text)
{
    // A value below single precision is reported as becoming 0, not as an error.
    return "Column " + std::to_string(column) + ", row " + std::to_string(shownRow) + ": " + QuotedText(text) +
           " is below single precision; it becomes 0.";
}

std::string BelowDoubleLine(int column, int shownRow, const std::string& text)
{
    return "Column " + std::to_string(column) + ", row " + std::to_string(shownRow) + ": " + QuotedText(text) +
           " is below double precision; it becomes 0.";
}

std::string BeyondDoubleLine(int column, int shownRow, const std::string& text)
{
    return "Column " + std::to_string(column) + ", row " + std::to_string(shownRow) + ": " + QuotedText(text) +
           " is beyond double precision (up to about 1.8E+308).";
}

} // namespace vq
