#pragma once
// The ordinary least-squares method comparison in its results window
// ZelmarF1s: reads the options from the dialog ZelmarF1so and the data
// through the column readers, computes (regression/calc/OrdinaryLeastSquares.h),
// writes the results grid row by row, hands the fitted line to the x-y plot
// window and draws the shared regression plots.
//
// The window's load runs it (registered with the results frame); the dialog's
// OK starts the run with BeginRun(kOrdinaryResultsWindow). A stop shows its
// message and leaves exactly the rows written before it.
#include <QStringList>

namespace vq {

class ResultsWindow;
class VaSpread;
struct OlsAnalysis;

extern const char* const kOrdinaryResultsWindow; // "ZelmarF1s"
extern const char* const kOrdinaryOptionsDialog; // "ZelmarF1so"

// The plot windows the run fills: frmXY1s, frmRes1s.
QStringList OrdinaryPlotWindows();

// The analysis. Returns true when it ran to the plots (the set is filled).
bool AnalyseOrdinaryRegression(ResultsWindow& window);

// Which columns the run read (as the readers return them).
struct OlsColumns {
    bool duplicate = false;
    int x = 0, y = 0;     // single data: x and y; duplicate data: x1 and x2
    int y1 = 0, y2 = 0;   // duplicate data only
};

// What the grid shows of a run: every row of each stage the run reached.
// `bandTable` and `residualTable` are the dialog's two table switches.
void WriteOrdinaryResults(VaSpread& grid, const OlsAnalysis& run, const OlsColumns& columns, bool bandTable,
                          bool residualTable);

} // namespace vq
