/*
 * Estimates the Passing-Bablok slope, its confidence limits and the intercepts on an OrderedSlopes
 * list, and computes Spearman's rank correlation. EstimatePassingBablokSlope builds a PairSlopes
 * list and runs Estimate in rounds: StartRound clears the misses, Estimate asks for ranks and
 * counts, and Refine places windows when any answer was approximate. The figures of the last round
 * are then used to take intercepts as medians of y - b x. Each failure goes through Fail, which
 * shows a message and sets the caller's flag to 1.
 */
#include "regression/calc/PassingBablok.h"

#include "stats/Checkpoint.h"
#include "stats/LibMessage.h"
#include "stats/RankTies.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vq {

namespace {

constexpr int kMaxSteps = 100;
constexpr double kConvergence = 0.0001;

// kSlopeOnly: the slope is valid but the confidence ranks fall outside the list, so the limits are
// not set.
enum class Outcome { kRankFailure, kStepFailure, kSlopeOnly, kLimits };

// The list's median shifted by k ranks; false when a rank falls outside the
// list or, for N even, a middle slope is 0 or below.
bool ShiftedMedian(const OrderedSlopes& slopes, int64_t k, double& value)
{
    const int64_t n = slopes.Size();
    if (n % 2 == 1) {
        // The middle rank of an odd list, shifted: n = 7 and k = -2 give rank 4 - 2 = 2.
        const int64_t rank = k + (n + 1) / 2;
        if (rank < 1 || rank > n)
            return false;
        value = slopes.At(rank);
        return true;
    }
    // The lower of the two middle ranks, shifted: n = 8 and k = 1 give ranks 5 and 6.
    const int64_t i0 = k + n / 2;
    if (i0 < 1 || i0 + 1 > n)
        return false;
    const double lower = slopes.At(i0), upper = slopes.At(i0 + 1);
    // Written as !(v > 0) so that a NaN is rejected too; the logarithms need positive slopes.
    if (!(lower > 0) || !(upper > 0))
        return false;
    // A geometric mean taken through logarithms: slopes 2 and 8 give exp((ln 2 + ln 8) / 2) = 4.
    value = std::exp((std::log(lower) + std::log(upper)) / 2);
    return true;
}

// Half-counts 2K rounded to the nearest whole K, a half to the even one.
int64_t HalfToEven(int64_t twice)
{
    // For a positive count, twice = 5 gives whole 2, which is even, so 2 (2.5 to 2); twice = 7
    // gives whole 3, which is odd, so 4 (3.5 to 4).
    const int64_t whole = twice / 2;
    return (twice % 2 == 0 || whole % 2 == 0) ? whole : whole + 1;
}

bool ShiftStep(double b, const OrderedSlopes& slopes, int64_t& k, double& estimate)
{
    // Twice the count, so the halves stay whole numbers: 10 slopes below and 3 equal give 23,
    // which is 11.5 and rounds to 12.
    k = HalfToEven(2 * slopes.CountBelow(-b) + slopes.CountEqual(-b));
    return ShiftedMedian(slopes, k, estimate);
}

// Steps from the first estimate to the slope limits, without messages.
Outcome Estimate(const OrderedSlopes& slopes, int n, PassingBablokEstimate& e)
{
    e.N = slopes.Size();
    e.K0 = slopes.CountBelow(-1.0);
    double b = 0;
    if (!ShiftedMedian(slopes, e.K0, b))
        return Outcome::kRankFailure;
    // e.steps is set before the check, so a failed step is still counted; without convergence
    // after 100 steps, b is the last estimate.
    for (int step = 1; step <= kMaxSteps; ++step) {
        double next = 0;
        const bool ok = ShiftStep(b, slopes, e.K, next);
        e.steps = step;
        if (!ok)
            return Outcome::kStepFailure;
        const bool converged = std::fabs(next - b) < kConvergence;
        b = next;
        if (converged)
            break;
    }
    e.b = b;
    e.bFrom[0] = e.bFrom[1] = b;
    // For an odd N, bFrom keeps b twice; for an even N it keeps the two middle slopes at the final
    // shift K.
    if (e.N % 2 == 0) {
        e.bFrom[0] = slopes.At(e.K + e.N / 2);
        e.bFrom[1] = slopes.At(e.K + e.N / 2 + 1);
    }
    const double nn = n;
    e.C = 1.96 * std::sqrt(nn * (nn - 1) * (2 * nn + 5) / 18);
    // With n = 10 and no identical points, N = 45 and C ≈ 21.91, so M1 = round(11.54) = 12 and M2
    // = 34.
    e.M1 = static_cast<int64_t>(std::nearbyint((static_cast<double>(e.N) - e.C) / 2));
    e.M2 = e.N - e.M1 + 1;
    const int64_t lower = e.M1 + e.K, upper = e.M2 + e.K;
    if (lower < 1 || lower > e.N || upper < 1 || upper > e.N)
        return Outcome::kSlopeOnly;
    e.bLow = slopes.At(lower);
    e.bHigh = slopes.At(upper);
    return Outcome::kLimits;
}

// Median of y(i) - slope x(i), i = 1..n; false when a figure overflows.
bool MedianIntercept(int n, const std::vector<double>& x, const std::vector<double>& y, double slope, double& a)
{
    // The inputs are 1-based; v is 0-based.
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        v[static_cast<size_t>(i - 1)] = y[i] - slope * x[i];
        if (!std::isfinite(v[static_cast<size_t>(i - 1)]))
            return false;
    }
    std::sort(v.begin(), v.end());
    const size_t h = static_cast<size_t>(n / 2);
    a = n % 2 == 1 ? v[h] : (v[h - 1] + v[h]) / 2;
    return std::isfinite(a);
}

