/*
 * Holds the slope list in full, sorted once when built, and answers rank lookups and counts below
 * or equal to a value by binary search.
 */
#include "regression/calc/OrderedSlopes.h"

#include <algorithm>

namespace vq {

SortedSlopes::SortedSlopes(std::vector<double> values)
    : values_(std::move(values))
{
    std::sort(values_.begin(), values_.end());
}

int64_t SortedSlopes::Size() const { return static_cast<int64_t>(values_.size()); }

// Ranks are 1-based; at() throws std::out_of_range outside 1..N.
double SortedSlopes::At(int64_t rank) const { return values_.at(static_cast<size_t>(rank - 1)); }

int64_t SortedSlopes::CountBelow(double t) const
{
    // The first slope not below t sits at the index that counts those below.
    return std::lower_bound(values_.begin(), values_.end(), t) - values_.begin();
}

int64_t SortedSlopes::CountEqual(double t) const
{
    const auto range = std::equal_range(values_.begin(), values_.end(), t);
    return range.second - range.first;
}

} // namespace vq
