#pragma once
// What the worksheet tools (sort, number format, transformations) share:
// writing values back into a worksheet column, or putting them in order.
#include <vector>

namespace vq {

// Writes values(1..n) into rows 2 to n + 1 of worksheet column `col` as
// numbers, unrounded; the name in row 1 and the rows below are not touched.
// With `decimals` 0 or more each cell is first made a number cell showing
// that many decimal places. Throws what the grid throws.
void WriteWorksheetColumn(int col, const std::vector<double>& values, int n, int decimals = -1);

// Puts the values of worksheet column `col` (value i in row i + 1) in the
// order `order` gives (its positions 1..n, the first to row 2): their cells
// are moved whole (GridStore::MoveColumnCells), each value as held with
// what it shows, never converted. The name in row 1 and the rows below are
// not touched.
void ReorderWorksheetColumn(int col, const std::vector<int>& order);

} // namespace vq
