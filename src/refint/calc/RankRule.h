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

// Whether both ranks of N values lie within their bounds: 1 to N, the lower
// one to N - 1 where `lowerBelowLast` (a rank that reads the value after it).
bool PercentileRanksFit(RankRule rule, int n, bool lowerBelowLast);
// The fewest values whose ranks fit by the rule (39 for the N + 1 rule).
int FewestValuesForRanks(RankRule rule, bool lowerBelowLast);
// The rule as a cause line names it: "the (N+1) rule", "the N+0.5 rule".
const char* RankRuleName(RankRule rule);

} // namespace vq
