#include "regression/calc/PassingBablokAnalysis.h"

#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/RunsTest.h"
#include "stats/Significance.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

// Whether a slope (or a limit) stands for `typedSlope` in the data: it is
// the slope computed of a pair whose y difference is typedSlope times its x
// difference as typed (typed with two decimals, 1.99 - 1.64 and 1.90 - 1.55
// differ in their seventeenth digit in binary, and their slope is
// 1.0000000000000007, not 1).
bool PbSlopeStandsFor(int n, const std::vector<double>& x, const std::vector<double>& y, const TypedPoints& typed,
                      double slope, const Reckoned& typedSlope)
{
    if (!typedSlope.Known())
        return false;
    // Two differences in that ratio as typed give a slope within a few
    // steps of double precision of it beside the largest value over the x
    // difference: the pairs are looked at only where the slope lies that
    // near it.
    const double largest = PbLargestValue(n, x, y);
    std::vector<double> sorted(x.begin() + 1, x.begin() + 1 + n);
    std::sort(sorted.begin(), sorted.end());
    double gap = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const double d = sorted[i] - sorted[i - 1];
        if (d > 0 && (gap == 0 || d < gap))
            gap = d;
    }
    if (!(gap > 0) || !(std::fabs(slope - typedSlope.Value()) * gap <= 0x1p-40 * largest))
        return false;
    // The points of a pair in that ratio have one y - typedSlope x as
    // typed: sorted by it, such pairs lie within the bounds of their keys
    // of each other, so only neighbours are looked at (no pass over every
    // pair).
    struct Key {
        double value, reach;
        int point;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(n));
    double widest = 0;
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i);
        const Reckoned key = typed.y[at] - typedSlope * typed.x[at];
        if (!key.Known())
            continue;
        // The key's bound and the rounding of its value to double.
        const double reach = (key.Error() + std::fabs(key.Value()) * 0x1p-52) * (1 + 0x1p-40);
        keys.push_back({key.Value(), reach, i});
        widest = std::max(widest, reach);
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.value < b.value; });
    for (std::size_t k = 0; k < keys.size(); ++k) {
        for (std::size_t m = k + 1; m < keys.size() && keys[m].value - keys[k].value <= keys[k].reach + widest; ++m) {
            const int i = keys[k].point, j = keys[m].point;
            const double dx = x[i] - x[j], dy = y[i] - y[j];
            if (dx == 0 || dy / dx != slope)
                continue;
            const size_t a = static_cast<size_t>(i), b = static_cast<size_t>(j);
            if (((typed.y[a] - typed.y[b]) - typedSlope * (typed.x[a] - typed.x[b])).MayBeZero())
                return true;
        }
    }
    return false;
}

// Whether a slope limit stands for 1 in the data.
bool PbSlopeLimitIsOne(int n, const std::vector<double>& x, const std::vector<double>& y, const TypedPoints& typed,
                       double limit)
{
    return limit == 1 || PbSlopeStandsFor(n, x, y, typed, limit, Reckoned::Exact(1));
}

// The line of the points as typed that a shown line stands for.
struct PbTypedLine {
    Reckoned a, b;
};

