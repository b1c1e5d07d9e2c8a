/*
 * Writes an analysis's results into a results grid: text cells, number cells whose decimals and
 * fixed or scientific form are decided one figure at a time (FigureFormOf, IntervalFormsOf), plain
 * held values, and, once the grid is filled, wider columns. ClearResultsGrid comes before the
 * first write and FitResultsColumns after the last. Every number goes through
 * WriteEmptyIfNotFinite, which notes that the run has written a figure and empties the cell for
 * NaN or infinity. SetValue, SetText and SetFontBold take no cell, so each write first makes its
 * cell the current one.
 */
#include "windows/ResultsGrid.h"

#include "windows/ApplicationContext.h"
#include "windows/WindowSets.h"
#include "platform/basic/Convert.h"
#include "platform/basic/FigureForms.h"
#include "platform/basic/FigureRounding.h"
#include "platform/grid/GridRunOn.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/TextWidths.h"
#include "platform/grid/VaSpread.h"

#include <QColor>
#include <QFontMetricsF>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace vq {

namespace {

// Makes (col, row) the grid's current cell, the cell that the setters without a cell argument act
// on.
void SelectCell(VaSpread& grid, int col, int row)
{
    grid.SetCol(col);
    grid.SetRow(row);
}

// A figure that is not finite leaves the cell empty. Either way the run
// has begun writing its figures.
bool WriteEmptyIfNotFinite(VaSpread& grid, int col, int row, double value)
{
    // Noted before the finiteness test, so a NaN or infinite figure also counts as the run having
    // begun to write.
    NoteFigureWritten(&grid);
    if (std::isfinite(value))
        return false;
    SelectCell(grid, col, row);
    // An empty QVariant replaces whatever the cell held, so no earlier figure stays behind in it.
    grid.SetValue(QVariant());
    return true;
}

} // namespace

