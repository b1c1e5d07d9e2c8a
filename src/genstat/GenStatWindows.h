#pragma once
// The general-statistics windows: their window classes, results analyses, window sets
// (WindowSetBuilders.h), plot windows and results menus (GenStatWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Results windows, by analysis:
inline constexpr const char* kOneSampleResultsWindow = "frmGenSDisplay";            // one sample
inline constexpr const char* kTwoSamplesResultsWindow = "frmGenDDisplay";           // two samples
inline constexpr const char* kSeveralSamplesResultsWindow = "frmGenStatSevDisplay"; // several samples
// Plot windows:
inline constexpr const char* kDotPlotWindow = "frmDotplot";                 // one or two samples: dot plot
inline constexpr const char* kHistogramPlotWindow = "frmHistoAbsPlot";      // one sample: histogram
inline constexpr const char* kRelativeFrequencyPlotWindow = "frmHistoPlot"; // one sample: relative frequencies
inline constexpr const char* kCumulativeGaussPlotWindow = "frmCumGauss";    // one sample: cumulative distribution

void RegisterGenStatWindows();

} // namespace vq
