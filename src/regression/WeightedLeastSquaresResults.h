#pragma once
// The weighted least-squares method comparison in its results window
// ZelmarF2s: run by the window's load, it takes the options of its dialog
// ZelmarF2so and the worksheet columns named there, computes
// (regression/calc/WeightedLeastSquares.h), writes the results grid and
// fills the x-y and residual plot windows.
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class ResultsWindow;

extern const char* const kWeightedResultsWindow; // "ZelmarF2s"

// The analysis of the worksheet data. Returns true when it filled the window
// set (results and both plots; a failed runs test is reported only after
// that); false when it stopped with its message before the plots.
// The weighting it used stays on the window as the properties
// "mWeightExponent" and "mTruncationLimit" (floats).
bool AnalyseWeightedRegression(ResultsWindow& window);

// The re-analysis of the (x, y) pairs given (1..n; for instance those left
// after rejecting outliers), with the dialog's options: it reads no
// worksheet column and drops no pair. Its grid carries its own title in row
// 1 and its own band and residual tables; both plots are drawn without an
// outlier series. `errorFlag` is cleared first and set to 1 when the fit or
// the runs test fails. Returns true when it went through.
bool ReanalyseWeightedRegression(ResultsWindow& window, int n, const std::vector<std::string>& ids,
                                 const std::vector<double>& x, const std::vector<double>& y, int16_t& errorFlag);

} // namespace vq
