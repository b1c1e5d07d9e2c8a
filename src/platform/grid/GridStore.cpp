/*
 * Keeps a grid's cells sparsely: each row holds a vector of entries sorted by column, an entry
 * carrying kind, flags, a text of up to 8 Latin-1 characters inline or an index into texts_, a
 * number and an index into styles_, the table of interned styles whose slot 0 is the empty style.
 * Formatting is layered sheet, column, row, cell; EffectiveWith overlays the layers in that order,
 * so a later layer wins. Per-row and per-column data counts keep lastRow_ and lastCol_ at the
 * furthest row and column holding data, and storedCells_ counts entries. Pictures live in a map
 * keyed by position beside a flag in the entry. The free functions at the end turn cells into
 * display text, edit text and values.
 */
#include "platform/grid/GridStore.h"

#include "platform/basic/CellNumber.h"
#include "platform/basic/Convert.h"
#include "platform/basic/LargePages.h"
#include "platform/basic/DecimalRounding.h"
#include "platform/basic/SpreadsheetFigure.h"
#include "platform/basic/VbError.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace vq {

// Copies only the masked attributes and marks them set in `set`.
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
    // The scientific form is set as true or not at all.
    if (mask & kScientific) {
        scientific = from.scientific;
        // A false scientific form is stored as unset, so it does not hide a true one inherited
        // from a lower layer.
        if (!scientific)
            Unset(kScientific);
    }
}

void GridStyle::Overlay(const GridStyle& over)
{
    // Copies every attribute `over` marks as set, so an empty style changes nothing.
    Assign(over, over.set);
}

GridStyle GridDefaultStyle()
{
    return GridStyle{};
}

// styles_ starts with one default style so index 0 is the empty style every unstyled entry uses;
// counts at 0 let Resize see nothing to drop.
GridStore::GridStore(int maxCols, int maxRows) : maxCols_(0), maxRows_(0), styles_(1)
{
    Resize(maxCols, maxRows);
}

void GridStore::Resize(int maxCols, int maxRows)
{
    // Columns are capped at 32767 because an entry's column is an int16_t; rows and columns are at
    // least 1.
    maxCols = std::max(1, std::min(maxCols, 32767));
    maxRows = std::max(1, maxRows);
    // Drop what lies beyond the new capacity, keeping the counts right.
    if (maxRows < maxRows_ || maxCols < maxCols_) {
        // Entries beyond the new capacity go through Remove so data counts, pictures and text
        // slots stay right; the back of each row is taken because rows are sorted by column.
        for (int r = 1; r <= maxRows_; ++r) {
            auto& cells = rows_[r].cells;
            while (!cells.empty() && (r > maxRows || cells.back().col > maxCols))
                Remove(cells.back().col, r);
        }
        colWidths_.erase(colWidths_.upper_bound(maxCols), colWidths_.end());
        rowHeights_.erase(rowHeights_.upper_bound(maxRows), rowHeights_.end());
    }
    // Every vector is sized max + 1 so rows and columns index it directly from 1; slot 0 is
    // unused.
    rows_.resize(static_cast<size_t>(maxRows) + 1);
    rows_.shrink_to_fit();
    colStyles_.resize(static_cast<size_t>(maxCols) + 1);
    rowData_.resize(static_cast<size_t>(maxRows) + 1, 0);
    colData_.resize(static_cast<size_t>(maxCols) + 1, 0);
    maxCols_ = maxCols;
    maxRows_ = maxRows;
    // After a shrink the last row and column with data are walked back over rows and columns whose
    // count is now zero.
    lastRow_ = std::min(lastRow_, maxRows_);
    while (lastRow_ > 0 && rowData_[lastRow_] == 0)
        --lastRow_;
    lastCol_ = std::min(lastCol_, maxCols_);
    while (lastCol_ > 0 && colData_[lastCol_] == 0)
        --lastCol_;
}

namespace {
template <class V>
auto FindCol(V& cells, int col)
{
    // Binary search by column, valid only because each row's entries stay sorted by column.
    return std::lower_bound(cells.begin(), cells.end(), col, [](const auto& e, int c) { return e.col < c; });
}

// The attributes with everything they do not set at its default, packed
// into one number: equal sets give equal numbers.
uint64_t StyleKey(const GridStyle& s)
{
    // Normalising through Assign puts every unset attribute at its default, so styles that set the
    // same attributes to the same values give the same key whatever their unset fields hold; the
    // key packs set's low five bits, decimals from bit 5, bold 13, italic 14, type from 15, back
    // from 31 and scientific at 63.
    GridStyle n;
    n.Assign(s, s.set);
    return uint64_t(n.set & 31) | uint64_t(uint8_t(n.decimals)) << 5 | uint64_t(n.bold) << 13
        | uint64_t(n.italic) << 14 | uint64_t(uint16_t(n.type)) << 15 | uint64_t(n.back) << 31
        | uint64_t(n.scientific) << 63;
}
} // namespace

