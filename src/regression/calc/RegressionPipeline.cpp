#include "regression/calc/RegressionPipeline.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/Correlation.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/RunsTest.h"
#include "stats/Significance.h"
#include "stats/TQuantile.h"
#include "stats/TypedFigures.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace vq {

const char* const kErrorOccurred = "Error occurred";
const char* const kNoDispersion = " No dispersion of x values: no regression analysis ";
const char* const kNonPositiveNumbers = " Negative or zero numbers: No regression analysis ";
const char* const kPointsOnTheLineCause = "Every point lies on the fitted line: the residuals and their SD are 0.";
const char* const kResidualsOneInSingleCause =
    "The points do not lie on one line as typed, but the single precision the analysis computes in holds every "
    "residual as 0, so their SD is 0.";

namespace {

// Fractions of the x range at which the critical values stand when they are
// not given (ordinary least squares).
constexpr double kLowerQuartile = 0.25;
constexpr double kUpperQuartile = 0.75;

std::string MessageOf(RegressionStatus status, const RegressionRecipe& recipe)
{
    switch (status) {
    case RegressionStatus::kOk:
        return {};
    case RegressionStatus::kTooFewPairs:
        return recipe.tooFewMessage;
    case RegressionStatus::kNonPositive:
        return kNonPositiveNumbers;
    case RegressionStatus::kNoDispersion:
        return kNoDispersion;
    case RegressionStatus::kNotComputed:
        return recipe.notComputedMessage;
    case RegressionStatus::kErrorOccurred:
    case RegressionStatus::kRunsTestFailed:
        break;
    }
    return kErrorOccurred;
}

// The standard deviation of v(1..n), divisor n - 1 (0 after a failure the
// library has shown).
double StandardDeviation(int n, const std::vector<double>& v)
{
    double mean = 0, sd = 0, minimum = 0, maximum = 0;
    GoOnAfterShownFailure(DescriptiveStats(n, v, mean, sd, minimum, maximum));
    return sd;
}

void Run(RegressionResult& r, const std::vector<double>& x, const std::vector<double>& y,
         const RegressionOptions& options, const RegressionRecipe& recipe)
{
    const int n = r.n;
    r.needed = recipe.minimumPairs;
    // A figure the analysis holds in single precision where it does so.
    const auto held = [&recipe](double v) {
        return recipe.singlePrecision ? static_cast<double>(CheckFiniteSingle(v)) : CheckFinite(v);
    };

    if (n < recipe.minimumPairs)
        throw RegressionStop{RegressionStatus::kTooFewPairs};
    CopyPairs(n, x, y, r.x, r.y);
    if (recipe.refuseNonPositive) {
        for (int i = 1; i <= n; ++i)
            if (recipe.nonPositiveSample ? recipe.nonPositiveSample(i) : (r.x[i] <= 0 || r.y[i] <= 0)) {
                RegressionStop stop{RegressionStatus::kNonPositive};
                stop.sample = i;
                throw stop;
            }
    }

    // Range of x. The library's failure is a sum that overflows: the run
    // stops with the library's message and the step named under it.
    double mean = 0, sd = 0;
    OverflowStep overflow;
    if (!DescriptiveStatsNamingOverflow(n, r.x, mean, sd, r.xmin, r.xmax, overflow, "x"))
        throw RegressionStop{RegressionStatus::kErrorOccurred, "", overflow, true};
    if (r.xmax == r.xmin)
        throw RegressionStop{RegressionStatus::kNoDispersion};
    // Every y one value: refused before any figure, whether or not binary
    // holds that value exactly (98.6 as 250; its sums are rounding noise).
    if (AllValuesEqual(n, r.y))
        throw RegressionStop{recipe.equalYStatus};
    r.positions = BandPositions(r.xmin, r.xmax);
    // The points as typed, and the least and largest x among them.
    const bool given = options.typed.x.size() > static_cast<size_t>(n) && options.typed.y.size() > static_cast<size_t>(n);
    const TypedPoints typed = given ? options.typed : TypedPointsOf(n, r.x, r.y, recipe.singlePrecision);
    int least = 1, largest = 1;
    for (int i = 2; i <= n; ++i) {
        if (r.x[i] < r.x[least])
            least = i;
        if (r.x[i] > r.x[largest])
            largest = i;
    }
    const Reckoned& typedXmin = typed.x[static_cast<size_t>(least)];
    const Reckoned& typedXmax = typed.x[static_cast<size_t>(largest)];

    double fallback1 = 0, fallback2 = 0;
    if (recipe.criticalAtQuartiles) {
        const double range = CheckFinite(r.xmax - r.xmin);
        fallback1 = r.xmin + kLowerQuartile * range;
        fallback2 = r.xmin + kUpperQuartile * range;
    }
    CriticalValue(options.criticalX1, r.xmin, r.xmax, recipe.criticalInSingle, fallback1, r.xc1, r.xc1Given);
    CriticalValue(options.criticalX2, r.xmin, r.xmax, recipe.criticalInSingle, fallback2, r.xc2, r.xc2Given);

    const LinePoints at{r.xc1, r.xc2, r.positions};
    bool fitted = false;
    try {
        fitted = recipe.fit && recipe.fit(n, r.x, r.y, at, r.fit);
    } catch (const VbError& e) {
        // Any other run-time error of the fit is the run's.
        if (e.Step().empty())
            throw;
        throw RegressionStop{RegressionStatus::kNotComputed, "", FailedStep(e)};
    }
    if (!fitted)
        throw RegressionStop{RegressionStatus::kNotComputed};
    const LineFit& f = r.fit;
    // The line at the critical values that stand (given, or at their defaults).
    if (r.xc1Given || recipe.criticalAtQuartiles)
        r.yc1 = held(f.a + f.b * r.xc1);
    if (r.xc2Given || recipe.criticalAtQuartiles)
        r.yc2 = held(f.a + f.b * r.xc2);

    // The correlation routine's own message (every y equal) is held until
    // the slope's standard error is known: a run that stops there tells
    // its cause in one box.
    std::vector<std::string> correlationMessages;
    if (f.hasR) {
        r.r = f.r;
    } else {
        const HeldLibraryMessages held;
        GoOnAfterShownFailure(CorrelationCoefficient(n, r.x, r.y, r.r));
        correlationMessages = held.Messages();
    }

    // Points on a line as typed have no residual spread: the standard
    // errors of the line are 0, whatever rounding the fit left in them,
    // before any test is formed from them.
    if (PointsOnALine(n, typed))
        r.fit.seB = 0;
    if (f.seB == 0)
        throw RegressionStop{RegressionStatus::kErrorOccurred,
                   "The standard error of the slope is 0: the points lie exactly on a line."};
    for (const std::string& message : correlationMessages)
        LibraryMessage(message);
    r.df = n - recipe.dfLoss;
    GoOnAfterShownFailure(TQuantile975(r.df, r.t975));
    // Each figure against the line formed again from the points as typed;
    // the standard errors are not 0, the points lying off a line.
    const TypedLine line = recipe.typedLine ? recipe.typedLine(n, typed, f) : LeastSquaresLineAsTyped(n, typed);
    RegressionShown& shown = r.shown;
    // A slope whose difference from 1 shows 0 shows 1: that lies no farther
    // from the slope as typed than the slope computed. Its interval lies
    // about the slope shown, so it holds the slope, and 1 where its test
    // finds no difference.
    const ResultFigure fromOne = DecideFigure(f.b - 1, line.b - Reckoned::Exact(1));
    shown.b = fromOne == 0.0 ? ResultFigure::Exact(1) : DecideFigure(f.b, line.b);
    shown.seB = DecideSpread(f.seB, true);
    shown.r = DecideFigure(r.r, f.hasR ? line.r : ReckonedCorrelation(n, typed.x, typed.y));
    r.slope = TestCoefficient(shown.b, fromOne, f.seB, r.df, r.t975);
    // The correlation coefficient is classed with n - 2 degrees of freedom
    // unless the analysis classes it with those of its tests.
    SignificanceOfR(recipe.rClassedWithTestDf ? r.df : n - 2, shown.r, r.rClass);
    r.reached = RegressionStage::kSlope;

    r.fitted.assign(static_cast<size_t>(n) + 1, 0.0);
    r.e.assign(static_cast<size_t>(n) + 1, 0.0);
    shown.x.assign(static_cast<size_t>(n) + 1, ResultFigure());
    shown.y = shown.x;
    shown.fitted = shown.x;
    shown.e = shown.x;
    // The residuals as typed, scaled as the residuals the runs test takes
    // (the weighted ones by the root of their weights): their sum at one x
    // tells whether their mean there is 0.
    std::vector<Reckoned> typedRunsValues(static_cast<size_t>(n) + 1);
    const bool listedGiven =
        options.listed.x.size() > static_cast<size_t>(n) && options.listed.y.size() > static_cast<size_t>(n);
    const bool weighted = f.w.size() > static_cast<size_t>(n);
    for (int i = 1; i <= n; ++i) {
        r.fitted[i] = held(f.a + f.b * r.x[i]);
        r.e[i] = held(r.y[i] - r.fitted[i]);
        const size_t at = static_cast<size_t>(i);
        const Reckoned fittedAsTyped = line.a + line.b * typed.x[at];
        // A point held in single precision is listed as the numbers it
        // stands for, as typed.
        const Reckoned& listedX = listedGiven ? options.listed.x[at] : typed.x[at];
        const Reckoned& listedY = listedGiven ? options.listed.y[at] : typed.y[at];
        shown.x[at] = recipe.singlePrecision ? DecideHeld(static_cast<float>(r.x[i]), listedX)
                                             : DecideHeld(r.x[i], listedX);
        shown.y[at] = recipe.singlePrecision ? DecideHeld(static_cast<float>(r.y[i]), listedY)
                                             : DecideHeld(r.y[i], listedY);
        shown.fitted[at] = DecideFigure(r.fitted[i], fittedAsTyped);
        shown.e[at] = DecideFigure(r.e[i], typed.y[at] - fittedAsTyped);
        typedRunsValues[at] = weighted ? Reckoned::Exact(std::sqrt(f.w[at])) * (typed.y[at] - fittedAsTyped)
                                       : typed.y[at] - fittedAsTyped;
    }
    if (recipe.residuals) {
        ResidualFigures figures = recipe.residuals(n, r.x, r.y, f, r.e);
        r.u = std::move(figures.u);
        r.d = std::move(figures.d);
        r.resX = std::move(figures.resX);
    } else {
        r.u = r.e;
        r.d = r.e;
        r.resX = r.x;
    }
    r.sdyx = CheckFinite(StandardDeviation(n, r.u) * std::sqrt(static_cast<double>(n - 1) / (n - 2)));
    shown.sdyx = DecideSpread(r.sdyx, true);
    r.reached = RegressionStage::kSdyx;

    // The runs test follows x (the pair means of duplicate data), not the
    // order of the rows; every other figure keeps the rows' order.
    int16_t runsFlag = 0;
    const bool runsPassed = RunsTestAlongX(n, r.x, r.d, r.runsClass, runsFlag, typedRunsValues);
    r.reached = RegressionStage::kRuns;

    shown.a = DecideFigure(f.a, line.a);
    shown.seA = DecideSpread(f.seA, true);
    r.intercept = TestCoefficient(shown.a, shown.a, f.seA, r.df, r.t975);
    r.reached = RegressionStage::kIntercept;

    // A critical value given is a value typed; one at a quartile of the x
    // range is formed from the range. The difference of the line from it.
    const auto critical = [&](double xc, bool given, double fraction, ResultFigure& shownXc, ResultFigure& difference,
                              double yc) {
        const Reckoned typedXc =
            given ? (recipe.criticalInSingle ? Reckoned::Typed(static_cast<float>(xc)) : Reckoned::Typed(xc))
            : recipe.criticalAtQuartiles ? typedXmin + Reckoned::Exact(fraction) * (typedXmax - typedXmin)
                                         : Reckoned();
        shownXc = given ? ResultFigure::AsHeld(xc) : DecideFigure(xc, typedXc);
        difference = DecideFigure(CheckFinite(yc - xc), line.a + line.b * typedXc - typedXc);
    };
    critical(r.xc1, r.xc1Given, kLowerQuartile, shown.xc1, shown.yc1Difference, r.yc1);
    critical(r.xc2, r.xc2Given, kUpperQuartile, shown.xc2, shown.yc2Difference, r.yc2);
    shown.seXc1 = DecideSpread(f.seXc1, true);
    shown.seXc2 = DecideSpread(f.seXc2, true);
    r.reached = RegressionStage::kCritical;

    // Range of y for the x-y plot.
    GoOnAfterShownFailure(DescriptiveStats(n, r.y, mean, sd, r.ymin, r.ymax));
    r.reached = RegressionStage::kLine;

    r.scale = recipe.standardizeBySdOfScreened ? StandardDeviation(n, r.d) : r.sdyx;
    // Residuals that single precision holds as 0 are never said to be 0
    // where the points as typed lie off a line.
    if (r.scale == 0)
        throw RegressionStop{RegressionStatus::kErrorOccurred,
                             PointsOnALine(n, typed) ? kPointsOnTheLineCause : kResidualsOneInSingleCause};
    StandardizeResiduals(n, r.d, r.scale, r.z, r.zmax);
    if (recipe.singlePrecision) {
        for (int i = 1; i <= n; ++i)
            r.z[i] = held(r.z[i]);
    }
    // A standardized residual is 0 where the point's residual is.
    shown.z.assign(static_cast<size_t>(n) + 1, ResultFigure());
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i);
        shown.z[at] = shown.e[at] == 0.0 ? ResultFigure::Exact(0) : ResultFigure::Derived(r.z[i]);
    }
    r.outliers = ScreenResidualOutliers(n, r.d, options.outlierLimit);
    r.reached = RegressionStage::kOutliers;

    r.band = ConfidenceBand(f.a, f.b, r.t975, r.positions, f.seBand);
    if (options.bandTable && !r.band.finite)
        throw VbError(kErrOverflow);
    // The band at the positions formed again from the x range as typed.
    const std::vector<Reckoned> typedPositions = BandPositions(typedXmin, typedXmax);
    for (std::vector<ResultFigure>* v : {&shown.positions, &shown.bandEstimate, &shown.bandLower, &shown.bandUpper})
        v->assign(kBandPositions + 1, ResultFigure());
    // The fitted values lie on the line shown (its intercept and slope as
    // decided: 1 where the slope's difference from 1 shows 0), not on the
    // line computed, and each is decided against the same line at the
    // position as typed, so that binary arithmetic leaves no noise where
    // that is 0.
    const Reckoned shownA = Reckoned::Exact(shown.a), shownB = Reckoned::Exact(shown.b);
    for (int k = 1; k <= kBandPositions; ++k) {
        const size_t at = static_cast<size_t>(k);
        shown.positions[at] = DecideFigure(r.positions[at], typedPositions[at]);
        const double onShownLine = shown.a + shown.b * r.positions[at];
        shown.bandEstimate[at] = DecideFigure(onShownLine, shownA + shownB * typedPositions[at]);
        // The band about the estimate shown, where that is not the one
        // computed.
        const double moved = shown.bandEstimate[at] - r.band.estimate[at];
        shown.bandLower[at] = ResultFigure::Derived(moved == 0 ? r.band.lower[at] : r.band.lower[at] + moved);
        shown.bandUpper[at] = ResultFigure::Derived(moved == 0 ? r.band.upper[at] : r.band.upper[at] + moved);
    }
    r.reached = RegressionStage::kComplete;
    if (!runsPassed)
        throw RegressionStop{RegressionStatus::kRunsTestFailed};
}

