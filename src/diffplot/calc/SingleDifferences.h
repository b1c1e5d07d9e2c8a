#pragma once
// The difference-plot analysis of single (x, y) data, without any window,
// in its eight variants: estimated limits of agreement (mean -/+ t95 * SD,
// with an outlier screening on each scale) or the user's acceptance limits
// A, B or C (the share of differences outside them judged by the agreement
// proportion test), each with relative differences as a fraction or in
// percent. Figures in double precision; the outlier screening and the
// acceptance limits in single precision, as typed.
//
// Reference: Bland, J. M. and Altman, D. G. (1986). Statistical methods for assessing agreement between two methods of
//   clinical measurement. Lancet i, 307-310.
#include "stats/ColumnCause.h"
#include "diffplot/calc/DifferenceCharts.h"
#include "diffplot/calc/DifferenceScale.h"

#include <string>
#include <vector>

namespace vq {

// The acceptance-limit choice: the user's limits, or none (the estimated
// limits of agreement).
struct AcceptanceChoice {
    bool chosen = false;
    AcceptanceLimits limits;
};

// How far a run got; each stage includes those before it.
enum class SingleStage : int {
    kNone = 0,     // stopped by a check: nothing written
    kHeader,       // the header rows 2 to 8, and with estimated limits X and Y (rows 11 to 16)
    kDifferences,  // estimated limits: rows 18 to 24
    kAbsolute,     // estimated limits: rows 28 to 41 and the absolute chart
    kComplete,     // everything, both charts
};

// The data a step that overflowed works on, for the window to name the
// value farthest from 0 among them.
enum class DiffData { kX, kY, kBoth };

struct SingleDiffAnalysis {
    SingleStage reached = SingleStage::kNone;
    std::string message; // shown after the rows ("" when the run went through)
    std::string note;    // what the results leave out and why ("" when nothing)
    DataCause dataCause = DataCause::kNone;
    // The step that overflowed, when that stopped the run, and its data.
    OverflowStep overflow;
    DiffData overflowData = DiffData::kBoth;
    int refusedPair = 0; // " Negative or zero numbers occurred": the pair (1..n)

    int n = 0;
    std::vector<double> X, Y;     // 1..n
    std::vector<double> a, d, r;  // averages, differences, relative differences on the scale, 1..n
    double minAverage = 0, maxAverage = 0;
    double xMean = 0, xSd = 0, xMin = 0, xMax = 0;
    double yMean = 0, ySd = 0, yMin = 0, yMax = 0;

    // Estimated limits.
    ScaleFigures<double> absolute, relative;
    // As decided (DecidedFigure.h): the figures of X and Y, and each pair's
    // difference and relative difference, 1..n.
    PairColumnFigures xShown, yShown;
    std::vector<ResultFigure> shownD, shownR;

    // Acceptance limits.
    AcceptanceLimits limits;
    // The limit of the relative differences on the run's scale: q = P / 100
    // in single precision for fractions, P itself in percent.
    float relativeLimit = 0;
    int countOutside = 0;
    ResultFigure percentOutside; // a quotient of counts
    int verdict = 2;
};

// The analysis of (x(i), y(i)), i = 1..n (`dataCause` tells the first two
// stops of the data: too few pairs, all x equal). Checks, in order, stop with
// kDiffTooFewSamples, " Negative or zero numbers occurred: No analysis "
// (refusedPair), " No dispersion in variables: No analysis "; a figure that
// overflows (`overflow`; the library's message held: one box), an outlier
// limit or an acceptance limit that is not a number stop with
// kDiffPlotError. Differences (or relative differences) that are all equal,
// but for the rounding of the values they come from, have no spread: their
// t-test and correlation are left out (`noSpread`, and `note` says so), the
// rest stands.
SingleDiffAnalysis AnalyseSingleDifferences(int n, const std::vector<double>& x, const std::vector<double>& y,
                                            const DiffOptions& options, const AcceptanceChoice& choice);

} // namespace vq
