#pragma once
// The levels of a profile: a run of worksheet columns, one concentration
// level each, as the precision profile and the trueness profile take them.
// Per column: the values read, the number of measured values, their mean
// and SD (divisor N - 1), and whether the screen at the outlier limit
// flagged any of them. Flagged values stay in every figure: the screen
// only marks the level.
//
//   const LevelColumnValues read = ReadLevelColumns(WorksheetCells(), first, last);
//   std::vector<LevelColumn> levels;
//   switch (DescribeLevelColumns(read, {1, limit}, outliers, levels)) { ... }
#include "platform/basic/DecidedFigure.h"
#include "stats/Outlier.h"
#include "stats/Readers.h"

#include <string>
#include <vector>

namespace vq {

// The largest column number a profile reads.
constexpr int kLevelColumnsMax = 30;

// A run of worksheet columns as read, in column order: columns[k] holds the
// values of worksheet column firstColumn + k as a 1-based array (index 0
// unused, values(1..n)). A column that could not be read (a cell that is not
// a number) ends the run: it is not held, and readFailed is set.
struct LevelColumnValues {
    int firstColumn = 1;
    std::vector<std::vector<double>> columns;
    bool readFailed = false;
    ReadFailure failure; // what the failed read found
};

// Reads columns first..last through ReadWorksheetColumn (double precision),
// stopping after the first column that cannot be read. No message.
LevelColumnValues ReadLevelColumns(const CellSource& sheet, int first, int last);

// The line that names the columns whose values are all equal, each with
// its number of values: "Col. no. 6: all 2 values are equal, so their SD is
// 0."; several: "Col. no. 6 and 8: all values of each are equal (2 and 5
// values), so their SDs are 0."
// A column whose values differ as the worksheet holds them but are equal in
// the single precision the screen works in says so: "Col. no. 6: all 2
// values are equal in single precision, so their SD is 0."
struct SameValuesColumn {
    int column = 0;
    int n = 0;
    bool singleOnly = false;
};
std::string SameValuesLine(const std::vector<SameValuesColumn>& columns);

// One level.
struct LevelColumn {
    int column = 0;             // worksheet column number
    std::vector<double> values; // the column as read, values(1..n)
    int N = 0;                  // measured values: values(lead + 1..n)
    // Of the measured values, as decided (DecidedFigure.h): the mean
    // against that of the values as typed (`typedMean`), the SD (divisor
    // N - 1) 0 where they are all one.
    ResultFigure mean, sd;
    Reckoned typedMean;
    bool hasOutliers = false;   // the screen flagged at least one measured value
};

struct LevelColumnsOptions {
    // Values at the head of each column that are not measurements (the
    // trueness profile's true value: 1; the precision profile: 0).
    int leadingValues = 0;
    // The outlier limit in SDs, as the dialog's box gives it.
    float outlierLimit = 4;
};

enum class LevelColumnsStatus {
    Done,
    ReadFailed,    // the next column could not be read
    TooFewValues,  // a column holds fewer than two measured values
    ComputeFailed, // mean or SD of a column overflow (after the library's message)
};

// Describes the columns of `read` in order into `levels` (0-based, level k
// + 1 at levels[k]) and stops at the first column that fails; `levels` then
// holds the columns before it. Each column's measured values are screened
// through `outliers` at the limit (FlagOutliersSD): the state is left with
// the last screened column. A column whose values are all equal gets SD 0
// and no outlier mark. The library's messages of the screens are held: when
// every column is described, one note (RunNote: the outlier test left out)
// with SameValuesLine under it names all such columns (else the first
// screen that failed, with the value too large for its single-precision
// sums); none when the description stops, whose stop is the one failure.
// With `screenMessage` the note is left there for the caller to show once
// its run goes on ("" for none); without, the library shows it.
[[nodiscard]] LevelColumnsStatus DescribeLevelColumns(const LevelColumnValues& read,
                                                      const LevelColumnsOptions& options, OutlierState& outliers,
                                                      std::vector<LevelColumn>& levels,
                                                      std::string* screenMessage = nullptr);

// After DescribeLevelColumns stopped with ComputeFailed or ReadFailed: the
// line that names the first column whose mean or SD overflows (its value
// farthest from 0 and the step), else the cell the read failed on.
std::string LevelFailureLine(const LevelColumnValues& read, const LevelColumnsOptions& options);

// After DescribeLevelColumns stopped with TooFewValues: the line that names
// the column it stopped at (the first with fewer than the leading values
// and two measured values), with its count and the least count.
std::string TooFewLevelLine(const LevelColumnValues& read, const LevelColumnsOptions& options);

} // namespace vq
