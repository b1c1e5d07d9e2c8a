#pragma once
// The layouts of the regression windows, declared by RegisterRegressionWindows().
namespace vq {

// The x-y and residuals plot windows (PlotDesigns.h). RegressionPlotWindows.cpp
void AddRegressionPlotWindows();
// The File and Help menus of the results windows (ResultsMenuLayouts.h).
// RegressionResultsMenus.cpp
void AddRegressionResultsMenus();

} // namespace vq
