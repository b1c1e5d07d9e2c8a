#pragma once
// The frame of a diagnostic-test run, shared by both dialogs: the results
// window frmDiaDisplay with the plot window frmDiaPlot, and the marker in
// the results window's hidden Text1 that names the dialog that produced the
// results ("1" the single test, "2" the comparison), by which the results
// window closes that dialog.
#include <QString>

namespace vq {

class ResultsWindow;

// Starts the run: clears frmDiaPlot's chart and gives a fresh results window
// (nullptr when it cannot be had).
ResultsWindow* BeginDiagnosticRun();

// A run the dialog refuses takes an earlier run's results and plot away.
void EndEarlierDiagnosticRun();

// Writes the marker and shows the results maximized, and frmDiaPlot when
// the run drew it; a plot window the run did not draw is closed rather than
// shown empty.
void ShowDiagnosticResults(ResultsWindow* results, const QString& marker, bool drawn);

} // namespace vq