GridCell GridStore::Decode(const Entry& e) const
{
    GridCell cell;
    cell.kind = e.kind;
    cell.picture = HasPicture(e);
    cell.style = styles_[e.style];
    // An inline text's length sits in the high four bits of flags and its characters in chars, as
    // SetText wrote them.
    if (e.kind == GridValueKind::String && (e.flags & kInline))
        cell.text = QString::fromLatin1(e.chars, e.flags >> 4);
    else if (e.kind == GridValueKind::String)
        cell.text = texts_[static_cast<size_t>(e.text)];
    else if (e.kind != GridValueKind::Empty)
        cell.number = e.number;
    return cell;
}

const GridStore::Entry* GridStore::FindEntry(int col, int row) const
{
    if (!InRange(col, row))
        return nullptr;
    const auto& cells = rows_[row].cells;
    // A column past the row's last entry is rejected without a search, the usual case when cells
    // are filled left to right.
    if (cells.empty() || cells.back().col < col)
        return nullptr;
    const auto it = FindCol(cells, col);
    return it != cells.end() && it->col == col ? &*it : nullptr;
}

std::optional<GridCell> GridStore::Find(int col, int row) const
{
    const Entry* e = FindEntry(col, row);
    if (!e)
        return std::nullopt;
    return Decode(*e);
}

bool GridStore::Has(int col, int row) const { return FindEntry(col, row) != nullptr; }

uint32_t GridStore::Intern(const GridStyle& style)
{
    // A style with nothing set shares slot 0.
    if (style.set == 0)
        return 0;
    const uint64_t key = StyleKey(style);
    // Equal styles share one slot; a style once interned is never removed, only dropped with the
    // whole store.
    const auto it = styleIndex_.find(key);
    if (it != styleIndex_.end())
        return it->second;
    GridStyle normal;
    normal.Assign(style, style.set);
    styles_.push_back(normal);
    const auto index = static_cast<uint32_t>(styles_.size() - 1);
    styleIndex_.emplace(key, index);
    return index;
}

uint32_t GridStore::AddText(QString&& text)
{
    // Freed slots are reused last-freed first, so texts_ does not grow while texts are replaced.
    if (!freeTexts_.empty()) {
        const uint32_t i = freeTexts_.back();
        freeTexts_.pop_back();
        texts_[i] = std::move(text);
        return i;
    }
    texts_.push_back(std::move(text));
    return static_cast<uint32_t>(texts_.size() - 1);
}

void GridStore::DropValue(Entry& e)
{
    // An out-of-line text frees its slot; the entry's style stays, and flags keep only the picture
    // bit.
    if (e.kind == GridValueKind::String && !(e.flags & kInline)) {
        texts_[static_cast<size_t>(e.text)] = QString();
        freeTexts_.push_back(static_cast<uint32_t>(e.text));
    }
    e.kind = GridValueKind::Empty;
    e.flags &= kPicture;
    e.number = 0;
}

void GridStore::SetText(Entry& e, QStringView text, const QString* shared)
{
    e.kind = GridValueKind::String;
    const qsizetype n = text.size();
    // Example: "Total" (5 characters, all below 256) is stored inline with flags picture bit |
    // kInline | 5 << 4; a text of 9 characters or one with a character above 255 goes to texts_.
    if (n <= 8) {
        const QChar* chars = text.constData();
        bool latin1 = true;
        for (qsizetype i = 0; i < n && latin1; ++i)
            latin1 = chars[i].unicode() < 256;
        if (latin1) {
            e.text = 0;
            for (qsizetype i = 0; i < n; ++i)
                e.chars[i] = char(chars[i].unicode());
            e.flags = uint8_t((e.flags & kPicture) | kInline | (n << 4));
            return;
        }
    }
    // With `shared`, the caller's QString is copied, sharing its data by Qt's implicit sharing
    // instead of building a new string from the view.
    e.text = AddText(shared ? QString(*shared) : text.toString());
}

