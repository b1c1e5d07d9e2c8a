#pragma once
// The weighted Deming method comparison in its results window ZelmarF4s:
// run by the window's load, it takes the options of its dialog ZelmarF4so
// and the worksheet columns named there, computes
// (regression/calc/WeightedDemingAnalysis.h) for single or duplicate data,
// writes the results grid, hands the fitted line to the x-y plot window and
// fills the x-y and residual plot windows. The window keeps the pairs its
// last analysis kept and flagged, for the re-analyses without outliers.
#include "regression/calc/WeightedDemingPairs.h"

#include <cstdint>

namespace vq {

class ResultsWindow;

extern const char* const kWeightedDemingResultsWindow; // "ZelmarF4s"

// The analysis. Returns true when it filled the window set (results and both
// plots; a failed runs test is reported only after that); false when it
// stopped with its message before the plots.
bool AnalyseWeightedDemingRegression(ResultsWindow& window);

// The pairs the window's last analysis kept and flagged (empty lists of no
// kind before any), with the outliers of a later re-analysis.
const WeightedDemingPairs& WeightedDemingPairsOf(const ResultsWindow& window);

// The re-analyses of the pairs the window's last analysis kept, with the
// dialog's options as they stand: the grid and both plots are rewritten in
// the re-analysis layout (title in row 1, three-column band and residual
// tables, no outlier series, the x-y plot's caption kept); the outliers
// they flag replace the window's outlier list, the kept pairs stay.
// Every early end sets `errorFlag` to 1 after its message; a completed run
// leaves it as it came, and a flag that comes as 1 (or a failed runs test)
// ends the run with "Error occurred" after the x-y plot. A re-analysis of
// the other kind of data than the window's last analysis is refused with
// "Error occurred", the window unchanged. Returns true when it completed.
// Single data show the busy pointer while they run; duplicate data leave
// the pointer alone.
bool WeightedDemingReanalysisSingle(ResultsWindow& window, int16_t& errorFlag);
bool WeightedDemingReanalysisDuplicate(ResultsWindow& window, int16_t& errorFlag);

} // namespace vq
