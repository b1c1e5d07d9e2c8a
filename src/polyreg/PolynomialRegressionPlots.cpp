/*
 * Fills the charts of the curve plot and the residuals plot from a PolynomialRegressionResult.
 * Each public plot function wraps one of two builders, Curve or Residuals, in Filler, which turns
 * any VbError thrown during setup into err = 1. The builders set series counts, point counts and
 * styles first, then write points through SetPoint. Require and WriteFlagged check the 1-based
 * arrays before they are indexed. FillCurvePlot and FillResidualsPlot choose the outlier variant
 * from the outlier count.
 */
#include "polyreg/PolynomialRegressionPlots.h"

#include "platform/basic/VbError.h"
#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"
#include "polyreg/PolyRegWindows.h"

#include <QLabel>
#include <cstddef>
#include <functional>

namespace vq {

namespace {

// Only VbError is caught. err is set to 1 on failure and never reset on success, so one flag can
// collect the failures of several calls.
void Filler(int16_t& err, const std::function<void()>& steps)
{
    try {
        steps();
    } catch (const VbError&) {
        err = 1;
    }
}

// Requires index n to exist in a 1-based array, meaning a size of at least n + 1; a negative n
// also fails.
void Require(const std::vector<double>& v, int n)
{
    if (n < 0 || v.size() <= static_cast<std::size_t>(n))
        throw VbError(kErrSubscript);
}

// CheckFinite on each coordinate makes a NaN or infinite value throw before it reaches the chart.
void SetPoint(ChartData& data, int series, int point, double x, double y)
{
    data.SetX(series, point, CheckFinite(x));
    data.SetY(series, point, CheckFinite(y));
}

// The flagged pairs, in ascending order of x, as points 1..count of a series.
void WriteFlagged(ChartData& data, int series, const PolynomialRegressionResult& r, const std::vector<double>& x,
                  const std::vector<double>& y)
{
    // Points are numbered in order of i. A flag beyond outlierCount throws, because the series was
    // sized to that count.
    if (r.flags.size() <= static_cast<std::size_t>(r.n))
        throw VbError(kErrSubscript);
    int j = 0;
    for (int i = 1; i <= r.n; ++i) {
        if (r.flags[i] != 1)
            continue;
        if (++j > r.outliers.outlierCount)
            throw VbError(kErrSubscript);
        SetPoint(data, series, j, x[i], y[i]);
    }
}

// All counts are set before any point is written. The band arrays are checked only after series 1
// to 3 are filled, so a short band array fails with the data already on the chart.
void Curve(Chart2D& chart, const PolynomialRegressionResult& r, bool band, bool outliers)
{
    if (!r.curveOk)
        throw VbError(kErrOverflow);
    Require(r.curveX, kCurvePoints);
    Require(r.curveY, kCurvePoints);
    Require(r.x, r.n);
    Require(r.y, r.n);
    ChartGroup& group = chart.ChartGroups(1);
    ChartData& data = group.Data();
    const int third = outliers ? r.outliers.outlierCount : 1;
    // Series 4 and 5 exist only with the band: 5 series with it, 3 without.
    data.SetNumSeries(band ? 5 : 3);
    data.SetNumPoints(1, kCurvePoints);
    group.Styles(1).Line().SetPattern(kPatternSolid);
    data.SetNumPoints(2, r.n);
    data.SetNumPoints(3, third);
    chart.Axis("X").SetTitle(QStringLiteral("X"));
    chart.Axis("Y").SetTitle(QStringLiteral("Y"));
    if (band) {
        data.SetNumPoints(4, kCurvePoints);
        data.SetNumPoints(5, kCurvePoints);
    }
    for (int i = 1; i <= kCurvePoints; ++i)
        SetPoint(data, 1, i, r.curveX[i], r.curveY[i]);
    group.Styles(2).Symbol().SetShape(kShapeCircle);
    // Without outliers the third series keeps its one point but draws nothing.
    group.Styles(3).Symbol().SetShape(outliers ? kShapeDot : kShapeNone);
    for (int i = 1; i <= r.n; ++i)
        SetPoint(data, 2, i, r.x[i], r.y[i]);
    if (outliers)
        WriteFlagged(data, 3, r, r.x, r.y);
    else
        SetPoint(data, 3, 1, r.x[1], r.y[1]);
    if (band) {
        Require(r.curveBandLow, kCurvePoints);
        Require(r.curveBandHigh, kCurvePoints);
        group.Styles(4).Line().SetPattern(kPatternShortDash);
        group.Styles(5).Line().SetPattern(kPatternShortDash);
        for (int i = 1; i <= kCurvePoints; ++i) {
            SetPoint(data, 4, i, r.curveX[i], r.curveBandLow[i]);
            SetPoint(data, 5, i, r.curveX[i], r.curveBandHigh[i]);
        }
    }
}

// Plots the standardized residuals against the F-tests' fitted values, and both arrays must reach
// index n. With outliers, series 2 is sized to outlierCount and holds the flagged points as dots.
void Residuals(Chart2D& chart, const PolynomialRegressionResult& r, bool outliers)
{
    const std::vector<double>& yest = r.tests.yest;
    Require(yest, r.n);
    Require(r.stdres, r.n);
    ChartGroup& group = chart.ChartGroups(1);
    ChartData& data = group.Data();
    data.SetNumSeries(outliers ? 2 : 1);
    data.SetNumPoints(1, r.n);
    if (outliers)
        data.SetNumPoints(2, r.outliers.outlierCount);
    chart.Axis("X").SetTitle(QStringLiteral("Estimated Y "));
    chart.Axis("Y").SetTitle(QStringLiteral("Stand. residual"));
    if (outliers)
        group.Styles(1).Symbol().SetShape(kShapeCircle);
    for (int i = 1; i <= r.n; ++i)
        SetPoint(data, 1, i, yest[i], r.stdres[i]);
    if (outliers) {
        group.Styles(2).Symbol().SetShape(kShapeDot);
        WriteFlagged(data, 2, r, yest, r.stdres);
    }
}

} // namespace

void PlotPolynomialCurve(Chart2D& chart, const PolynomialRegressionResult& r, bool band, int16_t& err)
{
    Filler(err, [&] { Curve(chart, r, band, false); });
}

void PlotPolynomialCurveOutliers(Chart2D& chart, const PolynomialRegressionResult& r, bool band, int16_t& err)
{
    Filler(err, [&] { Curve(chart, r, band, true); });
}

void PlotPolynomialResiduals(Chart2D& chart, const PolynomialRegressionResult& r, int16_t& err)
{
    Filler(err, [&] { Residuals(chart, r, false); });
}

void PlotPolynomialResidualsOutliers(Chart2D& chart, const PolynomialRegressionResult& r, int16_t& err)
{
    Filler(err, [&] { Residuals(chart, r, true); });
}

// A local flag makes the band legend depend on this plot alone: it is shown only when the band was
// requested and the chart was built without error. err is only ever raised to 1 here.
void FillCurvePlot(const PolynomialRegressionResult& r, bool band, int16_t& err)
{
    PlotWindow& window = LoadPlotWindow(QString::fromLatin1(kPolynomialCurvePlotWindow));
    int16_t failed = 0;
    if (r.outliers.outlierCount != 0)
        PlotPolynomialCurveOutliers(window.Chart(), r, band, failed);
    else
        PlotPolynomialCurve(window.Chart(), r, band, failed);
    if (QLabel* label = window.findChild<QLabel*>(QString::fromLatin1(kPolynomialBandLegendLabel)))
        label->setVisible(band && failed == 0);
    if (failed)
        err = 1;
}

// Unlike the curve plot, the caller's err goes straight to the filler, and there is no legend to
// update.
void FillResidualsPlot(const PolynomialRegressionResult& r, int16_t& err)
{
    Chart2D& chart = PlotChart(QString::fromLatin1(kPolynomialResidualPlotWindow));
    if (r.outliers.outlierCount != 0)
        PlotPolynomialResidualsOutliers(chart, r, err);
    else
        PlotPolynomialResiduals(chart, r, err);
}

} // namespace vq
