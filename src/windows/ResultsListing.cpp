#include "windows/ResultsListing.h"

#include "platform/grid/VaSpread.h"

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

} // namespace vq