// An intercept (or a limit): the median of y(i) - b x(i) of the slope (or
// slope limit) it is formed from, `limit`, decided against the median of
// the points as typed (with 1 where the slope stands for 1), which `line`
// takes where given with the slope as typed: the slope computed, or, where
// it stands for the slope as typed of two points at the median (a pair of
// that slope as typed gives each slope it is formed from, `formedFrom`),
// theirs, so that the line passes through the points on it as typed and
// their residuals are 0.
ResultFigure PbIntercept(int n, const std::vector<double>& x, const std::vector<double>& y, const TypedPoints& typed,
                         double limit, double slope, bool slopeIsOne, const double (&formedFrom)[2],
                         PbTypedLine* line = nullptr)
{
    const double b = slopeIsOne ? 1.0 : slope;
    std::vector<std::pair<double, size_t>> a(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        a[static_cast<std::size_t>(i - 1)] = {y[i] - b * x[i], static_cast<size_t>(i)};
    std::sort(a.begin(), a.end());
    const std::size_t mid = a.size() / 2;
    Reckoned typedB = Reckoned::Exact(b);
    // Points the line passes through as typed lie next to each other at
    // the median: the slope of a pair of them beside it, where the slope
    // is that of a pair on their line as typed.
    for (std::size_t first = mid == 0 ? 0 : mid - 1; !slopeIsOne && first < mid + 1 && first + 1 < a.size(); ++first) {
        const std::size_t p = a[first].second, q = a[first + 1].second;
        const Reckoned theirs = (typed.y[q] - typed.y[p]) / (typed.x[q] - typed.x[p]);
        if (PbSlopeStandsFor(n, x, y, typed, formedFrom[0], theirs) &&
            (formedFrom[1] == formedFrom[0] || PbSlopeStandsFor(n, x, y, typed, formedFrom[1], theirs))) {
            typedB = theirs;
            break;
        }
    }
    const auto asTyped = [&](std::size_t k) { return typed.y[a[k].second] - typedB * typed.x[a[k].second]; };
    const Reckoned median =
        a.size() % 2 == 1 ? asTyped(mid) : (asTyped(mid - 1) + asTyped(mid)) / Reckoned::Exact(2);
    if (line)
        *line = {median, typedB};
    return DecideFigure(limit, median);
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
    // 1, and an intercept (or a limit) that is 0 on the points as typed is
    // 0; so they are shown and tested.
    const bool given = options.typed.x.size() > static_cast<size_t>(n) && options.typed.y.size() > static_cast<size_t>(n);
    const TypedPoints typed = given ? options.typed : TypedPointsOf(n, r.x, r.y, false);
    PassingBablokEstimate& e = r.estimate;
    PassingBablokResult::Shown& shown = r.shown;
    // The slope is 1 where each slope it is formed from (the middle two of
    // an even list) stands for 1.
    const bool bIsOne = e.b == 1 || (PbSlopeLimitIsOne(n, r.x, r.y, typed, e.bFrom[0]) &&
                                     (e.bFrom[1] == e.bFrom[0] || PbSlopeLimitIsOne(n, r.x, r.y, typed, e.bFrom[1])));
    PbTypedLine typedLine;
    shown.a = PbIntercept(n, r.x, r.y, typed, e.a, e.b, bIsOne, e.bFrom, &typedLine);
    e.a = shown.a;
    if (bIsOne)
        e.b = 1;
    shown.b = ResultFigure::Derived(e.b);
    const double a = e.a, b = e.b;
    if (r.xc1Given)
        r.yc1 = CheckFinite(a + b * r.xc1, "the line at the critical value");
    if (r.xc2Given)
        r.yc2 = CheckFinite(a + b * r.xc2, "the line at the critical value");
    if (e.limits) {
        // A limit beyond 1 on the slope's side where the slope is 1 lies
        // between 1 and a slope that stands for 1: it is 1 too, so the
        // interval holds the slope.
        const bool lowIsOne = (bIsOne && e.bLow > 1) || PbSlopeLimitIsOne(n, r.x, r.y, typed, e.bLow);
        const bool highIsOne = (bIsOne && e.bHigh < 1) || PbSlopeLimitIsOne(n, r.x, r.y, typed, e.bHigh);
        const double high[2] = {e.bHigh, e.bHigh}, low[2] = {e.bLow, e.bLow};
        shown.aLow = PbIntercept(n, r.x, r.y, typed, e.aLow, e.bHigh, highIsOne, high);
        shown.aHigh = PbIntercept(n, r.x, r.y, typed, e.aHigh, e.bLow, lowIsOne, low);
        // The intercept falls as the slope rises where the points lie at x
        // above 0, and rises with it where they lie below 0: the limits
        // formed with the slope's upper and lower limits are then the
        // interval's upper and lower ones. The interval runs from the
        // smaller to the larger, and the test reads it so.
        if (shown.aHigh < shown.aLow)
            std::swap(shown.aLow, shown.aHigh);
        e.aLow = shown.aLow;
        e.aHigh = shown.aHigh;
        if (lowIsOne)
            e.bLow = 1;
        if (highIsOne)
            e.bHigh = 1;
        shown.bLow = ResultFigure::Derived(e.bLow);
        shown.bHigh = ResultFigure::Derived(e.bHigh);
        r.slopeIsOne = e.bLow <= 1 && e.bHigh >= 1;
        r.interceptIsZero = e.aLow <= 0 && e.aHigh >= 0;
    }
    // The line at a critical value typed, against the line of the points as
    // typed that the line shown stands for (a point it passes through lies
    // on it as typed).
    const Reckoned& typedA = typedLine.a;
    const Reckoned& typedB = typedLine.b;
    const auto difference = [&](double xc, double yc) {
        const Reckoned typedXc = Reckoned::Typed(xc);
        return DecideFigure(yc - xc, typedA + typedB * typedXc - typedXc);
    };
    shown.yc1Difference = difference(r.xc1, r.yc1);
    shown.yc2Difference = difference(r.xc2, r.yc2);
    // A rank correlation at or below 0 stopped the run.
    shown.r = ResultFigure::Derived(r.r);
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
    // The runs test follows x, not the order of the rows; a mean of the
    // distances at one x is 0 where the vertical residuals from the line as
    // typed sum to 0 there (each distance is a common multiple of its
    // residual).
    std::vector<Reckoned> typedResiduals(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i);
        typedResiduals[at] = typed.y[at] - (typedLine.b * typed.x[at] + typedLine.a);
    }
    int16_t runsFlag = 0;
    const bool runsPassed = RunsTestAlongX(n, r.x, r.oblique, r.runsClass, runsFlag, typedResiduals);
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
    // Each point's figures against those of the point as typed, on the line
    // of the figures shown; a standardized residual is 0 where its residual is.
    for (std::vector<ResultFigure>* v : {&shown.x, &shown.y, &shown.fitted, &shown.e, &shown.s})
        v->assign(static_cast<size_t>(n) + 1, ResultFigure());
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i);
        const Reckoned fitted = typedB * typed.x[at] + typedA;
        shown.x[at] = DecideFigure(r.x[i], typed.x[at]);
        shown.y[at] = DecideFigure(r.y[i], typed.y[at]);
        shown.fitted[at] = DecideFigure(r.fitted[i], fitted);
        shown.e[at] = DecideFigure(r.e[i], typed.y[at] - fitted);
        shown.s[at] = shown.e[at] == 0.0 ? ResultFigure::Exact(0) : ResultFigure::Derived(r.s[i]);
    }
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
