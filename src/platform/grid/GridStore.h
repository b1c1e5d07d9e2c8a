#pragma once
// The cells of a grid, stored sparsely: one small sorted vector of cells per
// row, so memory grows with the filled cells and not with the capacity. A
// stored cell takes 16 bytes: a number in place, a text by its index among
// the store's texts, its own attributes by their index among the store's
// distinct sets of attributes.
//
// A cell holds a value (text, double, or a single-precision number kept
// widened to double) and its own attributes. Attributes can also be set for
// a whole row, a whole column or the whole sheet; a cell's own attribute
// wins over its row's, a row's over its column's, a column's over the
// sheet's. The store counts, per row and per column, the cells that hold
// data, so the last used row and column are known without a scan.
#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vq {

enum class GridValueKind : uint8_t { Empty, String, Double, Float };

// No background colour (the grid's own).
constexpr QRgb kGridNoColor = 0;
constexpr int kGridDefaultDecimals = 2;
constexpr int kGridMaxDecimals = 15;
constexpr int kGridCellTextType = 1;
constexpr int kGridCellNumberType = 13;
// The longest text a cell holds, the spreadsheet programs' own limit: files
// and pasted text with a longer one are refused.
constexpr int kGridMaxTextLength = 32767;

// Attributes that are set explicitly; the flags say which are.
struct GridStyle {
    enum Flag : uint8_t {
        kType = 1,
        kDecimals = 2,
        kBold = 4,
        kItalic = 8,
        kBack = 16,
        // A number cell shows its figure in scientific form (a results
        // figure that asks it: FigureShowsScientific, one form per column
        // of a table). Set only as true: Assign of false takes it away.
        kScientific = 32,
    };
    uint8_t set = 0;
    int8_t decimals = kGridDefaultDecimals;
    bool bold = false;
    bool italic = false;
    bool scientific = false;
    int16_t type = 0;
    QRgb back = kGridNoColor;

    bool Has(Flag f) const { return (set & f) != 0; }
    bool operator==(const GridStyle& o) const
    {
        return set == o.set && (!Has(kType) || type == o.type) && (!Has(kDecimals) || decimals == o.decimals)
            && (!Has(kBold) || bold == o.bold) && (!Has(kItalic) || italic == o.italic)
            && (!Has(kBack) || back == o.back) && (!Has(kScientific) || scientific == o.scientific);
    }
    bool operator!=(const GridStyle& o) const { return !(*this == o); }
    // Takes the attributes that `over` sets.
    void Overlay(const GridStyle& over);
    // Sets the attributes of `from` that `mask` names.
    void Assign(const GridStyle& from, uint8_t mask);
    void Unset(uint8_t mask) { set = static_cast<uint8_t>(set & ~mask); }
};

// The attributes in force when nothing is set: general cell, 2 decimals,
// plain font, no colour.
GridStyle GridDefaultStyle();

struct GridCell {
    QString text;      // kind String
    double number = 0; // kind Double or Float (a float widened exactly)
    GridStyle style;
    GridValueKind kind = GridValueKind::Empty;
    bool picture = false; // holds a picture (kept in the store's picture table)

    bool HasData() const { return kind != GridValueKind::Empty || picture; }
    bool Blank() const { return !HasData() && style.set == 0; }
};

// Which form a grid's number cells take (both round their digits by one
// rule, RoundedDecimalText): as the analyses write results (FigureText,
// scientific from 1E+15 on), or as a spreadsheet shows the numbers of its
// cells (SpreadsheetFigureText: the worksheet, whose number cells show what
// the workbook they came from showed, whole numbers whole).
enum class GridFigures : uint8_t { Results, Spreadsheet };

// What a cell shows and gives under the attributes in force (`style`, as
// GridStore::Effective returns them). `cell` may be null (nothing stored).
// A number cell shows its figure as FixedText does, or in scientific form
// where its attributes say so (GridStyle::kScientific); rounded as
// `figures` says.
QString GridDisplayText(const GridCell* cell, const GridStyle& style, GridFigures figures = GridFigures::Results);
QVariant GridCellValue(const GridCell* cell, const GridStyle& style);
// True when the cell shows a number.
bool GridShowsNumber(const GridCell* cell, const GridStyle& style);
// The text an editor starts from: numbers at full precision, a double as
// the shortest text that reads back as it, a single-precision number as
// the number it stands for (SingleDecimalValue: 10241.925f "10241.925",
// 16777216f "16777216"), as its figure and its export give it.
QString GridEditText(const GridCell* cell, const GridStyle& style);
// The text of a cell that shows a number (GridShowsNumber) as it goes to
// other programs: the number as held (GridEditText), with at least the
// decimals a number cell shows in fixed form ("2.250" for 2.25 at 3
// decimals, "3.996447602131439" at 1, "10241.9250" for 10241.925f at 4).
QString GridHeldNumberText(const GridCell& cell, const GridStyle& style);
// Writes text into a cell of the given type: a number cell takes text that
// reads as a number as that number; everything else keeps the text as
// typed. The empty text empties the cell.
void GridAssignText(GridCell& cell, int type, const QString& text);
// Writes a value: numbers as numbers (a float keeps its single-precision
// kind), everything else as its text; an invalid value empties the cell.
// NaN throws VbError(5), an infinite number VbError(6).
void GridAssignValue(GridCell& cell, const QVariant& value);
// Checks a value as GridAssignValue would, without writing (throws).
void GridCheckValue(const QVariant& value);
// The same for a number.
void GridCheckNumber(double number);

