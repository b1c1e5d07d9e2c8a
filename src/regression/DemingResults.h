#pragma once
// The Deming method comparison in its results window ZelmarF3s: run by the
// window's load, it takes the options of its dialog ZelmarF3so and the
// worksheet columns named there, computes (regression/calc/Deming.h) for
// single or duplicate data, writes the results grid, hands the fitted line
// to the x-y plot window and fills the x-y and residual plot windows.
#include "platform/basic/DecidedFigure.h"
#include "regression/RegressionWindows.h"

#include <QString>

namespace vq {

class ResultsWindow;
class VaSpread;
struct RegressionRows;

// The analysis. Returns true when it filled the window set (results and both
// plots; a failed runs test is reported only after that); false when it
// stopped with its message before the plots.
bool AnalyseDemingRegression(ResultsWindow& window);

// The rows of the Deming results grids, shared by the weighted Deming
// window: header labels, the blocks from row 19 on, the band and residual
// tables.
void SetDemingRowLayout(RegressionRows& rows);

// Row 18: the SD ratio, assigned (single data) or estimated (duplicate),
// under `label`; without a unit, below SDy.x in y's.
void WriteSdRatioRow(VaSpread& g, const QString& label, const ResultFigure& ratio);

} // namespace vq
