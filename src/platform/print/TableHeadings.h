#pragma once
// The column headings of a results table that runs on over further pages:
// a row of texts above a block of rows of figures (directly, or with
// empty rows between), every column where the block holds a figure headed
// by a text (the "X", "Y", "Y-X" above a list of the data). A page that begins inside such a block
// repeats the row of headings at its top, as a page across repeats the
// table's label column.
#include <vector>

namespace vq {

class PrintSheetSource;

// For each row (index = row, 1-based; index 0 unused) the row of headings
// of the block of figures it belongs to, 0 for none. Rows of height 0 are
// hidden and skipped; columns of width 0 likewise. Only a table of results
// (a sheet with a label column) has such headings; a sheet with a row of
// names (PrintSheetSource::TitleRow) has that row over every row below it.
std::vector<int> HeadingRows(const PrintSheetSource& sheet, const std::vector<double>& rowHeight,
                             const std::vector<double>& colWidth);

} // namespace vq
