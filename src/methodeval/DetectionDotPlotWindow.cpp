#include "methodeval/DetectionDotPlotWindow.h"

#include "methodeval/calc/DetectionDotPlot.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/RunStop.h"
#include "windows/PlotWindow.h"
#include "shared/SharedPlotWindows.h"

namespace vq {

namespace {

void WriteColumn(ChartData& data, int series, const DotColumn& column)
{
    const int n = column.y.empty() ? 0 : static_cast<int>(column.y.size()) - 1;
    data.SetNumPoints(series, n);
    for (int j = 1; j <= n; ++j) {
        data.SetX(series, j, column.x[j]);
        data.SetY(series, j, column.y[j]);
    }
}
} // namespace

bool PlotBlanksAndLowSamples(int nBlanks, const std::vector<double>& blanks, double limitOfBlank,
                             const std::vector<double>& lowValues, const std::vector<int>& lowCounts,
                             int16_t& errorFlag, const std::vector<QString>& names)
{
    PlotWindow& window = LoadPlotWindow(QString::fromLatin1(kDetectionDotPlotWindow));
    window.SetCaption(window.Layout().caption);
    for (const PlotLabelLayout& label : window.Layout().labels)
        SetControlText(&window, label.name, label.text);
    Chart2D& chart = window.Chart();
    if (window.Layout().design)
        window.Layout().design(chart);

    const int k = static_cast<int>(lowCounts.size()) - 1;
    chart.Axis("X").SetMin(3);
    chart.Axis("X").SetMax(7);
    ChartGroup& group = chart.ChartGroups(1);
    ChartData& data = group.Data();
    data.SetNumSeries(k + 2);
    group.Styles(1).Symbol().SetShape(kShapeCircle);
    group.Styles(2).Line().SetPattern(kPatternSolid);
    group.Styles(2).Symbol().SetShape(kShapeNone);

    DetectionDotPlot plot;
    const bool placed = PlaceDetectionDots(chart.Axis("X").Min(), chart.Axis("X").Max(), nBlanks, blanks,
                                           limitOfBlank, lowValues, lowCounts, plot, errorFlag);
    // The x axis names the columns of points: the blanks, then each sample.
    std::vector<ChartAxis::ValueLabel> columns;
    for (std::size_t c = 0; c <= plot.lows.size() && c < names.size(); ++c)
        columns.push_back({c == 0 ? plot.blanks.centre : plot.lows[c - 1].centre, names[c]});
    chart.Axis("X").SetValueLabels(columns);
    WriteColumn(data, 1, plot.blanks);
    data.SetNumPoints(2, 2);
    data.SetX(2, 1, plot.barFrom);
    data.SetY(2, 1, plot.barLevel);
    data.SetX(2, 2, plot.barTo);
    data.SetY(2, 2, plot.barLevel);
    for (std::size_t c = 0; c < plot.lows.size(); ++c)
        WriteColumn(data, static_cast<int>(c) + 3, plot.lows[c]);
    if (!placed) {
        return StopRun("Error in dotplot routine");
    }
    return true;
}

} // namespace vq
