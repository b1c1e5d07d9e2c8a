#include "platform/grid/GridStore.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"

#include <algorithm>
#include <cmath>

namespace vq {

void GridStyle::Assign(const GridStyle& from, uint8_t mask)
{
    if (mask & kType)
        type = from.type;
    if (mask & kDecimals)
        decimals = from.decimals;
    if (mask & kBold)
        bold = from.bold;
    if (mask & kItalic)
        italic = from.italic;
    if (mask & kBack)
        back = from.back;
    set = static_cast<uint8_t>(set | mask);
}

void GridStyle::Overlay(const GridStyle& over)
{
    Assign(over, over.set);
}

GridStyle GridDefaultStyle()
{
    return GridStyle{};
}

GridStore::GridStore(int maxCols, int maxRows) : maxCols_(0), maxRows_(0)
{
    Resize(maxCols, maxRows);
}

void GridStore::Resize(int maxCols, int maxRows)
{
    maxCols = std::max(1, std::min(maxCols, 32767));
    maxRows = std::max(1, maxRows);
    // Drop what lies beyond the new capacity, keeping the counts right.
    if (maxRows < maxRows_ || maxCols < maxCols_) {
        for (int r = 1; r <= maxRows_; ++r) {
            auto& cells = rows_[r].cells;
            while (!cells.empty() && (r > maxRows || cells.back().first > maxCols))
                Remove(cells.back().first, r);
        }
        colWidths_.erase(colWidths_.upper_bound(maxCols), colWidths_.end());
        rowHeights_.erase(rowHeights_.upper_bound(maxRows), rowHeights_.end());
    }
    rows_.resize(static_cast<size_t>(maxRows) + 1);
    rows_.shrink_to_fit();
    colStyles_.resize(static_cast<size_t>(maxCols) + 1);
    rowData_.resize(static_cast<size_t>(maxRows) + 1, 0);
    colData_.resize(static_cast<size_t>(maxCols) + 1, 0);
    maxCols_ = maxCols;
    maxRows_ = maxRows;
    lastRow_ = std::min(lastRow_, maxRows_);
    while (lastRow_ > 0 && rowData_[lastRow_] == 0)
        --lastRow_;
    lastCol_ = std::min(lastCol_, maxCols_);
    while (lastCol_ > 0 && colData_[lastCol_] == 0)
        --lastCol_;
}

const std::vector<std::pair<int16_t, GridCell>>& GridStore::RowCells(int row) const
{
    static const std::vector<std::pair<int16_t, GridCell>> none;
    if (row < 1 || row > maxRows_)
        return none;
    return rows_[row].cells;
}

namespace {
template <class V>
auto FindCol(V& cells, int col)
{
    return std::lower_bound(cells.begin(), cells.end(), col,
                            [](const auto& e, int c) { return e.first < c; });
}
} // namespace

const GridCell* GridStore::Find(int col, int row) const
{
    if (!InRange(col, row))
        return nullptr;
    const auto& cells = rows_[row].cells;
    const auto it = FindCol(cells, col);
    return it != cells.end() && it->first == col ? &it->second : nullptr;
}

void GridStore::ReserveRow(int row, size_t count)
{
    if (row < 1 || row > maxRows_)
        return;
    auto& cells = rows_[row].cells;
    if (cells.capacity() < cells.size() + count)
        cells.reserve(cells.size() + count);
}

GridCell& GridStore::Touch(int col, int row)
{
    auto& cells = rows_[row].cells;
    auto it = FindCol(cells, col);
    if (it == cells.end() || it->first != col) {
        it = cells.insert(it, {static_cast<int16_t>(col), GridCell{}});
        ++storedCells_;
    }
    return it->second;
}

void GridStore::Remove(int col, int row)
{
    auto& cells = rows_[row].cells;
    const auto it = FindCol(cells, col);
    if (it == cells.end() || it->first != col)
        return;
    if (it->second.HasData())
        CountData(col, row, -1);
    if (it->second.picture)
        pictures_.erase(Key(col, row));
    cells.erase(it);
    --storedCells_;
    if (cells.empty() && cells.capacity() > 0)
        std::vector<std::pair<int16_t, GridCell>>().swap(cells);
}

void GridStore::CountData(int col, int row, int delta)
{
    rowData_[row] += delta;
    colData_[col] += delta;
    dataCount_ += delta;
    if (delta > 0) {
        lastRow_ = std::max(lastRow_, row);
        lastCol_ = std::max(lastCol_, col);
    } else {
        while (lastRow_ > 0 && rowData_[lastRow_] == 0)
            --lastRow_;
        while (lastCol_ > 0 && colData_[lastCol_] == 0)
            --lastCol_;
    }
}

void GridStore::Settle(int col, int row, bool hadData)
{
    auto& cells = rows_[row].cells;
    const auto it = FindCol(cells, col);
    GridCell& cell = it->second;
    if (!cell.picture)
        pictures_.erase(Key(col, row));
    const bool now = cell.HasData();
    if (now != hadData)
        CountData(col, row, now ? 1 : -1);
    if (cell.Blank()) {
        cells.erase(it);
        --storedCells_;
    }
}

const GridStyle& GridStore::RowStyle(int row) const
{
    static const GridStyle none;
    return row >= 1 && row <= maxRows_ ? rows_[row].style : none;
}

const GridStyle& GridStore::ColStyle(int col) const
{
    static const GridStyle none;
    return col >= 1 && col <= maxCols_ ? colStyles_[col] : none;
}

GridStyle GridStore::Effective(int col, int row) const
{
    GridStyle s = GridDefaultStyle();
    s.Overlay(sheet_);
    if (col >= 1 && col <= maxCols_)
        s.Overlay(colStyles_[col]);
    if (row >= 1 && row <= maxRows_)
        s.Overlay(rows_[row].style);
    if (const GridCell* cell = Find(col, row))
        s.Overlay(cell->style);
    s.set = 0;
    return s;
}

bool GridStore::Inherits(int col, int row, uint8_t mask) const
{
    return ((sheet_.set | ColStyle(col).set | RowStyle(row).set) & mask) != 0;
}

bool GridStore::Clip(int& col1, int& col2, int& row1, int& row2) const
{
    if (col1 == -1) {
        col1 = 1;
        col2 = maxCols_;
    }
    if (row1 == -1) {
        row1 = 1;
        row2 = maxRows_;
    }
    col1 = std::max(col1, 1);
    row1 = std::max(row1, 1);
    col2 = std::min(col2, maxCols_);
    row2 = std::min(row2, maxRows_);
    return col1 <= col2 && row1 <= row2;
}

void GridStore::ApplyStyle(int col1, int col2, int row1, int row2, const GridStyle& style, uint8_t mask)
{
    const bool allCols = col1 == -1;
    const bool allRows = row1 == -1;
    if (!Clip(col1, col2, row1, row2))
        return;

    auto unsetCells = [&](int r, int c1, int c2) {
        auto& cells = rows_[r].cells;
        for (auto it = FindCol(cells, c1); it != cells.end() && it->first <= c2;) {
            it->second.style.Unset(mask);
            if (it->second.Blank()) {
                it = cells.erase(it);
                --storedCells_;
            } else {
                ++it;
            }
        }
    };

    if (allCols && allRows) {
        sheet_.Assign(style, mask);
        for (int c = 1; c <= maxCols_; ++c)
            colStyles_[c].Unset(mask);
        for (int r = 1; r <= maxRows_; ++r) {
            rows_[r].style.Unset(mask);
            unsetCells(r, 1, maxCols_);
        }
        return;
    }
    if (allCols) {
        for (int r = row1; r <= row2; ++r) {
            rows_[r].style.Assign(style, mask);
            unsetCells(r, 1, maxCols_);
        }
        return;
    }
    if (allRows) {
        for (int c = col1; c <= col2; ++c)
            colStyles_[c].Assign(style, mask);
        for (int r = 1; r <= maxRows_; ++r) {
            unsetCells(r, col1, col2);
            // A row's own setting would win over the column's: the newer
            // column setting goes into the cells where they meet.
            const uint8_t rowMask = rows_[r].style.set & mask;
            if (rowMask) {
                for (int c = col1; c <= col2; ++c)
                    Modify(c, r, [&](GridCell& cell) { cell.style.Assign(style, rowMask); });
            }
        }
        return;
    }
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c)
            Modify(c, r, [&](GridCell& cell) { cell.style.Assign(style, mask); });
    }
}

