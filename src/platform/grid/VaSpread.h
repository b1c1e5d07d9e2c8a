#pragma once
// The grid control of the worksheet and of every results grid.
//
// The members follow the old grid control by name: a cursor (Col, Row)
// addresses the active cell, whose Text, Value and attributes are read and
// set; block mode (GridBlockMode with Col = -1 for all columns and Row to
// GridRowEnd) applies BackColor and ClearRange-like settings to a block.
// Storage is sparse: only cells that hold something cost memory.
//
// Coordinates are 1-based: column 1..MaxCols, row 1..MaxRows. Row 1 of the
// worksheet is the names row; the worksheet sets SetRowHeaderOffset(-1) so
// that its row headers show it as 0.
//
// Cell semantics:
// - a general cell (the default type) shows text as typed, and a number set
//   through Value without fixed decimals (a float as single precision, a
//   double with at most 15 significant digits);
// - a number cell (13) shows its number with TypeNumberDecPlaces decimals;
//   Value gives the number at full precision; Text that reads as a number
//   sets the number; other text is kept as typed;
// - a text cell (1) shows and gives everything as text;
// - a picture cell (9) shows its TypePictPicture.
// A string set through Value stays text. Reading a cell that holds nothing
// gives "" and an invalid QVariant.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace vq {

class GridModel;
class GridStore;
class ProgressScope;
struct GridPrintSettings;
struct ReadCheck;
struct SaveCheck;

// Cell types of the old control.
enum GridCellType : int {
    kCellGeneral = 0, // default: shows its text as typed
    kCellText = 1,
    kCellPicture = 9,
    kCellNumber = 13,
};

// The print settings of a grid (twips for margins).
struct GridPrintSettings {
    QString abortMsg;
    QString jobName;
    QString header; // with the codes "/c", "/r", "/l", "/p", "/n"
    QString footer;
    bool border = true;
    bool colHeaders = false;
    bool rowHeaders = false;
    bool color = false;
    bool grid = true;
    bool shadows = false;
    bool flag = false; // GridPrintFlag
    int type = 0;      // 0 all, 1 cell range ...
    double marginTop = 1440, marginBottom = 1440, marginLeft = 720, marginRight = 720;
};

// A block of a table that stands beside the table's first rows and is
// labelled by its own first column, not by the table's (a listing that goes
// on beside itself): columns col1..col2, rows row1..row2.
struct GridSideBlock {
    int col1 = 0, col2 = 0, row1 = 0, row2 = 0;
};

class VaSpread : public QTableView {
    Q_OBJECT
public:
    static constexpr int kMaxCols = 500;
    static constexpr int kMaxRows = 10000;
    // Sizes when none is set: characters and points.
    static constexpr double kDefaultColWidth = 8.0;
    static constexpr double kDefaultRowHeight = 12.75;

    explicit VaSpread(QWidget* parent = nullptr);
    ~VaSpread() override;

    int MaxCols() const;
    int MaxRows() const;
    // Cells beyond a smaller capacity are dropped.
    void SetMaxCols(int n);
    void SetMaxRows(int n);

    // Cursor.
    int Col() const;
    void SetCol(int col); // -1: all columns (block operations)
    int Row() const;
    void SetRow(int row); // -1: all rows (block operations)

    // Active cell. Reading a cell outside the used area gives "" / empty.
    // With Col or Row -1, or in block mode, the setters act on the block.
    QString Text() const;
    void SetText(const QString& text);
    QVariant Value() const;
    // A number sets a number (QMetaType::Float stays single precision for
    // display); a string stays text. An invalid QVariant empties the cell.
    // NaN throws VbError(5), an infinite number VbError(6): a grid never
    // holds them.
    void SetValue(const QVariant& value);
    int CellType() const;
    void SetCellType(int type);
    int TypeNumberDecPlaces() const;
    void SetTypeNumberDecPlaces(int decimals); // kept within 0..15
    // Whether a number cell shows its figure in scientific form
    // (GridStyle::kScientific) rather than as FixedText does.
    bool TypeNumberScientific() const;
    void SetTypeNumberScientific(bool scientific);
    bool FontBold() const;
    void SetFontBold(bool bold);
    bool FontItalic() const;
    void SetFontItalic(bool italic);
    QColor BackColor() const; // invalid when the cell has no colour of its own
    void SetBackColor(const QColor& color); // active cell or the block; invalid: none
    void SetTypePictPicture(const QImage& picture);
    QImage TypePictPicture() const;

