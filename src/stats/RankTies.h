#pragma once
// Which ranked values are tied. The data are held in single precision, and
// a value as read stands for the decimal single precision holds it as (the
// shortest decimal that reads back as it): values single precision holds
// apart are different data, and are ranked apart however many digits they
// share. A figure computed from values (a difference of two values) carries
// their rounding in the digits beyond the seventh: it is taken from the
// held decimals and tied at seven significant digits, so that its ties, and
// the P class that follows from them, do not depend on the unit (as R's
// wilcox.test(digits.rank = 7) ranks).
#include <vector>

namespace vq {

// The significant digits ranks of computed figures compare.
inline constexpr int kRankDigits = 7;

// `value` rounded to kRankDigits significant digits (the double nearest to
// that decimal); 0, infinities and NaN as they are. Rounding the key again
// gives the key: keys are equal exactly when the figures are tied.
double RankKey(double value);

// The decimal a value read in single precision stands for: the double
// nearest to the shortest decimal that single precision reads as `value`
// (12307383 as 12307383, 1.27 as 1.27, not 1.2699999809...). A value single
// precision does not hold (one read in double precision) is itself.
double HeldDecimal(double value);

// Average ranks of keys(1..n) sorted ascending: a run of equal keys at
// positions a..b gets (a + b) / 2. The caller's keys decide the ties: the
// values as read, or RankKey of computed figures.
std::vector<double> RankWithTies(const std::vector<double>& sortedKeys);

} // namespace vq