// A value as the results show it: the 15 significant digits of its text.
double AsShown(double v)
{
    double shown = v;
    return std::isfinite(v) && TryParseDouble(DoubleText(v), shown) ? shown : v;
}

} // namespace

void CriticalValue(const std::optional<double>& value, double xmin, double xmax, bool single, double fallback,
                   double& xc, bool& given)
{
    xc = fallback;
    given = false;
    if (!value)
        return;
    if (single) {
        const float v = CSng(*value);
        if (v < static_cast<float>(xmin) || v > static_cast<float>(xmax))
            return;
        xc = v;
    } else {
        // The range as the user sees it, to 15 significant digits: a pair
        // mean of 0.1 and 0.2 is 0.15000000000000002 in double and shows as
        // 0.15, which typed as a critical value is the minimum itself.
        const double v = *value;
        if (v < AsShown(xmin) || v > AsShown(xmax))
            return;
        xc = v;
    }
    given = true;
}

RegressionResult RunRegression(int n, const std::vector<double>& x, const std::vector<double>& y,
                               const RegressionOptions& options, const RegressionRecipe& recipe)
{
    RegressionResult r;
    r.n = n;
    const RegressionStop stop = RunUntilStopped([&] { Run(r, x, y, options, recipe); });
    r.status = stop.status;
    r.overflow = stop.overflow;
    r.overflowInX = stop.overflowInX;
    r.refusedSample = stop.sample;
    r.projected = stop.projected;
    r.message = WithCause(MessageOf(r.status, recipe), stop.cause);
    return r;
}

RegressionStop RunUntilStopped(const std::function<void()>& run)
{
    try {
        run();
    } catch (const RegressionStop& stop) {
        return stop;
    } catch (const RegressionErrorCause& stop) {
        return RegressionStop{RegressionStatus::kErrorOccurred, stop.cause};
    } catch (const VbError& e) {
        return RegressionStop{RegressionStatus::kErrorOccurred, "", FailedStep(e)};
    }
    return RegressionStop{RegressionStatus::kOk};
}

} // namespace vq
