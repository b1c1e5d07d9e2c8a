#pragma once
// Where the entries of a results listing stand: n entries (the points of a
// residual table, the pairs of a difference table, the values of a control
// chart), one a row, each `width` columns wide, from `firstRow` down.
//
// A results grid holds the worksheet's 500 columns and 10000 rows, and its
// results file opens in the worksheet with two rows of markers below the
// results (ResultsFile.h): a listing ends by row 9998 at the latest.
// Entries that would pass it continue beside the listing, in a block of
// the same columns one column to the right of it, from `firstRow` again,
// under its headers written again (BlockCols): every entry is listed and
// every results file opens again. The worksheet's 9,999 values below its
// names row take two blocks at most. A listing that goes on beside itself
// says so in the row under its first block ("(continued in column 7)"), and
// its print labels the rows of the block beside by the block's own first
// column (MarkBlocks).
//
//   const ResultsListing listing(31, 5, n);
//   for (int col : listing.BlockCols())  ...header texts in col .. col + 4, row 30
//   for (int i = 1; i <= n; ++i)           ...entry i in Col(i) .. Col(i) + 4, Row(i)
//   listing.MarkBlocks(grid);
#include <vector>

namespace vq {

class VaSpread;

// The last row a results listing takes: the grid's rows less the two rows
// of a results file's markers.
int LastListingRow();

class ResultsListing {
public:
    // `below`: the rows the listing keeps free under its last entry (a t
    // written under a table).
    ResultsListing(int firstRow, int width, int n, int below = 0);

    int EntriesPerBlock() const { return perBlock_; }
    // The first column of each block: 1, then width + 2, ...
    std::vector<int> BlockCols() const;
    // The row and the first column of entry i (1..n).
    int Row(int i) const;
    int Col(int i) const;
    // The last row an entry takes (firstRow - 1 without entries).
    int LastRow() const;
    // The first row under the listing free for what follows it: below its
    // last entry, and below the note that it goes on beside itself.
    int RowBelow() const;
    // Where the listing goes on beside itself: the note under its first
    // block, and each block beside (its headers in the row above `firstRow`
    // and its entries) made known to the grid's print as labelled by its
    // own first column.
    void MarkBlocks(VaSpread& grid) const;

private:
    int firstRow_, width_, n_, perBlock_;
};

} // namespace vq
