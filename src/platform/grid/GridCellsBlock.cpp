/*
 * Turns a rectangle of grid cells into a versioned byte stream and back, and writes a decoded
 * block into a store. GridCellsBlockData clips the rectangle to the store's capacity and writes a
 * header (magic, version, column and row counts), then the cells row by row: a kind byte and, for
 * a non-empty cell, its value and the number format in force for it. ReadGridCellsBlock checks the
 * header and each cell and fills the caller's block only when the whole stream parses and is used
 * up exactly. WriteGridCellsBlock replays the decoded cells through GridStore::Modify, offset to a
 * top-left cell.
 */
#include "platform/grid/GridCellsBlock.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

constexpr quint32 kMagic = 0x56514743; // "VQGC"
constexpr quint16 kVersion = 1;

} // namespace

// Clipping example: col1 0 and col2 5 on a store of 3 columns give columns 1..3, so cols is 3.
QByteArray GridCellsBlockData(const GridStore& store, int col1, int row1, int col2, int row2)
{
    col1 = std::max(col1, 1);
    row1 = std::max(row1, 1);
    col2 = std::min(col2, store.MaxCols());
    row2 = std::min(row2, store.MaxRows());
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // A fixed stream version keeps the encoding of QString and double the same for writer and
    // reader.
    out.setVersion(QDataStream::Qt_6_0);
    const quint32 cols = col2 >= col1 ? quint32(col2 - col1 + 1) : 0;
    // Rows are forced to 0 when cols is 0, so an empty selection writes a 0 x 0 header that
    // ReadGridCellsBlock rejects.
    const quint32 rows = row2 >= row1 && cols > 0 ? quint32(row2 - row1 + 1) : 0;
    out << kMagic << kVersion << cols << rows;
    for (int r = row1; r < row1 + int(rows); ++r) {
        for (int c = col1; c < col1 + int(cols); ++c) {
            // A position the store holds nothing for costs one byte, the Empty kind, and no
            // format.
            const std::optional<GridCell> cell = store.Find(c, r);
            const GridValueKind kind = cell ? cell->kind : GridValueKind::Empty;
            out << quint8(kind);
            if (kind == GridValueKind::Empty)
                continue;
            if (kind == GridValueKind::String)
                out << cell->text;
            else
                out << cell->number;
            // The format written is the effective one (sheet, column, row, then the cell's own),
            // so a paste shows the same figures even where the target lies under other row or
            // column settings.
            const GridStyle style = store.EffectiveWith(c, r, cell->style);
            out << qint16(style.type) << qint8(style.decimals) << style.scientific;
        }
    }
    return data;
}

// The block is reset first so every false return leaves it empty.
bool ReadGridCellsBlock(const QByteArray& data, GridCellsBlock& block)
{
    block = GridCellsBlock();
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, cols = 0, rows = 0;
    quint16 version = 0;
    in >> magic >> version >> cols >> rows;
    // No grid holds more than this: a larger block is none of the grid's.
    constexpr quint64 kMostCells = quint64(1) << 24;
    // The product is taken in 64 bits, so a header of two large counts cannot overflow before the
    // limit test.
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || cols == 0 || rows == 0
        || quint64(cols) * rows > kMostCells)
        return false;
    GridCellsBlock read;
    read.cols = int(cols);
    // Each cell takes at least its kind byte, so a header claiming 16M cells in a 20-byte stream
    // reserves room for only 20.
    const size_t count = size_t(cols) * rows;
    // Room as the cells come: a count the data does not hold costs none.
    read.cells.reserve(std::min<size_t>(count, size_t(data.size())));
    for (size_t i = 0; i < count; ++i) {
        quint8 kind = 0;
        in >> kind;
        GridBlockCell cell;
        switch (kind) {
        case quint8(GridValueKind::Empty):
            break;
        case quint8(GridValueKind::String):
            in >> cell.text;
            // An empty text is refused because emptiness is carried by the Empty kind alone.
            if (cell.text.isEmpty() || cell.text.size() > kGridMaxTextLength)
                return false;
            break;
        case quint8(GridValueKind::Double):
        case quint8(GridValueKind::Float):
            in >> cell.number;
            // NaN and infinities are refused here, since GridCheckNumber would throw when the
            // store is written.
            if (!std::isfinite(cell.number))
                return false;
            break;
        default:
            return false;
        }
        // The cast is in range: the switch returned false for every other kind byte.
        cell.kind = GridValueKind(kind);
        if (cell.kind != GridValueKind::Empty) {
            qint16 type = 0;
            qint8 decimals = 0;
            bool scientific = false;
            in >> type >> decimals >> scientific;
            cell.type = type;
            // Decimals are clamped, not refused: 30 becomes kGridMaxDecimals and -3 becomes 0; the
            // type is taken as read.
            cell.decimals = qint8(std::clamp<int>(decimals, 0, kGridMaxDecimals));
            cell.scientific = scientific;
        }
        // QDataStream sets a bad status once reading runs past the data, so a block cut short
        // fails at the cell where it ends.
        if (in.status() != QDataStream::Ok)
            return false;
        read.cells.push_back(std::move(cell));
    }
    // Bytes left after the last cell mean the data is not one block.
    if (!in.atEnd())
        return false;
    block = std::move(read);
    return true;
}

// Cell (i, j) of the block is cells[i * cols + j] and lands at (col + j, row + i).
void WriteGridCellsBlock(GridStore& store, int col, int row, const GridCellsBlock& block)
{
    const int rows = block.Rows();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < block.cols; ++j) {
            const GridBlockCell& from = block.cells[size_t(i) * size_t(block.cols) + size_t(j)];
            store.Modify(col + j, row + i, [&](GridCell& cell) {
                cell.kind = from.kind;
                // A non-text value clears the text and a text zeroes the number, so no stale value
                // of the other kind stays in the cell.
                cell.text = from.kind == GridValueKind::String ? from.text : QString();
                cell.number = from.kind == GridValueKind::String ? 0.0 : from.number;
                // An emptied cell returns before the format step, so its own format attributes
                // stay as they were.
                if (from.kind == GridValueKind::Empty)
                    return;
                GridStyle format;
                format.type = from.type;
                format.decimals = from.decimals;
                format.scientific = from.scientific;
                // Only type, decimals and scientific form are assigned; bold, italic and
                // background keep the cell's own settings, and a false scientific form is left
                // unset by Assign.
                cell.style.Assign(format, GridStyle::kType | GridStyle::kDecimals | GridStyle::kScientific);
            });
        }
    }
}

} // namespace vq
