#pragma once
// The control chart in its results window frmControlChart: the window's load
// reads the options of the dialog frmControlChartOpt, the control values
// (with their dates) and the assigned mean and SD from the worksheet,
// computes the chart (methodeval/calc/ControlChart.h), writes the results
// grid with the listing of the values (those beyond a rejection limit bold)
// and draws the chart in frmControlChartPlot. Every check comes before the
// grid is cleared: a stop shows its message and leaves the grid as it was.

namespace vq {

class Chart2D;
class ResultsWindow;
struct ControlChart;

// The analysis of the window's load. Returns true when it filled the set.
bool AnalyseControlChart(ResultsWindow& window);

// The chart of a computed control chart: the values against their run
// number (a missing one on m without a marker, one beyond a rejection limit
// with a marker of its own), the assigned mean and the four limits as lines
// from run 0 to run n. Throws VbError when the chart refuses the data.
void PlotControlChart(Chart2D& chart, const ControlChart& c);

} // namespace vq
