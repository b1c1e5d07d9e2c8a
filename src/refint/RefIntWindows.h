#pragma once
// The reference-interval windows: their window classes, results analyses, window sets
// (WindowSetBuilders.h), plot windows and results menus (RefIntWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Results windows, by analysis:
inline constexpr const char* kReferenceIntervalResultsWindow = "frmRefDisplay"; // reference interval
// Plot windows:
inline constexpr const char* kReferenceHistogramWindow = "frmRefHisto"; // histogram of the reference values
inline constexpr const char* kReferenceCumulativeWindow = "frmRefCum";  // their cumulative distribution
// The histogram of the transformed values:
inline constexpr const char* kTransformedHistogramWindow = "frmRefHistoTrans";
inline constexpr const char* kTransformedCumulativeWindow = "frmRefCumTrans"; // their cumulative distribution

void RegisterRefIntWindows();

} // namespace vq
