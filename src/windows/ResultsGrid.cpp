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
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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


// What a results grid keeps of its run's writing, for its figures' forms
// (FinishResultTables): the rows that begin a table of their own
// (BeginResultTable), the size of each figure's unit and the decimals of the
// results. A child of the grid, gone with it; a grid filled otherwise (a
// results file opened) has none.
class RunRecord : public QObject {
public:
    explicit RunRecord(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("vqRunRecord")); }
    static RunRecord* Of(const VaSpread& grid)
    {
        // A run writes its figures into one grid, tens of thousands of them
        // at large data: the record written last is found at once.
        if (last_ && last_->parent() == &grid)
            return last_;
        RunRecord* record = grid.findChild<RunRecord*>(QStringLiteral("vqRunRecord"), Qt::FindDirectChildrenOnly);
        if (record)
            last_ = record;
        return record;
    }
    static RunRecord& Made(VaSpread& grid)
    {
        RunRecord* record = Of(grid);
        if (!record)
            last_ = record = new RunRecord(&grid);
        return *record;
    }
    void Clear()
    {
        tableRows.clear();
        units_.clear();
        sorted_ = true;
    }
    void NoteUnit(int col, int row, double size)
    {
        const Unit unit{Key(col, row), size};
        sorted_ = sorted_ && (units_.empty() || units_.back().key < unit.key);
        units_.push_back(unit);
    }
    // The units of the figures, asked of cells in the grid's order (row by
    // row, each row's columns in order), from the first: UnitOf gives the
    // unit of the figure written last into (col, row), if any.
    void BeginUnits()
    {
        if (!sorted_) {
            // Each cell's last write last among its own.
            std::stable_sort(units_.begin(), units_.end(), [](const Unit& a, const Unit& b) { return a.key < b.key; });
            sorted_ = true;
        }
        next_ = 0;
    }
    const double* UnitOf(int col, int row)
    {
        const quint64 key = Key(col, row);
        while (next_ < units_.size() && units_[next_].key < key)
            ++next_;
        const double* size = nullptr;
        while (next_ < units_.size() && units_[next_].key == key)
            size = &units_[next_++].size;
        return size;
    }
    std::set<int> tableRows;
    int decimals = 0;

private:
    struct Unit {
        quint64 key;
        double size;
    };
    // In the grid's order: row by row, then column.
    static quint64 Key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
    inline static QPointer<RunRecord> last_;
    std::vector<Unit> units_;
    bool sorted_ = true;
    size_t next_ = 0;
};

// A figure of a column of a table, where the grid holds it.
struct PlacedFigure {
    int row;
    ColumnFigure figure;
    int tableDecimals;
    bool scientific; // as the cell shows it now
};

// Writes the forms of one column's figures (rows of one table).
void SetColumnForms(VaSpread& grid, int col, const std::vector<PlacedFigure>& placed)
{
    // A column none of whose figures took the scientific form when it was
    // written (or, from a file of an earlier version, when it was opened)
    // keeps the fixed form: each figure asked its form at the table's
    // decimals then.
    if (std::none_of(placed.begin(), placed.end(), [](const PlacedFigure& p) { return p.scientific; }))
        return;
    // The table's decimals: those it was written at, else (a file of an
    // earlier version opened) the fewest of its cells.
    int decimals = placed.front().tableDecimals;
    std::vector<ColumnFigure> column;
    column.reserve(placed.size());
    for (const PlacedFigure& p : placed) {
        column.push_back(p.figure);
        decimals = std::min(decimals, p.tableDecimals);
    }
    const std::vector<FigureForm> forms = ColumnFigureForms(column, decimals);
    for (size_t k = 0; k < placed.size(); ++k) {
        if (forms[k].scientific == placed[k].scientific && forms[k].decimals == placed[k].figure.decimals)
            continue;
        grid.SetCellNumber(col, placed[k].row, placed[k].figure.value, forms[k].decimals, forms[k].scientific);
    }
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
    RunRecord::Made(grid).tableRows.insert(row);
}

void ClearResultsGrid(VaSpread& grid)
{
    if (RunRecord* record = RunRecord::Of(grid))
        record->Clear();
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

void WriteResultNumber(VaSpread& grid, int col, int row, const ResultFigure& figure, const FigureUnit& unit,
                       int decimals)
{
    double value = figure;
    if (WriteEmptyIfNotFinite(grid, col, row, value))
        return;
    // -0 shows as 0; every other figure as the analysis decided it.
    if (value == 0)
        value = 0.0;
    const int results = std::clamp(Application().ResultDecimals(), 0, kGridMaxDecimals);
    const int places = decimals >= 0 ? std::min(decimals, kGridMaxDecimals) : results;
    SelectCell(grid, col, row);
    // The figure's own form; its column's is decided when its table is
    // complete (FinishResultTables).
    grid.SetCellNumber(col, row, value, places, FigureShowsScientific(value, places, unit.size));
    RunRecord& record = RunRecord::Made(grid);
    record.NoteUnit(col, row, unit.size);
    record.decimals = results;
}

void FinishResultTables(VaSpread& grid)
{
    RunRecord* record = RunRecord::Of(grid);
    if (record)
        record->BeginUnits();
    const GridStore& store = grid.Store();
    // The figures of each column, in consecutive rows of one table.
    std::vector<std::vector<PlacedFigure>> runs(static_cast<size_t>(store.MaxCols()) + 1);
    std::vector<std::pair<int, std::vector<PlacedFigure>>> columns;
    store.ForEach([&](int col, int row, const GridCell& cell) {
        const GridStyle style = store.EffectiveWith(col, row, cell.style);
        if (style.type != kGridCellNumberType || !GridShowsNumber(&cell, style))
            return;
        std::vector<PlacedFigure>& run = runs[static_cast<size_t>(col)];
        if (!run.empty() && (run.back().row != row - 1 || (record && record->tableRows.count(row)))) {
            columns.emplace_back(col, std::move(run));
            run.clear();
        }
        PlacedFigure placed{row, {cell.number, 0, style.decimals}, style.decimals, style.scientific};
        if (record) {
            if (const double* size = record->UnitOf(col, row)) {
                placed.figure.unitSize = *size;
                placed.tableDecimals = std::min<int>(record->decimals, style.decimals);
            }
        }
        run.push_back(placed);
    });
    for (size_t col = 1; col < runs.size(); ++col) {
        if (!runs[col].empty())
            columns.emplace_back(static_cast<int>(col), std::move(runs[col]));
    }
    for (const auto& [col, placed] : columns)
        SetColumnForms(grid, col, placed);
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

void WriteResultLimits(VaSpread& grid, int col, int row, const ResultFigure& lower, const ResultFigure& upper,
                       double tested, bool excludes, const FigureUnit& unit)
{
    const ResultFigure limits[] = {lower, upper};
    const int decimals = Application().ResultDecimals();
    for (int k = 0; k < 2; ++k) {
        int shown = -1;
        // A limit in scientific form shows its digits apart already.
        const double limit = limits[k];
        if (excludes && std::isfinite(limit) && limit != tested && !FigureShowsScientific(limit, decimals, unit.size)) {
            const int apart = DecimalsShowingApart(limit, tested, decimals);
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
