#include "app/calc/ColumnSort.h"

#include <algorithm>
#include <numeric>

namespace vq {

// A stable sort gives exactly the order of the exchange sort (which never
// swaps equal neighbours), without its n(n - 1)/2 comparisons.

void SortAscending(std::vector<double>& a, int n)
{
    if (n < 2 || static_cast<int>(a.size()) <= n)
        return;
    std::stable_sort(a.begin() + 1, a.begin() + 1 + n);
}

void SortPairsByKey(std::vector<double>& key, std::vector<double>& second, int n)
{
    if (n < 2 || static_cast<int>(key.size()) <= n || static_cast<int>(second.size()) <= n)
        return;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&key](int i, int j) { return key[i] < key[j]; });
    std::vector<double> k(key), s(second);
    for (int i = 1; i <= n; ++i) {
        key[i] = k[order[i - 1]];
        second[i] = s[order[i - 1]];
    }
}

} // namespace vq
