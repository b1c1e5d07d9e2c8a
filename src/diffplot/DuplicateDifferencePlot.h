#pragma once
// The analysis of the duplicate-data results window frmBAd, run by its
// load: reads the four worksheet columns named in frmBAOpt, computes
// (diffplot/calc/DuplicateDifferences.h), writes the grid and fills
// frmBAPlot and, when the relative part runs, frmBARelPlot.
namespace vq {

class ResultsWindow;

// Returns true when the run filled its window set.
bool AnalyseDuplicateDifferencePlot(ResultsWindow& window);

} // namespace vq
