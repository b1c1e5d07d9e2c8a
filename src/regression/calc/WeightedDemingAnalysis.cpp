#include "regression/calc/WeightedDemingAnalysis.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/Deming.h"
#include "regression/calc/Jackknife.h"
#include "regression/calc/WeightedDeming.h"

#include <cmath>
#include <memory>
#include <string>

namespace vq {

namespace {

inline double WdaSquare(double v) { return v * v; }
inline double Single(double v) { return static_cast<double>(CheckFiniteSingle(v)); }

std::vector<float> Singles(const std::vector<double>& v) { return std::vector<float>(v.begin(), v.end()); }

// Values held in single precision (a value that is not finite stays so, for
// the checks to refuse).
std::vector<double> HeldSingle(const std::vector<double>& v)
{
    std::vector<double> out(v);
    for (double& d : out)
        d = std::isfinite(d) ? static_cast<double>(static_cast<float>(d)) : d;
    return out;
}

// From this many samples on, the jackknife's refits start from the line on
// all samples: a refit then moves from its start by little, and is made in
// two or three rounds. Below it, where the refits cost little, each is made
// as the fit of its samples on their own, from their unweighted line.
constexpr int kRefitsFromFullLine = 1000;

// The line on all points (slope b, intercept a) as the start of a refit
// near its own: through the point of it at the mean of x(1..n). Null when
// that point lies beyond single precision.
const DemingLine<float>* LineThroughMean(int n, const std::vector<float>& x, float b, float a,
                                         DemingLine<float>& line)
{
    double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += x[i];
    const double meanX = sum / n;
    const double meanY = a + static_cast<double>(b) * meanX;
    if (BeyondSingle(meanX) || BeyondSingle(meanY))
        return nullptr;
    line.slope = b;
    line.intercept = a;
    line.meanX = static_cast<float>(meanX);
    line.meanY = static_cast<float>(meanY);
    return &line;
}

// The line of a fit on all points and its jackknife: a refit of `refits`
// returns false when the fit does not converge.
bool WeightedLine(int n, const LinePoints& at, float slope, float intercept, double r, const std::vector<float>& w,
                  float lambda, const LineRefitMaker& refits, LineFit& fit)
{
    LineFit out;
    out.a = intercept;
    out.b = slope;
    out.hasR = true;
    out.r = Single(r);
    out.lambda = lambda;
    out.w.assign(w.begin(), w.end());
    if (!JackknifeLine(n, at, refits, true, out))
        return false;
    fit = std::move(out);
    return true;
}

RegressionRecipe WeightedDemingRecipe()
{
    RegressionRecipe recipe;
    recipe.minimumPairs = 4;
    recipe.refuseNonPositive = true;
    recipe.criticalAtQuartiles = true;
    recipe.criticalInSingle = true;
    recipe.singlePrecision = true;
    recipe.standardizeBySdOfScreened = true;
    recipe.residuals = WeightedDemingResiduals;
    recipe.tooFewMessage = " n < 4: No regression analysis";
    recipe.notComputedMessage = kNoConvergence;
    return recipe;
}

// A fit whose unweighted start failed in a step it names (a sum that
// overflows or vanishes in single precision) is not computed, for that cause.
void StopOnNamedStep(const OverflowStep& step)
{
    if (step.Named())
        throw RegressionStop{RegressionStatus::kNotComputed, "", step, false};
}

// A fit that failed at a point's projection (its points those of the run
// without sample `leftOut`, 0: none left out) stops the run, naming that
// sample, the fit and the round.
void StopOnProjectedPoint(ProjectedPoint point, int leftOut)
{
    if (!point.Named())
        return;
    if (leftOut != 0 && point.sample >= leftOut)
        ++point.sample;
    point.leftOut = leftOut;
    RegressionStop stop{RegressionStatus::kNotComputed};
    stop.projected = point;
    throw stop;
}

// Rounds of a fit (on all rows, `leftOut` 0, or the jackknife's refit
// without that row) that ended without a line for `cause` stop the run,
// naming it.
void StopOnRounds(const std::string& cause, int leftOut)
{
    if (cause.empty())
        return;
    const std::string fit = leftOut == 0 ? std::string("In the fit on all rows, ")
                                         : "In the jackknife's refit without row " + std::to_string(leftOut) + ", ";
    throw RegressionStop{RegressionStatus::kNotComputed, fit + cause + "."};
}

} // namespace

ResidualFigures WeightedDemingResiduals(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        const LineFit& fit, const std::vector<double>& e)
{
    ResidualFigures f;
    f.u.assign(static_cast<size_t>(n) + 1, 0.0);
    f.d.assign(static_cast<size_t>(n) + 1, 0.0);
    f.resX.assign(static_cast<size_t>(n) + 1, 0.0);
    const double lambda = fit.lambda;
    const double k = CheckFinite(1 + lambda * WdaSquare(fit.b));
    for (int i = 1; i <= n; ++i) {
        const double w = fit.w.at(static_cast<size_t>(i));
        f.u[i] = CheckFinite(std::sqrt(w) * e[i]);
        const double xHat = Single(x[i] + CheckedDivide(lambda * fit.b * e[i], k));
        const double yHat = Single(y[i] - CheckedDivide(e[i], k));
        const double distance =
            Single(std::sqrt(CheckFinite(w * WdaSquare(x[i] - xHat) + lambda * w * WdaSquare(y[i] - yHat))));
        f.d[i] = e[i] >= 0 ? distance : -distance;
        f.resX[i] = Single(CheckedDivide(xHat + lambda * yHat, 1 + lambda));
    }
    return f;
}

WeightedDemingResult AnalyseWeightedDemingSingle(int n, const std::vector<double>& x, const std::vector<double>& y,
                                                 float ratio, const WeightingOptions& weighting,
                                                 const RegressionOptions& options)
{
    WeightedDemingResult result;
    const std::vector<double> xs = HeldSingle(x), ys = HeldSingle(y);
    RegressionRecipe recipe = WeightedDemingRecipe();
    recipe.fit = [&](int count, const std::vector<double>& px, const std::vector<double>& py, const LinePoints& at,
                     LineFit& fit) {
        // The options are taken when the fit is reached.
        const float lambda = SquaredSdRatio(ratio);
        result.truncationLimit = weighting.truncation;
        result.exponent = weighting.exponent;
        result.sdRatio = ratio;
        const float limit = result.truncationLimit, exponent = result.exponent;
        const std::vector<float> xs = Singles(px), ys = Singles(py);
        float slope = 0, intercept = 0;
        double r = 0;
        std::vector<float> w;
        int16_t flag = 0;
        OverflowStep startStep;
        ProjectedPoint projected;
        std::string cause;
        if (!FitWeightedDeming(count, xs, ys, lambda, limit, exponent, slope, intercept, r, w, flag, &startStep,
                               &projected, &cause)) {
            StopOnVanishingWeights(weighting);
            StopOnNamedStep(startStep);
            StopOnProjectedPoint(projected, 0);
            StopOnRounds(cause, 0);
            return false;
        }
        // Each block of refits with its own leave-one-out data and weights.
        // A refit of many samples starts from the line on all points, near
        // its own; one that fails from there, and every refit of fewer, is
        // made as a fit of its points on their own, from their unweighted
        // line, and fails as that fails.
        DemingLine<float> fullLine;
        const DemingLine<float>* near =
            count >= kRefitsFromFullLine ? LineThroughMean(count, xs, slope, intercept, fullLine) : nullptr;
        const std::unique_ptr<const WeightedFirstRounds> firsts =
            near ? std::make_unique<const WeightedFirstRounds>(count, xs, ys, lambda, limit, exponent, *near) : nullptr;
        const DemingLinesWithoutOne<float> starts(count, xs, ys, lambda);
        const auto refits = [&]() -> LineRefit {
            return [&xs, &ys, &firsts, &starts, count, lambda, limit, exponent, rx = std::vector<float>(),
                    ry = std::vector<float>(), rw = std::vector<float>()](int j, double& a, double& b) mutable {
                LeaveOut(xs, j, count, rx);
                LeaveOut(ys, j, count, ry);
                float sj = 0, aj = 0;
                double rj = 0;
                int16_t flag = 0;
                DemingLine<float> firstEnd;
                float firstLambda = 0;
                if (firsts && firsts->Without(j, firstEnd, firstLambda) &&
                    FitWeightedDemingFromStart(count - 1, rx, ry, lambda, limit, exponent,
                                               {&firstEnd, firstLambda, true, true}, sj, aj, rj, rw, flag)) {
                    a = aj;
                    b = sj;
                    return true;
                }
                DemingLine<float> start;
                const bool started = starts.Line(j, start);
                flag = 0;
                ProjectedPoint projected;
                std::string cause;
                if (!FitWeightedDemingFromStart(count - 1, rx, ry, lambda, limit, exponent,
                                                {started ? &start : nullptr, lambda, false}, sj, aj, rj, rw, flag,
                                                &projected, &cause)) {
                    // The jackknife stops on its first refit that fails.
                    StopOnProjectedPoint(projected, j);
                    StopOnRounds(cause, j);
                    return false;
                }
                a = aj;
                b = sj;
                return true;
            };
        };
        return WeightedLine(count, at, slope, intercept, r, w, lambda, refits, fit);
    };
    result.run = RunRegression(n, xs, ys, options, recipe);
    return result;
}

WeightedDemingResult AnalyseWeightedDemingDuplicate(int n, const std::vector<double>& x1,
                                                    const std::vector<double>& x2, const std::vector<double>& y1,
                                                    const std::vector<double>& y2, const WeightingOptions& weighting,
                                                    const RegressionOptions& options)
{
    WeightedDemingResult result;
    const bool complete = n >= 0 && x1.size() > static_cast<size_t>(n) && x2.size() > static_cast<size_t>(n) &&
                          y1.size() > static_cast<size_t>(n) && y2.size() > static_cast<size_t>(n);
    const std::vector<float> a1 = Singles(HeldSingle(x1)), a2 = Singles(HeldSingle(x2));
    const std::vector<float> b1 = Singles(HeldSingle(y1)), b2 = Singles(HeldSingle(y2));
    // The pair means, each held in single precision.
    std::vector<double> x, y;
    if (complete) {
        x.assign(static_cast<size_t>(n) + 1, 0.0);
        y.assign(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            x[i] = static_cast<float>(static_cast<float>(a1[i] + a2[i]) / 2.0f);
            y[i] = static_cast<float>(static_cast<float>(b1[i] + b2[i]) / 2.0f);
        }
    }
    RegressionRecipe recipe = WeightedDemingRecipe();
    recipe.dfLoss = 3;
    recipe.rClassedWithTestDf = true;
    recipe.nonPositiveSample = [&](int i) { return a1[i] <= 0 || a2[i] <= 0 || b1[i] <= 0 || b2[i] <= 0; };
    recipe.fit = [&](int count, const std::vector<double>&, const std::vector<double>&, const LinePoints& at,
                     LineFit& fit) {
        result.exponent = weighting.exponent;
        result.truncationLimit = weighting.truncation;
        const float limit = result.truncationLimit, exponent = result.exponent;
        float lambda = 0, slope = 0, intercept = 0;
        double r = 0;
        std::vector<float> w;
        int16_t flag = 0;
        OverflowStep startStep;
        std::string cause;
        if (!FitWeightedDemingDuplicate(count, a1, a2, b1, b2, lambda, exponent, limit, slope, intercept, r, w,
                                        flag, &startStep, &cause)) {
            StopOnVanishingWeights(weighting);
            StopOnNamedStep(startStep);
            StopOnRounds(cause, 0);
            return false;
        }
        result.sdRatio = std::sqrt(static_cast<double>(lambda));
        // A refit of many samples starts from the line and lambda on all
        // samples, near its own; one that fails from there, and every refit
        // of fewer, is made from the unweighted line of its samples, with the
        // lambda of their replicates, and fails as that fails.
        DemingLine<float> fullLine;
        const DemingLine<float>* near =
            count >= kRefitsFromFullLine ? LineThroughMean(count, Singles(x), slope, intercept, fullLine) : nullptr;
        const std::unique_ptr<const WeightedFirstRounds> firsts =
            near ? std::make_unique<const WeightedFirstRounds>(count, a1, a2, b1, b2, lambda, limit, exponent, *near)
                 : nullptr;
        const DemingLinesWithoutOne<float> starts(count, a1, a2, b1, b2);
        const auto refits = [&]() -> LineRefit {
            return [&a1, &a2, &b1, &b2, &firsts, &starts, count, limit, exponent, r1 = std::vector<float>(),
                    r2 = std::vector<float>(), r3 = std::vector<float>(), r4 = std::vector<float>(),
                    rw = std::vector<float>()](int j, double& a, double& b) mutable {
                LeaveOut(a1, j, count, r1);
                LeaveOut(a2, j, count, r2);
                LeaveOut(b1, j, count, r3);
                LeaveOut(b2, j, count, r4);
                float lj = 0, sj = 0, aj = 0;
                double rj = 0;
                int16_t flag = 0;
                DemingLine<float> firstEnd;
                float firstLambda = 0;
                if (firsts && firsts->Without(j, firstEnd, firstLambda) &&
                    FitWeightedDemingDuplicateFromStart(count - 1, r1, r2, r3, r4, lj, exponent, limit,
                                                        {&firstEnd, firstLambda, true, true}, sj, aj, rj, rw, flag)) {
                    a = aj;
                    b = sj;
                    return true;
                }
                DemingLine<float> start;
                float startLambda = 0;
                const bool started = starts.Line(j, start, &startLambda);
                flag = 0;
                std::string cause;
                if (!FitWeightedDemingDuplicateFromStart(count - 1, r1, r2, r3, r4, lj, exponent, limit,
                                                         {started ? &start : nullptr, startLambda, false}, sj, aj,
                                                         rj, rw, flag, &cause)) {
                    StopOnRounds(cause, j);
                    return false;
                }
                a = aj;
                b = sj;
                return true;
            };
        };
        return WeightedLine(count, at, slope, intercept, r, w, lambda, refits, fit);
    };
    result.run = RunRegression(n, x, y, options, recipe);
    return result;
}

} // namespace vq
