#include "regression/calc/PassingBablokAnalysis.h"

#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/RoundingLevel.h"
#include "stats/RunsTest.h"
#include "stats/Significance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vq {

const char* const kPassingBablokTooFew = " n < 5: No regression analysis";
const char* const kPassingBablokNotComputed = "  Regression result could not be computed ";

namespace {

constexpr int kMinimumPairs = 5;

// DescriptiveStats of v(1..n), whose failure is a sum that overflows: the
// run stops with the step named (`of` names the values).
void Describe(int n, const std::vector<double>& v, const char* of, bool inX, double& mean, double& sd,
              double& minimum, double& maximum)
{
    OverflowStep overflow;
    if (!DescriptiveStatsNamingOverflow(n, v, mean, sd, minimum, maximum, overflow, of))
        throw RegressionStop{RegressionStatus::kErrorOccurred, "", overflow, inX};
}

// The largest magnitude of the values of the pairs: the size beside which
// a difference of them is rounding of double arithmetic.
double PbLargestValue(int n, const std::vector<double>& x, const std::vector<double>& y)
{
    double largest = 0;
    for (int i = 1; i <= n; ++i)
        largest = std::max({largest, std::fabs(x[i]), std::fabs(y[i])});
    return largest;
}

// Whether a slope limit stands for 1 in the data: it is 1, or it is the
// slope of a pair whose y and x differences are equal but for the rounding
// of double arithmetic beside the values (typed with two decimals, 1.99 -
// 1.64 and 1.90 - 1.55 differ in their seventeenth digit, and their slope
// is 1.0000000000000007).
bool PbSlopeLimitIsOne(int n, const std::vector<double>& x, const std::vector<double>& y, double limit)
{
    if (limit == 1)
        return true;
    // A pair's rounding moves its slope from 1 by at most the rounding level
    // of the largest value over its x difference: the pairs are looked at
    // only where the limit lies that near 1.
    const double largest = PbLargestValue(n, x, y);
    std::vector<double> sorted(x.begin() + 1, x.begin() + 1 + n);
    std::sort(sorted.begin(), sorted.end());
    double gap = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const double d = sorted[i] - sorted[i - 1];
        if (d > 0 && (gap == 0 || d < gap))
            gap = d;
    }
    if (!(gap > 0) || !(std::fabs(limit - 1) * gap <= 4 * kRoundingLevel * largest))
        return false;
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const double dx = x[i] - x[j], dy = y[i] - y[j];
            if (dx == 0 || dy / dx != limit)
                continue;
            const double size = std::max({std::fabs(x[i]), std::fabs(x[j]), std::fabs(y[i]), std::fabs(y[j])});
            if (AtRoundingLevel(dy - dx, size))
                return true;
        }
    }
    return false;
}

// Whether an intercept limit stands for 0 in the data: the median of
// y(i) - b x(i) with the slope limit it is formed from (1 where that limit
// stands for 1) is 0 but for the rounding of double arithmetic beside the
// values.
bool PbInterceptLimitIsZero(int n, const std::vector<double>& x, const std::vector<double>& y, double limit,
                            double slopeLimit, bool slopeIsOne)
{
    if (limit == 0)
        return true;
    const double b = slopeIsOne ? 1.0 : slopeLimit;
    std::vector<double> a(static_cast<std::size_t>(n));
    double size = 0;
    for (int i = 1; i <= n; ++i) {
        a[static_cast<std::size_t>(i - 1)] = y[i] - b * x[i];
        size = std::max({size, std::fabs(y[i]), std::fabs(b * x[i])});
    }
    std::sort(a.begin(), a.end());
    const std::size_t mid = a.size() / 2;
    const double median = a.size() % 2 == 1 ? a[mid] : (a[mid - 1] + a[mid]) / 2;
    return std::isfinite(median) && AtRoundingLevel(median, size);
}

