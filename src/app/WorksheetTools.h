#pragma once
// What the worksheet tools (sort, number format, transformations) share:
// reading a column number from a box and writing values back into a
// worksheet column.
#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

class VbForm;

// " Selected column no. < 1 or > 500: No analysis "
QString ColumnRangeMessage();
// True for a column number 1 to 500.
bool ColumnInRange(int col);

// The box's text as a 16-bit whole number (rounded, an exact half to the
// even neighbour); throws VbError when it is empty, not a number or out of
// range.
int16_t WholeNumberBox(const VbForm* form, const QString& box);

// Writes values(1..n) into rows 2 to n + 1 of worksheet column `col` as
// numbers, unrounded; the name in row 1 and the rows below are not touched.
// With `decimals` 0 or more each cell is first made a number cell showing
// that many decimal places. Throws what the grid throws.
void WriteWorksheetColumn(int col, const std::vector<double>& values, int n, int decimals = -1);

// The hourglass over a window for the life of the object.
class BusyPointer {
public:
    explicit BusyPointer(VbForm* form);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    VbForm* form_;
};

} // namespace vq
