#pragma once
// The analysis of the single-data results window frmBAs, run by its load:
// one of eight variants, chosen by the acceptance-limit option of
// frmBASupplOpt (none: estimated limits; A, B or C) and by the relative
// scale of frmBAOpt (fraction or percent). It reads the x and y columns
// named in frmBAOpt, computes (diffplot/calc/SingleDifferences.h), writes
// the grid and fills frmBAPlot and frmBARelPlot.
namespace vq {

class ResultsWindow;

// Returns true when the run filled its window set.
bool AnalyseSingleDifferencePlot(ResultsWindow& window);

} // namespace vq
