#pragma once
// Sorting of worksheet columns: one column ascending, or a key column
// ascending with a second column carried along row by row.
//
// The order is that of an exchange sort with a strict comparison:
// ascending, and values (keys) that compare equal keep the order they had.
// The sort gives the order and the worksheet moves its cells by it, so
// that each value goes where it belongs as it is held.
#include <vector>

namespace vq {

// The positions (1..n) of key(1..n), key 1-based with index 0 unused, in
// ascending order of their keys: the i-th (from 0) is the position whose
// value comes i-th. Empty for n below 1 or a key shorter than n values.
std::vector<int> AscendingOrder(const std::vector<double>& key, int n);

} // namespace vq
