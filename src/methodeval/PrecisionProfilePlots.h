#pragma once
// The precision profile plots: the SD against the level in frmPrecPlot1 and
// the CV% against the level in frmPrecPlot2, as straight lines through the
// measured points (solid line, open circles) or as a smooth natural spline
// (solid line, no markers: the 100 curve points are not measurements, even
// where an earlier plot of the window gave its series a symbol), with the plot's
// title in the window's Label1 and the axis titles.
#include "methodeval/calc/PrecisionProfileCurve.h"

#include <cstdint>
#include <vector>

namespace vq {

// level(1..n) and sd(1..n) or cv(1..n) in the caller's order. False, with
// `errorFlag` set to 1 and no message, when the curve cannot be drawn (for
// a spline: fewer than two levels, two equal levels); the title is then
// set and the chart is left as it was. The window is loaded, not shown.
bool PlotPrecisionProfileSd(int n, const std::vector<double>& level, const std::vector<double>& sd,
                            ProfileCurve curve, int16_t& errorFlag);
bool PlotPrecisionProfileCv(int n, const std::vector<double>& level, const std::vector<double>& cv,
                            ProfileCurve curve, int16_t& errorFlag);

} // namespace vq
