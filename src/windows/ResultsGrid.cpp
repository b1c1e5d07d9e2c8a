#include "windows/ResultsGrid.h"

#include "windows/ApplicationContext.h"
#include "platform/grid/VaSpread.h"

#include <QColor>
#include <QFontMetricsF>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace vq {

namespace {

void SelectCell(VaSpread& grid, int col, int row)
{
    grid.SetCol(col);
    grid.SetRow(row);
}

// A figure that is not finite leaves the cell empty.
bool WriteEmptyIfNotFinite(VaSpread& grid, int col, int row, double value)
{
    if (std::isfinite(value))
        return false;
    SelectCell(grid, col, row);
    grid.SetValue(QVariant());
    return true;
}

} // namespace

void ShadeHeaderRow(VaSpread& grid)
{
    grid.SetGridBlockMode(true);
    grid.SetCol(-1);
    grid.SetRow(1);
    grid.SetGridRowEnd(1);
    grid.SetBackColor(QColor::fromRgb(kResultsGrey));
    grid.SetGridBlockMode(false);
}

void ClearResultsGrid(VaSpread& grid)
{
    const int cols = grid.DataColCnt();
    const int rows = grid.DataRowCnt();
    if (cols < 1 || rows < 1)
        return;
    grid.ClearRange(1, 1, cols, rows, false);
    ShadeHeaderRow(grid);
}

void WriteResultText(VaSpread& grid, int col, int row, const QString& text, bool bold)
{
    SelectCell(grid, col, row);
    if (bold)
        grid.SetFontBold(true);
    grid.SetText(text);
}

void WriteResultNumber(VaSpread& grid, int col, int row, double value)
{
    if (WriteEmptyIfNotFinite(grid, col, row, value))
        return;
    SelectCell(grid, col, row);
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(Application().ResultDecimals());
    grid.SetValue(QVariant(value));
}

void WriteResultValue(VaSpread& grid, int col, int row, double value)
{
    if (WriteEmptyIfNotFinite(grid, col, row, value))
        return;
    SelectCell(grid, col, row);
    grid.SetValue(QVariant(value));
}

void WriteResultValue(VaSpread& grid, int col, int row, float value)
{
    if (WriteEmptyIfNotFinite(grid, col, row, value))
        return;
    SelectCell(grid, col, row);
    grid.SetValue(QVariant(value));
}

void WriteResultValue(VaSpread& grid, int col, int row, int value)
{
    SelectCell(grid, col, row);
    grid.SetValue(QVariant(value));
}

void FitResultsColumns(VaSpread& grid)
{
    constexpr double kMaxChars = 60;
    const int cols = grid.DataColCnt();
    const int rows = grid.DataRowCnt();
    const double digit = QFontMetricsF(grid.font()).horizontalAdvance(QLatin1Char('0'));
    if (!(digit > 0))
        return;
    for (int c = 1; c <= cols; ++c) {
        double need = 0;
        for (int r = 1; r <= rows; ++r) {
            if (!grid.CellHasData(c, r))
                continue;
            const bool number = grid.CellIsNumber(c, r);
            // A label with an empty cell to its right runs on when the grid
            // lets it.
            if (!number && grid.AllowCellOverflow() && !grid.CellHasData(c + 1, r))
                continue;
            const QString text = grid.CellText(c, r);
            if (text.isEmpty())
                continue;
            // Room for the cell's padding and a blank's width.
            const double px = QFontMetricsF(grid.CellFont(c, r)).horizontalAdvance(text) + digit;
            need = std::max(need, px / digit);
        }
        need = std::min(std::ceil(need), kMaxChars);
        if (need > grid.ColWidth(c))
            grid.SetColWidth(c, need);
    }
}

} // namespace vq