class GridStore {
public:
    GridStore(int maxCols, int maxRows);

    int MaxCols() const { return maxCols_; }
    int MaxRows() const { return maxRows_; }
    // Changes the capacity; cells, attributes and sizes beyond it are dropped.
    void Resize(int maxCols, int maxRows);
    bool InRange(int col, int row) const { return col >= 1 && col <= maxCols_ && row >= 1 && row <= maxRows_; }

    // The cell, or nothing when nothing is stored there.
    std::optional<GridCell> Find(int col, int row) const;
    // True when something is stored at (col, row).
    bool Has(int col, int row) const;

    // Changes one cell through `change(GridCell&)`; keeps the data counts
    // and drops the cell again when it ends up blank. Outside the capacity
    // nothing happens.
    template <class F>
    void Modify(int col, int row, F&& change)
    {
        if (!InRange(col, row))
            return;
        std::optional<GridCell> cell = Find(col, row);
        if (!cell)
            cell.emplace();
        change(*cell);
        Put(col, row, std::move(*cell));
    }

    // Stores `cell` at (col, row) in place of what was there; a blank cell
    // removes it. Cells given row by row, column by column are appended
    // without a search. Outside the capacity nothing happens.
    void Put(int col, int row, GridCell cell);

    // Writes a value into a cell as GridAssignValue through Modify does, the
    // cell's own attributes and picture kept, without decoding the cell: a
    // number (checked as GridCheckValue checks it: NaN and infinities
    // throw), or a text (`text`, shared, not copied; the empty text empties
    // the cell). Cells given row by row, column by column are appended
    // without a search. Outside the capacity nothing happens.
    void WriteNumber(int col, int row, double number);
    // The same, the cell then a number cell of its own that shows
    // `decimals` (-1: its attributes as they were).
    void WriteNumber(int col, int row, double number, int decimals);
    // The same with `decimals` (0 to 15), and in scientific form where
    // `scientific` (GridStyle::kScientific set, else taken away).
    void WriteNumber(int col, int row, double number, int decimals, bool scientific);
    void WriteText(int col, int row, const QString& text);
    // Room for `count` more texts of text cells (a file read whole).
    void ReserveTexts(size_t count);

    // Writes texts into cells (col, row), (col + 1, row), ... as
    // GridAssignText does with each cell's type: a number cell takes text
    // that reads as a number as that number. One pass over the row.
    void PasteRow(int col, int row, const std::vector<QStringView>& texts);

    // The attributes in force for a cell (cell over row over column over
    // sheet over the defaults).
    GridStyle Effective(int col, int row) const;
    // The same for a cell whose own attributes are `own`.
    GridStyle EffectiveWith(int col, int row, const GridStyle& own) const;
    // True when a row, column or the sheet sets one of `mask` for the cell.
    bool Inherits(int col, int row, uint8_t mask) const;

    // Sets the attributes of `style` named by `mask` on a block. col1 = -1
    // means every column, row1 = -1 every row. The block's setting replaces
    // whatever the cells, rows or columns inside it had for those
    // attributes.
    void ApplyStyle(int col1, int col2, int row1, int row2, const GridStyle& style, uint8_t mask);
    // Adds the attributes of `style` to those of a whole column, a whole row
    // or the sheet (0 for the index), leaving the cells' own as they are
    // (a file's settings, read before or after its cells).
    void AddColumnStyle(int col, const GridStyle& style);
    void AddRowStyle(int row, const GridStyle& style);
    void AddSheetStyle(const GridStyle& style);

    // Moves cells within column `col`: row firstRow + i takes the cell that
    // stood at row fromRows[i], as the cells stood before the move (a row
    // may give its cell to several, or keep it). A cell moves whole: its
    // value as held (a single-precision number stays one, a text a text),
    // its own attributes and its picture; and one that holds something
    // shows as it showed: where its new row's attributes would show it
    // otherwise (a row's decimals, bold or colour), it takes those it had
    // as its own. Rows outside the capacity give an empty cell and take
    // nothing.
    void MoveColumnCells(int col, int firstRow, const std::vector<int>& fromRows);

    // Empties the cells of the block (clipped to the capacity); with
    // dataOnly false also their attributes, including what they inherit
    // from their row, column or the sheet.
    void Clear(int col1, int row1, int col2, int row2, bool dataOnly);
    void ClearAll();

    // Last row / column holding data; 0 when none.
    int LastRow() const { return lastRow_; }
    int LastCol() const { return lastCol_; }
    int DataCount() const { return dataCount_; }
    int StoredCells() const { return storedCells_; }
    // Stored cells of one row.
    int StoredCellsInRow(int row) const { return row >= 1 && row <= maxRows_ ? int(rows_[row].cells.size()) : 0; }

