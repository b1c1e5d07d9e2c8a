#pragma once
// The layouts of the difference-plot windows, declared by RegisterDiffPlotWindows().
namespace vq {

// The Bland-Altman plots (PlotDesigns.h). DiffPlotPlotWindows.cpp
void AddDiffPlotPlotWindows();
// The File and Help menus of the results windows (ResultsMenuLayouts.h).
// DiffPlotResultsMenus.cpp
void AddDiffPlotResultsMenus();

} // namespace vq
