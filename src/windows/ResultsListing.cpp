#include "windows/ResultsListing.h"

#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"

#include <algorithm>

namespace vq {

namespace {

// A results file adds two rows below the results.
constexpr int kMarkerRows = 2;

} // namespace

int LastListingRow() { return VaSpread::kMaxRows - kMarkerRows; }

ResultsListing::ResultsListing(int firstRow, int width, int n, int below)
    : firstRow_(firstRow), width_(std::max(width, 1)), n_(std::max(n, 0)),
      perBlock_(std::max(LastListingRow() - below - firstRow + 1, 1))
{
    // A listing that goes on beside itself keeps a row under its first
    // block for the note that says so.
    if (n_ > perBlock_ && perBlock_ > 1)
        --perBlock_;
}

std::vector<int> ResultsListing::BlockCols() const
{
    const int blocks = n_ == 0 ? 1 : (n_ - 1) / perBlock_ + 1;
    std::vector<int> cols;
    for (int b = 0; b < blocks; ++b)
        cols.push_back(1 + b * (width_ + 1));
    return cols;
}

int ResultsListing::Row(int i) const { return firstRow_ + (i - 1) % perBlock_; }

int ResultsListing::Col(int i) const { return 1 + (i - 1) / perBlock_ * (width_ + 1); }

int ResultsListing::LastRow() const { return firstRow_ - 1 + std::min(n_, perBlock_); }

int ResultsListing::RowBelow() const { return LastRow() + (n_ > perBlock_ ? 2 : 1); }

void ResultsListing::MarkBlocks(VaSpread& grid) const
{
    const std::vector<int> cols = BlockCols();
    if (cols.size() < 2)
        return;
    for (size_t b = 1; b < cols.size(); ++b) {
        // The column of the block's first heading (an entry may begin with
        // an empty column: a control chart's).
        int headed = cols[b];
        while (headed < cols[b] + width_ - 1 && grid.CellText(headed, firstRow_ - 1).isEmpty())
            ++headed;
        WriteResultText(grid, cols[b - 1], LastRow() + 1, QStringLiteral("(continued in column %1)").arg(headed));
        const int entries = std::min(perBlock_, n_ - static_cast<int>(b) * perBlock_);
        grid.AddSideBlock({cols[b], cols[b] + width_ - 1, firstRow_ - 1, firstRow_ - 1 + entries});
    }
}

} // namespace vq
