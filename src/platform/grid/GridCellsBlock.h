#pragma once
// A block of a grid's cells as Cut and Copy put it on the clipboard beside
// its text, so that Paste in the program duplicates the cells: each value
// as held (a number to its last bit, single precision kept) with the number
// format it shows in (cell type, decimals, scientific form). Other programs
// take the text.
#include "platform/grid/GridStore.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vq {

// The clipboard format of the block.
inline const QString kGridCellsMimeType = QStringLiteral("application/x-vorqel-grid-cells");

struct GridBlockCell {
    GridValueKind kind = GridValueKind::Empty; // Empty: the cell was empty
    QString text;                              // kind String
    double number = 0;                         // kind Double or Float
    // The number format in force for the cell: its type, decimals and form.
    int16_t type = 0;
    int8_t decimals = kGridDefaultDecimals;
    bool scientific = false;
};

struct GridCellsBlock {
    int cols = 0;
    // Row by row, `cols` cells each.
    std::vector<GridBlockCell> cells;
    int Rows() const { return cols > 0 ? int(cells.size()) / cols : 0; }
};

// The cells col1..col2 x row1..row2 of `store` (within its capacity), as
// the clipboard keeps them.
QByteArray GridCellsBlockData(const GridStore& store, int col1, int row1, int col2, int row2);
// Reads what GridCellsBlockData wrote; false (and `block` empty) for
// anything else: a block damaged, cut short, of a later version, or one
// whose values a grid cannot hold (a text longer than a cell holds, a
// number not finite).
bool ReadGridCellsBlock(const QByteArray& data, GridCellsBlock& block);
// Writes the block with its top-left cell at (col, row), each cell as the
// block holds it: its value (an empty cell emptied) and, for a cell that
// held a value, its number format as the cell's own; other attributes stay.
// Cells beyond the capacity are not written.
void WriteGridCellsBlock(GridStore& store, int col, int row, const GridCellsBlock& block);

} // namespace vq
