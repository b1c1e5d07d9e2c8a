#pragma once
// The difference-plot windows: their window classes, results analyses, window sets
// (WindowSetBuilders.h), plot windows and results menus (DiffPlotWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Results windows, by analysis:
inline constexpr const char* kSingleDifferenceResultsWindow = "frmBAs";    // single (x, y) data
inline constexpr const char* kDuplicateDifferenceResultsWindow = "frmBAd"; // duplicate data
// Plot windows:
inline constexpr const char* kAbsoluteDifferencePlotWindow = "frmBAPlot";    // the differences against the means
inline constexpr const char* kRelativeDifferencePlotWindow = "frmBARelPlot"; // the relative or percent differences
// Their legend of the mean and limits.
inline constexpr const char* kDifferencePlotLegendLabel = "Label1";

void RegisterDiffPlotWindows();

} // namespace vq
