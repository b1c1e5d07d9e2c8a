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
// worksheet is the names row; the row headers show it as 0.
#include <QColor>
#include <QImage>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <memory>

namespace vq {

class GridModel;
struct GridPrintSettings;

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
    int type = 0; // 0 all, 1 cell range ...
    double marginTop = 1440, marginBottom = 1440, marginLeft = 720, marginRight = 720;
};

class VaSpread : public QTableView {
    Q_OBJECT
public:
    static constexpr int kMaxCols = 500;
    static constexpr int kMaxRows = 10000;

    explicit VaSpread(QWidget* parent = nullptr);
    ~VaSpread() override;

    int MaxCols() const;
    int MaxRows() const;
    void SetMaxCols(int n);
    void SetMaxRows(int n);

    // Cursor.
    int Col() const;
    void SetCol(int col); // -1: all columns (block operations)
    int Row() const;
    void SetRow(int row); // -1: all rows (block operations)

    // Active cell. Reading a cell outside the used area gives "" / empty.
    QString Text() const;
    void SetText(const QString& text);
    QVariant Value() const;
    // A number sets a number; a string stays text (in a number cell it is
    // kept as typed). An invalid QVariant empties the cell.
    void SetValue(const QVariant& value);
    int CellType() const;
    void SetCellType(int type);
    int TypeNumberDecPlaces() const;
    void SetTypeNumberDecPlaces(int decimals);
    bool FontBold() const;
    void SetFontBold(bool bold);
    bool FontItalic() const;
    void SetFontItalic(bool italic);
    QColor BackColor() const;
    void SetBackColor(const QColor& color); // active cell or the block
    void SetTypePictPicture(const QImage& picture);
    QImage TypePictPicture() const;

    // Whole grid.
    bool AllowCellOverflow() const;
    void SetAllowCellOverflow(bool allow);
    int DataColCnt() const; // last column that holds data (0 when empty)
    int DataRowCnt() const; // last row that holds data (0 when empty)
    void ClearRange(int col1, int row1, int col2, int row2, bool dataOnly);
    void ClearAll();
    double ColWidth(int col) const; // characters
    void SetColWidth(int col, double width);
    double RowHeight(int row) const; // points
    void SetRowHeight(int row, double height);

    // Block mode.
    bool GridBlockMode() const;
    void SetGridBlockMode(bool on);
    int GridRowEnd() const;
    void SetGridRowEnd(int row);
    int GridColEnd() const;
    void SetGridColEnd(int col);

    // Direct cell access (no cursor), used by readers and tests.
    QString CellText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
    QVariant CellValue(int col, int row) const;
    void SetCellValue(int col, int row, const QVariant& value);
    int CellTypeAt(int col, int row) const;

    // Clipboard, on the selection: tab-separated rows.
    bool GridCut();
    bool GridCopy();
    bool GridPaste();
    // Pastes tab-separated text with its top-left cell at (col, row);
    // false (nothing written) when it would pass the capacity.
    bool PasteText(int col, int row, const QString& tsv, QString* error = nullptr);
    QString CopyText(int col1, int row1, int col2, int row2) const;

    // Own file format (".vqr"): versioned JSON; every attribute round-trips.
    // Extra named fields (project title, note, ...) travel with the file.
    bool GridSaveFile(const QString& path, const QVariantMap& extra = {}, QString* error = nullptr) const;
    bool GridLoadFile(const QString& path, QVariantMap* extra = nullptr, QString* error = nullptr);

    // Printing.
    GridPrintSettings& PrintSettings();
    const GridPrintSettings& PrintSettings() const;

    GridModel* gridModel() const;

signals:
    // Mouse-button press on the grid: button 1 left, 2 right; shift state;
    // x, y in the grid's pixels.
    void mouseDown(int button, int shift, float x, float y);
    // A cell was changed by the user (typing, cut, paste).
    void cellsChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vq