std::vector<GridStore::Entry>::iterator GridStore::Erase(int row, std::vector<Entry>::iterator it)
{
    auto& cells = rows_[row].cells;
    // The entry's data count, picture and text slot are released before it leaves the row; the
    // iterator after it is returned.
    if (EntryHasData(*it))
        CountData(it->col, row, -1);
    if (HasPicture(*it))
        pictures_.erase(Key(it->col, row));
    DropValue(*it);
    --storedCells_;
    return cells.erase(it);
}

void GridStore::Put(int col, int row, GridCell cell)
{
    if (!InRange(col, row))
        return;
    // A cell without the picture flag drops any stored image for the position.
    if (!cell.picture)
        pictures_.erase(Key(col, row));
    // A blank cell removes its entry rather than storing an empty one.
    if (cell.Blank()) {
        auto& cells = rows_[row].cells;
        const auto it = FindCol(cells, col);
        if (it != cells.end() && it->col == col)
            Erase(row, it);
        return;
    }
    bool hadData = false;
    Entry& e = ValueEntry(col, row, hadData);
    // Flags start over from the cell, keeping only its picture bit.
    e.flags = cell.picture ? kPicture : 0;
    switch (cell.kind) {
    case GridValueKind::String:
        SetText(e, cell.text, &cell.text);
        break;
    case GridValueKind::Double:
    case GridValueKind::Float:
        e.number = cell.number;
        break;
    case GridValueKind::Empty:
        e.number = 0;
        break;
    }
    e.kind = cell.kind;
    // The cell's own style is interned, so equal styles across cells share one slot.
    e.style = Intern(cell.style);
    // Counts change only when the cell goes from no data to data or back, so overwriting one value
    // with another leaves them alone.
    const bool now = cell.HasData();
    if (now != hadData)
        CountData(col, row, now ? 1 : -1);
}

GridStore::Entry& GridStore::ValueEntry(int col, int row, bool& hadData)
{
    auto& cells = rows_[row].cells;
    // Appending past the last entry skips the search; otherwise the insert point keeps the row
    // sorted.
    const bool append = cells.empty() || cells.back().col < col;
    auto it = append ? cells.end() : FindCol(cells, col);
    if (it != cells.end() && it->col == col) {
        hadData = EntryHasData(*it);
        // An existing entry has its value dropped but keeps style and picture; the caller learns
        // whether it held data.
        DropValue(*it);
        return *it;
    }
    hadData = false;
    Entry fresh{};
    fresh.col = static_cast<int16_t>(col);
    fresh.kind = GridValueKind::Empty;
    ++storedCells_;
    // The returned reference lives only until the next insert into the same row.
    return *cells.insert(it, fresh);
}

void GridStore::ReserveTexts(size_t count)
{
    // Room is added only when the spare capacity is short of `count`.
    if (texts_.capacity() - texts_.size() >= count)
        return;
    texts_.reserve(texts_.size() + count);
    AdviseLargePagesForRoom(texts_);
}

// Decimals -1 write the value and leave the cell's format untouched.
void GridStore::WriteNumber(int col, int row, double number) { WriteNumber(col, row, number, -1); }

void GridStore::WriteNumber(int col, int row, double number, int decimals)
{
    WriteNumberCell(col, row, number, decimals, nullptr);
}

void GridStore::WriteNumber(int col, int row, double number, int decimals, bool scientific)
{
    // Passing a scientific form makes decimals at least 0, so the format is always written with
    // it.
    WriteNumberCell(col, row, number, std::max(decimals, 0), &scientific);
}

void GridStore::WriteNumberCell(int col, int row, double number, int decimals, const bool* scientific)
{
    // The number is checked before the range, so NaN or an infinity throws even for a cell outside
    // the grid.
    GridCheckNumber(number);
    if (!InRange(col, row))
        return;
    bool hadData = false;
    Entry& e = ValueEntry(col, row, hadData);
    e.kind = GridValueKind::Double;
    e.number = number;
    if (!hadData)
        CountData(col, row, 1);
    if (decimals < 0)
        return;
    GridStyle own = styles_[e.style];
    own.type = kGridCellNumberType;
    // The cell's own style becomes number type with the decimals capped, e.g. 20 is cut to
    // kGridMaxDecimals, and is interned again.
    own.decimals = static_cast<int8_t>(std::min(decimals, kGridMaxDecimals));
    own.set = static_cast<uint8_t>(own.set | GridStyle::kType | GridStyle::kDecimals);
    if (scientific) {
        GridStyle form;
        form.scientific = *scientific;
        // Through Assign, so a false scientific form is unset, not stored.
        own.Assign(form, GridStyle::kScientific);
    }
    e.style = Intern(own);
}

