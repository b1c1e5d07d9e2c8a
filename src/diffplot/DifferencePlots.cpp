/*
 * Fills chart group 1 of the two difference-plot windows: the absolute one, and the relative one
 * that serves both the fraction and the percent scale. The four averages-and-differences fillers
 * lay out their series with EstimatedLimitsChart and hand them to Fill through FillEstimated,
 * which stops the run with "Error" when filling fails. The pairs fillers first set the caption and
 * turn x and y into averages and differences with Points, which can set the caller's errorFlag.
 * They then either reuse those fillers or build points-only and acceptance-limit charts
 * themselves. RestoreDifferencePlotDesign gives both windows their design back, because the
 * acceptance-limit fillers restyle series 2 and 3 and empty the legend.
 */
#include "diffplot/DifferencePlots.h"

#include "platform/basic/VbError.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/RunStop.h"
#include "windows/PlotWindow.h"
#include "diffplot/DiffPlotWindows.h"

#include <cmath>
#include <exception>

namespace vq {

// Only the name is defined here, with external linkage; this file neither reads nor writes the
// property.
const char* const kRunPlotsProperty = "mDiffRunPlots";

namespace {

const char* const kAbsoluteCaption = "Bland-Altman Plot (y-x differences against mean of x and y)";
const char* const kFractionCaption = "Relative Bland-Altman Plot (relative difference against mean of x and y)";
const char* const kPercentCaption = "Percent Bland-Altman Plot (percent difference against mean of x and y)";
// Caption returns this wording only for the percent scale with mixed acceptance limits.
const char* const kPercentMixedCaption = "Percentage Bland-Altman Plot (perc. difference against mean of x and y)";

// The limit lines of acceptance limits: dotted, dark red-brown (&H1F68).
constexpr long kLimitLineColour = 8040;

// Both kFraction and kPercent map to the relative window; only kAbsolute gets the absolute one.
QString Window(DiffScale scale)
{
    return QString::fromLatin1(scale == DiffScale::kAbsolute ? kAbsoluteDifferencePlotWindow
                                                             : kRelativeDifferencePlotWindow);
}

// Writes the series into chart group 1; false when a point is not finite or
// the chart refused it.
bool Fill(const QString& window, const DiffChart& chart)
{
    // Every point is checked before the chart is touched, so a NaN or an infinity anywhere leaves
    // the chart as it was instead of leaving a half-written group.
    for (const ChartPoints& s : chart.series) {
        for (const ChartPoint& p : s) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
        }
    }
    // A VbError from the chart calls becomes false, so callers report it through Reported; any
    // other exception still propagates.
    try {
        Chart2D& c = PlotChart(window);
        ChartData& data = c.ChartGroups(1).Data();
        // Chart series and points are 1-based: vector series s is chart series s+1, and point p is
        // point p+1. For example, 3 series of 10 points set series 1..3 with points 1..10 each.
        data.SetNumSeries(static_cast<int>(chart.series.size()));
        for (size_t s = 0; s < chart.series.size(); ++s) {
            const int series = static_cast<int>(s) + 1;
            data.SetNumPoints(series, static_cast<int>(chart.series[s].size()));
            for (size_t p = 0; p < chart.series[s].size(); ++p) {
                data.SetX(series, static_cast<int>(p) + 1, chart.series[s][p].x);
                data.SetY(series, static_cast<int>(p) + 1, chart.series[s][p].y);
            }
        }
        // The refresh runs once, after every series is written.
        c.Refresh();
    } catch (const VbError&) {
        return false;
    }
    return true;
}

void SetCaption(const QString& window, const char* caption)
{
    LoadPlotWindow(window).SetCaption(QString::fromLatin1(caption));
}

void EmptyLegend(const QString& window)
{
    SetControlText(&LoadPlotWindow(window), kDifferencePlotLegendLabel, QString());
}

// Percent falls out of the switch to the final return, where mixedPercent picks between the two
// percent captions; the flag has no effect on the other scales.
const char* Caption(DiffScale scale, bool mixedPercent = false)
{
    switch (scale) {
    case DiffScale::kAbsolute:
        return kAbsoluteCaption;
    case DiffScale::kFraction:
        return kFractionCaption;
    case DiffScale::kPercent:
        break;
    }
    return mixedPercent ? kPercentMixedCaption : kPercentCaption;
}

// A filler that could not fill its chart says so (when it has a message of
// its own) and returns false.
bool Reported(bool filled, const char* message)
{
    // With a null message the failure is silent here, and only the false return tells the caller.
    if (!filled && message)
        StopRun(message);
    return filled;
}

bool FillEstimated(DiffScale scale, int n, const std::vector<double>& averages, const std::vector<double>& differences,
                   const std::vector<int16_t>* flags, double minAverage, double maxAverage, double meanDifference,
                   double sdDifference, double t95)
{
    // The chart is built from the caller's arrays as given; the window's caption is left
    // untouched.
    return Reported(Fill(Window(scale), EstimatedLimitsChart(n, averages, differences, flags, minAverage, maxAverage,
                                                             meanDifference, sdDifference, t95)),
                    "Error");
}

} // namespace

