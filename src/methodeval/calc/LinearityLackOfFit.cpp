#include "methodeval/calc/LinearityLackOfFit.h"

#include "stats/OutlierScreening.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/FDistribution.h"
#include "stats/LibMessage.h"
#include "stats/TypedFigures.h"

#include <cmath>
#include <string>

namespace vq {

namespace {

const char* const kErrorExit = "Error in linearity evaluation";
const char* const kNonPositiveX = "Negative or zero x values in weighted linearity evaluation: no analysis";

// The error exit: the run ends with the evaluation's message (and the line
// naming its cause, where one is known). The weighted evaluation ends
// without a message of its own where `weightedQuiet`.
struct ErrorExit {
    std::string cause;
    bool weightedQuiet = false;
};

size_t Size(int n) { return static_cast<size_t>(n) + 1; }

// The weights 1 / max(x, T)^E, or 1 for the ordinary evaluation. A weight
// that cannot be formed (a power beyond the double range or vanishing to
// 0) is a failure of the arithmetic.
std::vector<double> Weights(const LinearityLevels& lv, const LackOfFitOptions& o, LackOfFitResult& r)
{
    std::vector<double> w(Size(lv.k), 1.0);
    if (!o.weighted)
        return w;
    r.exponent = o.exponent;
    r.truncation = o.truncation;
    for (int i = 1; i <= lv.k; ++i) {
        double v = lv.x[i];
        if (v < r.truncation)
            v = r.truncation;
        const double power = CheckFinite(std::pow(v, static_cast<double>(r.exponent)), "x raised to the weighting exponent");
        // A power so small that its weight 1 / power overflows (or divides
        // by 0): its level named, the evaluation ending as its other
        // failures do.
        if (power == 0 || !std::isfinite(1.0 / power))
            throw ErrorExit{"Column " + std::to_string(lv.first + i - 1) + ": " +
                                (v == lv.x[i] ? "its x value " : "the truncation limit ") + ValueText(v) +
                                " raised to the weighting exponent " + SingleText(r.exponent) +
                                " is too small for its weight, 1/x^E, to be held in double precision (up to about "
                                "1.8E+308).",
                            true};
        w[i] = CheckFinite(CheckedDivide(1.0, power), "a weight");
    }
    return w;
}

// Mean and SD of values(1..n) (`of` names them); SD 0 is the error exit
// (`noSpread` its cause), a sum that overflows a run-time error naming its
// step (the library's message held). Returns the standardized values, about
// their mean decided against that of the values formed again as typed
// (`typed`): residuals that sum to 0 as typed are standardized about 0.
std::vector<double> Standardized(int n, const std::vector<double>& values, const std::vector<Reckoned>& typed,
                                 const char* of, const std::string& noSpread)
{
    double mean = 0, sd = 0, lo = 0, hi = 0;
    OverflowStep overflow;
    if (!DescriptiveStatsNamingOverflow(n, values, mean, sd, lo, hi, overflow, of)) {
        if (!overflow.Named())
            throw ErrorExit{};
        throw VbError::Overflow(overflow.step);
    }
    mean = DecideFigure(mean, ReckonedMean(n, typed));
    if (sd == 0)
        throw ErrorExit{noSpread};
    std::vector<double> out(Size(n), 0.0);
    for (int m = 1; m <= n; ++m)
        out[m] = CheckFinite((values[m] - mean) / sd, "a standardized residual");
    return out;
}

// Why the screen finds no spread in values(1..n), which `what` names ("the
// residuals within the levels"): all equal, or equal only in the single
// precision the screen works in.
std::string NoSpreadCause(int n, const std::vector<double>& values, const std::string& what)
{
    if (n < 2)
        return {};
    const float first = static_cast<float>(values[1]);
    const std::string cause = "The " + what + " are all " + SingleText(first);
    if (AllValuesEqual(n, values))
        return cause + ", so their SD is 0.";
    return cause + " in single precision, in which the outlier test works, so their SD is 0.";
}

// Screens values(1..n) and lists the first five flagged of `shown` (the
// figures in the listing, in the same order); `what` names the values.
OutlierListing Screen(OutlierState& state, int n, const std::vector<double>& values,
                      const std::vector<ResultFigure>& shown, float limit, const std::string& what)
{
    ScreenOutliers(state, n, values, limit, NoSpreadCause(n, values, what));
    OutlierListing listing;
    listing.count = state.outlierCount;
    for (int m = 1; m <= n && m < static_cast<int>(state.flags.size()); ++m) {
        if (state.flags[m] == 1 && listing.listed.size() < 5)
            listing.listed.push_back(shown[m]);
    }
    return listing;
}

void Evaluate(const LinearityLevels& lv, const LackOfFitOptions& o, LackOfFitResult& r)
{
    const int k = lv.k;
    const std::vector<double>& x = lv.x;
    r.k = k;
    r.N = lv.Total();
    const int N = r.N;
    r.w = Weights(lv, o, r);
    const std::vector<double>& w = r.w;

    std::vector<double> mean(Size(k), 0.0);
    for (int i = 1; i <= k; ++i) {
        double sum = 0;
        for (int j = 1; j <= lv.n[i]; ++j)
            sum += lv.y[i][j];
        mean[i] = CheckFinite(CheckFinite(sum, "the sum of a level's y values") / lv.n[i]);
    }
    // The levels as typed: their x, y values and means, and their weights.
    std::vector<Reckoned> tx(Size(k)), tmean(Size(k)), tw(Size(k));
    std::vector<std::vector<Reckoned>> ty(Size(k));
    for (int i = 1; i <= k; ++i) {
        tx[i] = Reckoned::Typed(x[i]);
        ty[i] = TypedValues(lv.n[i], lv.y[i]);
        tmean[i] = ReckonedMean(lv.n[i], ty[i]);
        tw[i] = o.weighted ? InversePowerAsTyped(tx[i], o.truncation, o.exponent) : Reckoned::Exact(1);
    }

    double W = 0, swy = 0, swx = 0;
    for (int i = 1; i <= k; ++i) {
        W += w[i] * lv.n[i];
        swy += w[i] * lv.n[i] * mean[i];
        swx += w[i] * lv.n[i] * x[i];
    }
    CheckFinite(W, "the sum of the weights");
    if (W == 0)
        throw ErrorExit{};
    const double my = CheckFinite(CheckFinite(swy, "the weighted sum of the level means") / W);
    const double mx = CheckFinite(CheckFinite(swx, "the weighted sum of x") / W);

    double sxy = 0, sxx = 0;
    for (int i = 1; i <= k; ++i) {
        sxy += w[i] * lv.n[i] * (x[i] - mx) * mean[i];
        sxx += w[i] * lv.n[i] * (x[i] - mx) * (x[i] - mx);
    }
    CheckFinite(sxy, "the sum of products of x and the level means about the mean of x");
    CheckFinite(sxx, "the sum of squares of x about its mean");
    if (sxx == 0)
        throw ErrorExit{"Columns " + std::to_string(lv.first) + " to " + std::to_string(lv.last) +
                        ": the x value of every level (row 1) is " + ValueText(x[1]) + "."};
    const double b = CheckFinite(sxy / sxx, "the slope");
    const double a0 = CheckFinite(my - b * mx, "the intercept");
    // The weighted line of the level means as typed.
    Reckoned tW, twy, twx;
    for (int i = 1; i <= k; ++i) {
        const Reckoned weight = tw[i] * Reckoned::Exact(lv.n[i]);
        tW += weight;
        twy += weight * tmean[i];
        twx += weight * tx[i];
    }
    const Reckoned tmx = twx / tW, tmy = twy / tW;
    Reckoned tsxy, tsxx;
    for (int i = 1; i <= k; ++i) {
        const Reckoned weight = tw[i] * Reckoned::Exact(lv.n[i]), u = tx[i] - tmx;
        tsxy += weight * u * tmean[i];
        tsxx += weight * u * u;
    }
    const Reckoned tb = tsxy / tsxx, ta = tmy - tb * tmx;
    r.b = DecideFigure(b, tb);
    r.a0 = DecideFigure(a0, ta);

    // Within-set residuals (weighted), in level order, with their y values;
    // whether any differs from its level mean as typed.
    std::vector<double> e(Size(N), 0.0);
    std::vector<Reckoned> typedE(Size(N));
    std::vector<ResultFigure> yInOrder(Size(N));
    double ssw = 0;
    bool withinVaries = false;
    int m = 0;
    for (int i = 1; i <= k; ++i) {
        for (int j = 1; j <= lv.n[i]; ++j) {
            const double d = lv.y[i][j] - mean[i];
            ssw += w[i] * d * d;
            ++m;
            e[m] = CheckFinite(w[i] * d, "a residual within a level");
            yInOrder[m] = ResultFigure::AsHeld(lv.y[i][j]);
            const Reckoned typedD = ty[i][static_cast<size_t>(j)] - tmean[i];
            typedE[m] = tw[i] * typedD;
            withinVaries = withinVaries || !typedD.MayBeZero();
        }
    }
    CheckFinite(ssw, "the sum of squares within the levels");

    // Residuals of the level means: weighted for the plot, unweighted for
    // the screening around the line; whether any mean, and any value, lies
    // off the line as typed.
    std::vector<double> rw(Size(k), 0.0), ru(Size(k), 0.0);
    std::vector<Reckoned> typedRw(Size(k));
    std::vector<ResultFigure> means(Size(k));
    double ssl = 0, ssr = 0;
    bool meansOffLine = false, valuesOffLine = false;
    for (int i = 1; i <= k; ++i) {
        const double fitted = a0 + b * x[i];
        const Reckoned typedFitted = ta + tb * tx[i];
        const double d = mean[i] - fitted;
        means[i] = DecideFigure(mean[i], tmean[i]);
        typedRw[i] = tw[i] * (tmean[i] - typedFitted);
        meansOffLine = meansOffLine || !(tmean[i] - typedFitted).MayBeZero();
        ssl += w[i] * lv.n[i] * d * d;
        ru[i] = CheckFinite(d, "a residual of a level mean");
        rw[i] = CheckFinite(w[i] * d, "a residual of a level mean");
        for (int j = 1; j <= lv.n[i]; ++j) {
            ssr += w[i] * (lv.y[i][j] - fitted) * (lv.y[i][j] - fitted);
            valuesOffLine = valuesOffLine || !(ty[i][static_cast<size_t>(j)] - typedFitted).MayBeZero();
        }
    }
    CheckFinite(ssl, "the lack-of-fit sum of squares of the level means");
    CheckFinite(ssr, "the sum of squares about the line");

    // Each sum of squares is 0 where its residuals are none as typed.
    r.s2Squared = DecideSpread(ssl / (k - 2), meansOffLine);
    r.s1Squared = DecideSpread(ssw / (N - k), withinVaries);
    // Every replicate equal to its level mean: no pure error to test against.
    if (r.s1Squared == 0.0)
        throw ErrorExit{"Columns " + std::to_string(lv.first) + " to " + std::to_string(lv.last) +
                            ": the y values of each level are all equal, so s1 squared is 0.",
                        true};
    r.F = ResultFigure::Derived(CheckFinite(CheckedDivide(r.s2Squared, r.s1Squared), "the F ratio s2^2 / s1^2"));
    double p = 0;
    FProbability(k - 2, N - k, r.F, p);
    r.P = ResultFigure::Derived(CheckFinite(p));

    r.pooledSquared = DecideSpread(ssr / (N - 2), valuesOffLine);
    r.seB = ResultFigure::Derived(CheckFinite(std::sqrt(r.pooledSquared / sxx), "the standard error of the slope"));
    r.seA0 = ResultFigure::Derived(CheckFinite(std::sqrt(r.pooledSquared * (1.0 / W + mx * mx / sxx)),
                                               "the standard error of the intercept"));

    if (!MinMax(k, x, r.xmin, r.xmax))
        throw ErrorExit{};

    r.z = Standardized(N, e, typedE, "the residuals within the levels", {});
    const std::string onTheLine = "The level means lie exactly on the fitted line: their residuals and SD are 0.";
    if (!meansOffLine)
        throw ErrorExit{onTheLine};
    r.u = Standardized(k, rw, typedRw, "the residuals of the level means", onTheLine);

    OutlierState within;
    const std::string weighted =
        o.weighted ? ", weighted by 1/x^" + SingleText(o.exponent) + "," : std::string();
    r.within = Screen(within, N, e, yInOrder, o.outlierLimit, "residuals within the levels" + weighted);
    r.aroundLine = Screen(r.outliers, k, ru, means, o.outlierLimit, "residuals of the level means");
    r.status = LackOfFitStatus::kDone;
}

} // namespace

LackOfFitResult EvaluateLinearityLackOfFit(const LinearityLevels& levels, const LackOfFitOptions& options)
{
    LackOfFitResult r;
    if (options.weighted) {
        for (int i = 1; i <= levels.k; ++i) {
            if (levels.x[i] <= 0) {
                r.status = LackOfFitStatus::kRefused;
                r.message = kNonPositiveX;
                r.refusedLevel = i;
                return r;
            }
        }
    }
    try {
        Evaluate(levels, options, r);
    } catch (const ErrorExit& exit) {
        // The weighted evaluation ends without a message of its own on
        // s1^2 = 0 too.
        const bool quiet = options.weighted && exit.weightedQuiet;
        r.status = quiet ? LackOfFitStatus::kFailed : LackOfFitStatus::kErrorExit;
        r.message = quiet ? std::string() : std::string(kErrorExit);
        r.cause = exit.cause;
    } catch (const VbError& e) {
        // The weighted evaluation has no handler of its own: its failures
        // reach the driver without the evaluation's message.
        r.status = options.weighted ? LackOfFitStatus::kFailed : LackOfFitStatus::kErrorExit;
        r.message = options.weighted ? std::string() : std::string(kErrorExit);
        r.overflow = FailedStep(e);
    }
    return r;
}

std::vector<PlotPoints> LinearityLineSeries(const LinearityLevels& levels, const LackOfFitResult& r)
{
    std::vector<PlotPoints> series(2);
    for (int i = 1; i <= levels.k; ++i)
        for (int j = 1; j <= levels.n[i]; ++j)
            series[0].Add(levels.x[i], levels.y[i][j]);
    series[1].Add(r.xmin, r.a0 + r.b * r.xmin);
    series[1].Add(r.xmax, r.a0 + r.b * r.xmax);
    return series;
}

std::vector<PlotPoints> LinearityWithinSeries(const LinearityLevels& levels, const LackOfFitResult& r)
{
    std::vector<PlotPoints> series(1);
    int m = 0;
    for (int i = 1; i <= levels.k; ++i)
        for (int j = 1; j <= levels.n[i]; ++j)
            series[0].Add(levels.x[i], r.z[++m]);
    return series;
}

std::vector<PlotPoints> LinearityMeansSeries(const LinearityLevels& levels, const LackOfFitResult& r)
{
    std::vector<PlotPoints> series(1);
    for (int i = 1; i <= levels.k; ++i)
        series[0].Add(levels.x[i], r.u[i]);
    return series;
}

} // namespace vq
