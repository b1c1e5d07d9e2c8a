#include "windows/ResultsGrid.h"

#include "windows/ApplicationContext.h"
#include "windows/WindowSets.h"
#include "platform/basic/Convert.h"
#include "platform/basic/FigureRounding.h"
#include "platform/grid/GridRunOn.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/TextWidths.h"
#include "platform/grid/VaSpread.h"

#include <QColor>
#include <QFontMetricsF>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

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

// A figure whose fixed form shows the very digits of its scientific form
// (1 <= |x| < 10: "2.0000", "2.0000E+00") keeps the fixed form in a
// column of the scientific one: it shows no other precision than they.
bool ShowsItsDigitsFixed(double value)
{
    const double size = std::fabs(value);
    return size >= 1 && size < 10;
}

// The figures of one column of a table, from row `first` to `last`, while
// the grid is read: whether one of them asks the scientific form, and the
// rows of those that keep the fixed one.
struct ColumnRun {
    int first = -1, last = -1;
    bool scientific = false;
    std::vector<int> fixed;
};

// A block of figures of one column that take the scientific form.
struct ScientificRows {
    int col, first, last;
};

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

void WriteResultNumber(VaSpread& grid, int col, int row, double value, const FigureUnit& unit, int decimals)
{
    if (WriteEmptyIfNotFinite(grid, col, row, value))
        return;
    // -0 shows as 0; every other figure as the analysis decided it.
    if (value == 0)
        value = 0.0;
    const int places = std::clamp(decimals >= 0 ? decimals : Application().ResultDecimals(), 0, kGridMaxDecimals);
    SelectCell(grid, col, row);
    // The figure's own form; its column's is decided when its table is
    // complete (FinishResultTables).
    grid.SetCellNumber(col, row, value, places, FigureShowsScientific(value, places, unit.size));
}

void FinishResultTables(VaSpread& grid)
{
    QSet<int> beginnings;
    for (const QVariant& row : grid.property(kTableRowsProperty).toList())
        beginnings.insert(row.toInt());
    const GridStore& store = grid.Store();
    std::vector<ColumnRun> runs(static_cast<size_t>(store.MaxCols()) + 1);
    // The blocks of a column's run that take its scientific form, between
    // the figures that keep the fixed one (0 shows as 0 in either form).
    std::vector<ScientificRows> blocks;
    const auto close = [&blocks](int col, ColumnRun& run) {
        if (run.scientific) {
            int from = run.first;
            for (int row : run.fixed) {
                if (row > from)
                    blocks.push_back({col, from, row - 1});
                from = row + 1;
            }
            if (from <= run.last)
                blocks.push_back({col, from, run.last});
        }
        run = ColumnRun();
    };
    store.ForEach([&](int col, int row, const GridCell& cell) {
        const GridStyle style = store.EffectiveWith(col, row, cell.style);
        if (style.type != kGridCellNumberType || !GridShowsNumber(&cell, style))
            return;
        ColumnRun& run = runs[static_cast<size_t>(col)];
        if (run.last != row - 1 || beginnings.contains(row))
            close(col, run);
        if (run.first < 0)
            run.first = row;
        run.last = row;
        if (style.scientific)
            run.scientific = true;
        else if (ShowsItsDigitsFixed(cell.number))
            run.fixed.push_back(row);
    });
    for (size_t col = 1; col < runs.size(); ++col)
        close(static_cast<int>(col), runs[col]);
    if (blocks.empty())
        return;
    const int colEnd = grid.GridColEnd(), rowEnd = grid.GridRowEnd();
    grid.SetGridBlockMode(true);
    for (const ScientificRows& b : blocks) {
        grid.SetCol(b.col);
        grid.SetGridColEnd(b.col);
        grid.SetRow(b.first);
        grid.SetGridRowEnd(b.last);
        grid.SetTypeNumberScientific(true);
    }
    grid.SetGridBlockMode(false);
    grid.SetGridColEnd(colEnd);
    grid.SetGridRowEnd(rowEnd);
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

void WriteResultLimits(VaSpread& grid, int col, int row, double lower, double upper, double tested, bool excludes,
                       const FigureUnit& unit)
{
    const double limits[] = {lower, upper};
    const int decimals = Application().ResultDecimals();
    for (int k = 0; k < 2; ++k) {
        int shown = -1;
        // A limit in scientific form shows its digits apart already.
        if (excludes && std::isfinite(limits[k]) && limits[k] != tested &&
            !FigureShowsScientific(limits[k], decimals, unit.size)) {
            const int apart = DecimalsShowingApart(limits[k], tested, decimals);
            if (apart > decimals)
                shown = apart;
        }
        WriteResultNumber(grid, col + k, row, limits[k], unit, shown);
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
    const double digit = QFontMetricsF(grid.font()).horizontalAdvance(QLatin1Char('0'));
    if (!(digit > 0) || cols < 1)
        return;
    // The widths of the grid's font, plain, bold, italic or both.
    std::map<int, TextWidths> widths;
    const auto widthsOf = [&](const GridStyle& style) -> TextWidths& {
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
    std::vector<double> need(static_cast<size_t>(cols) + 1, 0.0);
    // One pass over the cells that hold something, as the grid shows them.
    const GridStore& store = grid.Store();
    store.ForEach([&](int c, int r, const GridCell& cell) {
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
            const int end = RunOnEnd(grid, c, r, cols);
            double room = 0;
            for (int k = c + 1; k <= end; ++k)
                room += grid.ColWidth(k) + 6 / digit;
            chars = end == cols ? 0 : chars - room;
        }
        need[static_cast<size_t>(c)] = std::max(need[static_cast<size_t>(c)], chars);
    });
    for (int c = 1; c <= cols; ++c) {
        const double chars = std::min(std::ceil(need[static_cast<size_t>(c)]), kMaxChars);
        if (chars > grid.ColWidth(c))
            grid.SetColWidth(c, chars);
    }
}

} // namespace vq
