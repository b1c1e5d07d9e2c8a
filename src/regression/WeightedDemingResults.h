#pragma once
// The weighted Deming method comparison in its results window ZelmarF4s:
// run by the window's load, it takes the options of its dialog ZelmarF4so
// and the worksheet columns named there, computes
// (regression/calc/WeightedDemingAnalysis.h) for single or duplicate data,
// writes the results grid, hands the fitted line to the x-y plot window and
// fills the x-y and residual plot windows.
#include "regression/RegressionWindows.h"
namespace vq {

class ResultsWindow;

// The analysis. Returns true when it filled the window set (results and both
// plots; a failed runs test is reported only after that); false when it
// stopped with its message before the plots.
bool AnalyseWeightedDemingRegression(ResultsWindow& window);

} // namespace vq