    // Whether any attribute set of the sheet, a column, a row or a cell (one
    // the store has held since it was made) sets `flag`.
    bool UsesStyle(GridStyle::Flag flag) const;

    // Pictures of picture cells.
    QImage Picture(int col, int row) const;
    void SetPicture(int col, int row, const QImage& picture);

    // Column widths (characters) and row heights (points) set explicitly;
    // a value below 0 means the default.
    double ColWidth(int col) const;
    void SetColWidth(int col, double width);
    double RowHeight(int row) const;
    void SetRowHeight(int row, double height);
    const std::map<int, double>& ColWidths() const { return colWidths_; }
    const std::map<int, double>& RowHeights() const { return rowHeights_; }

    // Row, column and sheet attributes.
    const GridStyle& RowStyle(int row) const;
    const GridStyle& ColStyle(int col) const;
    const GridStyle& SheetStyle() const { return sheet_; }

    // Sixteen bytes that change with any cell (its place, value to the last
    // bit, own attributes, picture) and with the attributes of rows,
    // columns and the sheet; not with sizes. Made in one pass over the
    // cells as stored: fast enough for millions of them.
    QByteArray Fingerprint() const;

    // Every stored cell, row by row, column by column.
    template <class F>
    void ForEach(F&& visit) const
    {
        ForEachInRows(1, maxRows_, visit);
    }
    // The stored cells of rows row1..row2, in order.
    template <class F>
    void ForEachInRows(int row1, int row2, F&& visit) const
    {
        row1 = std::max(row1, 1);
        row2 = std::min(row2, maxRows_);
        for (int r = row1; r <= row2; ++r) {
            for (const Entry& e : rows_[r].cells)
                visit(static_cast<int>(e.col), r, Decode(e));
        }
    }

private:
    // WriteNumber: the form set where `scientific` is given.
    void WriteNumberCell(int col, int row, double number, int decimals, const bool* scientific);

    // A stored cell: 16 bytes. A number is kept in place, and so is a text
    // of up to 8 characters of Latin-1 (most pasted values: "1234.5"); a
    // longer text is an index into the store's texts. The cell's own
    // attributes are an index into the store's distinct attribute sets (0:
    // none set).
    struct Entry {
        int16_t col;
        GridValueKind kind;
        uint8_t flags; // kPicture, kInline, and the length of an inline text
        uint32_t style;
        union {
            double number;
            uint64_t text;
            char chars[8];
        };
    };
    enum EntryFlag : uint8_t { kPicture = 1, kInline = 2 };
    static bool HasPicture(const Entry& e) { return (e.flags & kPicture) != 0; }
    struct Row {
        std::vector<Entry> cells; // sorted by column
        GridStyle style;
    };

    // Makes -1 (all) concrete and clips to the capacity; false when the
    // block is empty.
    bool Clip(int& col1, int& col2, int& row1, int& row2) const;
    GridCell Decode(const Entry& e) const;
    const Entry* FindEntry(int col, int row) const;
    static bool EntryHasData(const Entry& e) { return e.kind != GridValueKind::Empty || HasPicture(e); }
    // Sets the text of an entry that holds none; `shared`, when given, is
    // that text as a string (shared, not copied).
    void SetText(Entry& e, QStringView text, const QString* shared = nullptr);
    bool EntryBlank(const Entry& e) const { return !EntryHasData(e) && e.style == 0; }
    // Drops the value of an entry (its text goes back to the free list).
    void DropValue(Entry& e);
    // Erases the entry at `it` of `row`, with its counts and picture.
    std::vector<Entry>::iterator Erase(int row, std::vector<Entry>::iterator it);
    // The entry at (col, row), made (empty, no attributes) when there is
    // none; its value dropped. `hadData`: whether it held data.
    Entry& ValueEntry(int col, int row, bool& hadData);
    uint32_t Intern(const GridStyle& style);
    uint32_t AddText(QString&& text);
    void CountData(int col, int row, int delta);
    void Remove(int col, int row);
    // Sets `mask` of the cells' own attributes to those of `style`.
    void AssignCellStyle(int col, int row, const GridStyle& style, uint8_t mask);
    static uint64_t Key(int col, int row) { return (static_cast<uint64_t>(col) << 32) | static_cast<uint32_t>(row); }

    int maxCols_;
    int maxRows_;
    std::vector<Row> rows_;           // index 0 unused
    std::vector<GridStyle> colStyles_; // index 0 unused
    GridStyle sheet_;
    std::vector<int> rowData_; // cells with data per row
    std::vector<int> colData_; // cells with data per column
    int lastRow_ = 0;
    int lastCol_ = 0;
    int dataCount_ = 0;
    int storedCells_ = 0;
    std::map<uint64_t, QImage> pictures_;
    std::map<int, double> colWidths_;
    std::map<int, double> rowHeights_;
    // The distinct attribute sets of cells ([0]: none set) and where each is.
    std::vector<GridStyle> styles_;
    std::unordered_map<uint64_t, uint32_t> styleIndex_;
    // The texts of text cells, and the free places among them.
    std::vector<QString> texts_;
    std::vector<uint32_t> freeTexts_;
};

} // namespace vq