void GridStore::WriteText(int col, int row, const QString& text)
{
    if (!InRange(col, row))
        return;
    // An empty text clears the value but keeps an entry that still has a style or picture.
    if (text.isEmpty()) {
        // Emptied: a cell left without attributes or picture goes.
        auto& cells = rows_[row].cells;
        const auto it = FindCol(cells, col);
        if (it == cells.end() || it->col != col)
            return;
        const bool hadData = EntryHasData(*it);
        DropValue(*it);
        if (hadData && !EntryHasData(*it))
            CountData(col, row, -1);
        if (EntryBlank(*it))
            Erase(row, it);
        return;
    }
    bool hadData = false;
    Entry& e = ValueEntry(col, row, hadData);
    SetText(e, text, &text);
    if (!hadData)
        CountData(col, row, 1);
}

void GridStore::PasteRow(int col, int row, const std::vector<QStringView>& texts)
{
    // Pastes texts into consecutive columns from `col`, rebuilding the row in one pass instead of
    // one insert per cell.
    if (row < 1 || row > maxRows_ || col < 1)
        return;
    auto& cells = rows_[row].cells;
    std::vector<Entry> merged;
    merged.reserve(cells.size() + texts.size());
    auto it = FindCol(cells, col);
    // Entries left of `col` are copied unchanged; existing entries in the pasted span are consumed
    // as their columns come up.
    merged.insert(merged.end(), cells.begin(), it);
    const GridStyle& rowStyle = rows_[row].style;
    for (size_t j = 0; j < texts.size(); ++j) {
        const int c = col + int(j);
        if (c > maxCols_)
            break;
        const bool existed = it != cells.end() && it->col == c;
        Entry e{};
        if (existed) {
            e = *it;
            ++it;
        } else {
            e.col = static_cast<int16_t>(c);
            e.kind = GridValueKind::Empty;
        }
        const bool hadData = EntryHasData(e);
        const GridStyle& own = styles_[e.style];
        int type = 0;
        // The type deciding how text is read is the first layer that sets one: the cell, then row,
        // column, sheet; with none it is 0.
        const GridStyle* const layers[] = {&own, &rowStyle, &colStyles_[c], &sheet_};
        for (const GridStyle* s : layers) {
            if (s->Has(GridStyle::kType)) {
                type = s->type;
                break;
            }
        }
        DropValue(e);
        const QStringView text = texts[j];
        if (!text.isEmpty()) {
            // Example: "12" in a column of number type becomes the number 12; the same text under
            // any other type is kept as text "12".
            const CellNumber read = type == kGridCellNumberType ? ReadCellNumber(text.toString().toStdString()) : CellNumber();
            if (read.IsNumber()) {
                e.kind = GridValueKind::Double;
                e.number = read.value;
            } else {
                SetText(e, text);
            }
        }
        const bool now = EntryHasData(e);
        if (now != hadData)
            CountData(c, row, now ? 1 : -1);
        // An entry left with no value, style or picture is not kept, and the stored count loses it
        // if it existed.
        if (EntryBlank(e)) {
            if (existed)
                --storedCells_;
            continue;
        }
        if (!existed)
            ++storedCells_;
        merged.push_back(e);
    }
    // Entries past the pasted span, including any left when the capacity cut the paste short,
    // follow unchanged.
    merged.insert(merged.end(), it, cells.end());
    cells.swap(merged);
}

void GridStore::Remove(int col, int row)
{
    auto& cells = rows_[row].cells;
    const auto it = FindCol(cells, col);
    if (it == cells.end() || it->col != col)
        return;
    Erase(row, it);
    // A row left empty gives back its vector's memory.
    if (cells.empty() && cells.capacity() > 0)
        std::vector<Entry>().swap(cells);
}

