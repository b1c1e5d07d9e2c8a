#pragma once
// The dilution series of a linearity evaluation: one worksheet column per x
// level, from the first column to the last in column order. Row 2 of a
// column holds the level's x value and the rows below it its replicate y
// values, down to the first empty cell.
#include "stats/ColumnCause.h"
#include "stats/Readers.h"

#include <string>
#include <vector>

namespace vq {

// The levels, 1-based (index 0 unused).
struct LinearityLevels {
    int k = 0;                          // number of x levels
    int first = 0, last = 0;            // worksheet columns (shown only)
    std::vector<double> x;              // 1..k
    std::vector<int> n;                 // 1..k, replicate counts
    std::vector<std::vector<double>> y; // 1..k, each 1..n(i)

    // N, the number of y values of all levels.
    int Total() const;
    // The largest replicate count.
    int MaxReplicates() const;
};

// Builds the levels from x(1..k) and the y values of each level (index 0 of
// `replicates` is level 1, each a plain 0-based list).
LinearityLevels MakeLinearityLevels(const std::vector<double>& x, const std::vector<std::vector<double>>& replicates,
                                    int first = 0);

// The value of the series farthest from 0, in its cell: level i stands in
// column first + i - 1, its x in row 1 as the row headers number it, its
// y values below.
ColumnValue FarthestLevelValue(const LinearityLevels& levels);

// The highest worksheet column a linearity series may use.
constexpr int kLinearityMaxColumn = 30;

// Reads the columns first..last of the worksheet (the dialog's check keeps
// them within 1..30, first before last) and checks them, in this order: at
// least three levels; then column by column (read, at least an x value and
// two y values). The first check that fails ends the reading: false with
// its message in `refusal`:
//   " Less than three x levels: No analysis "
//   "Error occurred in Linearity analysis" (a cell that is no number; the
//   cell is named on a second line)
//   " Less than two y values at each x level: No analysis "
// each with the line that names its cause under it.
[[nodiscard]] bool ReadLinearityLevels(const CellSource& sheet, int first, int last, LinearityLevels& levels,
                                       std::string& refusal);

} // namespace vq