void GridStore::Clear(int col1, int row1, int col2, int row2, bool dataOnly)
{
    if (!Clip(col1, col2, row1, row2))
        return;

    if (dataOnly) {
        for (int r = row1; r <= row2; ++r) {
            auto& cells = rows_[r].cells;
            for (auto it = FindCol(cells, col1); it != cells.end() && it->first <= col2;) {
                const int c = it->first;
                GridCell& cell = it->second;
                if (cell.HasData())
                    CountData(c, r, -1);
                if (cell.picture)
                    pictures_.erase(Key(c, r));
                cell.kind = GridValueKind::Empty;
                cell.text.clear();
                cell.number = 0;
                cell.picture = false;
                if (cell.Blank()) {
                    it = cells.erase(it);
                    --storedCells_;
                } else {
                    ++it;
                }
            }
        }
        return;
    }

    // Values and formats. A block that spans whole rows or columns also
    // takes their own settings away.
    const bool wholeRows = col1 == 1 && col2 == maxCols_;
    const bool wholeCols = row1 == 1 && row2 == maxRows_;
    if (wholeRows && wholeCols)
        sheet_ = GridStyle{};
    if (wholeRows) {
        for (int r = row1; r <= row2; ++r)
            rows_[r].style = GridStyle{};
    }
    if (wholeCols) {
        for (int c = col1; c <= col2; ++c)
            colStyles_[c] = GridStyle{};
    }
    bool colInherit = sheet_.set != 0;
    for (int c = col1; c <= col2 && !colInherit; ++c)
        colInherit = colStyles_[c].set != 0;

    for (int r = row1; r <= row2; ++r) {
        auto& cells = rows_[r].cells;
        for (auto it = FindCol(cells, col1); it != cells.end() && it->first <= col2;) {
            if (it->second.HasData())
                CountData(it->first, r, -1);
            if (it->second.picture)
                pictures_.erase(Key(it->first, r));
            it = cells.erase(it);
            --storedCells_;
        }
        if (!colInherit && rows_[r].style.set == 0)
            continue;
        // What the cells would still inherit is overridden with the
        // defaults, cell by cell.
        const GridStyle defaults = GridDefaultStyle();
        for (int c = col1; c <= col2; ++c) {
            const uint8_t inherited = static_cast<uint8_t>(sheet_.set | colStyles_[c].set | rows_[r].style.set);
            if (inherited)
                Modify(c, r, [&](GridCell& cell) { cell.style.Assign(defaults, inherited); });
        }
    }
    if (lastRow_ == 0 && lastCol_ == 0 && storedCells_ == 0) {
        for (auto& row : rows_) {
            if (row.cells.capacity() > 0)
                std::vector<std::pair<int16_t, GridCell>>().swap(row.cells);
        }
    }
}

