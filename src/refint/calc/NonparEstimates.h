#pragma once
// Simple nonparametric reference limits: the 2.5 and 97.5 percentiles of the
// ascending values by interpolation between the order statistics around a
// fractional rank, their 90% confidence limits as order statistics (a table
// of ranks for 120 <= N <= 1000, the normal approximation of the binomial
// above), the median.
//
// Values are 1-based (index 0 unused), ascending, single precision as the
// dialog keeps them; every figure is double.
//
// Reference: CLSI C28-A3 (2008). Defining, establishing, and verifying reference intervals in the clinical laboratory.
#include "refint/calc/RankRule.h"
#include "stats/RefLimits.h"

#include <string>
#include <vector>

namespace vq {

// The ranks (a, b) of the confidence limits of the 2.5 percentile and
// (c, d) = (N + 1 - b, N + 1 - a) of the 97.5 percentile, from the table of
// sample-size ranges 119..1000. False, ranks untouched, for N outside it.
bool NonparConfidenceTable(int n, int& a, int& b, int& c, int& d);

// The four ranks by the normal approximation (h = 1.645 sqrt(0.025 0.975 N)
// about 0.025 N + 0.5 and 0.975 N + 0.5, the lower rank rounded down, the
// upper rounded up). False when a rank falls outside 1..N (small N).
bool NonparConfidenceLargeNRanks(int n, int& a, int& b, int& c, int& d);

// The figures of the simple procedure.
struct NonparEstimate {
    ResultFigure median;
    RefLimits limits;
};

// The fewest values whose percentiles get 90% confidence limits (the table
// of ranks begins there), and why n values get none: "" where they do,
// otherwise the line that says so ("N = 40; the confidence limits need
// N >= 120.").
inline constexpr int kFewestForNonparConfidence = 120;
std::string NonparConfidenceGapLine(int n);

// The whole simple procedure for n values. On a percentile rank outside
// its bounds returns false with the message to show. Each figure is a
// value at a rank of the data or between two: it is formed from `typed`,
// the same values as typed (ascending; x(i) their singles), so that a
// confidence limit lists a value as typed and the median of two values is
// their mean as typed. Without `typed`, the singles x are the values.
bool RefIntervalNonparSimple(int n, const std::vector<float>& x, const std::vector<double>& typed, RankRule rule,
                             NonparEstimate& out, std::string& message);
bool RefIntervalNonparSimple(int n, const std::vector<float>& x, RankRule rule, NonparEstimate& out,
                             std::string& message);

} // namespace vq
