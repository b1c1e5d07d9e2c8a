#pragma once
// The adapter through which the column readers (stats/Readers.h) read the
// worksheet grid.
//
//   ok = vq::ReadSingleXY(vq::WorksheetCells(), colX, colY, idCol, ids, x, y, n, err);
#include "platform/basic/Reckoned.h"
#include "platform/grid/VaSpread.h"
#include "stats/Readers.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace vq {

class VbForm;


// A grid as the readers see it. Without a grid every cell reads as empty.
// (The members are defined here so that only code that reads a grid binds
// to the grid's implementation.)
class GridCells : public CellSource {
public:
    // How a single-precision cell reads: as the old runtime showed it (the
    // analyses), or as the number it stands for, the one the worksheet
    // shows and Copy and the export give (a tool that writes the column
    // back: 10181.628f stays 10181.628, 912120704f 912120704).
    enum class Singles { AsOfOld, AsTheyStand };
    explicit GridCells(const VaSpread* grid, Singles singles = Singles::AsOfOld) : grid_(grid), singles_(singles) {}
    int MaxCols() const override { return grid_ ? grid_->MaxCols() : 0; }
    int MaxRows() const override { return grid_ ? grid_->MaxRows() : 0; }
    int DataRowCnt() const override { return grid_ ? grid_->DataRowCnt() : 0; }
    std::string CellText(int col, int row) const override
    {
        return grid_ ? grid_->CellText(col, row).toStdString() : std::string();
    }
    std::string CellValueText(int col, int row) const override
    {
        return grid_ ? ValueText(grid_->CellValue(col, row), singles_) : std::string();
    }

    // A cell value as the readers convert it: a double as the shortest text
    // that reads back as the same double, a single as its usual text ("0.1")
    // or, where that would not read back, with nine digits (AsOfOld), or as
    // the shortest text of the number it stands for (AsTheyStand); texts as
    // they are.
    static std::string ValueText(const QVariant& value, Singles singles = Singles::AsOfOld);

private:
    QPointer<const VaSpread> grid_;
    Singles singles_ = Singles::AsOfOld;
};

// The worksheet: the grid "vaSpread1" of the main window (empty when the main
// window or its grid does not exist).
const VaSpread* WorksheetGrid();
inline GridCells WorksheetCells() { return GridCells(WorksheetGrid()); }

// A worksheet column named by a dialog's column box, read in single
// precision.
struct TypedColumn {
    int16_t column = 0;
    int16_t count = 0;
    std::vector<float> values; // 1..count
    // The same values as the worksheet holds them (1..count), from the
    // same reading of each cell: for what is listed, ordered or named as
    // typed beside the single-precision figures.
    std::vector<double> held;
    QString name;
    ReadFailure failure; // what a failed read found
};
// Reads it with ReadColumnX (first: true) or ReadColumnY; a failure names the
// column by `caption`, the caption of its box. The column number is written
// first; the rest only when the reader succeeded (false after the reader's
// message, if it has one).
[[nodiscard]] bool ReadTypedColumn(int16_t column, bool first, TypedColumn& out,
                                   const std::string& caption = {});
// Whether the column's first n values as the worksheet holds them are not
// all one value: values an analysis holds in single precision as one may
// differ as typed (false when the column cannot be read). It reads the
// column again: for a refusal's words, after the analysis's own read found
// the values one (an analysis that runs keeps TypedColumn::held).
[[nodiscard]] bool ColumnVariesAsHeld(int16_t column, int n);
// The singles and the values as held of values read both ways, 1..n
// (index 0 holds 0).
void SplitHeld(const std::vector<HeldSingle>& read, std::vector<float>& single, std::vector<double>& held);
// The n points of x and y columns (x, y; or x1, x2, y1, y2 of duplicate
// data, whose points are the pair means) as the worksheet holds them, as
// typed, 1..n, from the same reading as their singles: a value of more
// digits than single precision keeps (405217.64, 405217.625 there) is
// listed as typed.
struct HeldPoints {
    std::vector<Reckoned> x, y;
};
HeldPoints HeldPointsOf(int n, const std::vector<double>& x, const std::vector<double>& y);
HeldPoints HeldPointsOf(int n, const std::vector<double>& x1, const std::vector<double>& x2,
                        const std::vector<double>& y1, const std::vector<double>& y2);

} // namespace vq
