#pragma once
// What the worksheet tools (sort, number format, transformations) share:
// writing values back into a worksheet column.
#include <vector>

namespace vq {

// Writes values(1..n) into rows 2 to n + 1 of worksheet column `col` as
// numbers, unrounded; the name in row 1 and the rows below are not touched.
// With `decimals` 0 or more each cell is first made a number cell showing
// that many decimal places. Throws what the grid throws.
void WriteWorksheetColumn(int col, const std::vector<double>& values, int n, int decimals = -1);

} // namespace vq
