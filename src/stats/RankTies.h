#pragma once
// Which ranked values are tied. Values as read are different data where
// they differ, and are ranked apart however many digits they share. A
// figure computed from values (a difference of two values) carries the
// rounding of their unit in the digits beyond the seventh: it is tied at
// seven significant digits, so that its ties, and the P class that follows
// from them, do not depend on the unit (as R's wilcox.test(digits.rank = 7)
// ranks).
#include <vector>

namespace vq {

// The significant digits ranks of computed figures compare.
inline constexpr int kRankDigits = 7;

// `value` rounded to kRankDigits significant digits (the double nearest to
// that decimal); 0, infinities and NaN as they are. Rounding the key again
// gives the key: keys are equal exactly when the figures are tied.
double RankKey(double value);

// Average ranks of keys(1..n) sorted ascending: a run of equal keys at
// positions a..b gets (a + b) / 2. The caller's keys decide the ties: the
// values as read, or RankKey of computed figures.
std::vector<double> RankWithTies(const std::vector<double>& sortedKeys);

} // namespace vq
