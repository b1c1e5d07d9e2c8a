#include "windows/ResultsGrid.h"

#include "windows/ApplicationContext.h"
#include "windows/WindowSets.h"
#include "platform/basic/Convert.h"
#include "platform/basic/FigureRounding.h"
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

// The grid's property naming the rows that begin a table of their own
// (BeginResultTable), while its figures are written.
constexpr const char* kTableRowsProperty = "vqResultTableRows";

bool BeginsTable(const VaSpread& grid, int row)
{
    return grid.property(kTableRowsProperty).toList().contains(QVariant(row));
}

// A number cell holding a figure: a cell of a column of a table.
bool HoldsFigure(const VaSpread& grid, int col, int row)
{
    return row >= 1 && grid.CellTypeAt(col, row) == kCellNumber && grid.CellIsNumber(col, row);
}

// Whether the figure at `row` and the one at `row + 1` are of one column
// of a table.
bool FiguresMeet(const VaSpread& grid, int col, int row)
{
    return HoldsFigure(grid, col, row) && HoldsFigure(grid, col, row + 1) && !BeginsTable(grid, row + 1);
}

// A figure whose fixed form shows the very digits of its scientific form
// (1 <= |x| < 10: "2.0000", "2.0000E+00") keeps the fixed form in a
// column of the scientific one: it shows no other precision than they.
bool ShowsItsDigitsFixed(double value)
{
    const double size = std::fabs(value);
    return size >= 1 && size < 10;
}

// Sets the scientific form on the figures of the column from `row` on, one
// row after another by `step`, as long as they are of one table with the
// figure before.
void ScientificFrom(VaSpread& grid, int col, int row, int step)
{
    for (int r = row; FiguresMeet(grid, col, step > 0 ? r - 1 : r) && !grid.CellNumberScientific(col, r); r += step) {
        if (ShowsItsDigitsFixed(grid.CellValue(col, r).toDouble()))
            continue;
        SelectCell(grid, col, r);
        grid.SetTypeNumberScientific(true);
    }
}

// The figures of a column of a table show one form: the scientific one
// where any of them asks it. Each run of figures is kept in one form as it
// is written, so that its neighbours tell its form.
void KeepOneFormInColumn(VaSpread& grid, int col, int row, bool scientific)
{
    const bool above = FiguresMeet(grid, col, row - 1) && grid.CellNumberScientific(col, row - 1);
    const bool below = FiguresMeet(grid, col, row) && grid.CellNumberScientific(col, row + 1);
    const bool joins = (above || below) && !ShowsItsDigitsFixed(grid.CellValue(col, row).toDouble());
    SelectCell(grid, col, row);
    grid.SetTypeNumberScientific(scientific || joins);
    if (!scientific && !joins)
        return;
    if (!above)
        ScientificFrom(grid, col, row - 1, -1);
    if (!below)
        ScientificFrom(grid, col, row + 1, 1);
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

void BeginResultTable(VaSpread& grid, int row)
{
    QVariantList rows = grid.property(kTableRowsProperty).toList();
    if (!rows.contains(QVariant(row)))
        rows.append(row);
    grid.setProperty(kTableRowsProperty, rows);
}

void ClearResultsGrid(VaSpread& grid)
{
    grid.setProperty(kTableRowsProperty, QVariant());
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

void WriteResultNumber(VaSpread& grid, int col, int row, double value, double rounding, int decimals)
{
    if (WriteEmptyIfNotFinite(grid, col, row, value))
        return;
    value = ExactOrZero(value, rounding);
    SelectCell(grid, col, row);
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(decimals >= 0 ? decimals : Application().ResultDecimals());
    grid.SetValue(QVariant(value));
    KeepOneFormInColumn(grid, col, row, FigureShowsScientific(value, grid.TypeNumberDecPlaces()));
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
    const int decimals = Application().ResultDecimals();
    for (int k = 0; k < 2; ++k) {
        int shown = -1;
        // A limit in scientific form shows its digits apart already.
        if (excludes && std::isfinite(limits[k]) && limits[k] != tested &&
            !FigureShowsScientific(limits[k], decimals)) {
            const int apart = DecimalsShowingApart(limits[k], tested, decimals);
            if (apart > decimals)
                shown = apart;
        }
        WriteResultNumber(grid, col + k, row, limits[k], 0, shown);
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
