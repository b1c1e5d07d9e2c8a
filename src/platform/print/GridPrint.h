#pragma once
// The print engine of the grids: the worksheet, every results grid and the
// print grid of the plots.
//
// A sheet prints its used area (rows 1..DataRowCnt, columns 1..DataColCnt)
// inside the margins, with the page header above and the page footer below
// it, on as many pages as it needs: first down the rows, then across the
// columns. A table split across its columns repeats its label column at the
// left of every continuation page (a block beside the table, its own first
// column: PrintSheetSource::SideBlocks), and a table split down its rows repeats
// its row of names (the worksheet's) or, in a table of results, the column
// headings of the block of figures a page begins in at its top
// (TableHeadings.h); a page whose block of cells holds
// nothing is not printed. A row taller than a page prints cut to the page,
// with what fits there, but a row whose wrapped texts take more lines than
// a page holds goes on over further pages, each with the next of its lines,
// so that every line of its texts reaches paper; a row of names or
// headings taller than half a page prints once and is not repeated. Header and footer codes: "/l", "/c" and "/r" start the part
// printed at the left, centred and at the right; "/p" is the page number;
// "/n" ends the line; "//" is a slash. Other text prints as it stands, so
// "/rPage #/p" prints "Page #3" at the right of page 3.
#include "platform/print/PrintTarget.h"
#include "platform/grid/VaSpread.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPicture>
#include <QSizeF>
#include <QString>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

