#pragma once
// The diagnostic-test windows: their window classes, results analyses, window sets
// (WindowSetBuilders.h), plot windows and results menus (DiagnosticWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Results windows, by analysis:
inline constexpr const char* kDiagnosticResultsWindow = "frmDiaDisplay"; // diagnostic test evaluation
// Plot windows:
inline constexpr const char* kFrequencyPolygonPlotWindow = "frmDiaPlot"; // frequency polygons; ROC curves

void RegisterDiagnosticWindows();

} // namespace vq
