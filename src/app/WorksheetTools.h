#pragma once
// What the worksheet tools (sort, number format, transformations) share:
// reading a column number from a box and writing values back into a
// worksheet column.
#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

class VbForm;

// The box's text as a 16-bit whole number (rounded, an exact half to the
// even neighbour); throws VbError when it is empty, not a number or out of
// range.
int16_t WholeNumberBox(const VbForm* form, const QString& box);

// Writes values(1..n) into rows 2 to n + 1 of worksheet column `col` as
// numbers, unrounded; the name in row 1 and the rows below are not touched.
// With `decimals` 0 or more each cell is first made a number cell showing
// that many decimal places. Throws what the grid throws.
void WriteWorksheetColumn(int col, const std::vector<double>& values, int n, int decimals = -1);

} // namespace vq
