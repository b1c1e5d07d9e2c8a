#include "platform/print/TableHeadings.h"

#include "platform/print/GridPrint.h"

namespace vq {

namespace {

// What a row holds in the visible columns.
struct RowKinds {
    bool empty = true;
    std::vector<int> figures; // the columns that hold a number
    std::vector<int> texts;   // the columns that hold a text
};

RowKinds KindsOfRow(const PrintSheetSource& sheet, const std::vector<double>& colWidth, int row)
{
    RowKinds kinds;
    const int cols = static_cast<int>(colWidth.size()) - 1;
    for (int c = 1; c <= cols; ++c) {
        if (colWidth[static_cast<size_t>(c)] <= 0)
            continue;
        if (sheet.CellType(c, row) == kCellPicture) {
            kinds.empty = false;
            continue;
        }
        if (sheet.Text(c, row).isEmpty())
            continue;
        kinds.empty = false;
        if (sheet.IsNumber(c, row) || sheet.KeepsNumberToColumn(c, row))
            kinds.figures.push_back(c);
        else
            kinds.texts.push_back(c);
    }
    return kinds;
}

// Whether `heading` is a row of headings over the figures of `row`: texts
// only, one above each of its figures.
bool HeadsFigures(const RowKinds& heading, const RowKinds& row)
{
    if (heading.empty || !heading.figures.empty() || row.figures.empty())
        return false;
    size_t t = 0;
    for (int c : row.figures) {
        while (t < heading.texts.size() && heading.texts[t] < c)
            ++t;
        if (t == heading.texts.size() || heading.texts[t] != c)
            return false;
    }
    return true;
}

} // namespace

std::vector<int> HeadingRows(const PrintSheetSource& sheet, const std::vector<double>& rowHeight,
                             const std::vector<double>& colWidth)
{
    std::vector<int> headings(rowHeight.size(), 0);
    if (sheet.LabelColumn() <= 0)
        return headings;
    const int rows = static_cast<int>(rowHeight.size()) - 1;
    // The visible row above the one in hand, and what it holds.
    int previous = 0;
    RowKinds above;
    for (int r = 1; r <= rows; ++r) {
        if (rowHeight[static_cast<size_t>(r)] <= 0)
            continue;
        RowKinds kinds = KindsOfRow(sheet, colWidth, r);
        if (previous > 0 && !kinds.figures.empty()) {
            // A figure row goes on the block of the row above it, or begins
            // one under a row of headings.
            if (!above.figures.empty() && headings[static_cast<size_t>(previous)] > 0)
                headings[static_cast<size_t>(r)] = headings[static_cast<size_t>(previous)];
            else if (HeadsFigures(above, kinds))
                headings[static_cast<size_t>(r)] = previous;
        }
        previous = r;
        above = std::move(kinds);
    }
    return headings;
}

} // namespace vq
