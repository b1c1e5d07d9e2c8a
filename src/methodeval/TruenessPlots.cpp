#include "methodeval/TruenessPlots.h"

#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"
#include "methodeval/MethodEvalWindows.h"

#include <QString>
#include <vector>

namespace vq {

namespace {

struct TruenessChart {
    QString window;
    QString header;
    QString yTitle; // set on both y axes when not empty
    std::vector<double> reds, blues, dots; // 1-based
    bool ranged = false; // a y range from 0 to top
    double top = 0;
};

void Fill(const TruenessChart& t, int16_t& errorFlag)
{
    Chart2D& c = PlotChart(t.window);
    const int n = static_cast<int>(t.reds.size()) - 1;
    if (n < 1) {
        errorFlag = 1;
        return;
    }
    c.Header().SetText(t.header);
    ChartData& columns = c.ChartGroups(1).Data();
    columns.SetNumSeries(2);
    columns.SetNumPoints(1, n);
    columns.SetNumPoints(2, n);
    if (!t.yTitle.isEmpty()) {
        c.ChartArea().Axes("Y").SetTitle(t.yTitle);
        c.ChartArea().Axes("Y2").SetTitle(t.yTitle);
    }
    ChartData& dots = c.ChartGroups(2).Data();
    dots.SetNumSeries(1);
    dots.SetNumPoints(1, n);
    // Both y axes on one scale, so that the dots stand over their columns.
    for (const char* axis : {"Y", "Y2"}) {
        if (t.ranged) {
            c.ChartArea().Axes(axis).SetDataMin(0);
            c.ChartArea().Axes(axis).SetDataMax(t.top);
        } else {
            c.ChartArea().Axes(axis).SetDataMinAuto();
            c.ChartArea().Axes(axis).SetDataMaxAuto();
        }
    }
    for (int i = 1; i <= n; ++i) {
        columns.SetX(1, i, i);
        columns.SetY(1, i, t.reds[i]);
        columns.SetY(2, i, t.blues[i]);
    }
    for (int i = 1; i <= n; ++i) {
        dots.SetX(1, i, i + 0.125);
        dots.SetY(1, i, t.dots[i]);
    }
}

} // namespace

void PlotTruenessProfile(const TruenessProfile& profile, int16_t& errorFlag)
{
    TruenessChart t;
    t.window = QString::fromLatin1(kTruenessProfilePlotWindow);
    t.header = QStringLiteral("True values (red cols) and means of measured values (blue cols) with SEM (dot)");
    t.reds = t.blues = t.dots = {0.0};
    for (const TruenessLevel& l : profile.levels) {
        t.reds.push_back(l.trueValue);
        t.blues.push_back(l.mean);
        t.dots.push_back(l.mean + l.sem);
    }
    // Every column below zero: the axes find their own range.
    t.ranged = TruenessChartTop(profile, t.top);
    Fill(t, errorFlag);
}

void PlotTruenessProfilePercent(const TruenessProfile& profile, int16_t& errorFlag)
{
    if (profile.anyUndetermined()) {
        errorFlag = 1;
        return;
    }
    TruenessChart t;
    t.window = QString::fromLatin1(kPercentTruenessPlotWindow);
    t.header = QStringLiteral("True values (100%, red cols) and means (%, blue) with SEM (dot) of measured values");
    t.yTitle = QStringLiteral("%");
    t.reds = t.blues = t.dots = {0.0};
    for (const TruenessLevel& l : profile.levels) {
        t.reds.push_back(100);
        t.blues.push_back(l.percentMean);
        t.dots.push_back(l.percentMean + l.percentSem);
    }
    t.ranged = TruenessPercentChartTop(profile, t.top);
    Fill(t, errorFlag);
}

} // namespace vq
