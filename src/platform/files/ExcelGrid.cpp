#include "platform/files/ExcelGrid.h"

#include "platform/grid/VaSpread.h"
#include "platform/basic/Convert.h"

#include <charconv>
#include <cmath>

namespace vq {

namespace {

// The double that the shortest text of a single-precision value denotes.
double SingleAsDouble(float f)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    TryParseDouble(std::string(buf, res.ptr), d);
    return d;
}

} // namespace

ExcelSheet GridToExcelSheet(const VaSpread& grid)
{
    ExcelSheet sheet;
    const int cols = grid.DataColCnt();
    const int rows = grid.DataRowCnt();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const QVariant v = grid.CellValue(c, r);
            const int type = v.typeId();
            if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong) {
                const double d = v.toDouble();
                if (std::isfinite(d)) {
                    sheet.SetNumber(c, r, d);
                    continue;
                }
            } else if (type == QMetaType::Float) {
                const float f = v.toFloat();
                if (std::isfinite(f)) {
                    sheet.SetNumber(c, r, SingleAsDouble(f));
                    continue;
                }
            }
            const QString text = grid.CellText(c, r);
            if (text.isEmpty())
                continue;
            double d = 0;
            if (grid.CellTypeAt(c, r) != kCellText && TryParseDouble(text.toStdString(), d) && std::isfinite(d))
                sheet.SetNumber(c, r, d);
            else
                sheet.SetText(c, r, text);
        }
    }
    return sheet;
}

void ExcelSheetToGrid(const ExcelSheet& sheet, VaSpread& grid)
{
    const int maxCols = grid.MaxCols();
    const int maxRows = grid.MaxRows();
    for (const ExcelCell& cell : sheet.cells) {
        if (cell.col < 1 || cell.row < 1 || cell.col > maxCols || cell.row > maxRows)
            continue;
        if (cell.isNumber)
            grid.SetCellValue(cell.col, cell.row, QVariant(cell.number));
        else
            grid.SetCellValue(cell.col, cell.row, QVariant(cell.text));
    }
}

} // namespace vq