void ShadeHeaderRow(VaSpread& grid)
{
    // Block mode makes SetBackColor act on the block (every column, rows 1 to 1), not on one cell;
    // leaving it afterwards returns the later writes to single cells.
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
    // ClearRange takes the formats of row 1 with the rest, so the header grey is put back after
    // it.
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

namespace {

// A decided figure in the form given.
void WriteInForm(VaSpread& grid, int col, int row, const ResultFigure& figure, const FigureForm& form)
{
    double value = figure;
    if (WriteEmptyIfNotFinite(grid, col, row, value))
        return;
    // -0 shows as 0; every other figure as the analysis decided it.
    if (value == 0)
        value = 0.0;
    SelectCell(grid, col, row);
    // The decimals and the scientific flag are stored with the cell's value, so the form stays
    // with the figure wherever the grid is shown.
    grid.SetCellNumber(col, row, value, form.decimals, form.scientific);
}

// A setting out of range is held to 0..kGridMaxDecimals: -1 becomes 0.
int ResultsDecimals() { return std::clamp(Application().ResultDecimals(), 0, kGridMaxDecimals); }

} // namespace

void WriteResultNumber(VaSpread& grid, int col, int row, const ResultFigure& figure, const FigureUnit& unit,
                       int decimals)
{
    // A negative `decimals` (the default -1) means the main window's; a given count is capped at
    // kGridMaxDecimals.
    const int places = decimals >= 0 ? std::min(decimals, kGridMaxDecimals) : ResultsDecimals();
    // The figure's form is its own, whatever the figures beside it.
    const double value = figure;
    // -0 is passed as 0, so the form is decided for the value that WriteInForm writes.
    WriteInForm(grid, col, row, figure, FigureFormOf(value == 0 ? 0.0 : value, places, unit.size));
}

void WriteResultLimits(VaSpread& grid, int col, int row, const ResultFigure& lower, const ResultFigure& upper,
                       double tested, bool excludes, const FigureUnit& unit)
{
    // NaN takes the estimate's place because only the limits are written here; only forms.lower
    // and forms.upper are used.
    const IntervalForms forms = IntervalFormsOf(std::numeric_limits<double>::quiet_NaN(), lower, upper,
                                                ResultsDecimals(), unit.size, tested, excludes);
    WriteInForm(grid, col, row, lower, forms.lower);
    // The upper limit always goes one column to the right of the lower.
    WriteInForm(grid, col + 1, row, upper, forms.upper);
}

void WriteResultEstimateAndLimits(VaSpread& grid, const ResultCell& estimateCell, const ResultFigure& estimate,
                                  const ResultCell& limitsCell, const ResultFigure& lower, const ResultFigure& upper,
                                  double tested, bool excludes, const FigureUnit& unit)
{
    // The estimate's form comes from the same call as its limits, so the digits of all three are
    // decided together.
    const IntervalForms forms =
        IntervalFormsOf(estimate, lower, upper, ResultsDecimals(), unit.size, tested, excludes);
    WriteInForm(grid, estimateCell.col, estimateCell.row, estimate, forms.estimate);
    WriteInForm(grid, limitsCell.col, limitsCell.row, lower, forms.lower);
    WriteInForm(grid, limitsCell.col + 1, limitsCell.row, upper, forms.upper);
}

void WriteResultValue(VaSpread& grid, int col, int row, const HeldValue& value)
{
    const QVariant& v = value.Value();
    if (v.typeId() == QMetaType::Int)
        NoteFigureWritten(&grid);
    else if (WriteEmptyIfNotFinite(grid, col, row, v.toDouble()))
        return;
    SelectCell(grid, col, row);
    grid.SetValue(v);
}

void FitResultsColumns(VaSpread& grid)
{
    constexpr double kMaxChars = 60;
    const int cols = grid.DataColCnt();
    // Widths are counted in widths of the digit '0' of the grid's font, the unit ColWidth is
    // compared in below.
    const double digit = QFontMetricsF(grid.font()).horizontalAdvance(QLatin1Char('0'));
    // The negated test also stops on a NaN width.
    if (!(digit > 0) || cols < 1)
        return;
    // The widths of the grid's font, plain, bold, italic or both.
    std::map<int, TextWidths> widths;
    const auto widthsOf = [&](const GridStyle& style) -> TextWidths& {
        // Bold is bit 1 and italic bit 2, so there are at most four fonts, each measured only on
        // its first use.
        const int key = (style.bold ? 1 : 0) | (style.italic ? 2 : 0);
        auto it = widths.find(key);
        if (it == widths.end()) {
            QFont font = grid.font();
            font.setBold(style.bold);
            font.setItalic(style.italic);
            it = widths.emplace(key, TextWidths(font)).first;
        }
        return it->second;
    };
    // Indexed by column 1..cols; slot 0 goes unused.
    std::vector<double> need(static_cast<size_t>(cols) + 1, 0.0);
    // One pass over the cells that hold something, as the grid shows them.
    const GridStore& store = grid.Store();
    store.ForEach([&](int c, int r, const GridCell& cell) {
        // Cells right of the last data column take no part in the widths.
        if (c > cols || !cell.HasData())
            return;
        const GridStyle style = store.EffectiveWith(c, r, cell.style);
        const QString text = GridDisplayText(&cell, style);
        if (text.isEmpty())
            return;
        // Room for the cell's padding and a blank's width.
        double chars = (widthsOf(style).Width(text) + digit) / digit;
        // A label runs on, where the grid lets it, over the empty cells to
        // its right: its own column widens only by what they lack.
        if (!GridShowsNumber(&cell, style) && grid.AllowCellOverflow()) {
            // Room is the width of the columns the label runs over, with 6 / digit added for each.
            // A label needing 20 that runs over two empty columns of width 8 (end not the last
            // column) asks 20 - (16 + 12 / digit) of its own column. A run that reaches the last
            // column asks nothing.
            const int end = RunOnEnd(grid, c, r, cols);
            double room = 0;
            for (int k = c + 1; k <= end; ++k)
                room += grid.ColWidth(k) + 6 / digit;
            chars = end == cols ? 0 : chars - room;
        }
        // A column needs the most that any of its cells needs.
        need[static_cast<size_t>(c)] = std::max(need[static_cast<size_t>(c)], chars);
    });
    for (int c = 1; c <= cols; ++c) {
        // Rounded up and capped at 60; a column already wider keeps its width.
        const double chars = std::min(std::ceil(need[static_cast<size_t>(c)]), kMaxChars);
        if (chars > grid.ColWidth(c))
            grid.SetColWidth(c, chars);
    }
}

} // namespace vq
