#include "app/calc/ColumnSort.h"

#include <algorithm>
#include <numeric>

namespace vq {

// A stable sort gives exactly the order of the exchange sort (which never
// swaps equal neighbours), without its n(n - 1)/2 comparisons.
std::vector<int> AscendingOrder(const std::vector<double>& key, int n)
{
    if (n < 1 || static_cast<int>(key.size()) <= n)
        return {};
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&key](int i, int j) { return key[size_t(i)] < key[size_t(j)]; });
    return order;
}

} // namespace vq
