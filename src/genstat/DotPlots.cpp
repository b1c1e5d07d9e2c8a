#include "genstat/DotPlots.h"

#include "platform/basic/VbError.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/RunStop.h"
#include "platform/runtime/Forms.h"
#include "windows/PlotWindow.h"
#include "genstat/GenStatWindows.h"
#include "shared/SharedPlotWindows.h"

#include <algorithm>
#include <exception>

namespace vq {

void SetDotSeries(ChartData& data, int series, int n, const std::vector<double>& x, const DotPlotColumn& column,
                  int16_t& errorFlag)
{
    const std::vector<double> xs = SpreadDotPlotRuns(n, x, column, errorFlag);
    data.SetNumPoints(series, n);
    for (int i = 1; i <= n; ++i) {
        data.SetX(series, i, xs[i]);
        data.SetY(series, i, x[i]);
    }
}

namespace {
Chart2D& ChartOf(const char* window) { return PlotChart(QString::fromLatin1(window)); }

// The x axis of a dot plot: each column of points named at its place, or
// numbers where no column has a name.
void NameColumns(Chart2D& chart, const std::vector<ChartAxis::ValueLabel>& columns)
{
    bool named = false;
    for (const ChartAxis::ValueLabel& c : columns)
        named = named || !c.text.trimmed().isEmpty();
    chart.Axis("X").SetValueLabels(named ? columns : std::vector<ChartAxis::ValueLabel>());
}

void Bar(ChartData& data, int series, double from, double to, double at)
{
    data.SetNumPoints(series, 2);
    data.SetX(series, 1, from);
    data.SetY(series, 1, at);
    data.SetX(series, 2, to);
    data.SetY(series, 2, at);
}
} // namespace

void PlotDotMedian(int n, const std::vector<double>& x, double median, int16_t& errorFlag, const QString& name)
{
    Chart2D& chart = ChartOf(kDotPlotWindow);
    NameColumns(chart, {{5, name}});
    chart.Axis("X").SetMin(3);
    chart.Axis("X").SetMax(7);
    ChartData& data = chart.ChartGroups(1).Data();
    data.SetNumSeries(2);
    chart.ChartGroups(1).Styles(1).Symbol().SetShape(kShapeCircle);
    chart.ChartGroups(1).Styles(2).Line().SetPattern(kPatternSolid);
    SetDotSeries(data, 1, n, x, DotPlotColumn{DotPlotSpread::kFixed5, 5, 0}, errorFlag);
    Bar(data, 2, 4.75, 5.25, median);
}

void PlotTwoGroups(int n1, const std::vector<double>& x1, double level1, int n2, const std::vector<double>& x2,
                   double level2, int16_t& errorFlag, const QString& name1, const QString& name2)
{
    try {
        Chart2D& chart = ChartOf(kDotPlotWindow);
        NameColumns(chart, {{3.5, name1}, {7, name2}});
        chart.Axis("X").SetMin(2);
        chart.Axis("X").SetMax(8);
        ChartData& data = chart.ChartGroups(1).Data();
        data.SetNumSeries(4);
        chart.ChartGroups(1).Styles(2).Line().SetPattern(kPatternSolid);
        chart.ChartGroups(1).Styles(4).Line().SetPattern(kPatternSolid);
        SetDotSeries(data, 1, n1, x1, DotPlotColumn{DotPlotSpread::kWide, 3.5, 0}, errorFlag);
        Bar(data, 2, 3, 4, level1);
        DotPlotColumn second{DotPlotSpread::kWide, 7, 0};
        second.upperCap = 8;
        SetDotSeries(data, 3, n2, x2, second, errorFlag);
        Bar(data, 4, 6.5, 7.5, level2);
    } catch (const VbError&) {
        StopRun("Error in t-test plot routine");
        errorFlag = 1;
    }
}

bool PlotPairedDifferences(int n, const std::vector<double>& differences, double level, int16_t& errorFlag,
                           const QString& name)
{
    try {
        std::vector<double> sorted(differences.begin(), differences.begin() + n + 1);
        std::sort(sorted.begin() + 1, sorted.end());
        Chart2D& chart = ChartOf(kDotPlotWindow);
        NameColumns(chart, {{5, name}});
        chart.Axis("X").SetMin(3);
        chart.Axis("X").SetMax(7);
        ChartData& data = chart.ChartGroups(1).Data();
        data.SetNumSeries(2);
        SetDotSeries(data, 1, n, sorted, DotPlotColumn{DotPlotSpread::kFixed5, 5, 0}, errorFlag);
        Bar(data, 2, 4.5, 5.5, level);
        return true;
    } catch (const VbError&) {
        return StopRun("Error");
    }
}

void PlotSeveralGroups(const std::vector<std::vector<double>>& groups, const std::vector<double>& means,
                       int16_t& errorFlag, const std::vector<QString>& names)
{
    const int count = static_cast<int>(groups.size());
    PlotWindow& window = LoadPlotWindow(QString::fromLatin1(kDetectionDotPlotWindow));
    window.SetCaption(QStringLiteral("General Statistics Plot"));
    SetControlText(&window, kDetectionDotPlotLegendLabel, QString());
    Chart2D& chart = ChartOf(kDetectionDotPlotWindow);
    chart.Axis("X").SetMin(3);
    chart.Axis("X").SetMax(7);
    ChartGroup& group = chart.ChartGroups(1);
    ChartData& data = group.Data();
    data.SetNumSeries(2 * count);
    const double step = 4.0 / (count + 1);
    std::vector<ChartAxis::ValueLabel> columns;
    for (int g = 1; g <= count && g <= static_cast<int>(names.size()); ++g)
        columns.push_back({3 + g * step, names[static_cast<size_t>(g - 1)]});
    NameColumns(chart, columns);
    for (int g = 1; g <= count; ++g) {
        group.Styles(g).Symbol().SetShape(kShapeCircle);
        if (g == 2)
            group.Styles(2).Line().SetPattern(kPatternNone);
        std::vector<double> sorted = groups[g - 1];
        const int n = static_cast<int>(sorted.size()) - 1;
        std::sort(sorted.begin() + 1, sorted.end());
        const double centre = 3 + g * step;
        SetDotSeries(data, g, n, sorted, DotPlotColumn{DotPlotSpread::kGroupSpacing, centre, step}, errorFlag);
    }
    for (int g = 1; g <= count; ++g) {
        ChartStyle& style = group.Styles(count + g);
        style.Line().SetPattern(kPatternSolid);
        style.Line().SetColor(VbRgb(0, 0, 0));
        style.Symbol().SetShape(kShapeNone);
        const double centre = 3 + g * step;
        Bar(data, count + g, centre - 0.25 * step, centre + 0.25 * step, means[g]);
    }
}

} // namespace vq
