/*
 * Builds the point lists for a histogram with an optional normal curve, a cumulative plot against
 * the normal distribution, and reference-limit markers. Both builders get mean and SD through
 * MeanSd and read x as ascending: class edges start at x(1), the range is x(n) - x(1), and counts
 * come from a binary search. Each result is built in a local and moved into `out` only on success,
 * so a failure leaves the caller's plot untouched.
 */
#include "stats/DistributionPlots.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/DescriptiveDetail.h"
#include "stats/Normality.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace vq {

namespace {
// Mean and SD (divisor n - 1) of x(1..n) through the library; false when
// they cannot be had, or the SD is 0 while a spread is needed. Values all
// equal have an SD of 0, whatever rounding their mean leaves (98.6 fifteen
// times as 5 fifteen times).
template <class T>
bool MeanSd(int n, const std::vector<T>& x, double& mean, double& sd, bool spreadNeeded = true)
{
    // Rejecting n below 2 or a short array here returns false quietly, where DescriptiveStats
    // would fail with its own message.
    if (n < 2 || x.size() < static_cast<std::size_t>(n) + 1)
        return false;
    std::vector<T> work(x.begin(), x.begin() + n + 1);
    T m = 0, s = 0, lo = 0, hi = 0;
    if (!DescriptiveStats(n, work, m, s, lo, hi))
        return false;
    if (AllEqual(n, x))
        s = 0;
    if (!std::isfinite(static_cast<double>(s)) || (spreadNeeded && !(s > 0)))
        return false;
    mean = m;
    sd = s;
    return true;
}

// The number of values x(1..n) below `bound` (the values ascending).
template <class T>
int CountBelow(int n, const std::vector<T>& x, double bound)
{
    const auto first = x.begin() + 1;
    // lower_bound stops at the first value not below `bound`, so its offset from x(1) counts the
    // values strictly below it; this needs x ascending.
    const auto it = std::lower_bound(first, first + n, bound,
                                     [](const T& v, double b) { return static_cast<double>(v) < b; });
    return static_cast<int>(it - first);
}
} // namespace

template <class T>
bool BuildHistogram(int n, const std::vector<T>& x, const ClassChoice& classes, Histogram& out, bool withCurve)
{
    Histogram h;
    if (!MeanSd(n, x, h.mean, h.sd, withCurve))
        return false;
    const double first = x[1];
    const double range = static_cast<double>(x[n]) - first;
    if (classes.useDefault) {
        // The default class width is 2.15 * sd * n^-0.2: sd 1 and n 32 give w0 = 1.075, and a
        // range of 5 gives a ratio of 4.65, hence 4 classes.
        const double w0 = 2.15 * h.sd * std::pow(static_cast<double>(n), -0.2);
        const double ratio = range / w0;
        // Without a curve the SD may be 0, which makes w0 0 and the ratio NaN or infinite; that
        // case fails here.
        if (!std::isfinite(ratio))
            return false;
        h.k = ratio < 1 ? 1 : static_cast<int>(std::min(std::floor(ratio), 32767.0));
    } else {
        h.k = classes.count < 1 ? 1 : classes.count;
    }
    h.w = range / h.k;
    h.frequencies.assign(static_cast<std::size_t>(h.k) + 1, 0.0f);
    std::vector<int> counts(static_cast<std::size_t>(h.k) + 1, 0);
    for (int i = 1; i <= h.k; ++i) {
        const double a = first + (i - 1) * h.w;
        const double b = first + i * h.w;
        const int below = CountBelow(n, x, a);
        // Each class counts the values in [a, b), and the last class takes everything from a
        // upward, so x(n), on the top edge, is not lost to rounding of first + k * w.
        counts[i] = i < h.k ? CountBelow(n, x, b) - below : n - below;
        h.frequencies[i] = static_cast<float>(static_cast<double>(counts[i]) / n);
    }
    for (int i = 1; i <= h.k; ++i) {
        const double a = first + (i - 1) * h.w;
        const double b = first + i * h.w;
        // Relative frequencies and raw counts get the same outline: each class is drawn up its
        // left edge, across, and down its right edge.
        for (auto [outline, height] : {std::pair<PlotPoints*, double>{&h.outline, h.frequencies[i]},
                                       {&h.countOutline, static_cast<float>(counts[i])}}) {
            outline->Add(a, 0);
            outline->Add(a, height);
            outline->Add(b, height);
            outline->Add(b, 0);
        }
    }
    for (int p = 1; withCurve && p <= 100; ++p) {
        const double xp = (h.mean - 3 * h.sd) + 6 * h.sd * p / 100;
        const double z = (xp - h.mean) / h.sd;
        // 0.39894228 is 1/sqrt(2π); the normal density times the class width gives the expected
        // fraction per class, on the scale of h.frequencies.
        h.curve.Add(xp, h.w * (0.39894228 / h.sd) * std::exp(-z * z / 2));
    }
    out = std::move(h);
    return true;
}

namespace {
PlotPoints Marker(double ciLow, double limit, double ciHigh, bool withConfidence)
{
    PlotPoints m;
    if (!withConfidence) {
        m.Add(limit, 0);
        m.Add(limit, 0.025);
        return m;
    }
    // With confidence limits, each of the three positions gets a spike and a return to 0: the
    // limit at 0.025, and its interval ends at half that.
    for (auto [at, height] : {std::pair<double, double>{ciLow, 0.0125}, {limit, 0.025}, {ciHigh, 0.0125}}) {
        m.Add(at, 0);
        m.Add(at, height);
        m.Add(at, 0);
    }
    return m;
}
} // namespace

PlotPoints LowerLimitMarker(const RefLimits& l, bool withConfidence)
{
    return Marker(l.lowerCiLow, l.lowerLimit, l.lowerCiHigh, withConfidence);
}

PlotPoints UpperLimitMarker(const RefLimits& l, bool withConfidence)
{
    return Marker(l.upperCiLow, l.upperLimit, l.upperCiHigh, withConfidence);
}

template <class T>
bool BuildCumulativePlot(int n, const std::vector<T>& x, CumulativePlot& out)
{
    CumulativePlot c;
    double m = 0, s = 0;
    if (!MeanSd(n, x, m, s))
        return false;
    for (int i = 1; i <= n; ++i)
        c.data.Add(static_cast<double>(x[i]), static_cast<float>(static_cast<double>(i) / n));
    for (int k = 1; k <= 100; ++k) {
        // xc is rounded to float before z is formed, so the curve height is the normal probability
        // at the plotted point.
        const float xc = static_cast<float>(m - 3 * s + 6 * s * k / 100);
        const double z = (xc - m) / s;
        double p = 0;
        (void)CumulativeGauss(z, p); // z is finite: cannot fail
        c.curve.Add(xc, static_cast<float>(p));
    }
    out = std::move(c);
    return true;
}

template bool BuildHistogram<float>(int, const std::vector<float>&, const ClassChoice&, Histogram&, bool);
template bool BuildHistogram<double>(int, const std::vector<double>&, const ClassChoice&, Histogram&, bool);
template bool BuildCumulativePlot<float>(int, const std::vector<float>&, CumulativePlot&);
template bool BuildCumulativePlot<double>(int, const std::vector<double>&, CumulativePlot&);

} // namespace vq
