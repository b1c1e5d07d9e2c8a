#include "methodeval/PlotSampleValues.h"

#include "platform/basic/VbError.h"
#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"

#include <cmath>
#include <exception>

namespace vq {

bool PlotSampleValues(const QString& window, const QString& title, const AxisTitles& axes, int n,
                      const std::vector<double>& values, SampleSymbol symbol, int16_t& errorFlag)
{
    const auto fail = [&errorFlag] {
        errorFlag = 1;
        return false;
    };
    try {
        PlotWindow& w = LoadPlotWindow(window);
        w.SetChartTitle(title);
        if (n < 0 || (n > 0 && values.size() < static_cast<size_t>(n) + 1))
            return fail();
        for (int i = 1; i <= n; ++i) {
            if (!std::isfinite(values[i]))
                return fail();
        }
        Chart2D& chart = w.Chart();
        chart.Axis("X").SetTitle(axes.x);
        chart.Axis("Y").SetTitle(axes.y);
        ChartGroup& group = chart.ChartGroups(1);
        ChartData& data = group.Data();
        data.SetNumSeries(1);
        data.SetNumPoints(1, n);
        if (symbol == SampleSymbol::kCircle)
            group.Styles(1).Symbol().SetShape(kShapeCircle);
        for (int i = 1; i <= n; ++i) {
            data.SetX(1, i, i);
            data.SetY(1, i, values[i]);
        }
        chart.Refresh();
    } catch (const VbError&) {
        return fail();
    }
    return true;
}

} // namespace vq
