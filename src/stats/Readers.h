#pragma once
// Column readers: turn worksheet columns into value arrays.
//
// Every analysis gets its data through these. A column is addressed by its
// number from 1; row 1 holds the column's name and the values run from row 2
// down to the first cell whose text is empty (a gap ends the column).
//
// The readers see the worksheet only through the small interface below, so
// they have no window code in them; the window side supplies the adapter
// (windows/ReaderSources.h). They take column numbers: a dialog's boxes are
// checked and read before any reader runs.
//
// Conventions (shared by the whole statistical library, see Descriptive.h):
// - Value arrays are 1-based: value k is at index k, index 0 exists and is
//   never read or written; the count is held beside the array. A reader
//   resizes the caller's array to 0..k as it stores value k, keeping what is
//   there; a column without values leaves the array as the caller had it.
// - The element type (float, double, DataValue or HeldSingle) is the
//   caller's choice; a cell's value is converted to it with CSng / CDbl of
//   its text (each text parsed once). A DataValue read is a double read
//   whose values can be listed as the data's own (DataValue.h).
// - Each reader returns true on success. On failure it returns false AND sets
//   `errorFlag` to 1 (it never sets it to 0, so a caller that tests the flag
//   clears it first); the count and the name are then not written.
// - Failures: a column number outside 1..500 in the readers that check it
//   (message "Selected column number should be positive integer =< 500!"
//   with the line that names the column); unequal counts in ReadSingleXY /
//   ReadDuplicateXY (message "Unequal number of observations in columns:
//   No analysis" with the line that names the columns and their counts);
//   silently, without a message: a cell whose value is not a number (text
//   never reads as 0), a number beyond double precision, one beyond single
//   precision or one that is not 0 but becomes 0 in single precision (see
//   ReadFailure::anyDouble), a column outside the worksheet in
//   the readers without the range check, more than 32767 values. The caller
//   shows its own message for the silent failures; a reader given a
//   ReadFailure says there what it found (ReadCause), and ReadFailureLine
//   names it for the caller's message.
// - A row outside the worksheet reads as empty.
#include "stats/ColumnCause.h"
#include "stats/DataValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// A value read once both ways: in single precision, as an analysis that
// computes in it takes it, and as the worksheet holds it, for what that
// analysis lists, orders or names as typed. A read of this type refuses
// what a read in single precision refuses and compares as it compares (a
// y column equal to its x column in single precision).
struct HeldSingle {
    float single = 0;
    DataValue held;
};

// The worksheet as the readers see it. Cells outside 1..MaxCols() x
// 1..MaxRows() are never asked for.
struct CellSource {
    virtual ~CellSource() = default;
    virtual int MaxCols() const = 0;
    virtual int MaxRows() const = 0;
    // The last row that holds data (the names row included); 0 when empty.
    virtual int DataRowCnt() const = 0;
    // The cell's displayed text ("" for an empty cell).
    virtual std::string CellText(int col, int row) const = 0;
    // The cell's unformatted value as text: a number in full precision
    // (not rounded to the cell's display format), a text as it stands.
    virtual std::string CellValueText(int col, int row) const = 0;
};

// Largest column number the range-checking readers accept.
constexpr int kReaderMaxColumn = 500;
// Their message for a column number outside 1 to kReaderMaxColumn.
std::string ReaderColumnRangeMessage();

// What a reader that failed found wrong.
enum class ReadCause {
    kNone,
    kNotANumber,    // a data cell whose value is not a number: column, row, text
    kBeyondSingle,  // read in single precision, a number beyond its range: column, row, text
    kBelowSingle,   // a number not 0 that becomes 0 in single precision ("1e-46"): column, row, text
    kBeyondDouble,  // a number beyond the range of a double: column, row, text
    kBelowDouble,   // a read that takes any double: a number not 0 that becomes 0 even in double ("1e-400")
    kColumnOutside, // a column number outside 1..highest: columns[0]
    kUnequalCounts, // columns that must hold as many values as each other: columns
    kTooManyValues, // a column of more than 32767 values: columns[0]
    kEmptyColumn,   // beside columns with values, an empty one (pair readers): columns, with their counts
    kSameColumn,    // two boxes that name the data of two variables name one column: columns[0], columns[1]
    kSameValues,    // a y column that holds its x column's values, row by row: columns[0] (x), columns[1] (y)
    kSameInSingle,  // read in single precision, a y column that differs from its x column as typed but is its
                    // x column's values there, row by row: the columns as kSameValues
};

// What a reader that failed found, and whether it showed its own message
// (column number, unequal counts), after which the caller shows none.
struct ReadFailure {
    // Set by the caller before a read of one column: the caption of the box
    // that named it, for the line that names the column ("First Sample:").
    // The readers of x and y name their columns "x", "y", "x1" ... "y2".
    // After a failure, the caption of the column it concerns.
    std::string caption;
    // Set by the caller before a read: a double read takes any double (the
    // worksheet tools). Without it a number beyond single precision, or one
    // not 0 that single precision turns into 0, fails every read, double
    // reads included, naming its cell: an analysis refuses such a value in
    // each column it reads before it writes anything (most hold their
    // values, or figures of their size, in single precision at some step;
    // one rule serves them all).
    bool anyDouble = false;
    ReadCause cause = ReadCause::kNone;
    int column = 0; // the cell (kNotANumber, kBeyondSingle, kBelowSingle, kBeyondDouble); 0 otherwise
    int row = 0;    // grid row of the worksheet (row 1 holds the names)
    std::string text;
    std::vector<CountedColumn> columns; // the columns concerned, with their counts
    int highest = 0;                    // kColumnOutside: the highest column
    bool shown = false;
};

