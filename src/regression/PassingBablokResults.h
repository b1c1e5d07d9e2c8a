#pragma once
// The results window of the nonparametric (Passing-Bablok) method
// comparison, "ZelmarF5s": its run reads the samples named in the options
// dialog, analyses them, writes the grid, hands the line to the x-y plot
// window and fills the x-y and the residual plot.
#include "regression/RegressionResultsGrid.h"
#include "regression/calc/PassingBablokAnalysis.h"
#include "regression/RegressionWindows.h"

namespace vq {

class ResultsWindow;
class VaSpread;

// The text in place of the confidence limits and the two tests when the
// confidence ranks fall outside the list of slopes.
extern const char* const kPassingBablokNoLimits;

// The rows a run reached: the title, the data description, the slope block
// and the rank correlation (rows 2 to 16), the runs test, the intercept
// block and the critical values (rows 18 to 27), and when wanted the
// residual table from row 30. The grid is cleared only by a run that
// reaches the first of these.
void WritePassingBablokResults(VaSpread& grid, const PassingBablokResult& run, const SampleColumns& columns,
                               bool residualTable);

// The run of the window; true when it filled its set.
bool AnalysePassingBablokWindow(ResultsWindow& window);

} // namespace vq
