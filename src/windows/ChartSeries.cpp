#include "windows/ChartSeries.h"

#include "platform/chart/Chart2D.h"

namespace vq {

void SetChartSeries(ChartData& data, const std::vector<const PlotPoints*>& series)
{
    data.SetNumSeries(static_cast<int>(series.size()));
    for (std::size_t s = 0; s < series.size(); ++s)
        data.SetNumPoints(static_cast<int>(s) + 1, series[s]->Count());
    for (std::size_t s = 0; s < series.size(); ++s) {
        const PlotPoints& p = *series[s];
        for (int i = 0; i < p.Count(); ++i) {
            data.SetX(static_cast<int>(s) + 1, i + 1, p.x[i]);
            data.SetY(static_cast<int>(s) + 1, i + 1, p.y[i]);
        }
    }
}

void SetChartSeries(ChartData& data, const std::vector<PlotPoints>& series)
{
    std::vector<const PlotPoints*> all;
    for (const PlotPoints& p : series)
        all.push_back(&p);
    SetChartSeries(data, all);
}

} // namespace vq
