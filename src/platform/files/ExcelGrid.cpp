#include "platform/files/ExcelGrid.h"

#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/CellNumber.h"
#include "platform/basic/Convert.h"
#include "platform/basic/DecimalRounding.h"
#include "platform/basic/MemoryRelease.h"
#include "platform/basic/SpreadsheetFigure.h"
#include "platform/runtime/Progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vq {

namespace {

// A cell as GridExcelCells gives it: false when it gives none. A cell
// holding a number gives that number, with the decimals the grid shows it
// with (a number cell's own; otherwise as the spreadsheet program chooses).
bool ExcelCellOf(int c, int r, const GridCell& stored, const GridStyle& style, GridFigures figures, ExcelCell& out)
{
    out = ExcelCell();
    out.col = c;
    out.row = r;
    out.bold = style.bold;
    const QVariant v = GridCellValue(&stored, style);
    const int type = v.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = type == QMetaType::Float ? SingleDecimalValue(v.toFloat()) : v.toDouble();
        if (std::isfinite(d)) {
            out.isNumber = true;
            out.number = d;
            out.decimals = style.type == kCellNumber ? style.decimals : -1;
            // In the form the grid shows it.
            out.scientific = style.type == kCellNumber
                             && (figures == GridFigures::Spreadsheet
                                     ? SpreadsheetFigureIsScientific(d, style.decimals, style.scientific)
                                     : CellShowsScientific(d, style.decimals, style.scientific));
            return true;
        }
    }
    const QString text = GridDisplayText(&stored, style);
    if (text.isEmpty())
        return false;
    // A text the analyses read as a number is that number, with the
    // decimals it shows, unless it is an identifier.
    const std::string typed = text.toStdString();
    const CellNumber read = style.type != kCellText ? ReadCellNumber(typed) : CellNumber();
    if (read.IsNumber() && NumberKeepsTypedText(typed)) {
        const int decimals = TypedDecimals(typed);
        out.isNumber = true;
        out.number = read.value == 0 ? 0.0 : read.value; // "-0" is 0
        out.decimals = decimals <= kExcelMostDecimals ? decimals : -1;
        return true;
    }
    out.text = text;
    return true;
}

} // namespace

GridExcelCells::GridExcelCells(const VaSpread& grid)
    : store_(grid.Store()), lastRow_(grid.DataRowCnt()),
      figures_(grid.DataGrid() ? GridFigures::Spreadsheet : GridFigures::Results)
{
    Rewind();
}

void GridExcelCells::Rewind()
{
    columnsPlain_ = store_.SheetStyle().set == 0;
    for (int c = 1; c <= store_.MaxCols() && columnsPlain_; ++c)
        columnsPlain_ = store_.ColStyle(c).set == 0;
    row_ = 0;
    at_ = 0;
    rowCells_.clear();
}

bool GridExcelCells::Next(ExcelCell& cell)
{
    while (at_ >= rowCells_.size()) {
        if (row_ >= lastRow_)
            return false;
        ++row_;
        at_ = 0;
        rowCells_.clear();
        // Where neither the sheet, a column nor the row sets an attribute, a
        // cell has its own over the defaults.
        const bool plain = columnsPlain_ && store_.RowStyle(row_).set == 0;
        const GridStyle defaults = GridDefaultStyle();
        store_.ForEachInRows(row_, row_, [&](int c, int r, const GridCell& stored) {
            if (!stored.HasData())
                return;
            GridStyle style = defaults;
            if (plain) {
                style.Overlay(stored.style);
                style.set = 0;
            } else {
                style = store_.EffectiveWith(c, r, stored.style);
            }
            ExcelCell out;
            if (ExcelCellOf(c, r, stored, style, figures_, out))
                rowCells_.push_back(std::move(out));
        });
    }
    cell = std::move(rowCells_[at_++]);
    return true;
}

double GridExcelCells::Reached() const { return lastRow_ > 0 ? double(row_) / double(lastRow_) : 1.0; }