void GridStore::CountData(int col, int row, int delta)
{
    rowData_[row] += delta;
    colData_[col] += delta;
    dataCount_ += delta;
    // Growing data can only move the last row and column out; shrinking walks them back, e.g. data
    // in rows 3 and 7, and 7 emptied, lastRow_ steps from 7 down to 3.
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

const GridStyle& GridStore::RowStyle(int row) const
{
    // Out-of-range rows and columns read as a style with nothing set.
    static const GridStyle none;
    return row >= 1 && row <= maxRows_ ? rows_[row].style : none;
}

const GridStyle& GridStore::ColStyle(int col) const
{
    static const GridStyle none;
    return col >= 1 && col <= maxCols_ ? colStyles_[col] : none;
}

GridStyle GridStore::EffectiveWith(int col, int row, const GridStyle& own) const
{
    GridStyle s = GridDefaultStyle();
    s.Overlay(sheet_);
    if (col >= 1 && col <= maxCols_)
        s.Overlay(colStyles_[col]);
    if (row >= 1 && row <= maxRows_)
        s.Overlay(rows_[row].style);
    s.Overlay(own);
    // The result is the style shown, not a layer: with set cleared, overlaying it sets nothing.
    s.set = 0;
    return s;
}

GridStyle GridStore::Effective(int col, int row) const
{
    const Entry* e = FindEntry(col, row);
    return EffectiveWith(col, row, styles_[e ? e->style : 0]);
}

bool GridStore::Inherits(int col, int row, uint8_t mask) const
{
    // True when the sheet, column or row sets any attribute in `mask`.
    return ((sheet_.set | ColStyle(col).set | RowStyle(row).set) & mask) != 0;
}

bool GridStore::Clip(int& col1, int& col2, int& row1, int& row2) const
{
    // -1 as the first index stands for the whole span, e.g. col1 -1 gives columns 1..maxCols_;
    // false when nothing of the block lies in the grid.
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

void GridStore::AssignCellStyle(int col, int row, const GridStyle& style, uint8_t mask)
{
    Modify(col, row, [&](GridCell& cell) { cell.style.Assign(style, mask); });
}

void GridStore::ApplyStyle(int col1, int col2, int row1, int row2, const GridStyle& style, uint8_t mask)
{
    // Tested before Clip turns -1 into a span.
    const bool allCols = col1 == -1;
    const bool allRows = row1 == -1;
    if (!Clip(col1, col2, row1, row2))
        return;

    // Removes the masked attributes from each cell's own style in c1..c2 so the new layer setting
    // shows through, erasing entries left blank.
    auto unsetCells = [&](int r, int c1, int c2) {
        auto& cells = rows_[r].cells;
        for (auto it = FindCol(cells, c1); it != cells.end() && it->col <= c2;) {
            GridStyle own = styles_[it->style];
            own.Unset(mask);
            it->style = Intern(own);
            if (EntryBlank(*it))
                it = Erase(r, it);
            else
                ++it;
        }
    };

    // Whole sheet: the attributes go to the sheet and are removed from every column, row and cell,
    // so the sheet's setting shows everywhere.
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
    // Whole rows: the row layer already wins over columns, so only the cells' own settings need
    // removing.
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
                    AssignCellStyle(c, r, style, rowMask);
            }
        }
        return;
    }
    // A block that is neither whole rows nor whole columns is styled cell by cell.
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c)
            AssignCellStyle(c, r, style, mask);
    }
}

void GridStore::AddColumnStyle(int col, const GridStyle& style)
{
    // Merges what `style` sets into the column layer without touching rows or cells, unlike
    // ApplyStyle.
    if (col >= 1 && col <= maxCols_)
        colStyles_[col].Assign(style, style.set);
}

void GridStore::AddRowStyle(int row, const GridStyle& style)
{
    if (row >= 1 && row <= maxRows_)
        rows_[row].style.Assign(style, style.set);
}

void GridStore::AddSheetStyle(const GridStyle& style) { sheet_.Assign(style, style.set); }

namespace {
// The attributes that two sets in force (GridStore::Effective) show
// differently.
uint8_t DifferingAttributes(const GridStyle& a, const GridStyle& b)
{
    // Compares values only, ignoring set, since both sides are effective styles with set cleared.
    uint8_t differ = 0;
    const auto mark = [&differ](bool differs, GridStyle::Flag flag) {
        if (differs)
            differ = static_cast<uint8_t>(differ | flag);
    };
    mark(a.type != b.type, GridStyle::kType);
    mark(a.decimals != b.decimals, GridStyle::kDecimals);
    mark(a.bold != b.bold, GridStyle::kBold);
    mark(a.italic != b.italic, GridStyle::kItalic);
    mark(a.back != b.back, GridStyle::kBack);
    mark(a.scientific != b.scientific, GridStyle::kScientific);
    return differ;
}
} // namespace