void GridStore::ClearAll()
{
    const int cols = maxCols_;
    const int rows = maxRows_;
    *this = GridStore(cols, rows);
}

QImage GridStore::Picture(int col, int row) const
{
    const auto it = pictures_.find(Key(col, row));
    return it != pictures_.end() ? it->second : QImage();
}

void GridStore::SetPicture(int col, int row, const QImage& picture)
{
    if (!InRange(col, row))
        return;
    if (picture.isNull()) {
        Modify(col, row, [](GridCell& cell) { cell.picture = false; });
        return;
    }
    Modify(col, row, [](GridCell& cell) { cell.picture = true; });
    pictures_[Key(col, row)] = picture;
}

namespace {
double SizeOf(const std::map<int, double>& sizes, int index)
{
    const auto it = sizes.find(index);
    return it != sizes.end() ? it->second : -1.0;
}

void SetSize(std::map<int, double>& sizes, int index, int max, double size)
{
    if (index < 1 || index > max)
        return;
    if (size < 0)
        sizes.erase(index);
    else
        sizes[index] = size;
}
} // namespace

double GridStore::ColWidth(int col) const { return SizeOf(colWidths_, col); }
void GridStore::SetColWidth(int col, double width) { SetSize(colWidths_, col, maxCols_, width); }
double GridStore::RowHeight(int row) const { return SizeOf(rowHeights_, row); }
void GridStore::SetRowHeight(int row, double height) { SetSize(rowHeights_, row, maxRows_, height); }

} // namespace vq