namespace {

// The cells of a sheet as a grid takes them, one at a time: in order, one
// cell a place, the rows from the last to the first, each in its own
// order, as the grid keeps them. Each row's cells go once it is given, and
// the room of those gone goes back now and then; cells beyond the grid's
// capacity are passed over.
class SheetCellsFromTheEnd {
public:
    SheetCellsFromTheEnd(ExcelSheet& sheet, int maxCols, int maxRows)
        : cells_(sheet.cells), maxCols_(maxCols), maxRows_(maxRows)
    {
        sheet.Sort();
        texts_ = size_t(
            std::count_if(cells_.begin(), cells_.end(), [](const ExcelCell& cell) { return !cell.isNumber; }));
        rowStart_ = rowEnd_ = at_ = kept_ = cells_.size();
    }
    ~SheetCellsFromTheEnd() { ReleaseVector(cells_); }
    SheetCellsFromTheEnd(const SheetCellsFromTheEnd&) = delete;
    SheetCellsFromTheEnd& operator=(const SheetCellsFromTheEnd&) = delete;

    // The text cells among them.
    size_t Texts() const { return texts_; }
    // The cells not yet given.
    size_t Left() const { return rowStart_ + (rowEnd_ - at_); }

    // The next cell: its place, and its number with the decimals it shows
    // (-1: general) and their form, or its text; false after the last.
    bool Next(int& col, int& row, double& number, int& decimals, bool& scientific, const QString*& text)
    {
        while (true) {
            if (at_ == rowEnd_) {
                // The row is written: its cells go, and the room of those
                // gone since the last time goes back.
                cells_.resize(rowStart_);
                if ((kept_ - rowStart_) * sizeof(ExcelCell) >= (size_t(16) << 20) || rowStart_ == 0) {
                    ReleasePages(cells_.data() + rowStart_, (kept_ - rowStart_) * sizeof(ExcelCell));
                    kept_ = rowStart_;
                }
                if (rowStart_ == 0)
                    return false;
                rowEnd_ = rowStart_;
                const int last = cells_[rowStart_ - 1].row;
                while (rowStart_ > 0 && cells_[rowStart_ - 1].row == last)
                    --rowStart_;
                at_ = rowStart_;
            }
            const ExcelCell& cell = cells_[at_++];
            if (cell.col < 1 || cell.row < 1 || cell.col > maxCols_ || cell.row > maxRows_)
                continue;
            col = cell.col;
            row = cell.row;
            if (cell.isNumber) {
                number = cell.number;
                decimals = cell.decimals;
                scientific = cell.scientific;
            } else
                text = &cell.text;
            return true;
        }
    }

private:
    std::vector<ExcelCell>& cells_;
    const int maxCols_, maxRows_;
    size_t texts_ = 0;
    // The row being given, cells [rowStart_, rowEnd_), the next at `at_`;
    // the room from `kept_` on still holds its pages.
    size_t rowStart_ = 0, rowEnd_ = 0, at_ = 0, kept_ = 0;
};

} // namespace

void ExcelSheetToGrid(ExcelSheet& sheet, VaSpread& grid)
{
    GridStore store = grid.Store();
    NoProgress none;
    ExcelSheetToStore(sheet, store, none);
    grid.TakeStore(std::move(store));
}

bool ExcelSheetToStore(ExcelSheet& sheet, GridStore& store, WorkProgress& progress)
{
    SheetCellsFromTheEnd cells(sheet, store.MaxCols(), store.MaxRows());
    const qint64 total = qint64(cells.Left());
    store.ReserveTexts(cells.Texts());
    int col = 0, row = 0, decimals = -1;
    bool scientific = false;
    double number = 0;
    const QString* text = nullptr;
    for (qint64 given = 1;; ++given) {
        text = nullptr;
        if (!cells.Next(col, row, number, decimals, scientific, text))
            break;
        if (text)
            store.WriteText(col, row, *text);
        else if (decimals < 0)
            store.WriteNumber(col, row, number); // general, as the workbook shows it
        else
            store.WriteNumber(col, row, number, decimals, scientific);
        if (given % 65536 == 0 && !progress.Report(total - qint64(cells.Left()), total))
            return false;
    }
    return progress.Report(1, 1);
}

} // namespace vq