    // Whole grid.
    bool AllowCellOverflow() const;
    void SetAllowCellOverflow(bool allow);
    // A grid of data (the worksheet) rather than of results (the default):
    // its number cells show their numbers as a spreadsheet shows them
    // (GridFigures::Spreadsheet), and Cut and Copy give other programs each
    // number as held (GridHeldNumberText) rather than as shown.
    bool DataGrid() const;
    void SetDataGrid(bool data);
    int DataColCnt() const; // last column that holds data (0 when empty)
    int DataRowCnt() const; // last row that holds data (0 when empty)
    // Clears the block col1..col2 x row1..row2 (-1 in col1 or row1: all);
    // data only false clears values and formats. An empty block (col2 or
    // row2 below the start, e.g. the zero counts of an empty sheet) clears
    // nothing.
    void ClearRange(int col1, int row1, int col2, int row2, bool dataOnly);
    // Empties the grid: cells, attributes, widths and heights.
    void ClearAll();
    // The blocks that stand beside the table (its print labels their rows
    // by their own first column). A clear of a block's cells forgets it.
    void AddSideBlock(const GridSideBlock& block);
    const std::vector<GridSideBlock>& SideBlocks() const;
    double ColWidth(int col) const; // characters
    void SetColWidth(int col, double width);
    double RowHeight(int row) const; // points
    void SetRowHeight(int row, double height);
    // The same sizes in screen pixels.
    int ColWidthPixels(int col) const;
    int RowHeightPixels(int row) const;

    // Row headers show row + offset (the worksheet uses -1: its names row
    // shows as 0). Column headers show the column numbers.
    int RowHeaderOffset() const;
    void SetRowHeaderOffset(int offset);
    QString RowHeaderText(int row) const;
    QString ColHeaderText(int col) const;

    // Block mode.
    bool GridBlockMode() const;
    void SetGridBlockMode(bool on);
    int GridRowEnd() const;
    void SetGridRowEnd(int row);
    int GridColEnd() const;
    void SetGridColEnd(int col);

    // Direct cell access (no cursor), used by readers, printing and tests.
    QString CellText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
    QVariant CellValue(int col, int row) const;
    void SetCellValue(int col, int row, const QVariant& value);
    // A number cell (CellType 13) of its own at (col, row) that shows
    // `decimals` (0 to 15) in the form asked for, holding `number` (finite),
    // written in one step: as CellType, TypeNumberDecPlaces,
    // TypeNumberScientific and Value do.
    void SetCellNumber(int col, int row, double number, int decimals, bool scientific);
    // Writes many values as SetCellValue writes each: `next` gives them one
    // by one (false after the last), best row by row; the view hears of
    // them once. NaN or an infinite number throws as in SetCellValue, with
    // the values before it written.
    void SetCellValues(const std::function<bool(int& col, int& row, QVariant& value)>& next);
    // The same for numbers and texts as they are, without a QVariant each
    // (a file's millions of cells): `next` gives a number, or a text by
    // `text` (shared, not copied; nullptr for a number); about `texts` of
    // them are texts.
    void SetCellNumbersAndTexts(
        const std::function<bool(int& col, int& row, double& number, const QString*& text)>& next,
        size_t texts = 0);
    // Moves cells within column `col` as GridStore::MoveColumnCells does:
    // row firstRow + i takes the cell, whole, that stood at row
    // fromRows[i] (a sort moves values and never converts them).
    void MoveColumnCells(int col, int firstRow, const std::vector<int>& fromRows);
    int CellTypeAt(int col, int row) const;
    int CellDecPlaces(int col, int row) const;
    bool CellFontBold(int col, int row) const;
    bool CellFontItalic(int col, int row) const;
    // Whether a number cell shows its figure in scientific form.
    bool CellNumberScientific(int col, int row) const;
    QColor CellBackColor(int col, int row) const; // invalid: no colour
    QImage CellPicture(int col, int row) const;
    bool CellHasData(int col, int row) const;
    // True when the cell shows a number (drawn right-aligned).
    bool CellIsNumber(int col, int row) const;
    // True when the grid shows the cell as a number, whole or as "###"
    // across the cell, never cut: a number cell, or in a grid whose texts
    // stay in their cells (the worksheet) a text the analyses read as a
    // number (typed or pasted values). Screen and paper alike.
    bool CellShowsNumber(int col, int row) const;
    // The grid's font with the cell's bold and italic.
    QFont CellFont(int col, int row) const;