// ---- Cell semantics -------------------------------------------------------

namespace vq {

namespace {
QString NumberText(const GridCell& cell, const GridStyle& style)
{
    if (style.type == kGridCellNumberType) {
        const int decimals = std::max(0, std::min<int>(style.decimals, kGridMaxDecimals));
        return QString::fromStdString(FixedText(cell.number, decimals));
    }
    if (cell.kind == GridValueKind::Float)
        return QString::fromStdString(SingleText(static_cast<float>(cell.number)));
    return QString::fromStdString(DoubleText(cell.number));
}

bool IsNumberKind(GridValueKind k)
{
    return k == GridValueKind::Double || k == GridValueKind::Float;
}
} // namespace

QString GridDisplayText(const GridCell* cell, const GridStyle& style)
{
    if (!cell)
        return QString();
    switch (cell->kind) {
    case GridValueKind::String:
        return cell->text;
    case GridValueKind::Double:
    case GridValueKind::Float:
        return NumberText(*cell, style);
    case GridValueKind::Empty:
        break;
    }
    return QString();
}

QVariant GridCellValue(const GridCell* cell, const GridStyle& style)
{
    if (!cell)
        return QVariant();
    switch (cell->kind) {
    case GridValueKind::String:
        return cell->text;
    case GridValueKind::Double:
        if (style.type == kGridCellTextType)
            return NumberText(*cell, style);
        return cell->number;
    case GridValueKind::Float:
        if (style.type == kGridCellTextType)
            return NumberText(*cell, style);
        return static_cast<float>(cell->number);
    case GridValueKind::Empty:
        break;
    }
    return QVariant();
}

bool GridShowsNumber(const GridCell* cell, const GridStyle& style)
{
    return cell && IsNumberKind(cell->kind) && style.type != kGridCellTextType;
}

QString GridEditText(const GridCell* cell, const GridStyle& style)
{
    if (!cell)
        return QString();
    if (cell->kind == GridValueKind::Double)
        return QString::fromStdString(ShortestText(cell->number));
    if (cell->kind == GridValueKind::Float)
        return QString::fromStdString(SingleText(static_cast<float>(cell->number)));
    return GridDisplayText(cell, style);
}

void GridAssignText(GridCell& cell, int type, const QString& text)
{
    cell.text.clear();
    cell.number = 0;
    if (text.isEmpty()) {
        cell.kind = GridValueKind::Empty;
        return;
    }
    double v = 0;
    if (type == kGridCellNumberType && TryParseDouble(text.toStdString(), v) && std::isfinite(v)) {
        cell.kind = GridValueKind::Double;
        cell.number = v;
        return;
    }
    cell.kind = GridValueKind::String;
    cell.text = text;
}

namespace {
// The number a value holds; false when it is no number.
bool NumberOf(const QVariant& value, double& out, bool& isFloat)
{
    isFloat = false;
    switch (value.typeId()) {
    case QMetaType::Float:
        isFloat = true;
        out = static_cast<double>(value.value<float>());
        return true;
    case QMetaType::Double:
        out = value.toDouble();
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out = value.toDouble();
        return true;
    case QMetaType::Bool:
        // The old runtime's True is -1.
        out = value.toBool() ? -1.0 : 0.0;
        return true;
    default:
        return false;
    }
}
} // namespace

void GridCheckValue(const QVariant& value)
{
    double v = 0;
    bool isFloat = false;
    if (!NumberOf(value, v, isFloat))
        return;
    if (std::isnan(v))
        throw VbError(kErrInvalidCall, "NaN cannot be stored in a grid cell");
    if (std::isinf(v))
        throw VbError(kErrOverflow, "an infinite number cannot be stored in a grid cell");
}

void GridAssignValue(GridCell& cell, const QVariant& value)
{
    GridCheckValue(value);
    double v = 0;
    bool isFloat = false;
    if (NumberOf(value, v, isFloat)) {
        cell.text.clear();
        cell.kind = isFloat ? GridValueKind::Float : GridValueKind::Double;
        cell.number = v;
        return;
    }
    cell.number = 0;
    const QString text = value.isValid() ? value.toString() : QString();
    cell.text = text;
    cell.kind = text.isEmpty() ? GridValueKind::Empty : GridValueKind::String;
}

} // namespace vq