bool Fail(const char* message, int16_t& errorFlag)
{
    LibraryMessage(message);
    errorFlag = 1;
    return false;
}

} // namespace

bool CountSlopeShift(double b, const OrderedSlopes& slopes, int64_t& k, double& estimate, int16_t& errorFlag)
{
    if (!ShiftStep(b, slopes, k, estimate))
        return Fail("Error in slope iteration sub", errorFlag);
    return true;
}

bool EstimatePassingBablokSlope(int n, const std::vector<double>& x, const std::vector<double>& y,
                                PassingBablokEstimate& estimate, int16_t& errorFlag, const PairSlopesTuning& tuning)
{
    constexpr const char* kRankMessage = "Error in rank sub";
    errorFlag = 0;
    estimate = PassingBablokEstimate{};
    // Indexing is 1-based, so each array needs at least n + 1 elements.
    if (n < 2 || x.size() <= static_cast<size_t>(n) || y.size() <= static_cast<size_t>(n))
        return Fail(kRankMessage, errorFlag);
    PairSlopes slopes(n, x, y, tuning);
    constexpr const char* kSlopeStep = "the slope of two points";
    if (slopes.DistinctXPairs() == 0 || slopes.Overflow()) {
        if (slopes.Overflow())
            estimate.overflowStep = kSlopeStep;
        return Fail(kRankMessage, errorFlag);
    }
    // Rounds until every answer the estimation used was exact.
    Outcome outcome;
    PassingBablokEstimate e;
    // Each round starts from an empty estimate; a round with no miss used exact answers only, and
    // its figures are the ones kept.
    for (;;) {
        e = PassingBablokEstimate{};
        slopes.StartRound();
        outcome = Estimate(slopes, n, e);
        if (!slopes.Missed())
            break;
        slopes.Refine();
        if (slopes.Overflow()) {
            estimate.overflowStep = kSlopeStep;
            return Fail(kRankMessage, errorFlag);
        }
    }
    // The passes are over: the progress is whole.
    ComputationCheckpoint(kSlopeListProgress, kSlopeListProgress);
    // The figures are copied before the outcome is checked, so a caller sees how far a failed
    // estimation got.
    estimate = e;
    estimate.passes = slopes.Passes();
    switch (outcome) {
    case Outcome::kRankFailure:
        return Fail(kRankMessage, errorFlag);
    case Outcome::kStepFailure:
        return Fail("Error in slope iteration sub", errorFlag);
    case Outcome::kSlopeOnly:
    case Outcome::kLimits:
        break;
    }
    // An intercept (a median of y - b x) fails only on a figure that
    // overflows.
    constexpr const char* kInterceptStep = "the intercept, the median of y - b x";
    if (!MedianIntercept(n, x, y, e.b, estimate.a)) {
        estimate.overflowStep = kInterceptStep;
        return Fail(kRankMessage, errorFlag);
    }
    if (outcome == Outcome::kSlopeOnly)
        return true;
    // The upper slope limit gives aLow and the lower one gives aHigh.
    if (!MedianIntercept(n, x, y, e.bHigh, estimate.aLow) || !MedianIntercept(n, x, y, e.bLow, estimate.aHigh)) {
        estimate.overflowStep = kInterceptStep;
        return Fail(kRankMessage, errorFlag);
    }
    estimate.limits = true;
    return true;
}

bool RankCorrelation(int n, const std::vector<double>& x, const std::vector<double>& y, double& r, int16_t& errorFlag)
{
    if (n <= 1 || x.size() <= static_cast<size_t>(n) || y.size() <= static_cast<size_t>(n))
        return Fail("Error in computation of rank correlation coefficient", errorFlag);
    // Values are ordered by their rank keys: values tied there keep their
    // input order.
    const auto ranks = [n](const std::vector<double>& v) {
        std::vector<double> key(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i)
            key[static_cast<size_t>(i)] = RankKey(v[static_cast<size_t>(i)]);
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 1);
        // A stable sort keeps points with equal keys in input order, so tied values get
        // consecutive ranks instead of averaged ones.
        std::stable_sort(order.begin(), order.end(),
                         [&key](int a, int b) { return key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)]; });
        std::vector<int64_t> rank(static_cast<size_t>(n) + 1, 0);
        for (int k = 0; k < n; ++k)
            rank[static_cast<size_t>(order[static_cast<size_t>(k)])] = k + 1;
        return rank;
    };
    const std::vector<int64_t> rx = ranks(x), ry = ranks(y);
    int64_t d = 0;
    for (int i = 1; i <= n; ++i)
        d += (rx[i] - ry[i]) * (rx[i] - ry[i]);
    const double nn = n;
    // Spearman's formula: n = 5 and d = 2 give 1 - 12 / 120 = 0.9.
    r = 1 - 6 * static_cast<double>(d) / (nn * (nn * nn - 1));
    return true;
}

} // namespace vq
