/*
 * Draws the three charts of the frequency polygon plot window. All three load the same window and
 * rewrite its first chart group: caption, legend, series count and points. Only
 * PlotFrequencyPolygons reapplies the layout's caption and design, which puts back what the ROC
 * plots change.
 */
#include "diagnostic/DiagnosticPlots.h"

#include "diagnostic/calc/FrequencyPolygons.h"
#include "diagnostic/calc/RocCurve.h"
#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"
#include "diagnostic/DiagnosticWindows.h"

#include <QStringList>

namespace vq {

namespace {

constexpr int kDottedCode = kPatternShortDash; // the chart's pattern code 5

void SetSeries(ChartData& data, int series, int points, const std::vector<float>& x, const std::vector<float>& y)
{
    // Series arrays are 1-based: x and y must hold indices up to `points`.
    data.SetNumPoints(series, points);
    for (int i = 1; i <= points; ++i) {
        data.SetX(series, i, x[i]);
        data.SetY(series, i, y[i]);
    }
}

// 1 - specificity(k) and sensitivity(k) for k = 1..N.
void SetCurve(ChartData& data, int series, const RocCurve& c)
{
    data.SetNumPoints(series, c.n);
    for (int i = 1; i <= c.n; ++i) {
        // X is 1 - specificity, so a specificity of 0.8 plots at 0.2.
        data.SetX(series, i, 1.0f - c.specificity[i]);
        data.SetY(series, i, c.sensitivity[i]);
    }
}

// The legend names the series in order (none: no legend), in the words the
// results grid uses for them.
void SetLegend(Chart2D& chart, const QStringList& labels)
{
    ChartGroup& group = chart.ChartGroups(1);
    // Old labels are cleared first, so a shorter legend never keeps a label from an earlier plot;
    // an empty list hides the legend, as PlotRocCurve's does.
    group.ClearSeriesLabels();
    for (int i = 0; i < labels.size(); ++i)
        group.SetSeriesLabel(i + 1, labels[i]);
    chart.Legend().SetIsShowing(!labels.isEmpty());
}

void PlotCurves(const RocCurve* first, const RocCurve* second, const QString& caption, const QStringList& legend = {})
{
    PlotWindow& w = LoadPlotWindow(QString::fromLatin1(kFrequencyPolygonPlotWindow));
    w.SetCaption(caption);
    Chart2D& chart = w.Chart();
    chart.Axis("X").SetTitle(QStringLiteral("1-Specificity"));
    chart.Axis("Y").SetTitle(QStringLiteral("Sensitivity"));
    SetLegend(chart, legend);
    ChartData& data = chart.ChartGroups(1).Data();
    // Setting the series count to 1 or 2 drops the third series an earlier polygon plot drew.
    data.SetNumSeries(second ? 2 : 1);
    SetCurve(data, 1, *first);
    if (second)
        SetCurve(data, 2, *second);
}

} // namespace

void PlotFrequencyPolygons(const FrequencyPolygonPair& p, double cutoff)
{
    PlotWindow& w = LoadPlotWindow(QString::fromLatin1(kFrequencyPolygonPlotWindow));
    w.SetCaption(w.Layout().caption);
    Chart2D& chart = w.Chart();
    // The design is optional in the layout; when set, it restores the axis titles an ROC plot
    // overwrote.
    if (w.Layout().design)
        w.Layout().design(chart);
    SetLegend(chart, {QStringLiteral("Non-diseased group"), QStringLiteral("Diseased group"),
                      QStringLiteral("Cut-Off value")});
    ChartGroup& group = chart.ChartGroups(1);
    ChartData& data = group.Data();
    data.SetNumSeries(3);
    // Each polygon has k + 2 points, taken from its M and F arrays.
    SetSeries(data, 1, p.healthy.k + 2, p.healthy.M, p.healthy.F);
    SetSeries(data, 2, p.diseased.k + 2, p.diseased.M, p.diseased.F);
    // Series 3 is the cut-off: a vertical dotted segment at x = cutoff from y 0 to 0.25.
    group.Styles(3).Line().SetPattern(kDottedCode);
    data.SetNumPoints(3, 2);
    data.SetX(3, 1, cutoff);
    data.SetY(3, 1, 0);
    data.SetX(3, 2, cutoff);
    data.SetY(3, 2, 0.25);
}

void PlotRocCurve(const RocCurve& curve) { PlotCurves(&curve, nullptr, QStringLiteral("ROC-curve")); }

void PlotRocComparison(const RocCurve& first, const RocCurve& second)
{
    PlotCurves(&first, &second, QStringLiteral("Comparison of ROC-curves"),
               {QStringLiteral("Diagnostic test 1"), QStringLiteral("Diagnostic test 2")});
}

} // namespace vq
