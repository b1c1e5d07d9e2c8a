#pragma once
// Precision from several runs: a block of consecutive worksheet columns, one
// run per column, evaluated into the precision results window and the plot
// windows frmPrecSPlot and frmPrecMPlot.

namespace vq {

class ResultsWindow;
struct PrecisionOptions;

// Runs inside the load of frmMethPrecision (the dialog's Option2) with the
// dialog's options. Returns true when it filled the window set; a stop shows
// its message and returns false.
bool EvaluatePrecisionRuns(ResultsWindow& window, const PrecisionOptions& options);

} // namespace vq
