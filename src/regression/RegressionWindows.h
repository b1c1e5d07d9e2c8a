#pragma once
// The regression windows: their window classes, results analyses, window sets
// (WindowSetBuilders.h), plot windows and results menus (RegressionWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Results windows, by analysis:
inline constexpr const char* kOrdinaryResultsWindow = "ZelmarF1s";       // ordinary least squares
inline constexpr const char* kWeightedResultsWindow = "ZelmarF2s";       // weighted least squares
inline constexpr const char* kDemingResultsWindow = "ZelmarF3s";         // Deming
inline constexpr const char* kWeightedDemingResultsWindow = "ZelmarF4s"; // weighted Deming
inline constexpr const char* kPassingBablokResultsWindow = "ZelmarF5s";  // Passing-Bablok
// Plot windows:
inline constexpr const char* kXYPlotWindow = "frmXY1s";        // the x-y plot every regression fills
inline constexpr const char* kResidualPlotWindow = "frmRes1s"; // the residual plot every regression fills

void RegisterRegressionWindows();

} // namespace vq
