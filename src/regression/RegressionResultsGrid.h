#pragma once
// The results grid of the method-comparison regressions: one writer for
// every analysis, given the analysis's row layout. Rows are fixed, not
// packed: a block that a run does not reach leaves its rows empty and the
// tables further down keep their rows.
#include "regression/calc/RegressionPipeline.h"
#include "platform/basic/FigureRounding.h"

#include <functional>
#include <vector>

namespace vq {

class VaSpread;

// Which columns the run read (as the readers return them).
struct SampleColumns {
    bool duplicate = false;
    bool shown = true; // written in rows 7 to 10 (false: the analysis writes them itself)
    int col[4] = {0, 0, 0, 0}; // single data: x, y; duplicate data: x1, x2, y1, y2
};

// A label of the header rows.
struct HeaderCell {
    int col, row;
    const char* text;
};

// A column of the residual table.
enum class ResidualColumn { kX, kY, kFitted, kE, kZ };
struct ResidualTableColumn {
    const char* header;
    ResidualColumn value;
};

// Where an analysis writes each block, and the texts in which the analyses
// differ.
struct RegressionRows {
    const char* title = ""; // row 2, above "  Project:" and the project title in row 3
    bool titleBold = true;
    std::vector<HeaderCell> header; // the other labels: "  Analyst: " and the rest
    // The stage with which the title, the data description, the slope block
    // and the correlation coefficient are written.
    RegressionStage slopeStage = RegressionStage::kSlope;
    int slopeRow = 11;  // slope, its SE, interval, test label, t (five rows)
    bool blankTestCells = false; // an empty text beside each test label
    int rRow = 16;
    const char* rLabel = "  Correlation coefficient";
    int sdyxRow = 17;
    const char* sdyxLabel = "  SDyx";
    int runsRow = 18;
    int interceptRow = 19; // five rows as the slope's
    int criticalRow = 24;  // Xc1, its difference, Xc2, its difference
    int outlierRow = 28;   // the count, then the limit in the row below
    int firstPairRow = 29; // the k-th flagged pair in rows firstPairRow + 2k and the one below
    int moreRow = 41;
    int bandRow = 42;
    const char* bandEstimateHeader = "Estim y";
    int residualRow = 55;
    std::vector<ResidualTableColumn> residualColumns;
    // Rows of the analysis's own (the weighting, the SD ratio), written with
    // the stage given.
    RegressionStage extraStage = RegressionStage::kSlope;
    std::function<void(VaSpread&, const RegressionResult&)> extraRows;
};

// The units of a run's figures (FigureRounding.h): x and y as the data
// hold them, the line and what is formed from it in y, the slope in y over
// x, and SDy.x in the unit of the residuals it is the SD of (weighted by
// the root of the weights where the fit weights them).
struct RegressionUnits {
    FigureUnit x, yData, y, slope, sdyx;
};
RegressionUnits RegressionUnitsOf(const RegressionResult& run);

// The title, the project line, the header cells, the number of pairs (row 6)
// and the columns read (rows 7 to 10).
void WriteRegressionHeader(VaSpread& grid, const RegressionRows& rows, int n, const SampleColumns& columns);

// What the grid shows of a run: every row of each stage it reached; the two
// tables only when the run is complete and they are wanted.
void WriteRegressionResults(VaSpread& grid, const RegressionRows& rows, const RegressionResult& run,
                            const SampleColumns& columns, bool bandTable, bool residualTable);

} // namespace vq