void GridStore::MoveColumnCells(int col, int firstRow, const std::vector<int>& fromRows)
{
    struct Moved {
        std::optional<GridCell> cell;
        GridStyle shown; // the attributes in force where it stood
        QImage picture;
    };
    // Every source is read before any target is written, so overlapping moves such as rows {5,6,7}
    // to first row 4 read the original cells.
    std::vector<Moved> moved(fromRows.size());
    for (size_t i = 0; i < fromRows.size(); ++i) {
        const int from = fromRows[i];
        // A source outside the grid stays an empty slot, so its target is cleared.
        if (!InRange(col, from))
            continue;
        moved[i].cell = Find(col, from);
        moved[i].shown = Effective(col, from);
        if (moved[i].cell && moved[i].cell->picture)
            moved[i].picture = Picture(col, from);
    }
    for (size_t i = 0; i < moved.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        if (!InRange(col, row))
            continue;
        GridCell cell = moved[i].cell ? std::move(*moved[i].cell) : GridCell();
        if (cell.HasData())
            cell.style.Assign(moved[i].shown, DifferingAttributes(EffectiveWith(col, row, cell.style), moved[i].shown));
        const bool picture = cell.picture;
        Put(col, row, std::move(cell));
        // Put keeps a position's image only when the cell has the flag but does not store one, so
        // the saved image is placed here.
        if (picture)
            pictures_[Key(col, row)] = moved[i].picture;
    }
}

