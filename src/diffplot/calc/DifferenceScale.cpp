#include "diffplot/calc/DifferenceScale.h"

#include "platform/basic/Convert.h"
#include "platform/basic/FigureRounding.h"
#include "stats/ColumnCause.h"
#include "stats/Correlation.h"
#include "stats/Descriptive.h"
#include "stats/Significance.h"
#include "stats/LibMessage.h"
#include "stats/TQuantile.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vq {

const char* const kDiffPlotError = "Error occurred in Difference Plot analysis";
const char* const kDiffTooFewSamples = " n < 3: No analysis ";
const char* const kDiffAllEqualLine = "All differences are equal: their SD is 0.";
const char* const kDiffAllRelativeEqualLine = "All relative differences are equal: their SD is 0.";

template <class T>
bool AllFinite(int n, const std::vector<T>& v)
{
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(v[i]))
            return false;
    }
    return true;
}

template <class T>
bool PairPoints(int n, const std::vector<T>& x, const std::vector<T>& y, DiffScale scale, std::vector<T>& a,
                std::vector<T>& v)
{
    a.assign(1, T(0));
    v.assign(1, T(0));
    for (int i = 1; i <= n; ++i) {
        const T avg = PairAverage(x[i], y[i]);
        if (scale != DiffScale::kAbsolute && avg == T(0))
            return false;
        a.push_back(avg);
        v.push_back(PairDifference(x[i], y[i], avg, scale));
    }
    return true;
}

namespace {

// Screens v(1..n) in single precision; false when a value does not fit.
template <class T>
bool Screen(int n, const std::vector<T>& v, float limit, OutlierState& o)
{
    o.values.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i) {
        if (BeyondSingle(static_cast<double>(v[i])))
            return false;
        o.values[i] = static_cast<float>(v[i]);
    }
    o.valueCount = n;
    o.limit = limit;
    bool allEqual = true;
    for (int i = 2; i <= n && allEqual; ++i)
        allEqual = o.values[i] == o.values[1];
    // Equal values have no spread to screen by: the scale stops on its zero
    // SD, which names that cause in the run's one box.
    if (allEqual || !FlagOutliersSD(o)) {
        // The screening failed (all values equal): no sample is flagged.
        o.outlierCount = 0;
        o.flags.assign(static_cast<size_t>(n) + 1, 0);
    }
    return true;
}

} // namespace

template <class T>
ScaleFigures<T> DescribeScale(int n, const std::vector<T>& a, const std::vector<T>& v, float limit,
                              ScreenOrder order, const std::string& of, const ColumnValue& farthest,
                              const std::vector<double>& rounding)
{
    ScaleFigures<T> f;
    T aMean = 0, aSd = 0, vMin = 0, vMax = 0;
    // A descriptive statistic fails on a sum that overflows: its step named
    // in `overflow`, its message not shown.
    if (!DescriptiveStatsNamingOverflow(n, v, f.mean, f.sd, vMin, vMax, f.overflow, of) ||
        !DescriptiveStatsNamingOverflow(n, a, aMean, aSd, f.minAverage, f.maxAverage, f.overflow, "the averages"))
        return f;
    if (rounding.size() > static_cast<size_t>(n)) {
        // The mean carries the values' rounding on average, and that of
        // its sum; the values have no spread where they are equal within
        // theirs.
        double carried = 0, largest = 0;
        for (int i = 1; i <= n; ++i) {
            carried += rounding[i];
            largest = std::max(largest, std::fabs(static_cast<double>(v[i])));
        }
        const double meanRounding =
            carried / n + ArithmeticRounding(largest, n + 1, std::is_same_v<T, float>);
        f.mean = static_cast<T>(Decided(static_cast<double>(f.mean), meanRounding));
        if (EqualWithin(v.data(), n, [&rounding](int i) { return rounding[i]; }))
            f.sd = 0;
    }
    if (!TQuantile975(n - 1, f.t95))
        return f;
    const OverflowStep screening{"the outlier screening of " + of, true};
    if (order == ScreenOrder::kBeforeSpreadCheck) {
        if (!Screen(n, v, limit, f.outliers)) {
            f.overflow = screening;
            return f;
        }
        f.screened = true;
    }
    f.stage = ScaleStage::kSpread;
    if (f.sd == T(0)) {
        f.stage = ScaleStage::kZeroSpread;
        return f;
    }
    f.se = static_cast<double>(f.sd) / std::sqrt(static_cast<double>(n));
    (void)SignificanceOfDifference(n - 1, static_cast<double>(f.mean), f.se, f.t, f.tClass);
    f.lower = static_cast<double>(f.mean) - f.t95 * static_cast<double>(f.sd);
    f.upper = static_cast<double>(f.mean) + f.t95 * static_cast<double>(f.sd);
    std::vector<T> size(v.size(), T(0));
    for (int i = 1; i <= n; ++i)
        size[i] = std::fabs(v[i]);
    {
        // The correlation's failure told with its cause: differences of
        // one size, or sums too large for the precision they are held in.
        std::string message;
        {
            const HeldLibraryMessages held;
            f.rComputed = CorrelationCoefficient(n, a, size, f.r);
            if (!held.Messages().empty())
                message = held.Messages().front();
        }
        if (!message.empty()) {
            const std::string cause =
                AllValuesEqual(n, size)
                    ? "Every absolute difference is " + ValueText(size[1]) + ": they do not vary."
                    : OverflowLine(farthest, "the correlation of the averages and the absolute differences",
                                   std::is_same_v<T, float>);
            LibraryMessage(WithCauseInstead(message, cause));
        }
    }
    if (f.rComputed)
        (void)SignificanceOfR(n - 2, f.r, f.rClass);
    if (order == ScreenOrder::kAfterCorrelation) {
        if (!Screen(n, v, limit, f.outliers)) {
            f.overflow = screening;
            return f;
        }
        f.screened = true;
    }
    f.stage = ScaleStage::kComplete;
    return f;
}

