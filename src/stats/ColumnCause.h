#pragma once
// The line under a message that names what is wrong with the data of a
// worksheet column: the column by the caption of the box that named it and
// by its number, and the cause.
//
//   WithCause(" n < 3: No analysis ", TooFewValuesLine({{"x", 6}, {"y", 7}}, 2, 3))
//   -> " n < 3: No analysis \nx (column 6) and y (column 7) have 2 values; at least 3 are needed."
#include <cstddef>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

namespace vq {

class VbError;

// What in an analysis's data stopped it before any figure, for its window
// to name the columns concerned.
enum class DataCause {
    kNone,
    kTooFewValues, // fewer values than the analysis needs (none included)
    kNoDispersion, // all values equal where they must vary
};

// A column as a message names it: the caption of its box ("x", "First
// Sample:"; shown without its closing colon; may be empty) and its number,
// with the box's text where that reads otherwise (TypedColumnText: "x:
// column 2 (typed "2.5")").
struct NamedColumn {
    std::string caption;
    int column = 0;
};

// A column and the number of values it holds; `gapRow`, where those values
// end at an empty cell with values below it, that cell's row as the
// worksheet's row headers show it (0: the column ends where it shows it
// ending).
struct CountedColumn {
    NamedColumn named;
    int count = 0;
    int gapRow = 0;
};

// The start of a line about one column: "x: column 9" ("Column 9" without
// a caption), for a cause of the caller's own.
std::string ColumnLineStart(const NamedColumn& column);
// A column named inside a line: "x (column 9)" ("column 9" without a
// caption).
std::string ColumnInsideLine(const NamedColumn& column);
// "x: column 501 lies outside 1 to 500."
std::string ColumnOutsideLine(const NamedColumn& column, int highest);
// "x: column 9 holds no values." (with "above its first empty cell (row 1)"
// where values lie below it).
std::string EmptyColumnLine(const NamedColumn& column, int gapRow = 0);
// Columns that must hold as many values as each other and do not: the
// empty ones when there are such ("x: column 9 holds no values."), else
// every count: "x (column 2) has 24 values, y (column 3) has 20." A count
// that ends at an empty cell says so: "x (column 2) has 4 values above its
// first empty cell (row 5), y (column 3) has 12."
std::string UnequalCountsLine(const std::vector<CountedColumn>& columns);
// Columns of n values each where `needed` are needed: "x: column 2 has 2
// values; at least 3 are needed." (several: "x (column 6) and y (column 7)
// have 2 values; ..."); n = 0: "x: column 9 holds no values." A column whose
// values end at an empty cell with more below says so: "column 2 has 10
// values above its first empty cell (row 11); ...", "column 2 holds no
// values above its first empty cell (row 1)."
// `gapRows` (one a column, or none): the row (as the worksheet's row
// headers show it) of each column's first empty cell where values lie below
// it, 0 where none does.
std::string TooFewValuesLine(const std::vector<NamedColumn>& columns, int n, int needed,
                             const std::vector<int>& gapRows = {});
std::string TooFewValuesLine(const NamedColumn& column, int n, int needed, int gapRow = 0);
// A column with fewer values than one of its computations needs, that
// computation's own words ending the line: "Select Column No.: column 2 has
// 38 values; the (N+1) rule needs at least 39." (`needs`: "the (N+1) rule
// needs at least 39").
std::string TooFewValuesForLine(const NamedColumn& column, int n, const std::string& needs);
// Two columns read as pairs, row by row, with fewer pairs than needed:
// "x (column 2) and y (column 3) have 5 pairs; at least 7 are needed."
std::string TooFewPairsLine(const NamedColumn& first, const NamedColumn& second, int pairs, int needed);
// Columns whose values are all equal, each with that value as text: "x:
// every value of column 2 is 5." (several joined by "; "). A column whose
// values differ as the worksheet holds them but are one value in the
// single precision the analysis computes in (`singleOnly`) is never called
// equal: "x: the values of column 2 differ, but the single precision the
// analysis computes in holds every one as 3.85E+07."
struct ConstantColumn {
    NamedColumn named;
    std::string value;
    bool singleOnly = false;
};
std::string NoDispersionLine(const std::vector<ConstantColumn>& columns);
std::string NoDispersionLine(const NamedColumn& column, double value);
std::string NoDispersionLine(const NamedColumn& column, float value, bool singleOnly = false);
// Replicate columns whose row-by-row means are all the same value: "Every
// mean of x1 (column 8) and x2 (column 9), row by row, is 5."
// Means that differ as the worksheet holds the replicates but are one value
// in the single precision the analysis computes in (`singleOnly`): "The
// means of x1 (column 8) and x2 (column 9), row by row, differ, but the
// single precision the analysis computes in holds every one as 5."
std::string EqualMeansLine(const std::vector<NamedColumn>& columns, const std::string& mean, bool singleOnly = false);
// Two boxes that name one column for the data of two variables or
// samples: "x and y both name column 2: every y would equal its x."
// (`consequence` after the colon; without one, "every <second> would equal
// its <first>"). A box typed otherwise than its number is quoted after its
// caption: "x (typed "3.4") and y both name column 3: ...".
std::string SameColumnLine(const NamedColumn& first, const NamedColumn& second, const std::string& consequence = {});
// The first two of `columns` that name one column, as SameColumnLine tells
// them ("a column cannot be compared with itself" without a consequence);
// "" when every column differs.
std::string RepeatedColumnLine(const std::vector<NamedColumn>& columns, const std::string& consequence = {});
// y columns that hold the values of their x columns row by row (the x
// columns the first half of `columns`): "y (column 3) holds the values of x
// (column 2), row by row: every y equals its x."; y columns that differ
// from their x columns as typed but that the single precision the analysis
// computes in holds as their x values (`singleOnly`): "The values of y
// (column 3) and x (column 2) differ, but the single precision the analysis
// computes in holds every y as its x, row by row."
std::string CopiedValuesLine(const std::vector<CountedColumn>& columns, bool singleOnly = false);
// The value as these lines show it: at most 15 significant digits (a
// single-precision value as single precision shows it).
std::string ValueText(double value);
std::string ValueText(float value);

// True when the n values values(1..n) are all equal (n >= 1).
template <class T>
bool AllValuesEqual(int n, const std::vector<T>& values)
{
    for (int i = 2; i <= n; ++i)
        if (values[static_cast<std::size_t>(i)] != values[1])
            return false;
    return n >= 1;
}

// A value of a worksheet column: its column, its row as the worksheet's row
// headers show it (value i of a column read from its top is in row i), the
// value. Column 0: none.
struct ColumnValue {
    NamedColumn named;
    int shownRow = 0;
    double value = 0;
    bool single = false; // a single-precision value, shown as such
};

// Keeps in `farthest` the value of values(1..n) (value i in shown row
// i + rowOffset) that lies farthest from 0, when it lies farther than the
// one `farthest` holds; the first of equal ones stays.
template <class T>
void KeepFarthestFromZero(const NamedColumn& column, int n, const std::vector<T>& values, ColumnValue& farthest,
                          int rowOffset = 0)
{
    for (int i = 1; i <= n && static_cast<std::size_t>(i) < values.size(); ++i) {
        const double v = static_cast<double>(values[static_cast<std::size_t>(i)]);
        if (farthest.named.column == 0 || (v < 0 ? -v : v) > (farthest.value < 0 ? -farthest.value : farthest.value))
            farthest = ColumnValue{column, i + rowOffset, v, std::is_same_v<T, float>};
    }
}

// Where the lines below find a cell's text as typed: the text of the
// worksheet cell in `column` and the row `shownRow` (as the worksheet's row
// headers show it), "" for none. The program reads its worksheet; without
// a source (or where the text does not read as the value held) a cell is
// named by its value. Returns the previous source.
using TypedCellSource = std::function<std::string(int column, int shownRow)>;
TypedCellSource SetTypedCellSource(TypedCellSource source);

// Where the lines above find the row (as the worksheet's row headers show
// it) of a column's first empty cell with values below it, 0 for none. A
// count of values that are those above that cell says so ("column 5 holds
// no values above its first empty cell (row 1)", "has 4 values above its
// first empty cell (row 5)"), whichever analysis read the column, unless
// the caller names the row itself. Without a source, no row is named.
// Returns the previous source.
using ColumnGapSource = std::function<int(int column)>;
ColumnGapSource SetColumnGapSource(ColumnGapSource source);

// A step of a computation whose figure overflowed (VbError::Step), as a
// computation hands it to the window that names it.
struct OverflowStep {
    std::string step; // empty: none
    bool single = false;
    bool underflow = false; // the single-precision figure vanished instead
    bool Named() const { return !step.empty(); }
};

// A step of a computation whose figure overflowed, named from the value
// farthest from 0 of the data it works on, its cell by its text as typed
// where that reads as the value (TypedCellSource): "x: column 19, row 4
// holds 1E+300; the sum of squares about the mean overflows (beyond about
// 1.8E+308)." In single precision: "...; the sum of squares of x about its
// mean overflows the single precision it is held in (up to about 3.4E+38)."
// Without a value (column 0): "The sum of squares about the mean overflows
// (beyond about 1.8E+308)."
// A step that underflowed: "...; the sum of squares of x about its mean
// underflows the single precision it is held in (below about 1.2E-38)."
std::string OverflowLine(const ColumnValue& farthest, const std::string& step, bool single = false,
                         bool underflow = false);
std::string OverflowLine(const ColumnValue& farthest, const OverflowStep& overflow);
// The step a run-time error names (none when it names none).
OverflowStep FailedStep(const VbError& error);
// The variable a step works on, as its name tells it: 'x' for a step named
// on x alone ("the sum of squares of x about its mean", "an x value"), 'y'
// for y alone, 0 for both or neither.
char StepVariable(const std::string& step);

// A cell and what is wrong with its value: "x: column 19, row 4 holds
// -1E+300, not above 0." (`wrong` "not above 0").
std::string CellValueLine(const ColumnValue& cell, const std::string& wrong);
// A cell whose value the analysis refuses for being 0 or below.
inline std::string NotAboveZeroLine(const ColumnValue& cell) { return CellValueLine(cell, "not above 0"); }
// A cell whose value the outlier screening cannot hold: "Column 19, row 4
// holds 3.5E+38, beyond the single precision (up to about 3.4E+38) that the
// outlier screening works in."
inline std::string BeyondScreenLine(const ColumnValue& cell)
{
    return CellValueLine(cell, "beyond the single precision (up to about 3.4E+38) that the outlier screening works in");
}

// A cell of a single-precision column whose number lies beyond single
// precision: "Column 11, row 1: 3.5e38 is beyond single precision (up to
// about 3.4E+38)." The row as the worksheet's row headers show it.
std::string BeyondSingleLine(int column, int shownRow, const std::string& text);
// A number not 0 that single precision turns into 0: "Column 2, row 3:
// 1e-46 is below single precision; it becomes 0."
std::string BelowSingleLine(int column, int shownRow, const std::string& text);
// The same for a number not 0 that even double precision turns into 0:
// "Column 2, row 3: 1e-400 is below double precision; it becomes 0."
std::string BelowDoubleLine(int column, int shownRow, const std::string& text);
// The same for a number beyond double precision, in any reading ("1e309").
std::string BeyondDoubleLine(int column, int shownRow, const std::string& text);

} // namespace vq
