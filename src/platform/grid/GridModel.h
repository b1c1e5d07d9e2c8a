#pragma once
// The table model through which the grid's view shows and edits the cells
// of its store. Changes made by the program are announced once per turn of
// the event loop (one rectangle covering them), so filling thousands of
// cells costs no thousands of repaints.
#include "platform/grid/GridStore.h"

#include <QAbstractTableModel>
#include <QFont>

namespace vq {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(GridStore* store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Row headers show row + offset.
    int RowHeaderOffset() const { return rowHeaderOffset_; }
    void SetRowHeaderOffset(int offset);
    // The font cells are drawn with (bold and italic are added per cell).
    void SetBaseFont(const QFont& font) { baseFont_ = font; }
    // How number cells round their figures (GridDisplayText).
    void SetFigures(GridFigures figures) { figures_ = figures; }

    // The cells col1..col2 x row1..row2 (1-based) have changed.
    void CellsChanged(int col1, int row1, int col2, int row2);
    // Every cell may have changed.
    void AllChanged();
    // The capacity is about to change / has changed.
    void BeginCapacityChange();
    void EndCapacityChange();
    // Sends the pending change notice now.
    void Flush();

signals:
    // A cell was edited through the model (the user typing).
    void userEdited(int col, int row);

private:
    GridStore* store_;
    int rowHeaderOffset_ = 0;
    GridFigures figures_ = GridFigures::Results;
    QFont baseFont_;
    bool pending_ = false;
    int c1_ = 0, r1_ = 0, c2_ = 0, r2_ = 0;
};

} // namespace vq