template <class T>
std::vector<double> DecideScaleValues(int n, const std::vector<T>& X, const std::vector<T>& Y,
                                      const std::vector<double>& rX, const std::vector<double>& rY, DiffScale scale,
                                      std::vector<T>& v)
{
    const bool single = std::is_same_v<T, float>;
    std::vector<double> rounding(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double x = X[i], y = Y[i], d = y - x, average = (x + y) / 2;
        // The difference: the values' rounding and its own.
        double r = rX[i] + rY[i] + ArithmeticRounding(d, 1, single);
        if (scale != DiffScale::kAbsolute && average != 0) {
            // Over the average, which carries half the values' rounding
            // and its own.
            const double q = d / average;
            const double ra = (rX[i] + rY[i]) / 2 + ArithmeticRounding(average, 1, single);
            r = (r + std::fabs(q) * ra) / std::fabs(average) + ArithmeticRounding(q, 2, single);
            if (scale == DiffScale::kPercent)
                r *= 100;
        }
        rounding[i] = std::isfinite(r) ? r : 0.0;
        v[i] = static_cast<T>(Decided(static_cast<double>(v[i]), rounding[i]));
    }
    return rounding;
}

template <class T>
void LeaveOutSpread(ScaleFigures<T>& f, int n, const std::vector<T>& v, float limit)
{
    f.noSpread = true;
    f.sd = 0;
    f.se = 0;
    f.t = 0;
    f.tClass.clear();
    f.lower = static_cast<double>(f.mean);
    f.upper = static_cast<double>(f.mean);
    f.rComputed = false;
    f.r = 0;
    f.rClass.clear();
    f.outliers.valueCount = n;
    f.outliers.limit = limit;
    f.outliers.values.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        f.outliers.values[i] = static_cast<float>(v[i]);
    f.outliers.flags.assign(static_cast<std::size_t>(n) + 1, 0);
    f.outliers.outlierCount = 0;
    f.screened = true;
    f.overflow = {};
    f.stage = ScaleStage::kComplete;
}

int AgreementProportionTest(int n, double percentOutside)
{
    if (n < 20 || n > 1000)
        return 2;
    struct Band {
        int from;
        double critical;
    };
    // Lower bounds of the bands of n and the smallest percentage within the
    // limits that still agrees.
    static const Band kBands[] = {{20, 86},  {26, 87},  {30, 90},  {40, 90},  {50, 90},  {60, 90},
                                  {70, 90},  {80, 91},  {90, 91},  {100, 92}, {150, 93}, {200, 93},
                                  {250, 93}, {300, 93}, {400, 93}, {500, 93}};
    double critical = kBands[0].critical;
    for (const Band& b : kBands) {
        if (n >= b.from)
            critical = b.critical;
    }
    return 100.0 - percentOutside < critical ? 1 : 0;
}

template bool AllFinite<float>(int, const std::vector<float>&);
template bool AllFinite<double>(int, const std::vector<double>&);
template bool PairPoints<float>(int, const std::vector<float>&, const std::vector<float>&, DiffScale,
                                std::vector<float>&, std::vector<float>&);
template bool PairPoints<double>(int, const std::vector<double>&, const std::vector<double>&, DiffScale,
                                 std::vector<double>&, std::vector<double>&);
template ScaleFigures<float> DescribeScale<float>(int, const std::vector<float>&, const std::vector<float>&, float,
                                                  ScreenOrder, const std::string&, const ColumnValue&,
                                                  const std::vector<double>&);
template ScaleFigures<double> DescribeScale<double>(int, const std::vector<double>&, const std::vector<double>&,
                                                    float, ScreenOrder, const std::string&, const ColumnValue&,
                                                    const std::vector<double>&);

template std::vector<double> DecideScaleValues<float>(int, const std::vector<float>&, const std::vector<float>&,
                                                     const std::vector<double>&, const std::vector<double>&,
                                                     DiffScale, std::vector<float>&);
template std::vector<double> DecideScaleValues<double>(int, const std::vector<double>&, const std::vector<double>&,
                                                      const std::vector<double>&, const std::vector<double>&,
                                                      DiffScale, std::vector<double>&);
template void LeaveOutSpread<float>(ScaleFigures<float>&, int, const std::vector<float>&, float);
template void LeaveOutSpread<double>(ScaleFigures<double>&, int, const std::vector<double>&, float);

} // namespace vq
