#pragma once
// The precision results window frmMethPrecision: its load runs the variant
// its dialog frmMethPrecisionOpt has selected, the single run
// (EvaluateSingleRunPrecision) or several runs (EvaluatePrecisionRuns), with
// the options read from the dialog's controls.

namespace vq {

class ResultsWindow;

// Message of a failure inside a precision evaluation.
extern const char* const kPrecisionFailure; // "Error occurred in Precision analysis"

// The analysis of the window's load. Returns true when the run filled the set.
bool AnalysePrecision(ResultsWindow& window);

} // namespace vq