    // The active cell (where Paste writes) and the selection (what Cut and
    // Copy take).
    int ActiveCol() const;
    int ActiveRow() const;
    void SetActiveCell(int col, int row);
    void SetSelection(int col1, int row1, int col2, int row2);
    // False when nothing is selected.
    bool SelectionRange(int& col1, int& row1, int& col2, int& row2) const;
    // Scrolls back to the top left, makes (1, 1) the active cell and
    // clears the selection (the initial display of a fresh worksheet).
    void ResetView();

    // Clipboard, on the selection: tab-separated rows ("\t" between cells,
    // "\n" between rows) for other programs, and the cells themselves
    // (GridCellsBlock.h), so that Copy and then Paste duplicates them,
    // values as held and number formats alike. Cut and Copy with nothing
    // selected do nothing and return false. Paste writes at the active
    // cell the cells Cut or Copy put there, else the text; a block that
    // would pass the capacity is not written at all: false, and the reason
    // in `error`, or in a message box when no `error` is given. A paste of
    // text that went in with something to say of it (lines separated by
    // commas, not tabs; numbers with decimal commas, which go in as texts;
    // numbers grouped by points beside decimal commas, which go in as the
    // thousands they are: GridTsvLinesKind) says it in a note box after.
    bool GridCut();
    bool GridCopy();
    bool GridPaste(QString* error = nullptr);
    // The same with `tsv` in place of the clipboard's text, at (col, row).
    bool PasteAt(int col, int row, const QString& tsv, QString* error = nullptr);
    // Pastes tab-separated text with its top-left cell at (col, row);
    // false (nothing written) when it would pass the capacity. `note`, when
    // given, receives what the user should hear of a paste that went in
    // (empty: nothing); no box is shown.
    bool PasteText(int col, int row, const QString& tsv, QString* error = nullptr, QString* note = nullptr);
    // The text Cut and Copy give other programs for the block: each cell as
    // shown, a number of a data grid as held.
    QString CopyText(int col1, int row1, int col2, int row2) const;

    // Own file format (".vqr"): versioned JSON; every attribute round-trips.
    // Extra named fields (project title, note, ...) travel with the file.
    // A failed save leaves the old file as it was; a failed load leaves the
    // grid as it was. Both give the reason in `error`. `refuse`, when
    // given, sees the extra fields of a file that was read before the grid
    // takes it: a reason it returns refuses the file. With `progress` the
    // work runs under it (its dialog shows when it takes long); a cancel
    // there leaves file and grid as they were: false with the empty reason.
    // `check`: see GridWriteFile and GridReadFile.
    bool GridSaveFile(const QString& path, const QVariantMap& extra = {}, QString* error = nullptr,
                      ProgressScope* progress = nullptr, SaveCheck* check = nullptr) const;
    bool GridLoadFile(const QString& path, QVariantMap* extra = nullptr, QString* error = nullptr,
                      const std::function<QString(const QVariantMap&)>& refuse = {},
                      ProgressScope* progress = nullptr, ReadCheck* check = nullptr);

    // Printing.
    GridPrintSettings& PrintSettings();
    const GridPrintSettings& PrintSettings() const;

    GridModel* gridModel() const;
    // The cells and their attributes. Only read, it may be read on another
    // thread while the grid shows (a copy made there, say).
    const GridStore& Store() const;
    // Takes `store`, of the grid's capacity (another is a fault of the
    // program), in place of its own, as if its cells had been written one
    // by one: the view shows them at once; the current cell, the selection
    // and the scroll position stay.
    void TakeStore(GridStore store);

signals:
    // Mouse-button press on the grid: button 1 left, 2 right, 4 middle;
    // shift state 1 Shift, 2 Ctrl, 4 Alt; x, y in the grid's pixels.
    void mouseDown(int button, int shift, float x, float y);
    // A cell was changed by the user (typing, cut, paste, delete).
    void cellsChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Why a block of `rows` x `width` cells does not fit at (col, row): the
    // message of a paste refused; empty where it fits.
    QString BlockFitError(int col, int row, qsizetype rows, int width) const;

    struct Impl;
    std::unique_ptr<Impl> d;
    friend class GridModel;
};

} // namespace vq
