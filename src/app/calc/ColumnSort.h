#pragma once
// Sorting of worksheet columns: one column ascending, or a key column
// ascending with a second column carried along row by row.
//
// Arrays are 1-based (index 0 unused) with the count beside them. The order
// is that of an exchange sort with a strict comparison: ascending, and
// values (keys) that compare equal keep the order they had.
#include <vector>

namespace vq {

// Sorts a(1..n) ascending in place.
void SortAscending(std::vector<double>& a, int n);

// Sorts the pairs (key(i), second(i)), i = 1..n, by key ascending; a move
// takes the whole pair.
void SortPairsByKey(std::vector<double>& key, std::vector<double>& second, int n);

} // namespace vq
