#pragma once
// The weighted least-squares method comparison in its results window
// ZelmarF2s: run by the window's load, it takes the options of its dialog
// ZelmarF2so and the worksheet columns named there, computes
// (regression/calc/WeightedLeastSquares.h), writes the results grid and
// fills the x-y and residual plot windows.
#include "regression/RegressionWindows.h"
namespace vq {

class ResultsWindow;

// The analysis of the worksheet data. Returns true when it filled the window
// set (results and both plots; a failed runs test is reported only after
// that); false when it stopped with its message before the plots.
// The weighting it used stays on the window as the properties
// "mWeightExponent" and "mTruncationLimit" (floats).
bool AnalyseWeightedRegression(ResultsWindow& window);

} // namespace vq
