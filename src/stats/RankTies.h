#pragma once
// Which ranked values are tied. The data are held in single precision,
// which keeps about seven significant digits: values equal to seven
// significant digits are equal in the data, and any further digit is
// rounding (of the unit the data were typed in, or of a difference of two
// values). Every rank test and rank correlation compares values by their
// rank key, so that its ties, and the P class that follows from them, do
// not depend on the unit (as R's wilcox.test(digits.rank = 7) ranks).
#include <vector>

namespace vq {

// The significant digits ranks compare.
inline constexpr int kRankDigits = 7;

// `value` rounded to kRankDigits significant digits (the double nearest to
// that decimal); 0, infinities and NaN as they are. Rounding the key again
// gives the key: keys are equal exactly when the values are tied.
double RankKey(double value);

// Average ranks of values(1..n) sorted ascending: a run of values tied by
// their rank keys at positions a..b gets (a + b) / 2.
std::vector<double> RankWithTies(const std::vector<double>& sortedValues);

} // namespace vq
