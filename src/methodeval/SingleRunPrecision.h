#pragma once
// Precision from a single run: mean, SD and CV% of one worksheet column with
// its outlier flags, written into the precision results window, and the
// values with their mean and SD lines drawn in frmPrecSPlot.

namespace vq {

class ResultsWindow;
struct PrecisionOptions;

// Runs inside the load of frmMethPrecision (the dialog's Option1) with the
// dialog's options. Returns true when it filled the window set; a stop shows
// its message and returns false.
bool EvaluateSingleRunPrecision(ResultsWindow& window, const PrecisionOptions& options);

} // namespace vq
