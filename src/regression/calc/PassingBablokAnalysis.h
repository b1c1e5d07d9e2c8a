#pragma once
// The Passing-Bablok method comparison as a whole, without any window: the
// checks of the data, the critical values, the rank correlation, the slope
// and intercept with their 95% limits, the tests of slope 1 and intercept 0
// by those limits, the runs test of the oblique residuals, the vertical and
// standardized residuals. Library conventions: stats/Descriptive.h. A run
// that stops carries its status and message and how far it got, so that the
// window writes exactly the rows the run reached.
#include "regression/calc/PassingBablok.h"
#include "regression/calc/RegressionPipeline.h"

#include <optional>
#include <string>
#include <vector>

namespace vq {

struct PassingBablokOptions {
    std::optional<double> criticalX1; // optional critical x values (none: not given)
    std::optional<double> criticalX2;
    // The points as typed where x and y are pair means of replicates
    // (RegressionOptions::typed); empty: x and y themselves.
    TypedPoints typed;
};

// How far a run got; each stage includes those before it.
enum class PassingBablokStage : int {
    kNone = 0,  // stopped before the grid is touched
    kSlope,     // title, data description, slope block, rank correlation (rows 2 to 16)
    kIntercept, // runs test, intercept block, critical values (rows 18 to 27)
    kComplete,  // standardized residuals: the residual table, the line and the plots
};

// The messages of the analysis's own stops.
extern const char* const kPassingBablokTooFew;     // " n < 5: No regression analysis"
extern const char* const kPassingBablokNotComputed; // "  Regression result could not be computed "

struct PassingBablokResult {
    RegressionStatus status = RegressionStatus::kOk;
    PassingBablokStage reached = PassingBablokStage::kNone;
    std::string message; // "" for kOk
    int needed = 0;      // the least number of pairs the analysis takes
    // The step whose figure overflowed, when that stopped the run, and
    // whether it works on x alone (RegressionResult).
    OverflowStep overflow;
    bool overflowInX = false;

    int n = 0;
    std::vector<double> x, y; // 1..n, worksheet row order
    double xmin = 0, xmax = 0;
    double xc1 = 0, xc2 = 0;  // critical values, when given (inside [xmin, xmax])
    bool xc1Given = false, xc2Given = false;
    double r = 0;             // Spearman's rank correlation
    std::string rClass;       // its significance class (n - 2 degrees of freedom)
    // b, a and, when estimate.limits, their limits; each as the data hold
    // it: a slope or limit that stands for 1 in the data is 1 (the slope of
    // a pair whose differences are equal but for binary rounding, two
    // decimals typed: 1.0000000000000002), an intercept or limit that
    // stands for 0 (formed with such a slope, 0 but for that rounding) is 0.
    PassingBablokEstimate estimate;
    // 1 lies in [bLow, bHigh], and 0 in [aLow, aHigh] (when estimate.limits).
    bool slopeIsOne = false;
    bool interceptIsZero = false;
    double yc1 = 0, yc2 = 0;  // a + b Xc
    std::vector<double> oblique; // 1..n: signed distances at an angle to the line (the runs test's input)
    std::string runsClass;
    std::vector<double> fitted;  // 1..n: b x(i) + a
    std::vector<double> e;       // 1..n: y(i) - (b x(i) + a)
    double sd = 0;               // SD of e (divisor n - 1)
    std::vector<double> s;       // 1..n: e(i) / sd
    // As the run decided them (DecidedFigure.h): the intercept and its
    // limits against the median residual of the points as typed, each
    // point's fitted value and residual against those of the point as
    // typed; the slopes are quotients of differences of the values, 0 only
    // where the difference of y is.
    struct Shown {
        ResultFigure b, bLow, bHigh, a, aLow, aHigh, r, yc1Difference, yc2Difference;
        std::vector<ResultFigure> x, y, fitted, e, s; // 1..n
    } shown;

    bool Reached(PassingBablokStage stage) const { return static_cast<int>(reached) >= static_cast<int>(stage); }
};

// The analysis of (x(i), y(i)), i = 1..n (duplicate data as pair means).
// Stops: n < 5; all x equal; a critical value that is not a number, a
// failed rank correlation or one of 0 or below ("Error occurred", nothing
// written); a failed estimate (its own message held: one box); a slope
// of 0 (after rows 2 to 16); an SD of the residuals of 0 (after rows 2 to
// 27); a figure that overflows ("Error occurred", the step in `overflow`,
// for the window to name with the value). A failed runs test (after
// its own message) ends a complete run with "Error occurred", reported after
// the plots. When the confidence ranks fall outside the slope list the run
// goes on without limits and tests.
PassingBablokResult AnalysePassingBablok(int n, const std::vector<double>& x, const std::vector<double>& y,
                                         const PassingBablokOptions& options);

} // namespace vq
