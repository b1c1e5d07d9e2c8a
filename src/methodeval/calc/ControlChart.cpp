#include "methodeval/calc/ControlChart.h"

#include "platform/basic/Convert.h"

#include <algorithm>
#include <cmath>

namespace vq {

const char* ControlChartMessage(ControlChartStatus status)
{
    switch (status) {
    case ControlChartStatus::kDone:
        return "";
    case ControlChartStatus::kFailed:
        return "Error occurred in control chart analysis";
    case ControlChartStatus::kSampleSize:
        return " Sample size < 2: No analysis ";
    case ControlChartStatus::kNoDispersion:
        return " No dispersion in variables: No analysis ";
    case ControlChartStatus::kNegativeSd:
        return " Assigned SD < 0: No analysis ";
    }
    return "Error occurred in control chart analysis";
}

namespace {

ControlChart Stop(ControlChart c, ControlChartStatus status)
{
    c.status = status;
    return c;
}

ControlChart Overflow(ControlChart c, const char* step, bool assigned)
{
    c.overflow = {step, false};
    c.overflowOfAssigned = assigned;
    return Stop(c, ControlChartStatus::kFailed);
}

} // namespace

ControlChart ComputeControlChart(int n, const std::vector<double>& x, const std::string& assignedMean,
                                 const std::string& assignedSd)
{
    ControlChart c;
    c.n = n;
    // No values at all (or more than the array holds) is a failure, not a
    // small sample.
    if (n < 1 || static_cast<size_t>(n) >= x.size())
        return Stop(c, ControlChartStatus::kFailed);
    if (n < 2)
        return Stop(c, ControlChartStatus::kSampleSize);
    double lo = x[1], hi = x[1];
    for (int i = 2; i <= n; ++i) {
        lo = std::min(lo, x[i]);
        hi = std::max(hi, x[i]);
    }
    if (hi == lo)
        return Stop(c, ControlChartStatus::kNoDispersion);
    for (int i = 1; i <= n; ++i)
        if (x[i] >= 0)
            ++c.k;
    if (c.k < 2)
        return Stop(c, ControlChartStatus::kSampleSize);
    // The assigned figures: an empty cell or a text is no figure.
    double m = 0, s = 0;
    if (!TryParseDouble(assignedMean, m)) {
        c.unread = ControlChart::Unread::kMean;
        return Stop(c, ControlChartStatus::kFailed);
    }
    if (!TryParseDouble(assignedSd, s)) {
        c.unread = ControlChart::Unread::kSd;
        return Stop(c, ControlChartStatus::kFailed);
    }
    c.m = ResultFigure::AsHeld(m);
    c.s = ResultFigure::AsHeld(s);
    if (s < 0)
        return Stop(c, ControlChartStatus::kNegativeSd);
    // The limits against those of the assigned figures as typed (0.3 - 3 x
    // 0.1 is 0, not the -5.6E-17 of binary arithmetic).
    const Reckoned typedM = Reckoned::Typed(m), typedS = Reckoned::Typed(s);
    const Reckoned two = Reckoned::Exact(2), three = Reckoned::Exact(3);
    c.warningLow = DecideFigure(m - 2 * s, typedM - two * typedS);
    c.warningHigh = DecideFigure(m + 2 * s, typedM + two * typedS);
    c.rejectionLow = DecideFigure(m - 3 * s, typedM - three * typedS);
    c.rejectionHigh = DecideFigure(m + 3 * s, typedM + three * typedS);

    // The results: the values not below 0 (a value below 0 marks one missing).
    double sum = 0;
    Reckoned typedSum;
    int first = 0;
    bool varies = false;
    for (int i = 1; i <= n; ++i)
        if (x[i] >= 0) {
            sum += x[i];
            typedSum += Reckoned::Typed(x[i]);
            if (first == 0)
                first = i;
            varies = varies || x[i] != x[first];
        }
    const double mean = sum / c.k;
    c.mean = DecideFigure(mean, typedSum / Reckoned::Exact(c.k));
    double squares = 0;
    for (int i = 1; i <= n; ++i)
        if (x[i] >= 0)
            squares += (x[i] - mean) * (x[i] - mean);
    c.sd = DecideSpread(std::sqrt(squares / (c.k - 1)), varies);
    c.cvDefined = c.mean != 0.0;
    if (c.cvDefined)
        c.cv = ResultFigure::Derived(100 * c.sd / std::fabs(c.mean));
    // A figure that is not finite fails the chart, the first named.
    if (!std::isfinite(c.m) || !std::isfinite(c.s))
        return Stop(c, ControlChartStatus::kFailed);
    if (!std::isfinite(c.warningLow) || !std::isfinite(c.warningHigh))
        return Overflow(c, "a warning limit m -/+ 2s", true);
    if (!std::isfinite(c.rejectionLow) || !std::isfinite(c.rejectionHigh))
        return Overflow(c, "a rejection limit m -/+ 3s", true);
    if (!std::isfinite(sum))
        return Overflow(c, "the sum of the results", false);
    if (!std::isfinite(squares))
        return Overflow(c, "the sum of squares of the results about their mean", false);
    if (!std::isfinite(c.cv))
        return Overflow(c, "the CV", false);

    c.rejected.assign(n + 1, false);
    c.plotted.assign(n + 1, 0.0);
    c.marks.assign(n + 1, ControlPointMark::kPlain);
    for (int i = 1; i <= n; ++i) {
        const bool missing = x[i] < 0;
        const double y = missing ? c.m : x[i];
        const bool beyond = y < c.rejectionLow || y > c.rejectionHigh;
        c.plotted[i] = y;
        c.rejected[i] = !missing && beyond;
        c.marks[i] = beyond ? ControlPointMark::kRejected
                            : (missing ? ControlPointMark::kMissing : ControlPointMark::kPlain);
    }
    c.status = ControlChartStatus::kDone;
    return c;
}

} // namespace vq