void Run(PassingBablokResult& r, const std::vector<double>& x, const std::vector<double>& y,
         const PassingBablokOptions& options)
{
    const int n = r.n;
    r.needed = kMinimumPairs;
    if (n < kMinimumPairs)
        throw RegressionStop{RegressionStatus::kTooFewPairs};
    CopyPairs(n, x, y, r.x, r.y);
    double mean = 0, sd = 0;
    Describe(n, r.x, "x", true, mean, sd, r.xmin, r.xmax);
    if (r.xmin == r.xmax)
        throw RegressionStop{RegressionStatus::kNoDispersion};
    // Every y one value, whatever the value: no slope to estimate, and no
    // figure before the refusal.
    if (AllValuesEqual(n, r.y))
        throw RegressionStop{RegressionStatus::kNotComputed};
    CriticalValue(options.criticalX1, r.xmin, r.xmax, false, 0, r.xc1, r.xc1Given);
    CriticalValue(options.criticalX2, r.xmin, r.xmax, false, 0, r.xc2, r.xc2Given);

    int16_t flag = 0;
    if (!RankCorrelation(n, r.x, r.y, r.r, flag))
        throw RegressionStop{RegressionStatus::kErrorOccurred};
    if (r.r <= 0)
        throw RegressionStop{RegressionStatus::kErrorOccurred,
                   "The rank correlation of x and y is 0 or below: Passing-Bablok regression needs a positive one."};
    {
        // The estimate's failure is the analysis's one box.
        const HeldLibraryMessages held;
        if (!EstimatePassingBablokSlope(n, r.x, r.y, r.estimate, flag))
            throw RegressionStop{RegressionStatus::kNotComputed, "", OverflowStep{r.estimate.overflowStep, false}};
    }
    // Each figure as the data hold it: a slope (or a limit) that stands for
    // 1 in the data, off it by the rounding of binary arithmetic alone, is
    // 1, and an intercept (or a limit) that stands for 0 is 0; so they are
    // shown and tested.
    PassingBablokEstimate& e = r.estimate;
    const bool bIsOne = PbSlopeLimitIsOne(n, r.x, r.y, e.b);
    if (PbInterceptLimitIsZero(n, r.x, r.y, e.a, e.b, bIsOne))
        e.a = 0;
    if (bIsOne)
        e.b = 1;
    const double a = e.a, b = e.b;
    if (r.xc1Given)
        r.yc1 = CheckFinite(a + b * r.xc1, "the line at the critical value");
    if (r.xc2Given)
        r.yc2 = CheckFinite(a + b * r.xc2, "the line at the critical value");
    if (e.limits) {
        const bool lowIsOne = PbSlopeLimitIsOne(n, r.x, r.y, e.bLow);
        const bool highIsOne = PbSlopeLimitIsOne(n, r.x, r.y, e.bHigh);
        if (PbInterceptLimitIsZero(n, r.x, r.y, e.aLow, e.bHigh, highIsOne))
            e.aLow = 0;
        if (PbInterceptLimitIsZero(n, r.x, r.y, e.aHigh, e.bLow, lowIsOne))
            e.aHigh = 0;
        if (lowIsOne)
            e.bLow = 1;
        if (highIsOne)
            e.bHigh = 1;
        r.slopeIsOne = e.bLow <= 1 && e.bHigh >= 1;
        r.interceptIsZero = e.aLow <= 0 && e.aHigh >= 0;
    }
    SignificanceOfR(n - 2, r.r, r.rClass);
    r.reached = PassingBablokStage::kSlope;

    if (b == 0)
        throw RegressionStop{RegressionStatus::kErrorOccurred, "The slope is 0."};
    // The distance of each point from the line at an angle to it (lambda =
    // 1/b^2), with the sign of its vertical residual.
    const double lambda = CheckFinite(1 / (b * b), "the ratio 1/b^2 of the oblique distances");
    r.oblique.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double d = CheckFinite(r.y[i] - (a + b * r.x[i]), "a vertical residual");
        const double xHat = r.x[i] + lambda * b * d / (lambda * b * b + 1);
        const double yHat = r.y[i] - d / (lambda * b * b + 1);
        const double dx = r.x[i] - xHat, dy = r.y[i] - yHat;
        const double o = CheckFinite(std::sqrt(dx * dx + lambda * dy * dy), "an oblique distance from the line");
        r.oblique[i] = d < 0 ? -o : o;
    }
    // The runs test follows x, not the order of the rows.
    int16_t runsFlag = 0;
    const bool runsPassed = RunsTestAlongX(n, r.x, r.oblique, r.runsClass, runsFlag);
    CheckFinite(r.yc1 - r.xc1);
    CheckFinite(r.yc2 - r.xc2);
    r.reached = PassingBablokStage::kIntercept;

    r.fitted.assign(static_cast<size_t>(n) + 1, 0.0);
    r.e.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        r.fitted[i] = CheckFinite(b * r.x[i] + a, "a fitted value");
        r.e[i] = CheckFinite(r.y[i] - r.fitted[i], "a vertical residual");
    }
    double minimum = 0, maximum = 0;
    mean = 0;
    Describe(n, r.e, "the residuals", false, mean, r.sd, minimum, maximum);
    if (r.sd == 0)
        throw RegressionStop{RegressionStatus::kErrorOccurred, kPointsOnTheLineCause};
    r.s.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        r.s[i] = CheckFinite(r.e[i] / r.sd, "a standardized residual");
    r.reached = PassingBablokStage::kComplete;
    if (!runsPassed)
        throw RegressionStop{RegressionStatus::kRunsTestFailed};
}

std::string MessageOf(RegressionStatus status)
{
    switch (status) {
    case RegressionStatus::kOk:
        return {};
    case RegressionStatus::kTooFewPairs:
        return kPassingBablokTooFew;
    case RegressionStatus::kNoDispersion:
        return kNoDispersion;
    case RegressionStatus::kNotComputed:
        return kPassingBablokNotComputed;
    default:
        return kErrorOccurred;
    }
}

} // namespace

PassingBablokResult AnalysePassingBablok(int n, const std::vector<double>& x, const std::vector<double>& y,
                                         const PassingBablokOptions& options)
{
    PassingBablokResult r;
    r.n = n;
    const RegressionStop stop = RunUntilStopped([&] { Run(r, x, y, options); });
    r.status = stop.status;
    r.overflow = stop.overflow;
    r.overflowInX = stop.overflowInX;
    r.message = WithCause(MessageOf(r.status), stop.cause);
    return r;
}

} // namespace vq
