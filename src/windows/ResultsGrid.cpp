#include "windows/ResultsGrid.h"

#include "windows/ApplicationContext.h"
#include "windows/WindowSets.h"
#include "platform/basic/DataScale.h"
#include "platform/grid/GridRunOn.h"
#include "platform/grid/TextWidths.h"
#include "platform/grid/VaSpread.h"

#include <QColor>
#include <QFontMetricsF>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>

namespace vq {

namespace {

void SelectCell(VaSpread& grid, int col, int row)
{
    grid.SetCol(col);
    grid.SetRow(row);
}

// A figure that is not finite leaves the cell empty. Either way the run
// has begun writing its figures.
bool WriteEmptyIfNotFinite(VaSpread& grid, int col, int row, double value)
{
    NoteFigureWritten(&grid);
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
    // The figures show as the data the run read ask: a figure of data in
    // small units in scientific form, rounding noise as 0.
    grid.SetFigureScale(ReadDataScale());
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(Application().ResultDecimals());
    grid.SetValue(QVariant(value));
}

namespace {
// The fewest decimals, from `decimals` on (up to 15), at which `value`
// shows apart from `tested` (a whole number, which every count of decimals
// shows exactly) in fixed form: -0.0000012 shows as 0.0000 at four.
int DecimalsShowingApart(double value, double tested, int decimals)
{
    int d = std::max(decimals, 0);
    while (d < 15 && std::fabs(value - tested) < 0.5 * std::pow(10.0, -d))
        ++d;
    return d;
}
} // namespace

void WriteResultLimits(VaSpread& grid, int col, int row, double lower, double upper, double tested, bool excludes)
{
    const double limits[] = {lower, upper};
    for (int k = 0; k < 2; ++k) {
        WriteResultNumber(grid, col + k, row, limits[k]);
        if (!excludes || !std::isfinite(limits[k]) || limits[k] == tested)
            continue;
        const int decimals = Application().ResultDecimals();
        const int apart = DecimalsShowingApart(limits[k], tested, decimals);
        if (apart > decimals) {
            SelectCell(grid, col + k, row);
            grid.SetTypeNumberDecPlaces(apart);
        }
    }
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
    NoteFigureWritten(&grid);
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
    std::map<QString, TextWidths> widths; // by the font's key
    // Most cells have the font of the cell before them.
    QFont lastFont;
    TextWidths* lastWidths = nullptr;
    for (int c = 1; c <= cols; ++c) {
        double need = 0;
        for (int r = 1; r <= rows; ++r) {
            if (!grid.CellHasData(c, r))
                continue;
            const QString text = grid.CellText(c, r);
            if (text.isEmpty())
                continue;
            const QFont font = grid.CellFont(c, r);
            if (!lastWidths || font != lastFont) {
                const QString key = font.key();
                auto it = widths.find(key);
                if (it == widths.end())
                    it = widths.emplace(key, TextWidths(font)).first;
                lastFont = font;
                lastWidths = &it->second;
            }
            // Room for the cell's padding and a blank's width.
            double chars = (lastWidths->Width(text) + digit) / digit;
            // A label runs on, where the grid lets it, over the empty cells
            // to its right: its own column widens only by what they lack.
            if (!grid.CellIsNumber(c, r) && grid.AllowCellOverflow()) {
                const int end = RunOnEnd(grid, c, r, cols);
                double room = 0;
                for (int k = c + 1; k <= end; ++k)
                    room += grid.ColWidth(k) + 6 / digit;
                chars = end == cols ? 0 : chars - room;
            }
            need = std::max(need, chars);
        }
        need = std::min(std::ceil(need), kMaxChars);
        if (need > grid.ColWidth(c))
            grid.SetColWidth(c, need);
    }
}

} // namespace vq
