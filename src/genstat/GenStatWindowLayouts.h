#pragma once
// The layouts of the general statistics windows, declared by RegisterGenStatWindows().
namespace vq {

// The dot plot, histograms and cumulative distribution (PlotDesigns.h).
// GenStatPlotWindows.cpp
void AddGenStatPlotWindows();
// The File and Help menus of the results windows (ResultsMenuLayouts.h).
// GenStatResultsMenus.cpp
void AddGenStatResultsMenus();

} // namespace vq