// The line that names a failure's cause for a message box:
// `Column 2, row 4: "abc" is not a number.` (the row numbered as the
// worksheet's row headers show it: grid row 5 there), "x: column 501 lies
// outside 1 to 500.", "x (column 2) has 24 values, y (column 3) has 20.",
// "Column 7 holds more than 32767 values."; empty when it names nothing.
std::string ReadFailureLine(const ReadFailure& failure);
// The caller's message after a failed read: its own text with that line
// under it; empty when the reader has shown its own message.
std::string ReadFailureMessage(const std::string& message, const ReadFailure& failure);

// The one test of a cell's value text that every read makes, for a value
// read outside the readers (an assigned figure in one cell): kNone when an
// analysis takes the number, else kNotANumber, kBeyondDouble, kBeyondSingle
// or kBelowSingle. The readers' own test, of a read that does not take any
// double.
ReadCause CellNumberCause(const std::string& valueText);

// The row (as the worksheet's row headers show it) of the first empty cell
// of column `col` when values lie below it, which the readers never reach
// (a gap ends the column); 0 when the column ends where its last value is,
// and for a column outside the worksheet.
int FirstGapRow(const CellSource& sheet, int col);

// Whether y columns `ys` differ as typed from their x columns `xs` (count
// of each) in some of their first n values: the numbers of the cells'
// texts, for a read in single precision that found them equal row by row
// (45678901 and 45678900 are one number there). The cells are numbers.
bool DifferAsTyped(const CellSource& sheet, const int16_t* xs, const int16_t* ys, int count, int n);

// One column by number, with the range check 1..500. `startRow` is set to 1
// (reading always starts at worksheet row 2). ReadColumnY is the same reader;
// callers use it for the second of two columns.
template <class T>
[[nodiscard]] bool ReadColumnX(const CellSource& sheet, int16_t col, int16_t& startRow, std::string& name,
                               std::vector<T>& values, int16_t& n, int16_t& errorFlag, ReadFailure* failure = nullptr);
template <class T>
[[nodiscard]] bool ReadColumnY(const CellSource& sheet, int16_t col, int16_t& startRow, std::string& name,
                               std::vector<T>& values, int16_t& n, int16_t& errorFlag, ReadFailure* failure = nullptr);

// One column by number, without the range check and without any message (a
// column outside the worksheet fails: kColumnOutside).
template <class T>
[[nodiscard]] bool ReadWorksheetColumn(const CellSource& sheet, int16_t col, std::string& name,
                                       std::vector<T>& values, int16_t& n, int16_t& errorFlag,
                                       ReadFailure* failure = nullptr);

// The column `col` with sample identifiers from the column `idCol` (below 1:
// empty identifiers), with the range check of ReadColumnX for `col`. `ids`
// gets 0..n; the identifier of value j is the text of the identifier column
// in the row of value j.
template <class T>
[[nodiscard]] bool ReadColumnWithLabels(const CellSource& sheet, int16_t col, int16_t idCol,
                                        std::vector<std::string>& ids, std::string& name, std::vector<T>& values,
                                        int16_t& n, int16_t& errorFlag, ReadFailure* failure = nullptr);

// Single data: x from the column `colX`, y from `colY`, identifiers from
// `idCol` (below 1: none). No range check of their own (the dialogs check
// the numbers first); a column outside the worksheet fails silently
// (kColumnOutside). Unequal counts: message, flag, n unwritten (the arrays
// and identifiers are filled); where one of the columns is empty the failure
// names it, with no message (kEmptyColumn). A method is never compared with
// itself: x and y naming one column (kSameColumn), or a y column holding its
// x column's values row by row (kSameValues), fails silently, n unwritten.
// Values are compared as typed: a y column that differs from its x column
// only where single precision holds both as one number (45678901 and
// 45678900) is not a copy; read in single precision it fails as
// kSameInSingle, whose line says so.
template <class T>
[[nodiscard]] bool ReadSingleXY(const CellSource& sheet, int16_t colX, int16_t colY, int16_t idCol,
                                std::vector<std::string>& ids, std::vector<T>& x, std::vector<T>& y, int16_t& n,
                                int16_t& errorFlag, ReadFailure* failure = nullptr);

// Duplicate data: x1, x2, y1, y2 from the columns `colX1` .. `colY2`,
// identifiers from `idCol`; n only when all four counts agree (an empty one
// named as in ReadSingleXY). Two of the four naming one column
// (kSameColumn), or y1 and y2 holding the values of x1 and x2 row by row
// (kSameValues), fail silently, n unwritten.
template <class T>
[[nodiscard]] bool ReadDuplicateXY(const CellSource& sheet, int16_t colX1, int16_t colX2, int16_t colY1,
                                   int16_t colY2, int16_t idCol, std::vector<std::string>& ids, std::vector<T>& x1,
                                   std::vector<T>& x2, std::vector<T>& y1, std::vector<T>& y2, int16_t& n,
                                   int16_t& errorFlag, ReadFailure* failure = nullptr);

// A values column with a parallel column of dates (texts): as
// ReadWorksheetColumn, then dates(1..n) are the texts of rows 2..n+1 of
// `datesCol`, empty cells included; `datesCol` below 1 (the caller passes 0
// when its dates box is empty) gives empty dates.
template <class T>
[[nodiscard]] bool ReadColumnWithDates(const CellSource& sheet, int16_t valuesCol, int16_t datesCol,
                                       std::string& name, std::vector<T>& values, std::vector<std::string>& dates,
                                       int16_t& n, int16_t& errorFlag, ReadFailure* failure = nullptr);

} // namespace vq
