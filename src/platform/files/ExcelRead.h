#pragma once
// Excel workbooks as plain cell tables, and reading the first sheet of one.
//
// A cell table knows nothing of windows or grids: each cell is a 1-based
// column and row with either a number (double) or a text. Cells that are
// not in the table are empty.
//
// Reading accepts the old binary workbooks (".xls", BIFF) and the XML
// workbooks (".xlsx"); which one a file is, is told from its first bytes,
// not from its name. Reading either succeeds whole or leaves the caller's
// table untouched and says why. Binary workbooks are read by a process of
// their own (ExcelReadXls.h).
#include "platform/grid/GridStore.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vq {

class WorkProgress;

// The most decimals an exported number format shows.
constexpr int kExcelMostDecimals = 30;

struct ExcelCell {
    QString text;      // when !isNumber
    double number = 0; // when isNumber
    int col = 0;       // 1-based
    int row = 0;       // 1-based
    // How the cell shows: a number with this many decimals (-1: as the
    // spreadsheet program chooses), bold or not. Reading an XML workbook
    // gives a number the decimals of its plain fixed or scientific format
    // ("0.00", "0.00E+00"), up to the worksheet's most; the rest it leaves
    // as they are. An export's formats show at most kExcelMostDecimals.
    int decimals = -1;
    bool isNumber = false;
    bool bold = false;
    // A number shown in scientific form with those decimals ("0.0000E+00").
    bool scientific = false;
    // A number the workbook shows as a date or a time (its serial number).
    bool date = false;
};

// A column of the sheet by its number and its name (the text of its first
// row; empty where that holds none).
struct ExcelColumn {
    int col = 0;
    QString name;
};

struct ExcelSheet {
    QString name; // the sheet's name
    bool hidden = false; // the workbook hides the sheet (it is read all the same)
    std::vector<ExcelCell> cells;
    // Cells that hold a formula but no value it gave (the file was never
    // computed, or its writer left the value empty): they are left empty.
    // The first few by name, and how many.
    QStringList formulasWithoutValue;
    int formulasWithoutValueCount = 0;
    // The columns that hold dates or times below their first row, which
    // come in as their serial numbers, in order (set by ReadExcelFirstSheet
    // from the cells' `date`).
    std::vector<ExcelColumn> dateColumns;
    // The columns whose first row alone, the worksheet's names row, holds a
    // date or a time (a day's date over its results), in order.
    std::vector<int> dateNameColumns;

    void SetNumber(int col, int row, double value);
    void SetText(int col, int row, const QString& text);
    // The cell at (col, row); nullptr when the table has none.
    const ExcelCell* Find(int col, int row) const;
    // Sorts by row, then column (reading gives this order already).
    void Sort();
};

// The largest sheet a worksheet takes: 500 columns and 10000 rows, texts
// of at most 32767 characters. An XML workbook's texts nest no deeper than
// `maxNesting` elements (its parts' elements 16 levels more), none of its
// parts unpacks to more than `maxPartBytes` (some 64 bytes for each cell of
// the largest sheet), and it has no more shared texts than the sheet has
// cells.
// An XML part longer than `chunkBytes` is read in chunks of about that
// size on several threads (0: always in one chunk); the result is the same.
struct ExcelLimits {
    int maxCols = 500;
    int maxRows = 10000;
    int maxTextLength = kGridMaxTextLength;
    int maxNesting = 32;
    qint64 maxPartBytes = qint64(500) * 10000 * 64;
    qint64 chunkBytes = qint64(4) << 20;
};

// Why a workbook could not be read, in the order the reading meets it.
struct ExcelReadError {
    enum Kind {
        None,
        NotWorkbook, // missing, unreadable, locked, encrypted, or no workbook at all
        NoSheetList, // a workbook whose list of sheets cannot be read or is empty
        BadSheet,    // the first sheet (or the texts it uses) is damaged
        TooLarge,    // the first sheet holds data beyond the limits (or too much of it)
        NoCells,     // the first sheet holds no cells: a chart sheet (or, for the import, none at all)
    };
    Kind kind = None;
    QString text; // a sentence for the user
};

// Reads the first sheet of the workbook at `path` into `sheet`.
//
// Numbers (also formula results cached in the file, and dates and times,
// which both formats keep as serial numbers in the workbook's date system;
// a date an XML workbook writes in ISO form becomes its serial number too)
// become numbers at full precision, those shown as dates or times marked
// (`date`; the columns that hold them in `dateColumns`); texts (shared,
// inline, rich, formula results) become texts; booleans become the texts
// "TRUE" and "FALSE" and error values their text ("#DIV/0!"). Cells with
// the empty text are left out, and so are formulas without a stored value
// (ExcelSheet), which are all the formulas of a workbook that says it was
// never computed (an .xlsx workbook to be computed on opening, an .xls
// sheet saved uncomputed).
//
// Fails (returns false, `sheet` untouched, `error` says why) when the file
// cannot be opened, is no workbook, is encrypted, is damaged, has no sheet,
// or holds a non-empty cell beyond `limits`. `progress` hears how far the
// reading has come; a cancel there fails with the kind None and leaves
// `sheet` untouched.
bool ReadExcelFirstSheet(const QString& path, ExcelSheet& sheet, ExcelReadError* error = nullptr,
                         const ExcelLimits& limits = ExcelLimits(), WorkProgress* progress = nullptr);

// The line that names the cells whose formulas had no value ("1 cell holds
// a formula without a stored value and was left empty: B4."); empty when
// there were none.
QString FormulasWithoutValueText(const ExcelSheet& sheet);
// The line that names the columns of dates or times, which came in as
// serial numbers ("Column 2 ("drawn") holds dates or times: they came in as
// serial numbers."), and the columns whose names alone are dates ("The
// names of columns 1 and 2 are dates or times: they came in as serial
// numbers."); empty when there were none.
QString DateColumnsText(const ExcelSheet& sheet);
// What the import's outcome says beside "Import complete.", in one line: a
// hidden sheet, formulas without a value, dates taken as numbers. Empty
// when there is nothing.
QString ExcelSheetNotesText(const ExcelSheet& sheet);
// Why a sheet read without a cell is not imported, in one line: it holds no
// cells (a chart on a worksheet of its own), or only formulas without a
// stored value, named ("The first sheet of the workbook, "Chart", holds no
// cells. Nothing was imported.").
QString EmptySheetText(const ExcelSheet& sheet);

// "A" -> 1, "Z" -> 26, "AA" -> 27; cell references such as "AB12" give
// column 28 and row 12. False for anything that is not a reference.
bool ParseCellReference(QStringView ref, int& col, int& row);
// 1 -> "A", 28 -> "AB".
QString ColumnLetters(int col);

} // namespace vq
