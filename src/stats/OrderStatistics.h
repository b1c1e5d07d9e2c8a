#pragma once
// Order statistics without a full sort.
#include <algorithm>
#include <vector>

namespace vq {

// Puts into v[p] (1-based, v[1..n]) for each position p named (1 to n, in
// any order), the value an ascending sort of v[1..n] puts there; the other
// values are left in some order.
template <typename T>
void PlaceOrderStatistics(std::vector<T>& v, int n, std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end());
    int placed = 0; // no value of v[1..placed] is above one after it
    for (const int p : positions) {
        if (p <= placed)
            continue;
        std::nth_element(v.begin() + placed + 1, v.begin() + p, v.begin() + n + 1);
        placed = p;
    }
}

} // namespace vq
