/*
 * Adapts a GridStore to Qt's table model: model indexes are 0-based and the store is 1-based, so
 * each access adds 1 to row and column. data reads the cell and its effective style per role;
 * setData writes the typed text through GridAssignText and signals userEdited. Program-made
 * changes go through CellsChanged, which widens one pending rectangle and queues a single Flush on
 * the event loop. BeginCapacityChange and EndCapacityChange bracket a model reset and drop any
 * pending rectangle.
 */
#include "platform/grid/GridModel.h"

#include "platform/grid/GridStore.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <algorithm>

namespace vq {

GridModel::GridModel(GridStore* store, QObject* parent) : QAbstractTableModel(parent), store_(store) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows: a valid parent has none.
    return parent.isValid() ? 0 : store_->MaxRows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : store_->MaxCols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    // Find returns a copy; `cell` points into it and stays valid for the whole switch.
    const std::optional<GridCell> found = store_->Find(col, row);
    const GridCell* cell = found ? &*found : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return GridDisplayText(cell, store_->Effective(col, row), figures_);
    case Qt::EditRole:
        return GridEditText(cell, store_->Effective(col, row));
    case Qt::BackgroundRole: {
        const GridStyle s = store_->Effective(col, row);
        // Returning no value for a cell without its own color lets the view paint its usual
        // background.
        if (s.back != kGridNoColor)
            return QBrush(QColor::fromRgba(s.back));
        return QVariant();
    }
    case Qt::FontRole: {
        const GridStyle s = store_->Effective(col, row);
        // No value keeps the view's font; otherwise a copy of the base font gets this cell's bold
        // and italic.
        if (!s.bold && !s.italic)
            return QVariant();
        QFont f = baseFont_;
        f.setBold(s.bold);
        f.setItalic(s.italic);
        return f;
    }
    case Qt::TextAlignmentRole: {
        // Numbers are right-aligned unless the cell type is text, matching GridShowsNumber.
        const bool number = GridShowsNumber(cell, store_->Effective(col, row));
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::DecorationRole:
        break;
    default:
        break;
    }
    return QVariant();
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole writes; other roles are refused.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const GridStyle s = store_->Effective(col, row);
    const QString text = value.toString();
    // An edit that changes nothing keeps the value at its full precision.
    const std::optional<GridCell> cell = store_->Find(col, row);
    // An unchanged edit returns without writing, so a Float cell stays Float and no value is
    // reparsed through its edit text.
    if (text == GridEditText(cell ? &*cell : nullptr, s))
        return true;
    // The effective cell type decides whether GridAssignText reads the text as a number or keeps
    // it as text.
    store_->Modify(col, row, [&](GridCell& cell) { GridAssignText(cell, s.type, text); });
    // A user edit is announced at once rather than through the pending rectangle, with userEdited
    // carrying the 1-based position.
    emit dataChanged(index, index);
    emit userEdited(col, row);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return QString::number(section + 1);
    // Only vertical headers take the offset; column headers are plain 1-based numbers.
    return QString::number(section + 1 + rowHeaderOffset_);
}

void GridModel::SetRowHeaderOffset(int offset)
{
    if (offset == rowHeaderOffset_)
        return;
    rowHeaderOffset_ = offset;
    // Every row header may change, so the whole vertical range is announced.
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, store_->MaxRows() - 1));
}

void GridModel::CellsChanged(int col1, int row1, int col2, int row2)
{
    col1 = std::max(col1, 1);
    row1 = std::max(row1, 1);
    col2 = std::min(col2, store_->MaxCols());
    row2 = std::min(row2, store_->MaxRows());
    if (col1 > col2 || row1 > row2)
        return;
    // Example: (2,3)-(4,5) then (1,10)-(2,10) before the flush leave one pending rectangle
    // (1,3)-(4,10).
    if (!pending_) {
        pending_ = true;
        c1_ = col1;
        r1_ = row1;
        c2_ = col2;
        r2_ = row2;
        // Queued, so Flush runs once control returns to the event loop; later calls before then
        // only widen the rectangle.
        QMetaObject::invokeMethod(this, &GridModel::Flush, Qt::QueuedConnection);
        return;
    }
    c1_ = std::min(c1_, col1);
    r1_ = std::min(r1_, row1);
    c2_ = std::max(c2_, col2);
    r2_ = std::max(r2_, row2);
}

void GridModel::AllChanged()
{
    CellsChanged(1, 1, store_->MaxCols(), store_->MaxRows());
}

void GridModel::Flush()
{
    if (!pending_)
        return;
    pending_ = false;
    // The capacity may have shrunk since the change was recorded, so the far corner is clipped
    // again.
    c2_ = std::min(c2_, store_->MaxCols());
    r2_ = std::min(r2_, store_->MaxRows());
    if (c1_ > c2_ || r1_ > r2_)
        return;
    // The 1-based pending corners become 0-based model indexes.
    emit dataChanged(index(r1_ - 1, c1_ - 1), index(r2_ - 1, c2_ - 1));
}

void GridModel::BeginCapacityChange()
{
    beginResetModel();
}

void GridModel::EndCapacityChange()
{
    // The reset repaints everything, so a Flush still queued finds nothing pending and does
    // nothing.
    pending_ = false;
    endResetModel();
}

} // namespace vq

#include "moc_GridModel.cpp"
