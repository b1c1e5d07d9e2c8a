#pragma once
// The layouts of the polynomial regression windows, declared by RegisterPolyRegWindows().
namespace vq {

// The regression and residuals plots (PlotDesigns.h). PolyRegPlotWindows.cpp
void AddPolyRegPlotWindows();
// The File and Help menus of the results window (ResultsMenuLayouts.h).
// PolyRegResultsMenus.cpp
void AddPolyRegResultsMenus();

} // namespace vq
