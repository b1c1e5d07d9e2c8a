#include "methodeval/LinearityCharts.h"

#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"

#include <cmath>
#include <exception>

namespace vq {

bool FillLinearityChart(const QString& window, const std::vector<PlotPoints>& series, const LinearityChartLook& look)
{
    for (const PlotPoints& s : series) {
        for (int i = 0; i < s.Count(); ++i) {
            if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i]))
                return false;
        }
    }
    try {
        Chart2D* chart = PlotChart(window);
        if (!chart)
            return false;
        if (look.titles) {
            chart->Axis("X").SetTitle(look.xTitle);
            chart->Axis("Y").SetTitle(look.yTitle);
        }
        ChartGroup& group = chart->ChartGroups(1);
        ChartData& data = group.Data();
        data.SetNumSeries(static_cast<int>(series.size()));
        for (size_t s = 0; s < series.size(); ++s)
            data.SetNumPoints(static_cast<int>(s) + 1, series[s].Count());
        for (const auto& [s, pattern] : look.patterns)
            group.Styles(s).Line().SetPattern(pattern);
        for (size_t s = 0; s < series.size(); ++s) {
            for (int i = 0; i < series[s].Count(); ++i) {
                data.SetX(static_cast<int>(s) + 1, i + 1, series[s].x[i]);
                data.SetY(static_cast<int>(s) + 1, i + 1, series[s].y[i]);
            }
        }
        chart->Refresh();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace vq
