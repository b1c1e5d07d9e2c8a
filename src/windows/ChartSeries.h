#pragma once
// Writes computed series into a chart's data: the number of series, each
// one's number of points, and the points, series s as series s + 1.

#include "stats/PlotPoints.h"

#include <vector>

namespace vq {

class ChartData;

void SetChartSeries(ChartData& data, const std::vector<const PlotPoints*>& series);
void SetChartSeries(ChartData& data, const std::vector<PlotPoints>& series);

} // namespace vq
