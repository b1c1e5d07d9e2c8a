#pragma once
// The two plots of the polynomial regression.
//
// Curve plot "frmPolynRegPlot" (chart group 1): series 1 the fitted
// polynomial at 100 abscissae from the smallest to the largest x (solid
// line), 2 the data (circles), 3 the first pair alone drawn again with the
// data's circle (with outliers: the flagged pairs, filled dots), and with the
// band 4 and 5 the polynomial -/+ t95 SDy.x (dashed); axis titles "X" and
// "Y". The window's Label2 ("and +/-t95 SDy.x") shows exactly when the band
// is drawn.
//
// Residuals plot "frmPolynResPlot": series 1 the standardized residuals
// against the fitted values (with outliers: circles), 2 the flagged ones
// (filled dots); axis titles "Estimated Y " and "Stand. residual".
//
// A filler that fails (a value the chart cannot take, an array too short)
// sets `err` to 1 and returns without a message of its own; the chart keeps
// what was set up to that point.
#include "polyreg/calc/PolynomialRegression.h"

#include <cstdint>

namespace vq {

class Chart2D;

void PlotPolynomialCurve(Chart2D& chart, const PolynomialRegressionResult& r, bool band, int16_t& err);
void PlotPolynomialCurveOutliers(Chart2D& chart, const PolynomialRegressionResult& r, bool band, int16_t& err);
void PlotPolynomialResiduals(Chart2D& chart, const PolynomialRegressionResult& r, int16_t& err);
void PlotPolynomialResidualsOutliers(Chart2D& chart, const PolynomialRegressionResult& r, int16_t& err);

// The run's fillers on their windows (loaded when needed), the outlier
// variants when the run flagged any: the curve plot with its Label2, then
// the residuals plot.
void FillCurvePlot(const PolynomialRegressionResult& r, bool band, int16_t& err);
void FillResidualsPlot(const PolynomialRegressionResult& r, int16_t& err);

} // namespace vq