void GridStore::Clear(int col1, int row1, int col2, int row2, bool dataOnly)
{
    if (!Clip(col1, col2, row1, row2))
        return;

    // Data only: values and pictures go; an entry with its own style stays as an empty styled
    // cell, others are erased.
    if (dataOnly) {
        for (int r = row1; r <= row2; ++r) {
            auto& cells = rows_[r].cells;
            for (auto it = FindCol(cells, col1); it != cells.end() && it->col <= col2;) {
                Entry& e = *it;
                if (EntryHasData(e))
                    CountData(e.col, r, -1);
                if (HasPicture(e))
                    pictures_.erase(Key(e.col, r));
                DropValue(e);
                e.flags = 0;
                if (e.style == 0) {
                    --storedCells_;
                    it = cells.erase(it);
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
    // When neither sheet nor any column in the span sets anything, rows without their own style
    // are skipped.
    bool colInherit = sheet_.set != 0;
    for (int c = col1; c <= col2 && !colInherit; ++c)
        colInherit = colStyles_[c].set != 0;

    for (int r = row1; r <= row2; ++r) {
        auto& cells = rows_[r].cells;
        auto first = FindCol(cells, col1);
        auto last = first;
        while (last != cells.end() && last->col <= col2) {
            if (EntryHasData(*last))
                CountData(last->col, r, -1);
            if (HasPicture(*last))
                pictures_.erase(Key(last->col, r));
            DropValue(*last);
            --storedCells_;
            ++last;
        }
        cells.erase(first, last);
        if (!colInherit && rows_[r].style.set == 0)
            continue;
        // What the cells would still inherit is overridden with the
        // defaults, cell by cell.
        const GridStyle defaults = GridDefaultStyle();
        for (int c = col1; c <= col2; ++c) {
            const uint8_t inherited = static_cast<uint8_t>(sheet_.set | colStyles_[c].set | rows_[r].style.set);
            // Cells that would still inherit from sheet, column or row get the defaults as their
            // own, so the cleared block shows plain.
            if (inherited)
                AssignCellStyle(c, r, defaults, inherited);
        }
    }
    // With no entries left, every row vector and the text pool are released; no entry refers to
    // texts_ any more.
    if (lastRow_ == 0 && lastCol_ == 0 && storedCells_ == 0) {
        for (auto& row : rows_) {
            if (row.cells.capacity() > 0)
                std::vector<Entry>().swap(row.cells);
        }
        texts_.clear();
        texts_.shrink_to_fit();
        freeTexts_.clear();
        freeTexts_.shrink_to_fit();
    }
}

void GridStore::ClearAll()
{
    // A fresh store of the same capacity replaces this one, dropping values, styles, pictures and
    // column and row sizes.
    const int cols = maxCols_;
    const int rows = maxRows_;
    *this = GridStore(cols, rows);
}

namespace {
// Two seeded hashes of 64 bits over the bytes given, in blocks.
class BlockHash {
public:
    // Small additions gather in a 64 KiB block; a piece larger than the block is hashed on its own
    // after the block is flushed.
    void Add(const void* data, size_t size)
    {
        if (used_ + size > sizeof block_)
            Flush();
        if (size > sizeof block_) {
            Hash(data, size);
            return;
        }
        std::memcpy(block_ + used_, data, size);
        used_ += size;
    }
    template <class T>
    void Add(const T& value)
    {
        Add(&value, sizeof value);
    }
    QByteArray Result()
    {
        Flush();
        return QByteArray(reinterpret_cast<const char*>(seeds_), sizeof seeds_);
    }

private:
    void Flush()
    {
        Hash(block_, used_);
        used_ = 0;
    }
    void Hash(const void* data, size_t size)
    {
        // Each chain feeds its last value as the seed of the next piece, so order matters.
        seeds_[0] = qHashBits(data, size, size_t(seeds_[0]));
        seeds_[1] = qHashBits(data, size, size_t(seeds_[1] ^ 0x9e3779b97f4a7c15ULL));
    }
    char block_[1 << 16];
    size_t used_ = 0;
    uint64_t seeds_[2] = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL};
};
} // namespace

QByteArray GridStore::Fingerprint() const
{
    // Allocated on the heap because the hash holds a 64 KiB block.
    auto hash = std::make_unique<BlockHash>();
    // Every layer is hashed, empty or not, then each row's entries in column order; pictures'
    // images and column and row sizes are not part of it.
    hash->Add(StyleKey(sheet_));
    for (int c = 1; c <= maxCols_; ++c)
        hash->Add(StyleKey(colStyles_[c]));
    for (int r = 1; r <= maxRows_; ++r) {
        hash->Add(StyleKey(rows_[r].style));
        for (const Entry& e : rows_[r].cells) {
            // A text is kept in place or among the texts by its length and
            // characters alone: the same text is kept the same way.
            const uint64_t head[2] = {uint64_t(r) << 32 | uint64_t(uint16_t(e.col)) << 16 | uint64_t(e.kind) << 8
                                          | uint64_t(e.flags),
                                      StyleKey(styles_[e.style])};
            hash->Add(head);
            if (e.kind == GridValueKind::String && !(e.flags & kInline)) {
                const QString& text = texts_[static_cast<size_t>(e.text)];
                // An out-of-line text is hashed by its length and characters, not its slot, so the
                // same text hashes the same whichever slot it holds.
                hash->Add(uint64_t(text.size()));
                hash->Add(text.constData(), size_t(text.size()) * sizeof(QChar));
            } else {
                hash->Add(e.text);
            }
        }
    }
    return hash->Result();
}

bool GridStore::UsesStyle(GridStyle::Flag flag) const
{
    const auto sets = [flag](const GridStyle& s) { return s.Has(flag); };
    // styles_ keeps every style ever interned, so a flag used once is still reported after its
    // cells lose it, until ClearAll.
    if (sheet_.Has(flag) || std::any_of(styles_.begin(), styles_.end(), sets)
        || std::any_of(colStyles_.begin(), colStyles_.end(), sets))
        return true;
    return std::any_of(rows_.begin(), rows_.end(), [flag](const auto& row) { return row.style.Has(flag); });
}

QImage GridStore::Picture(int col, int row) const
{
    const auto it = pictures_.find(Key(col, row));
    // A null image where no picture is stored.
    return it != pictures_.end() ? it->second : QImage();
}

void GridStore::SetPicture(int col, int row, const QImage& picture)
{
    if (!InRange(col, row))
        return;
    // A null image clears the cell's flag; through Put that also drops the stored image.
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
    // -1 means no size set for that index.
    return it != sizes.end() ? it->second : -1.0;
}

void SetSize(std::map<int, double>& sizes, int index, int max, double size)
{
    if (index < 1 || index > max)
        return;
    // A negative size removes the setting; indexes outside 1..max are ignored.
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
QString NumberText(const GridCell& cell, const GridStyle& style, GridFigures figures = GridFigures::Results)
{
    if (style.type == kGridCellNumberType) {
        // Number type: decimals clamped to 0..kGridMaxDecimals; Spreadsheet figures use the
        // spreadsheet form, Results the cell's own figure form.
        const int decimals = std::max(0, std::min<int>(style.decimals, kGridMaxDecimals));
        // A single-precision number shows the value it stands for, as its
        // edit text and its export give it (5.35f at 1 decimal "5.4").
        const double x =
            cell.kind == GridValueKind::Float ? SingleDecimalValue(static_cast<float>(cell.number)) : cell.number;
        if (figures == GridFigures::Spreadsheet)
            return QString::fromStdString(SpreadsheetFigureText(x, decimals, style.scientific));
        return QString::fromStdString(FigureText(x, decimals, CellShowsScientific(x, decimals, style.scientific)));
    }
    if (cell.kind == GridValueKind::Float) {
        // The worksheet shows a single-precision number of a cell without
        // decimals of its own as the number it stands for, the one Copy and
        // the export give (10241.925f "10241.925", 16777216f "16777216");
        // a results grid shows it as the old runtime did, to seven digits.
        if (figures == GridFigures::Spreadsheet)
            return QString::fromStdString(DoubleText(SingleDecimalValue(static_cast<float>(cell.number))));
        return QString::fromStdString(SingleText(static_cast<float>(cell.number)));
    }
    // A double without number type is shown in full by DoubleText.
    return QString::fromStdString(DoubleText(cell.number));
}

bool IsNumberKind(GridValueKind k)
{
    return k == GridValueKind::Double || k == GridValueKind::Float;
}
} // namespace

QString GridDisplayText(const GridCell* cell, const GridStyle& style, GridFigures figures)
{
    if (!cell)
        return QString();
    switch (cell->kind) {
    case GridValueKind::String:
        return cell->text;
    case GridValueKind::Double:
    case GridValueKind::Float:
        return NumberText(*cell, style, figures);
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
        // A text-typed cell gives its number as shown; otherwise the value itself, a Float cell as
        // a float QVariant so single precision is kept.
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
    // True only for a number value in a cell whose type is not text.
    return cell && IsNumberKind(cell->kind) && style.type != kGridCellTextType;
}

QString GridEditText(const GridCell* cell, const GridStyle& style)
{
    if (!cell)
        return QString();
    if (cell->kind == GridValueKind::Double)
        return QString::fromStdString(ShortestText(cell->number));
    // A single-precision number as the number it stands for, the one its
    // figure and its export give (10241.925f, held as 10241.9248046875,
    // is 10241.925): its seven-digit form would give another number.
    if (cell->kind == GridValueKind::Float)
        return QString::fromStdString(ShortestText(SingleDecimalValue(static_cast<float>(cell->number))));
    // Text and empty cells edit as they show.
    return GridDisplayText(cell, style);
}

QString GridHeldNumberText(const GridCell& cell, const GridStyle& style)
{
    QString held = GridEditText(&cell, style);
    // Only number-type cells in fixed form are padded; a scientific form or an E in the text is
    // returned as is.
    if (style.type != kGridCellNumberType || style.scientific || held.contains(QLatin1Char('E')))
        return held;
    // The decimals the cell shows, where the number has fewer: zeros after
    // its last digit read back as the same number.
    const qsizetype point = held.indexOf(QLatin1Char('.'));
    // Example: held "1.5" shown with 2 decimals gives "1.50"; held "3" gives "3.00"; held "1.25"
    // stays.
    const int has = point < 0 ? 0 : int(held.size() - point - 1);
    const int shows = std::max(0, std::min<int>(style.decimals, kGridMaxDecimals));
    if (has >= shows)
        return held;
    if (point < 0)
        held += QLatin1Char('.');
    return held + QString(shows - has, QLatin1Char('0'));
}

void GridAssignText(GridCell& cell, int type, const QString& text)
{
    // Text and number are both reset first, so the cell holds one value only.
    cell.text.clear();
    cell.number = 0;
    if (text.isEmpty()) {
        cell.kind = GridValueKind::Empty;
        return;
    }
    // Only a number-type cell reads the text as a number; anything else, or text that is no
    // number, is kept as text; a number read is always Double, never Float.
    const CellNumber read = type == kGridCellNumberType ? ReadCellNumber(text.toStdString()) : CellNumber();
    if (read.IsNumber()) {
        cell.kind = GridValueKind::Double;
        cell.number = read.value;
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
    // Integers of every width become doubles; a float stays marked as Float; strings and other
    // types are no numbers.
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
    // Only numeric values are checked; a text or other value never throws.
    if (NumberOf(value, v, isFloat))
        GridCheckNumber(v);
}

void GridCheckNumber(double v)
{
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
    // A number replaces any text; a float keeps Float kind so its single precision is shown as
    // such.
    if (NumberOf(value, v, isFloat)) {
        cell.text.clear();
        cell.kind = isFloat ? GridValueKind::Float : GridValueKind::Double;
        cell.number = v;
        return;
    }
    cell.number = 0;
    // Anything else is stored as its text; an invalid value or empty text empties the cell, while
    // style and picture are left as they were.
    const QString text = value.isValid() ? value.toString() : QString();
    cell.text = text;
    cell.kind = text.isEmpty() ? GridValueKind::Empty : GridValueKind::String;
}

} // namespace vq
