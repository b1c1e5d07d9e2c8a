#pragma once
// A grid's cells as Excel cells to write, and a read cell table back into
// a grid.
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelWrite.h"

#include <vector>

namespace vq {

class GridStore;
class VaSpread;
class WorkProgress;

// The used area of a grid as cells to write, one row at a time as a writer
// asks for them: a worksheet of millions of cells is never copied whole. A
// cell holding a number gives that number at full precision (a
// single-precision number gives the double of its shortest text, 2.1f gives
// 2.1); a cell of any type but text whose text the analyses read as a
// number (ReadCellNumber: "2.5e-3", ".75", "+5", " 5", "70.72000000000001")
// gives that number, with the decimals the text shows as its format, but an
// identifier (NumberKeepsTypedText: not "05" or "000500", not a 20-digit
// barcode); any other non-empty text stays text.
class GridExcelCells : public ExcelCellSource {
public:
    explicit GridExcelCells(const VaSpread& grid);
    void Rewind() override;
    bool Next(ExcelCell& cell) override;
    double Reached() const override;

private:
    const GridStore& store_;
    int lastRow_;
    // How the grid rounds its number cells: their form, as written.
    GridFigures figures_;
    // Whether neither the sheet nor any column sets an attribute.
    bool columnsPlain_ = false;
    int row_ = 0;
    size_t at_ = 0;
    std::vector<ExcelCell> rowCells_;
};

// Moves the cells of `sheet` into `grid` at their own column and row:
// numbers as numbers (one whose format shows fixed decimals as a number
// cell showing them, in scientific form where the format has that form:
// "0.50" stays "0.50", "2.0678E-10" stays "2.0678E-10"), texts as texts; of two cells at
// one place, the later one. Cells beyond the grid's capacity are not written (the reader
// refuses such sheets before). The sheet is left without cells: they are
// taken a row at a time from its end, their room given back as the grid's
// grows, so that a sheet of millions of cells is never held twice.
void ExcelSheetToGrid(ExcelSheet& sheet, VaSpread& grid);

// The same into `store` (a grid's store taken on another thread, say),
// reporting to `progress` how many of the cells are written; false when
// the user cancelled there (the store then holds some of them).
bool ExcelSheetToStore(ExcelSheet& sheet, GridStore& store, WorkProgress& progress);

} // namespace vq
