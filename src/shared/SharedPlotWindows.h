#pragma once
// The plot windows that two analyses share, declared once for both: the
// detection limit plot frmDotDetplot, which the general statistics of
// several samples and the limit of detection of the method evaluation draw
// (each with its own filler). The run that drew such a window last holds
// its chart (ReleaseSharedPlot, windows/WindowSets.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Plot windows:
inline constexpr const char* kDetectionDotPlotWindow = "frmDotDetplot"; // several samples; limit of detection
// Its legend under the chart.
inline constexpr const char* kDetectionDotPlotLegendLabel = "Label1";

// Declares them (at start-up, before the analyses' own windows).
void RegisterSharedPlotWindows();

} // namespace vq
