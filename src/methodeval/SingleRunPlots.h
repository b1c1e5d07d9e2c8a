#pragma once
// The plots of a single run in frmPrecSPlot: the values against their
// position in the column, with dotted lines at the mean, mean -/+ 2 SD and
// mean -/+ 3 SD from x = 0 to x = n. With flagged values these are a series
// of their own (series 7), at their own positions.
#include <cstdint>
#include <vector>

namespace vq {

// Series 1 to 6. x(1..n) 1-based; flags are not read. On a failure of the
// chart err is set to 1 (no message); what was drawn stays.
void PlotSingleRunValues(int n, const std::vector<double>& x, const std::vector<int16_t>& flags, double mean,
                         double sd, int16_t& err);
// Series 1 to 7: series 1 the n - outlierCount values not flagged, series 7
// the outlierCount flagged ones (flags(i) = 1).
void PlotSingleRunValuesOutliers(int n, const std::vector<double>& x, const std::vector<int16_t>& flags,
                                 int outlierCount, double mean, double sd, int16_t& err);

} // namespace vq
