#include "regression/RegressionPlots.h"

#include "platform/chart/Chart2D.h"
#include "platform/runtime/RunStop.h"
#include "platform/basic/VbError.h"
#include "windows/PlotWindow.h"
#include "regression/RegressionWindows.h"

#include <functional>

namespace vq {

namespace {

constexpr int kBandPoints = 11;

// Runs a filler's steps; a run-time error ends them with the filler's
// failure.
bool RunFiller(FillerFailure failure, const std::function<void()>& steps)
{
    try {
        steps();
        return true;
    } catch (const VbError&) {
        if (failure == FillerFailure::kShowError)
            StopRun("Error");
        return false;
    }
}

void RequireValues(const std::vector<double>& v, int n)
{
    if (n < 0 || v.size() <= static_cast<size_t>(n))
        throw VbError(kErrSubscript);
}

void RegressionSetPoint(ChartData& data, int series, int point, double x, double y)
{
    data.SetX(series, point, CheckFinite(x));
    data.SetY(series, point, CheckFinite(y));
}

// Series counts of the x-y chart: 6 with the band, else 4.
void SetXYCounts(ChartData& data, int first, int second, bool band)
{
    data.SetNumSeries(band ? 6 : 4);
    data.SetNumPoints(1, first);
    data.SetNumPoints(2, second);
    data.SetNumPoints(3, 2);
    data.SetNumPoints(4, 2);
    if (band) {
        data.SetNumPoints(5, kBandPoints);
        data.SetNumPoints(6, kBandPoints);
    }
}

// Series 5 and 6: the band, lower limits first.
void WriteBand(ChartData& data, const RegressionLinePlot& line)
{
    RequireValues(line.p, kBandPoints);
    RequireValues(line.seP, kBandPoints);
    for (int k = 1; k <= kBandPoints; ++k)
        RegressionSetPoint(data, 5, k, line.p[k], line.a0 + line.b * line.p[k] - line.seP[k] * line.t);
    for (int k = 1; k <= kBandPoints; ++k)
        RegressionSetPoint(data, 6, k, line.p[k], line.a0 + line.b * line.p[k] + line.seP[k] * line.t);
}

// Series 3, the fitted line, and series 4, the identity line (dotted).
void WriteLines(ChartGroup& group, const RegressionLinePlot& line)
{
    ChartData& data = group.Data();
    RegressionSetPoint(data, 3, 1, line.xFrom, line.a0 + line.b * line.xFrom);
    RegressionSetPoint(data, 3, 2, line.xTo, line.a0 + line.b * line.xTo);
    group.Styles(4).Line().SetPattern(kPatternDotted);
    RegressionSetPoint(data, 4, 1, line.xFrom, line.xFrom);
    RegressionSetPoint(data, 4, 2, line.xTo, line.xTo);
}

} // namespace

bool PlotXYRegression(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<double>& y,
                      const RegressionLinePlot& line, FillerFailure failure)
{
    return RunFiller(failure, [&] {
        ChartGroup& group = chart.ChartGroups(1);
        ChartData& data = group.Data();
        SetXYCounts(data, n, line.allSamplesTwice ? n : 1, line.band);
        if (line.band)
            WriteBand(data, line);
        group.Styles(1).Symbol().SetShape(kShapeCircle);
        group.Styles(2).Symbol().SetShape(kShapeCircle);
        RequireValues(x, n < 1 ? 1 : n);
        RequireValues(y, n < 1 ? 1 : n);
        for (int i = 1; i <= n; ++i)
            RegressionSetPoint(data, 1, i, x[i], y[i]);
        if (line.allSamplesTwice) {
            for (int i = 1; i <= n; ++i)
                RegressionSetPoint(data, 2, i, x[i], y[i]);
            group.Styles(3).Line().SetPattern(kPatternSolid);
        } else {
            RegressionSetPoint(data, 2, 1, x[1], y[1]);
        }
        WriteLines(group, line);
    });
}

bool PlotXYRegressionOutliers(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<double>& y,
                              const std::vector<int16_t>& flags, int count, const RegressionLinePlot& line,
                              FillerFailure failure)
{
    return RunFiller(failure, [&] {
        ChartGroup& group = chart.ChartGroups(1);
        ChartData& data = group.Data();
        SetXYCounts(data, n - count, count, line.band);
        if (line.band)
            WriteBand(data, line);
        group.Styles(1).Symbol().SetShape(kShapeCircle);
        group.Styles(2).Symbol().SetShape(kShapeDot);
        RequireValues(x, n);
        RequireValues(y, n);
        if (flags.size() <= static_cast<size_t>(n))
            throw VbError(kErrSubscript);
        int j = 0, m = 0;
        for (int i = 1; i <= n; ++i) {
            if (flags[i] == 0)
                RegressionSetPoint(data, 1, ++j, x[i], y[i]);
            else
                RegressionSetPoint(data, 2, ++m, x[i], y[i]);
        }
        WriteLines(group, line);
    });
}

bool PlotResiduals(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<double>& z,
                   FillerFailure failure, bool twice)
{
    return RunFiller(failure, [&] {
        ChartGroup& group = chart.ChartGroups(1);
        ChartData& data = group.Data();
        const int series = twice ? 2 : 1;
        data.SetNumSeries(series);
        for (int s = 1; s <= series; ++s) {
            data.SetNumPoints(s, n);
            if (twice)
                group.Styles(s).Symbol().SetShape(kShapeCircle);
        }
        RequireValues(x, n);
        RequireValues(z, n);
        for (int s = 1; s <= series; ++s)
            for (int i = 1; i <= n; ++i)
                RegressionSetPoint(data, s, i, x[i], z[i]);
    });
}

bool PlotResidualsOutliers(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<int16_t>& flags,
                           int count, const std::vector<double>& z, bool symbols, FillerFailure failure)
{
    return RunFiller(failure, [&] {
        ChartGroup& group = chart.ChartGroups(1);
        ChartData& data = group.Data();
        data.SetNumSeries(2);
        data.SetNumPoints(1, n - count);
        data.SetNumPoints(2, count);
        if (symbols) {
            group.Styles(1).Symbol().SetShape(kShapeCircle);
            group.Styles(2).Symbol().SetShape(kShapeDot);
        }
        RequireValues(x, n);
        RequireValues(z, n);
        if (flags.size() <= static_cast<size_t>(n))
            throw VbError(kErrSubscript);
        int j = 0, m = 0;
        for (int i = 1; i <= n; ++i) {
            if (flags[i] == 0)
                RegressionSetPoint(data, 1, ++j, x[i], z[i]);
            else if (flags[i] == 1)
                RegressionSetPoint(data, 2, ++m, x[i], z[i]);
        }
    });
}

bool PlotXYRegression(int n, const std::vector<double>& x, const std::vector<double>& y,
                      const RegressionLinePlot& line, FillerFailure failure)
{
    return PlotXYRegression(PlotChart(QString::fromLatin1(kXYPlotWindow)), n, x, y, line, failure);
}

bool PlotXYRegressionOutliers(int n, const std::vector<double>& x, const std::vector<double>& y,
                              const std::vector<int16_t>& flags, int count, const RegressionLinePlot& line,
                              FillerFailure failure)
{
    return PlotXYRegressionOutliers(PlotChart(QString::fromLatin1(kXYPlotWindow)), n, x, y, flags, count, line, failure);
}

bool PlotResiduals(int n, const std::vector<double>& x, const std::vector<double>& z, FillerFailure failure,
                   bool twice)
{
    return PlotResiduals(PlotChart(QString::fromLatin1(kResidualPlotWindow)), n, x, z, failure, twice);
}

bool PlotXYNonparametric(int n, const std::vector<double>& x, const std::vector<double>& y, double xMin, double xMax,
                         double a, double b)
{
    LoadPlotWindow(QString::fromLatin1(kXYPlotWindow)).SetCaption(QStringLiteral("XY Plot Nonparametric Regression"));
    RegressionLinePlot line;
    line.a0 = a;
    line.b = b;
    line.xFrom = xMin;
    line.xTo = xMax;
    line.allSamplesTwice = true;
    return PlotXYRegression(n, x, y, line);
}

bool PlotResidualsNonparametric(int n, const std::vector<double>& x, const std::vector<double>& s)
{
    return PlotResiduals(n, x, s, FillerFailure::kShowError, true);
}

bool PlotResidualsOutliers(int n, const std::vector<double>& x, const std::vector<int16_t>& flags, int count,
                           const std::vector<double>& z, bool symbols, FillerFailure failure)
{
    return PlotResidualsOutliers(PlotChart(QString::fromLatin1(kResidualPlotWindow)), n, x, flags, count, z, symbols, failure);
}

} // namespace vq
