/*
 * Builds the point series of the difference plots as plain data, without windows. It makes
 * estimated-limit charts with a mean line and mean ± t95·SD lines, points-only charts, and
 * acceptance-limit charts whose upper limit line is mirrored to give the lower one. The templates
 * take T as the precision of the average extent. The instantiations at the end provide float and
 * double only. AcceptanceLinesHeld builds the same limit lines ahead of drawing, to check that
 * every point is finite.
 */
#include "diffplot/calc/DifferenceCharts.h"

#include <cmath>

namespace vq {

const char* const kRelativePlotError = "error in rel BA plot";

namespace {

// A two-point line across the extent.
ChartPoints HorizontalLine(double from, double to, double y) { return {{from, y}, {to, y}}; }

constexpr int kLinePoints = 50;

} // namespace

template <class T>
DiffChart EstimatedLimitsChart(int n, const std::vector<T>& averages, const std::vector<T>& differences,
                               const std::vector<int16_t>* flags, double minAverage, double maxAverage,
                               double meanDifference, double sdDifference, double t95)
{
    DiffChart c;
    c.series.resize(flags ? 5 : 4);
    for (int i = 1; i <= n; ++i) {
        // Flagged needs a non-null flags pointer, so series 4 is used only when five series exist.
        // Pairs past the end of a short flags vector count as unflagged.
        const bool flagged = flags && static_cast<size_t>(i) < flags->size() && (*flags)[i] == 1;
        c.series[flagged ? 4 : 0].push_back({static_cast<double>(averages[i]), static_cast<double>(differences[i])});
    }
    // With mean 1.0, SD 0.5 and t95 2.0, the lines lie at 1.0, 0.0 and 2.0.
    c.series[1] = HorizontalLine(minAverage, maxAverage, meanDifference);
    c.series[2] = HorizontalLine(minAverage, maxAverage, meanDifference - sdDifference * t95);
    c.series[3] = HorizontalLine(minAverage, maxAverage, meanDifference + sdDifference * t95);
    return c;
}

template <class T>
DiffChart PointsChart(int n, const std::vector<T>& averages, const std::vector<T>& differences)
{
    DiffChart c;
    c.series.resize(1);
    // Index 0 of the inputs is skipped; the samples are 1..n.
    for (int i = 1; i <= n; ++i)
        c.series[0].push_back({static_cast<double>(averages[i]), static_cast<double>(differences[i])});
    return c;
}

template <class T>
ChartPoints UpperLimitLine(const AcceptanceLimits& limits, DiffScale scale, T minAverage, T maxAverage)
{
    // In the mixed absolute case with min 0, max 100, division 40, constant 2 and percentage 5,
    // u_k = 2k. That gives L = 2 up to k = 20, and at k = 21 (u = 42) L = 0.05 × 42 = 2.1. The
    // points start at k = 1, not at min.
    const float c = limits.constant;
    const float p = limits.percentage;
    const float fraction = p / 100.0f; // formed once, in single precision
    if (limits.kind == LimitKind::kConstant)
        return HorizontalLine(minAverage, maxAverage, c);
    if (limits.kind == LimitKind::kPercentage && scale != DiffScale::kAbsolute)
        return HorizontalLine(minAverage, maxAverage, scale == DiffScale::kPercent ? p : fraction);
    ChartPoints line;
    for (int k = 1; k <= kLinePoints; ++k) {
        const T u = minAverage + T(k) * (maxAverage - minAverage) / T(kLinePoints);
        const bool constantSide =
            limits.kind == LimitKind::kMixed && static_cast<double>(u) <= static_cast<double>(limits.divisionPoint);
        double L = 0;
        if (scale == DiffScale::kAbsolute)
            L = constantSide ? static_cast<double>(c) : static_cast<double>(fraction) * static_cast<double>(u);
        else if (scale == DiffScale::kFraction)
            L = constantSide ? static_cast<double>(T(c) / u) : static_cast<double>(fraction);
        else
            L = constantSide ? static_cast<double>(T(100) * (T(c) / u)) : static_cast<double>(p);
        line.push_back({static_cast<double>(u), L});
    }
    return line;
}

template <class T>
DiffChart AcceptanceLimitsChart(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                                const AcceptanceLimits& limits, DiffScale scale, T minAverage, T maxAverage)
{
    DiffChart c = PointsChart(n, averages, differences);
    const ChartPoints upper = UpperLimitLine(limits, scale, minAverage, maxAverage);
    // The lower line is the upper one with each y negated, so both share the same x positions.
    ChartPoints lower = upper;
    for (ChartPoint& pt : lower)
        pt.y = -pt.y;
    // The lines follow the points in this order: lower line second, upper line third.
    c.series.push_back(lower);
    c.series.push_back(upper);
    return c;
}

namespace {

bool Finite(const ChartPoints& line)
{
    // Returns false at the first point with a non-finite coordinate.
    for (const ChartPoint& p : line) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

} // namespace

bool AcceptanceLinesHeld(const AcceptanceLimits& limits, DiffScale scale, double minAverage, double maxAverage)
{
    // As the charts form them: the absolute one in double, the relative one
    // (points alone under a constant limit) in single precision.
    if (!Finite(UpperLimitLine(limits, DiffScale::kAbsolute, minAverage, maxAverage)))
        return false;
    return limits.kind == LimitKind::kConstant ||
           Finite(UpperLimitLine(limits, scale, static_cast<float>(minAverage), static_cast<float>(maxAverage)));
}

// Only these two instantiations exist, so a call with any other T finds no definition when linked.
#define VQ_DIFF_CHARTS(T)                                                                                          \
    template DiffChart EstimatedLimitsChart<T>(int, const std::vector<T>&, const std::vector<T>&,                  \
                                               const std::vector<int16_t>*, double, double, double, double,        \
                                               double);                                                            \
    template DiffChart PointsChart<T>(int, const std::vector<T>&, const std::vector<T>&);                          \
    template ChartPoints UpperLimitLine<T>(const AcceptanceLimits&, DiffScale, T, T);                              \
    template DiffChart AcceptanceLimitsChart<T>(int, const std::vector<double>&, const std::vector<double>&,       \
                                                const AcceptanceLimits&, DiffScale, T, T);
VQ_DIFF_CHARTS(float)
VQ_DIFF_CHARTS(double)
#undef VQ_DIFF_CHARTS

} // namespace vq
