#include "windows/ResultsGrid.h"

#include "app/AppState.h"
#include "platform/VaSpread.h"

#include <QColor>
#include <QVariant>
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
    grid.SetTypeNumberDecPlaces(NDecPlaces());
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

} // namespace vq
