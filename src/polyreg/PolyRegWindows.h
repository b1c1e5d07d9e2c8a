#pragma once
// The polynomial-regression windows: their window classes, results analyses, window sets
// (WindowSetBuilders.h), plot windows and results menus (PolyRegWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Results windows, by analysis:
inline constexpr const char* kPolynomialRegressionResultsWindow = "frmPolynReg"; // polynomial regression
// Plot windows:
inline constexpr const char* kPolynomialCurvePlotWindow = "frmPolynRegPlot";    // the data with the fitted polynomial
inline constexpr const char* kPolynomialResidualPlotWindow = "frmPolynResPlot"; // its standardized residuals
// The curve plot's legend of the t95 band, shown with the band.
inline constexpr const char* kPolynomialBandLegendLabel = "Label2";

void RegisterPolyRegWindows();

} // namespace vq
