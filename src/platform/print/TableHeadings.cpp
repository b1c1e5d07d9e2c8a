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
    const int rows = static_cast<int>(rowHeight.size()) - 1;
    // A sheet's row of names heads every row below it.
    const int title = sheet.TitleRow();
    if (title > 0 && title <= rows && rowHeight[static_cast<size_t>(title)] > 0) {
        for (int r = title + 1; r <= rows; ++r)
            headings[static_cast<size_t>(r)] = title;
        return headings;
    }
    if (sheet.LabelColumn() <= 0)
        return headings;
    // The last visible row above the one in hand that holds something,
    // what it holds, and whether empty rows stand between the two.
    int previous = 0;
    RowKinds above;
    bool gap = false;
    for (int r = 1; r <= rows; ++r) {
        if (rowHeight[static_cast<size_t>(r)] <= 0)
            continue;
        RowKinds kinds = KindsOfRow(sheet, colWidth, r);
        if (kinds.empty) {
            gap = previous > 0;
            continue;
        }
        if (previous > 0 && !kinds.figures.empty()) {
            // A figure row goes on the block of the row directly above it,
            // or begins one under a row of headings, however many empty
            // rows stand between the headings and it.
            if (!gap && !above.figures.empty() && headings[static_cast<size_t>(previous)] > 0)
                headings[static_cast<size_t>(r)] = headings[static_cast<size_t>(previous)];
            else if (HeadsFigures(above, kinds)) {
                // The empty rows between go with the block too: a page
                // that begins on one repeats the headings as well.
                for (int k = previous + 1; k <= r; ++k)
                    headings[static_cast<size_t>(k)] = previous;
            }
        }
        previous = r;
        above = std::move(kinds);
        gap = false;
    }
    return headings;
}

} // namespace vq
