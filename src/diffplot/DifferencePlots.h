#pragma once
// The chart fillers of the difference-plot windows frmBAPlot (absolute
// differences) and frmBARelPlot (relative or percent differences). They
// write chart group 1 of the window's Chart2D1 from the series laid out by
// diffplot/calc/DifferenceCharts.h; looks, axes and legend stay the
// window's, except that the acceptance-limit fillers restyle their two limit
// lines and they and the points-only fillers empty the legend Label1.
// Every filler returns false when it could not fill its chart.
#include "diffplot/calc/DifferenceCharts.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

// The results window's property that lists the plot windows its run filled
// (a QStringList): the options dialog shows these.
extern const char* const kRunPlotsProperty;

// Both plot windows, when loaded, take their design again: the legend text
// and the looks of the series (a run starts from them).
void RestoreDifferencePlotDesign();

// The fillers on averages and differences (arrays 1..n) with estimated
// limits mean -/+ t95 * SD: four series, or five with the flagged samples
// apart. The caller sets the window's caption.
bool PlotDifferences(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                     double minAverage, double maxAverage, double meanDifference, double sdDifference, double t95);
bool PlotDifferencesOutliers(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                             const std::vector<int16_t>& flags, int outlierCount, double minAverage,
                             double maxAverage, double meanDifference, double sdDifference, double t95);
bool PlotRelDifferences(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                        double minAverage, double maxAverage, double meanDifference, double sdDifference, double t95);
bool PlotRelDifferencesOutliers(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                                const std::vector<int16_t>& flags, int outlierCount, double minAverage,
                                double maxAverage, double meanDifference, double sdDifference, double t95);

// The fillers of single (x, y) data: they form each pair's average and its
// difference on the chart's scale from x and y (1..n), set the window's
// caption and fill the chart. On a relative scale an average of 0 sets
// `errorFlag` to 1 and ends the points there.
namespace pairs {

// Estimated limits on `scale`; `flags` == nullptr: four series.
bool PlotEstimatedLimits(DiffScale scale, int n, const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<int16_t>* flags, double minAverage, double maxAverage,
                         double meanDifference, double sdDifference, double t95, int16_t& errorFlag);
// The points alone on a relative scale (acceptance limits A).
bool PlotDifferencePoints(DiffScale scale, int n, const std::vector<double>& x, const std::vector<double>& y,
                          int16_t& errorFlag);
// The points with the two acceptance-limit lines on `scale`.
bool PlotAcceptanceLimits(DiffScale scale, const AcceptanceLimits& limits, int n, const std::vector<double>& x,
                          const std::vector<double>& y, double minAverage, double maxAverage, int16_t& errorFlag);

} // namespace pairs

} // namespace vq
