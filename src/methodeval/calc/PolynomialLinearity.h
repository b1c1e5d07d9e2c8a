#pragma once
// The polynomial linearity evaluation of a dilution series: the repeatability
// at each level and pooled over the levels, a polynomial of degree 2 or 3
// and a straight line fitted to every replicate value, the t-test of the
// polynomial's last coefficient (from the supplementary F-test), the
// deviation of the polynomial from the line at each level and the verdict
// against the user's goal.
//
// Reference: NCCLS EP6-A (2003). Evaluation of the linearity of quantitative measurement procedures: a statistical
//   approach.
#include "methodeval/calc/LinearityLevels.h"
#include "platform/basic/DecidedFigure.h"
#include "stats/FittedPolynomial.h"
#include "stats/PlotPoints.h"

#include <optional>
#include <optional>
#include <string>
#include <vector>

namespace vq {

// The linearity goal: a maximum percent deviation or a maximum absolute
// deviation, the number the user typed (none when the box is empty).
struct LinearityGoal {
    bool percent = true;
    std::optional<double> limit;
};

enum class PolynomialLinearityStatus {
    kDone,
    // More coefficients than the values allow: nothing computed.
    kDegreeRefused,
    // A run-time failure ("Error" among the messages): a polynomial that
    // cannot be fitted (nothing to show), or a goal that is no number (the
    // table without its verdict, no plots).
    kFailed,
};

struct PolynomialLinearityResult {
    PolynomialLinearityStatus status = PolynomialLinearityStatus::kFailed;
    // The messages of the evaluation, in the order shown.
    std::vector<std::string> messages;
    // The notes of F-tests the run goes on without (an exact fit, a last
    // coefficient that adds nothing): the test's message and the line
    // naming the cause in the level columns.
    std::vector<std::string> notes;
    // An F-test failed: the run ends with the driver's message, once (the
    // F-tests' own "Error" is not among the messages), naming `overflow`.
    bool testFailed = false;
    OverflowStep overflow;
    // Every figure of the table (verdict apart) is computed.
    bool tableReady = false;

    // The figures shown are as the evaluation decided them
    // (DecidedFigure.h): the means, the coefficients, the two fits'
    // predictions and their difference at each level against those of the
    // values as typed (fitted again to them); an SD or SDy.x 0 only where
    // what it spreads is none as typed; the rest formed from them.
    int degree = 0, N = 0, L = 0;
    std::vector<double> coef;                   // 1..degree + 1, ascending powers, as fitted
    std::vector<ResultFigure> shownCoef;        // the same as shown
    FittedPolynomial polynomial;                // the same polynomial, as evaluated at any x
    std::vector<ResultFigure> mean, range;      // 1..L
    std::vector<std::optional<ResultFigure>> rangePct; // 1..L; none for a mean of 0
    ResultFigure pooledSd;
    std::optional<ResultFigure> pooledCvPercent; // none when a mean is <= 0
    ResultFigure sdyxPolynomial;
    // The t-test of the last coefficient: none when the supplementary
    // F-test did not run (and no SE for t = 0).
    std::optional<ResultFigure> t, se, P;
    double a0 = 0, a1 = 0;                      // the first-order fit
    ResultFigure sdyxLine;
    ResultFigure shownA0, shownA1;              // its coefficients as shown
    std::vector<ResultFigure> p1, pd, dev;      // 1..L
    std::vector<std::optional<ResultFigure>> devPct; // 1..L; none where p1 = 0

    // The verdict, when the goal box held a limit.
    bool hasVerdict = false;
    bool exceeded = false;
    float limit = 0;
    // The goal curves' g: the percent limit / 100, the absolute limit, or 0.
    double g = 0;
};

// The evaluation of `levels` (L >= 3, each level at least two values) with a
// polynomial of degree 2 or 3.
PolynomialLinearityResult EvaluatePolynomialLinearity(const LinearityLevels& levels, int degree,
                                                      const LinearityGoal& goal);

// The linearity plot: series 1 the polynomial at 100 points from the first
// level's x to the last's, 2 the level means, 3 the line from the first
// level to the last.
std::vector<PlotPoints> PolynomialLinearitySeries(const LinearityLevels& levels, const PolynomialLinearityResult& r);
// The difference plot: series 1 and 2 the lower and upper goal (-g and +g,
// times the mean for a percent goal) at 100 points from the first level's
// mean to the last's, 3 the deviations against the level means.
std::vector<PlotPoints> LinearityDifferenceSeries(const LinearityLevels& levels, const PolynomialLinearityResult& r,
                                                  bool percentGoal);

} // namespace vq
