#pragma once
// Writes the series of a linearity plot into its window's chart: chart
// group 1, series 1.. in order, the line patterns named and, when given, the
// axis titles. Everything else keeps the window's design.
#include "stats/PlotPoints.h"

#include <QString>
#include <utility>
#include <vector>

namespace vq {

struct LinearityChartLook {
    std::vector<std::pair<int, int>> patterns; // (series, line pattern)
    bool titles = false;
    QString xTitle, yTitle;
};

// False (the chart keeps what it had received) when a point is not finite
// or the chart refused it.
[[nodiscard]] bool FillLinearityChart(const QString& window, const std::vector<PlotPoints>& series,
                                      const LinearityChartLook& look = {});

} // namespace vq
