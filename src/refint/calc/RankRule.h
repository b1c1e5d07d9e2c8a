#pragma once
// The rank rules of the nonparametric reference limits.
#include <string>

namespace vq {

// The rank rule of a nonparametric percentile p (0.025, 0.975) among N
// ascending values: p N + 0.5, or p (N + 1).
enum class RankRule { kHalf, kPlusOne };

// The rank of the percentile p by the rule.
double PercentileRank(RankRule rule, int n, double p);

// The line that names the ranks of the 2.5 and 97.5 percentiles when one
// lies outside 1..N: "The percentile ranks 0.625 and 24.38 must lie within
// 1 to N = 24: this rule needs more values."
std::string PercentileRanksLine(double lowerRank, double upperRank, int n);

} // namespace vq