void RestoreDifferencePlotDesign()
{
    for (const char* name : {kAbsoluteDifferencePlotWindow, kRelativeDifferencePlotWindow}) {
        auto* w = qobject_cast<PlotWindow*>(Forms::Find(QString::fromLatin1(name)));
        if (!w)
            continue; // a window loaded later has its design anyway
        // design is optional; when set, it is applied to the window's chart again.
        if (w->Layout().design)
            w->Layout().design(w->Chart());
        // Rewriting the labels restores the legend text that the points-only and acceptance-limit
        // fillers empty.
        for (const auto& label : w->Layout().labels)
            SetControlText(w, label.name, label.text);
    }
}

bool PlotDifferences(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                     double minAverage, double maxAverage, double meanDifference, double sdDifference, double t95)
{
    return FillEstimated(DiffScale::kAbsolute, n, averages, differences, nullptr, minAverage, maxAverage,
                         meanDifference, sdDifference, t95);
}

bool PlotDifferencesOutliers(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                             const std::vector<int16_t>& flags, int outlierCount, double minAverage,
                             double maxAverage, double meanDifference, double sdDifference, double t95)
{
    (void)outlierCount; // the flags say which samples go apart
    return FillEstimated(DiffScale::kAbsolute, n, averages, differences, &flags, minAverage, maxAverage,
                         meanDifference, sdDifference, t95);
}

bool PlotRelDifferences(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                        double minAverage, double maxAverage, double meanDifference, double sdDifference, double t95)
{
    return FillEstimated(DiffScale::kFraction, n, averages, differences, nullptr, minAverage, maxAverage,
                         meanDifference, sdDifference, t95);
}

bool PlotRelDifferencesOutliers(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                                const std::vector<int16_t>& flags, int outlierCount, double minAverage,
                                double maxAverage, double meanDifference, double sdDifference, double t95)
{
    (void)outlierCount;
    return FillEstimated(DiffScale::kFraction, n, averages, differences, &flags, minAverage, maxAverage,
                         meanDifference, sdDifference, t95);
}

