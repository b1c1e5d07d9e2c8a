#pragma once
// Procedure A of the detection limit, run by the load of its results window
// frmMethDetLim: the DL sample and the LOQ sample, each read from the
// worksheet column named in the dialog, with mean, SD, k x SD and the
// outliers written into the grid and the values plotted in frmPrecPlot1
// (DL) and frmPrecPlot2 (LOQ). False (after its message) when it stopped;
// the rows written before stay.
namespace vq {

class ResultsWindow;

bool AnalyseDetectionLimitSD(ResultsWindow& window);

} // namespace vq
