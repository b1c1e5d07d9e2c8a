#pragma once
// Passing-Bablok method comparison: the slope from the shifted median of all
// pairwise slopes, its 95% confidence limits from the ranks of the sorted
// slopes, the intercept as a median, and Spearman's rank correlation.
// Library conventions (stats/Descriptive.h): 1-based arrays; a procedure that
// fails shows its own message through LibraryMessage, sets the caller's
// 16-bit error flag to 1 and returns false. Counts of slopes are 64-bit.
//
// Reference: Passing, H. and Bablok, W. (1983). A new biometrical procedure for testing the equality of measurements
//   from two different analytical methods. J. Clin. Chem. Clin. Biochem. 21, 709-720.
#include "regression/calc/OrderedSlopes.h"
#include "regression/calc/PairSlopes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// One iteration step of the slope estimation on the sorted list S(1..N):
// K counts the slopes below -b, each slope equal to -b counting one half,
// rounded to the nearest whole number (a half to the even one); the new
// estimate is the median of the list shifted by K (for N odd S(K + (N+1)/2);
// for N even the geometric mean of S(K + N/2) and S(K + N/2 + 1)). K is
// returned also on failure. Failure "Error in slope iteration sub": a rank
// beyond N, or for N even a middle slope of 0 or below (estimate not
// written).
[[nodiscard]] bool CountSlopeShift(double b, const OrderedSlopes& slopes, int64_t& k, double& estimate,
                                   int16_t& errorFlag);

struct PassingBablokEstimate {
    double b = 0;                // slope
    // The slopes of the list b is formed from: the shifted median twice, or
    // the two middle slopes whose geometric mean it is (N even).
    double bFrom[2] = {0, 0};
    double bLow = 0, bHigh = 0;  // its 95% confidence limits (when `limits`)
    double a = 0;                // intercept: median of y(i) - b x(i)
    double aLow = 0, aHigh = 0;  // its limits (when `limits`): medians with bHigh, resp. bLow
    // False when the confidence ranks M1 + K, M2 + K fall outside 1..N: the
    // slope and the intercept are set, their limits are not.
    bool limits = false;
    // How the estimate came about (set as far as the estimation got, also on
    // failure).
    int64_t N = 0;     // slopes in the list: n(n-1)/2 less the pairs of identical points
    int64_t K0 = 0;    // slopes below -1
    int64_t K = 0;     // shift of the last iteration step
    int steps = 0;     // iteration steps made (at most 100)
    int passes = 0;    // passes over the pairs of points (PairSlopes)
    double C = 0;      // 1.96 sqrt(n(n-1)(2n+5)/18)
    int64_t M1 = 0, M2 = 0; // confidence ranks before the shift
    // The figure that overflowed ("Error in rank sub"): a slope of two
    // points, or an intercept; empty when none did.
    std::string overflowStep;
};

// The slope list: for every pair i < j with x(i) != x(j) the slope
// (y(i) - y(j)) / (x(i) - x(j)); a pair with equal x enters as smin - 1 when
// y(i) < y(j) and as smax + 1 when y(i) > y(j) (smin, smax the extreme slopes
// of pairs with different x); a pair of identical points does not enter. K0
// counts the slopes strictly below -1; the first estimate is the list's
// median shifted by K0; then up to 100 steps of CountSlopeShift, ending when
// an estimate changes by less than 0.0001. With C as above, M1 = (N - C) / 2
// rounded (a half to the even number) and M2 = N - M1 + 1, the limits are
// S(M1 + K) and S(M2 + K).
// Returns true with the figures in `estimate` (see `limits`). Failures, with
// the figures reached so far:
// - "Error in rank sub": no two points with different x, the first shifted
//   median fails (a rank beyond N, or for N even a middle slope of 0 or
//   below), or a figure overflows;
// - "Error in slope iteration sub": an iteration step fails.
// The list is never stored whole for large n (see PairSlopes); `tuning` is
// for tests of that machinery.
[[nodiscard]] bool EstimatePassingBablokSlope(int n, const std::vector<double>& x, const std::vector<double>& y,
                                              PassingBablokEstimate& estimate, int16_t& errorFlag,
                                              const PairSlopesTuning& tuning = {});

// Spearman's rank correlation of (x(i), y(i)), i = 1..n: each variable is
// ranked by a stable sort of its rank keys (stats/RankTies.h), so tied
// values get consecutive ranks in input order (not averaged ranks); D = sum of squared rank differences;
// r = 1 - 6 D / (n (n^2 - 1)). Failure "Error in computation of rank
// correlation coefficient" (r not written): n of 1 or less, or n beyond an
// array.
[[nodiscard]] bool RankCorrelation(int n, const std::vector<double>& x, const std::vector<double>& y, double& r,
                                   int16_t& errorFlag);

} // namespace vq
