#pragma once
// The layouts of the method evaluation windows, declared by RegisterMethodEvalWindows().
namespace vq {

// The control chart, precision, trueness and linearity plots (PlotDesigns.h).
// MethodEvalPlotWindows.cpp
void AddMethodEvalPlotWindows();
// The File and Help menus of the results windows (ResultsMenuLayouts.h).
// MethodEvalResultsMenus.cpp
void AddMethodEvalResultsMenus();

} // namespace vq
