#pragma once
// The ordinary least-squares method comparison in its results window
// ZelmarF1s: takes the options of its dialog ZelmarF1so and the data through
// the column readers, computes (regression/calc/OrdinaryLeastSquares.h),
// writes the results grid, hands the fitted line to the x-y plot window and
// draws the shared regression plots.
//
// The window's load runs it (registered with the results frame); the dialog's
// OK starts the run with BeginRun(kOrdinaryResultsWindow). A stop shows its
// message and leaves exactly the rows written before it.
#include "regression/RegressionWindows.h"

namespace vq {

class ResultsWindow;
struct RegressionRows;

// The analysis. Returns true when it ran to the plots (the set is filled).
bool AnalyseOrdinaryRegression(ResultsWindow& window);

// The rows of its results grid.
const RegressionRows& OrdinaryLeastSquaresRows();

} // namespace vq
