#pragma once
// The layouts of the reference interval windows, declared by RegisterRefIntWindows().
namespace vq {

// The histograms and cumulative distributions (PlotDesigns.h). RefIntPlotWindows.cpp
void AddRefIntPlotWindows();
// The File and Help menus of the results window (ResultsMenuLayouts.h).
// RefIntResultsMenus.cpp
void AddRefIntResultsMenus();

} // namespace vq
