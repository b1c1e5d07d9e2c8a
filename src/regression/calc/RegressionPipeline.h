#pragma once
// The stage routine of the method-comparison regressions (ordinary and
// weighted least squares, Deming): the checks of the data, the band
// positions and critical values, the fit (pluggable), the tests of slope and
// intercept, the residuals, the runs test, the standardized residuals, the
// outlier screening and the confidence band of the line, without any window.
//
// Conventions of the statistical library (stats/Descriptive.h): arrays are
// 1-based with index 0 unused, counts beside them. A run that stops carries
// a status and the analysis's message for it, together with how far it got,
// so that the window writes exactly the rows a run reaches before it stops.
#include "regression/calc/BandPositions.h"
#include "regression/calc/RegressionCommon.h"
#include "platform/basic/VbError.h"
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq {

// The figures of a fitted line. Every standard error is that of the fitted
// line (a + b x) at the position named.
struct LineFit {
    double a = 0;     // intercept
    double b = 0;     // slope
    double seA = 0;   // standard error of the intercept (the line's at x = 0)
    double seB = 0;   // standard error of the slope
    double seXc1 = 0; // at the first critical value
    double seXc2 = 0; // at the second critical value
    std::vector<double> seBand = std::vector<double>(kBandPositions + 1, 0.0); // at the band positions 1..11
    bool hasR = false; // the fit gives its own correlation coefficient (weighted fits)
    double r = 0;
    std::vector<double> w; // weights 1..n (weighted fits; empty otherwise)
    double lambda = 0;     // error-variance ratio of x to y (Deming fits)
};

// Where a fit reports the standard error of its line, besides 0.
struct LinePoints {
    double xc1 = 0, xc2 = 0;
    std::vector<double> positions; // band positions 1..11
};

// A fit of y on x for (x(i), y(i)), i = 1..n: true and `fit` written, or
// false (nothing is shown, the analysis reports). A fit whose figure
// overflows may throw the VbError that names its step (RunFit): the run
// stops as a failed fit does, the step named under its message.
using LineFitter = std::function<bool(int n, const std::vector<double>& x, const std::vector<double>& y,
                                      const LinePoints& at, LineFit& fit)>;

// Runs the steps of a fit that fail by VbError: false when they fail, the
// VbError passed on when it names the step that overflowed.
template <class Steps>
bool RunFit(Steps&& steps)
{
    try {
        steps();
        return true;
    } catch (const VbError& e) {
        if (e.Step().empty())
            return false;
        throw;
    }
}

// The options of a run, as the dialog's check read them.
struct RegressionOptions {
    std::optional<double> criticalX1; // optional critical x values (none: not given)
    std::optional<double> criticalX2;
    float outlierLimit = 4; // in standard deviations
    bool bandTable = false; // the band table is wanted
    // The points as typed, against which the run decides its figures
    // (DecidedFigure.h), where x and y are pair means of replicates (formed
    // from the replicates: TypedPairMeans); empty: x and y themselves as
    // typed (as singles where the analysis holds them in single precision).
    TypedPoints typed;
    // The points as the worksheet holds them, which the listing of x and y
    // shows, where the analysis reads them in single precision (a value of
    // more digits than single precision keeps); empty: as `typed`.
    TypedPoints listed;
};

// How a run ended.
enum class RegressionStatus {
    kOk,
    kTooFewPairs,    // fewer pairs than the analysis needs
    kNonPositive,    // a value of 0 or below where the analysis refuses it
    kNoDispersion,   // all x equal
    kNotComputed,    // the fit failed
    kErrorOccurred,  // a zero standard error, a text that is not a number, an overflow
    kRunsTestFailed, // everything computed; the runs test failed (reported after the plots)
};

// How far a run got. Each stage includes those before it; the window writes
// the rows that belong to every stage reached.
enum class RegressionStage : int {
    kNone = 0,  // stopped before anything is written
    kSlope,     // slope block and correlation coefficient
    kSdyx,      // SD of the residuals about the line
    kRuns,      // runs test of the residuals
    kIntercept, // intercept block
    kCritical,  // rows of the given critical values
    kLine,      // the line handed to the x-y plot window
    kOutliers,  // standardized residuals, outlier state and outlier rows
    kComplete,  // band, tables and plots
};

// What the standard deviation of the residuals about the line is formed
// from, and what the runs test, the standardized residuals and the outlier
// screening look at.
struct ResidualFigures {
    std::vector<double> u; // 1..n: the residuals whose SD gives SDyx
    std::vector<double> d; // 1..n: the residuals screened (runs test, standardization, outliers)
    std::vector<double> resX; // 1..n: their abscissa in the residual plot
};

// A regression analysis: the checks and the steps it differs in.
struct RegressionRecipe {
    int minimumPairs = 3;
    bool refuseNonPositive = false;    // values of 0 or below stop the run
    // With refuseNonPositive: sample i (1..n) is refused; empty: x or y <= 0.
    std::function<bool(int i)> nonPositiveSample;
    bool criticalAtQuartiles = false;  // critical values not given stand at 1/4 and 3/4 of the x range (else 0)
    bool criticalInSingle = false;     // critical values are read and compared in single precision
    bool singlePrecision = false;      // the line, fitted values and residuals are held in single precision
    int dfLoss = 2;                    // degrees of freedom of the tests: n - dfLoss
    // How the run stops where every y is one value (as typed, whatever the
    // value): before the fit and any figure, as the fit would fail on them
    // (a line of slope 0 without error where the fit takes them).
    RegressionStatus equalYStatus = RegressionStatus::kNotComputed;
    bool rClassedWithTestDf = false;   // the correlation is classed with n - dfLoss (else n - 2)
    LineFitter fit;
    // The residual figures from x, y, the line and the vertical residuals e
    // (all 1..n); empty: u = d = e, resX = x. Throws VbError on overflow.
    std::function<ResidualFigures(int n, const std::vector<double>& x, const std::vector<double>& y,
                                  const LineFit& fit, const std::vector<double>& e)>
        residuals;
    // Standardize by the SD of the screened residuals (else by SDyx).
    bool standardizeBySdOfScreened = false;
    // The line of the fit formed again from the points as typed (`fit`: the
    // line the fit gave, which an iterated fit measures its error from);
    // empty: the least-squares line.
    std::function<TypedLine(int n, const TypedPoints& p, const LineFit& fit)> typedLine;
    // The analysis's messages for its stops.
    std::string tooFewMessage = " n < 3: No regression analysis";
    std::string notComputedMessage = "  Regression result could not be computed ";
};

// Thrown by a recipe's step whose failure has a plain cause: the run stops
// with kErrorOccurred and `cause` as the line under its message.
struct RegressionErrorCause {
    std::string cause;
};

// A point that a weighted fit projected onto its current line at 0 or
// below, where it cannot be weighted: the sample (1..n of the run; 0: none),
// the round of the fit (1: its first weighted round), the projected
// coordinate in x (else in y) and its value, and the fit: 0 the fit on all
// samples, j the jackknife's refit without sample j.
struct ProjectedPoint {
    int sample = 0;
    int round = 0;
    bool inX = true;
    double projected = 0;
    int leftOut = 0;
    bool Named() const { return sample != 0; }
};

// Thrown inside a run (the pipeline's, Passing-Bablok's) to stop it with
// `status`, whose message is the analysis's: with the line that names the
// cause under it, or the step that overflowed (the window names it with the
// value), and the sample a kNonPositive stop refused.
struct RegressionStop {
    explicit RegressionStop(RegressionStatus s, std::string c = {}, OverflowStep o = {}, bool inX = false)
        : status(s), cause(std::move(c)), overflow(std::move(o)), overflowInX(inX)
    {
    }
    RegressionStatus status;
    std::string cause;     // the line that names it, under the message
    OverflowStep overflow; // or the step that overflowed
    bool overflowInX;      // the step works on x alone
    int sample = 0;        // kNonPositive: the sample refused
    ProjectedPoint projected; // kNotComputed: the point a round could not weight
};

// Runs `run` (the pipeline's steps, Passing-Bablok's) and gives what stopped
// it: the status and the rest of a RegressionStop; kErrorOccurred with the
// cause of a RegressionErrorCause, or with the step of a VbError (an
// overflow the steps did not name otherwise); kOk with nothing when it ran
// to its end. Nothing broader is caught.
RegressionStop RunUntilStopped(const std::function<void()>& run);

// The messages shared by the analyses.
extern const char* const kErrorOccurred;      // "Error occurred"
extern const char* const kNoDispersion;       // " No dispersion of x values: no regression analysis "
extern const char* const kNonPositiveNumbers; // " Negative or zero numbers: No regression analysis "
// The cause of a stop on residuals without spread: every point on the line.
extern const char* const kPointsOnTheLineCause;

// The figures a run shows, as it decided them (DecidedFigure.h): each
// against the same figure formed again from the points as typed (the
// slope, the intercept, the correlation, each point's fitted value and
// residual, the line at the critical values and band positions), the
// standard errors and SDyx not 0 (points on a line stop the run), the rest
// formed from them.
struct RegressionShown {
    ResultFigure b, seB, r, sdyx, a, seA;
    ResultFigure xc1, xc2, yc1Difference, yc2Difference, seXc1, seXc2;
    std::vector<ResultFigure> positions, bandEstimate, bandLower, bandUpper; // 1..kBandPositions
    std::vector<ResultFigure> x, y, fitted, e, z;                            // 1..n
};

// The figures of a run. No figure for a reached stage is NaN or infinite
// (the band: see band.finite).
struct RegressionResult {
    RegressionStatus status = RegressionStatus::kOk;
    RegressionStage reached = RegressionStage::kNone;
    std::string message; // the analysis's message for the status ("" for kOk)
    int needed = 0;      // the least number of pairs the analysis takes
    // The step whose figure overflowed, when that stopped the run (its line
    // is the window's to add: it names the value), and whether the step
    // works on x alone.
    OverflowStep overflow;
    bool overflowInX = false;
    int refusedSample = 0; // kNonPositive: the sample (1..n) refused
    ProjectedPoint projected; // kNotComputed: the point a weighted round could not take (the window names its cell)

    int n = 0;
    std::vector<double> x, y; // 1..n, worksheet row order
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<double> positions; // band positions 1..11
    double xc1 = 0, xc2 = 0;       // critical values (their defaults when not given)
    bool xc1Given = false, xc2Given = false;
    LineFit fit;
    double yc1 = 0, yc2 = 0; // a + b Xc
    double r = 0;            // correlation coefficient (the fit's own, or Pearson's of x and y)
    std::string rClass;
    int df = 0;
    double t975 = 0;
    CoefficientTest slope;     // b against 1
    CoefficientTest intercept; // a against 0
    std::vector<double> fitted; // a + b x(i), 1..n
    std::vector<double> e;      // vertical residuals y(i) - (a + b x(i)), 1..n
    std::vector<double> u, d, resX; // see ResidualFigures
    double sdyx = 0;                // SD(u) sqrt((n - 1) / (n - 2))
    std::string runsClass;
    double scale = 0;           // what the standardized residuals are divided by
    std::vector<double> z;      // d(i) / scale, 1..n
    double zmax = 0;
    OutlierState outliers;      // the run's outlier state (values, limit, flags, count)
    LineBand band;              // at the positions 1..11
    RegressionShown shown;

    bool Reached(RegressionStage stage) const { return static_cast<int>(reached) >= static_cast<int>(stage); }
};

// The captions of the critical value boxes, naming a box that is not a number.
// A critical value: the value given when it lies in [xmin, xmax] (given),
// else the fallback (not given). Compared in double precision against the
// range as the results show it (15 significant digits), or in single
// precision where the analysis holds x in single.
void CriticalValue(const std::optional<double>& value, double xmin, double xmax, bool single, double fallback,
                   double& xc, bool& given);

// The run of one analysis on (x(i), y(i)), i = 1..n.
RegressionResult RunRegression(int n, const std::vector<double>& x, const std::vector<double>& y,
                               const RegressionOptions& options, const RegressionRecipe& recipe);

} // namespace vq
