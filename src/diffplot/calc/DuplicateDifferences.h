#pragma once
// The difference-plot analysis of duplicate data, without any window: every
// sample measured twice by each method (x1, x2 and y1, y2). The replicates
// are averaged (X, Y), then the absolute differences Y - X and, when every
// replicate is above 0, the relative differences (fraction or percent) are
// described against the averages (X + Y) / 2. Everything is in single
// precision. The run returns its figures and how far it got, so that the
// window writes exactly the rows and draws exactly the charts the run
// reached, then shows the message.
//
// Reference: Bland, J. M. and Altman, D. G. (1999). Measuring agreement in method comparison studies. Stat. Methods
//   Med. Res. 8, 135-160.
#include "stats/ColumnCause.h"
#include "diffplot/calc/DifferenceScale.h"

#include <string>
#include <vector>

namespace vq {

// How far a run got; each stage includes those before it.
enum class DuplicateStage : int {
    kNone = 0,        // stopped before anything is drawn or written
    kAbsoluteChart,   // the absolute chart
    kAbsoluteHeader,  // rows 2 to 20: header, columns, X and Y
    kAbsolute,        // rows 22 to 33: differences, correlation, outliers
    kRelativeChart,   // the relative chart and the title row 35
    kComplete,        // rows 39 to 44 + k, and the table when wanted
};

struct DuplicateDiffAnalysis {
    DuplicateStage reached = DuplicateStage::kNone;
    std::string message; // shown after the rows ("" when the run went through)
    std::string note;    // what the results leave out and why ("" when nothing)
    // The step that overflowed, when that stopped the run (the library's
    // message held), for the window to name with the value farthest from 0.
    OverflowStep overflow;
    // True when a replicate is 0 or below: the relative part is not run.
    bool relativeSkipped = false;

    DataCause dataCause = DataCause::kNone; // too few sets, all x averages equal
    int n = 0;
    std::vector<std::string> ids; // 1..n
    std::vector<float> X, Y;      // replicate means, 1..n
    float limit = 0;              // outlier limit in SDs
    float xMean = 0, xSd = 0, xMin = 0, xMax = 0;
    float yMean = 0, ySd = 0, yMin = 0, yMax = 0;
    std::vector<float> a, d, q;   // averages, differences, relative differences
    ScaleFigures<float> absolute, relative;
    // As decided (DecidedFigure.h): the figures of X and Y, and each
    // sample's X, Y, difference and relative difference, 1..n.
    PairColumnFigures xShown, yShown;
    std::vector<ResultFigure> shownX, shownY, shownD, shownQ;
};

// The analysis of n sets x1, x2, y1, y2 (1..n) with their identifiers.
// Stops: fewer than 3 sets (kDiffTooFewSamples); all first-method averages
// equal (" No dispersion in x: No analysis "); any figure beyond single
// precision or an outlier limit that is not a number (kDiffPlotError).
// Differences (or relative differences) that are all equal, but for the
// rounding of the values they come from, have no spread: their t-test and
// correlation are left out (`noSpread`, and `note` says so), the rest
// stands. `farthest`, the
// replicate farthest from 0, names the cause of a correlation that
// overflows (the run goes on past it). `held`, where given: the averages
// as the worksheet holds the replicates (a value of more digits than single
// precision keeps), which the listing and its least and largest show.
DuplicateDiffAnalysis AnalyseDuplicateDifferences(int n, const std::vector<std::string>& ids,
                                                  const std::vector<float>& x1, const std::vector<float>& x2,
                                                  const std::vector<float>& y1, const std::vector<float>& y2,
                                                  const DiffOptions& options, const ColumnValue& farthest = {},
                                                  const TypedPairs* held = nullptr);

} // namespace vq