namespace pairs {

namespace {

// The pairs' points on the scale; a zero average on a relative scale (or a
// flag already set) ends them and sets the flag.
int Points(DiffScale scale, int n, const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& a,
           std::vector<double>& v, int16_t& errorFlag)
{
    // Once an earlier zero average has set the flag, a relative plot gets a single slot 0 in each
    // array and 0 points, so it draws no pairs; an absolute plot still computes its points.
    if (errorFlag == 1 && scale != DiffScale::kAbsolute) {
        a.assign(1, 0.0);
        v.assign(1, 0.0);
        return 0;
    }
    // a and v carry slot 0 ahead of the 1-based points, hence the count is size - 1; on failure
    // the arrays end at the zero average.
    if (!PairPoints(n, x, y, scale, a, v))
        errorFlag = 1;
    return static_cast<int>(a.size()) - 1;
}

} // namespace

bool PlotEstimatedLimits(DiffScale scale, int n, const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<int16_t>* flags, double minAverage, double maxAverage,
                         double meanDifference, double sdDifference, double t95, int16_t& errorFlag)
{
    const QString window = Window(scale);
    SetCaption(window, Caption(scale));
    std::vector<double> a, v;
    const int points = Points(scale, n, x, y, a, v, errorFlag);
    // The shared fillers on averages and differences; the percent scale is
    // drawn in the relative window like the fraction.
    const bool absolute = scale == DiffScale::kAbsolute;
    if (!flags) {
        return absolute ? PlotDifferences(points, a, v, minAverage, maxAverage, meanDifference, sdDifference, t95)
                        : PlotRelDifferences(points, a, v, minAverage, maxAverage, meanDifference, sdDifference, t95);
    }
    int count = 0;
    // Index 0 of flags is not a sample, so counting starts at 1, and only a flag of exactly 1
    // counts; for example, flags {0, 1, 0, 1} give a count of 2.
    for (size_t i = 1; i < flags->size(); ++i)
        count += (*flags)[i] == 1 ? 1 : 0;
    return absolute ? PlotDifferencesOutliers(points, a, v, *flags, count, minAverage, maxAverage, meanDifference,
                                              sdDifference, t95)
                    : PlotRelDifferencesOutliers(points, a, v, *flags, count, minAverage, maxAverage, meanDifference,
                                                 sdDifference, t95);
}

bool PlotDifferencePoints(DiffScale scale, int n, const std::vector<double>& x, const std::vector<double>& y,
                          int16_t& errorFlag)
{
    const QString window = Window(scale);
    SetCaption(window, Caption(scale));
    EmptyLegend(window);
    std::vector<double> a, v;
    const int points = Points(scale, n, x, y, a, v, errorFlag);
    // The percent scale has its own message; the absolute and fraction scales share
    // kRelativePlotError.
    return Reported(Fill(window, PointsChart(points, a, v)),
                    scale == DiffScale::kPercent ? "Error in percent difference plot" : kRelativePlotError);
}

bool PlotAcceptanceLimits(DiffScale scale, const AcceptanceLimits& limits, int n, const std::vector<double>& x,
                          const std::vector<double>& y, double minAverage, double maxAverage, int16_t& errorFlag)
{
    const QString window = Window(scale);
    // Only this filler passes the limit kind, so the percent window takes its mixed caption only
    // here.
    SetCaption(window, Caption(scale, limits.kind == LimitKind::kMixed));
    EmptyLegend(window);
    std::vector<double> a, v;
    const int points = Points(scale, n, x, y, a, v, errorFlag);
    DiffChart chart;
    if (scale == DiffScale::kAbsolute) {
        chart = AcceptanceLimitsChart(points, a, v, limits, scale, minAverage, maxAverage);
    } else {
        // The relative charts take the extent in single precision.
        chart = AcceptanceLimitsChart(points, a, v, limits, scale, static_cast<float>(minAverage),
                                      static_cast<float>(maxAverage));
    }
    // Series 2 and 3 are restyled before the fill and keep that style until
    // RestoreDifferencePlotDesign runs.
    Chart2D& c = PlotChart(window);
    for (int s : {2, 3}) {
        c.ChartGroups(1).Styles(s).Line().SetPattern(kPatternShortDash);
        c.ChartGroups(1).Styles(s).Line().SetColor(kLimitLineColour);
    }
    // A message is given only for constant limits on the absolute scale or for any fraction chart;
    // a percent chart, or absolute limits of another kind, return false silently.
    const char* message = nullptr;
    if (scale == DiffScale::kAbsolute && limits.kind == LimitKind::kConstant)
        message = "Error in difference plot";
    else if (scale == DiffScale::kFraction)
        message = kRelativePlotError;
    return Reported(Fill(window, chart), message);
}

} // namespace pairs

} // namespace vq