namespace vq {

// The settings of the program's grid prints (margins 1440 twips at top and
// bottom, 720 at the sides, colour, no row or column headers):
// - a titled print: "/c" title "/rPage #/p/n" above, "/cVorqel/rPage #/p/n"
//   below, border and grid lines (the worksheet: "Vorqel - Data"; results:
//   the analysis's title);
// - a plot print: no header, footer, border or grid lines.
GridPrintSettings TitledPrintSettings(const QString& title);
GridPrintSettings PlotPrintSettings();

// One line of a page header or footer.
struct PrintHeaderLine {
    QString left, centre, right;
};

// The lines of a header or footer text for the given page.
std::vector<PrintHeaderLine> ParsePrintHeader(const QString& codes, int page);

// What the engine reads of a sheet: its used area and each cell's look.
// Columns and rows are 1-based.
class PrintSheetSource {
public:
    virtual ~PrintSheetSource() = default;
    virtual int Cols() const = 0;
    virtual int Rows() const = 0;
    virtual QString Text(int col, int row) const = 0;
    virtual int CellType(int col, int row) const { (void)col, (void)row; return kCellGeneral; }
    // A number prints at the right of its cell, anything else at the left.
    virtual bool IsNumber(int col, int row) const { return CellType(col, row) == kCellNumber; }
    // True: the cell holds a number that keeps to its column as the grid
    // shows it (the worksheet's values): whole on one line, its text shrunk
    // to the column where it is wider, or "###" across the cell where even
    // the least size does not hold it; never wrapped, and its column keeps
    // its width. False: a number widens its column (a table of results).
    virtual bool KeepsNumberToColumn(int col, int row) const { (void)col, (void)row; return false; }
    virtual bool Bold(int col, int row) const { (void)col, (void)row; return false; }
    virtual bool Italic(int col, int row) const { (void)col, (void)row; return false; }
    // True: a text runs on into the empty cells to its right, as the grid
    // shows it (numbers and pictures stay in their cells).
    virtual bool AllowOverflow() const { return false; }
    // The column of the row labels, which every page of the table's columns
    // repeats (0: none).
    virtual int LabelColumn() const { return 0; }
    // The blocks that stand beside the table's first rows, each labelled by
    // its own first column: a page across begins at a block's first column,
    // and a page that begins inside a block repeats, in the block's rows,
    // the block's first column at its left, never the table's labels, which
    // belong to other rows of the table.
    virtual std::vector<GridSideBlock> SideBlocks() const { return {}; }
    // The row of the columns' names, which every page down the rows
    // repeats at its top (0: none; a table of results repeats the headings
    // of the block of figures a page begins in).
    virtual int TitleRow() const { return 0; }
    // Invalid: no background of its own.
    virtual QColor BackColor(int col, int row) const { (void)col, (void)row; return {}; }
    virtual QImage Picture(int col, int row) const { (void)col, (void)row; return {}; }
    // A picture cell that prints as a drawing (lines, shapes and text, sharp
    // at any resolution) in place of its picture: made for `room`, the
    // cell's room on the page in the drawing's units. A null QPicture
    // prints the cell's picture.
    virtual QPicture Drawing(int col, int row, const QSizeF& room) const
    {
        (void)col, (void)row, (void)room;
        return QPicture();
    }
    // The dots an inch of the drawings' units, which their fonts are sized
    // for (0: the sheet has no drawings). The print lays its pages out at
    // that resolution; a printer that does not take it prints the pictures.
    virtual int DrawingResolution() const { return 0; }
    // Width in characters of the sheet's font, height in points.
    virtual double ColWidth(int col) const { (void)col; return 8.43; }
    virtual double RowHeight(int row) const { (void)row; return 12.75; }
    virtual QString ColHeader(int col) const;
    virtual QString RowHeader(int row) const { return QString::number(row); }
    virtual QFont Font() const;
};

// One page of a sheet: the block of columns and rows it carries.
struct PrintPage {
    int number = 0;          // 1-based
    int col1 = 0, col2 = 0;  // columns on the page
    int row1 = 0, row2 = 0;  // rows on the page
    // The row of column headings the page repeats at its top, where it
    // begins inside a table's block of figures (0: none).
    int headingRow = 0;
    // A row whose wrapped text takes more lines than a page holds goes on
    // over pages of its own: the part of it the page holds (0: the first).
    int rowPart = 0;
};

// A grid's used area as a sheet, as the grid shows it.
class GridSheetSource : public PrintSheetSource {
public:
    explicit GridSheetSource(const VaSpread& grid) : grid_(grid) {}
    int Cols() const override;
    int Rows() const override;
    QString Text(int col, int row) const override;
    int CellType(int col, int row) const override;
    bool IsNumber(int col, int row) const override;
    bool KeepsNumberToColumn(int col, int row) const override;
    bool Bold(int col, int row) const override;
    bool Italic(int col, int row) const override;
    bool AllowOverflow() const override;
    // A grid whose labels run on is a table of results: its labels stand in
    // its first column.
    int LabelColumn() const override { return AllowOverflow() ? 1 : 0; }
    std::vector<GridSideBlock> SideBlocks() const override { return grid_.SideBlocks(); }
    QColor BackColor(int col, int row) const override;
    QImage Picture(int col, int row) const override;
    double ColWidth(int col) const override;
    double RowHeight(int row) const override;
    QString ColHeader(int col) const override;
    QString RowHeader(int row) const override;
    QFont Font() const override;

protected:
    const VaSpread& grid_;
};

// Prints the sheet through a print job (printer dialog, copies, target).
// Cancelled: the user cancelled the dialog or the cancel box; Failed: the
// output could not be made (error text in *error).
PrintStatus PrintSheet(const PrintSheetSource& sheet, const GridPrintSettings& settings, QString* error = nullptr);
// The grid's used area with the grid's own print settings.
PrintStatus PrintSheet(const VaSpread& grid, QString* error = nullptr);

// The pages the sheet needs on this printer's paper with these settings,
// in the order they print (down the rows, then across the columns).
std::vector<PrintPage> PaginateSheet(QPrinter& printer, const PrintSheetSource& sheet,
                                     const GridPrintSettings& settings);

// The cells (column, row) whose texts wrap, on this printer's paper with
// these settings: a text prints on one line where the room it may run into
// (its cell, or the empty cells to its right and the table's widening)
// holds it, and wraps within that room, its row growing, where it does not;
// but a text that reads as a figure (NumberLikeText.h) stays on one line,
// shrunk to the room or cut with a mark, unless its wrap at the blanks
// between its groups of digits shows it whole; a wrapped text keeps each
// figure in it on one line (FigureLines.h), and a text written in lines
// whose wrap would outgrow a page has each written line whole on one line,
// shrunk into the room.
std::vector<std::pair<int, int>> WrappedSheetTexts(QPrinter& printer, const PrintSheetSource& sheet,
                                                   const GridPrintSettings& settings);

} // namespace vq
