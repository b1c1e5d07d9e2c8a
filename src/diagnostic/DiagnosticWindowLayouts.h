#pragma once
// The layouts of the diagnostic test windows, declared by RegisterDiagnosticWindows().
namespace vq {

// The frequency polygon plot (PlotDesigns.h). DiagnosticPlotWindows.cpp
void AddDiagnosticPlotWindows();
// The File and Help menus of the results window (ResultsMenuLayouts.h).
// DiagnosticResultsMenus.cpp
void AddDiagnosticResultsMenus();

} // namespace vq
