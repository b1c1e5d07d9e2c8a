#include "regression/calc/WeightedDemingAnalysis.h"

#include "platform/basic/DecimalRounding.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/Deming.h"
#include "regression/calc/Jackknife.h"
#include "regression/calc/WeightedDeming.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace vq {

namespace {

inline double WdaSquare(double v) { return v * v; }
inline double Single(double v) { return static_cast<double>(CheckFiniteSingle(v)); }

std::vector<float> Singles(const std::vector<double>& v) { return std::vector<float>(v.begin(), v.end()); }
std::vector<double> Widened(const std::vector<float>& v) { return std::vector<double>(v.begin(), v.end()); }

// Values held in single precision (a value that is not finite stays so, for
// the checks to refuse).
std::vector<double> HeldSingle(const std::vector<double>& v)
{
    std::vector<double> out(v);
    for (double& d : out)
        d = std::isfinite(d) ? static_cast<double>(static_cast<float>(d)) : d;
    return out;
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

// From this many samples on, the jackknife's refits are made in steps from
// the line on all samples (WeightedJackknifeRefits): a refit then moves from
// its start by little, and its steps settle after one pass over its samples
// on ordinary data. Below it, where the refits cost little, each is made as
// the fit of its samples on their own, from their unweighted line.
constexpr int kRefitsFromFullLine = 1000;

// The refits of the jackknife: the fit without sample j (1..n), in steps
// from the fit on all samples `full` where there are many samples; where
// the steps fail, by rounds from the refit's first round; and where that
// fails or there are few samples, from the unweighted line of the samples
// left. A refit that fails the last way stops the run, naming it. `all`
// refers to `columns`, which the refits hold for as long as they are made.
LineRefitMaker WeightedRefits(const WeightedDemingPoints& all,
                              const std::shared_ptr<const WeightedDemingColumns>& columns, float lambda, float limit,
                              float exponent, const WeightedDemingFit& full)
{
    const WeightedDemingLine fullLine{full.slope, full.meanX, full.meanY, full.lambda};
    const auto steps = all.n >= kRefitsFromFullLine
                           ? std::make_shared<const WeightedJackknifeRefits>(all, limit, exponent, fullLine)
                           : nullptr;
    return [all, lambda, limit, exponent, fullLine, steps, columns]() -> LineRefit {
        return [all, lambda, limit, exponent, fullLine, steps, columns](int j, double& a, double& b) {
            if (steps && steps->Without(j, a, b))
                return true;
            WeightedDemingPoints p = all;
            p.without = j;
            WeightedDemingFit fit;
            int16_t flag = 0;
            WeightedDemingLine first;
            if (steps && steps->FirstRounds().Without(j, first) &&
                FitWeightedDemingFrom(p, limit, exponent, fullLine, fit, flag, nullptr, nullptr, &first)) {
                a = fit.intercept;
                b = fit.slope;
                return true;
            }
            flag = 0;
            ProjectedPoint projected;
            std::string cause;
            OverflowStep startStep;
            if (!FitWeightedDeming(p, lambda, limit, exponent, fit, flag, &startStep, &projected, &cause)) {
                // The jackknife stops on its first refit that fails.
                StopOnProjectedPoint(projected, j);
                StopOnRounds(cause, j);
                return false;
            }
            a = fit.intercept;
            b = fit.slope;
            return true;
        };
    };
}

// The points as the rounds read them, formed once for the fit on all points
// and every refit (`points` then refers to them; null where the points
// cannot be read, and the fit fails).
std::shared_ptr<const WeightedDemingColumns> FormColumns(WeightedDemingPoints& points)
{
    if (!points.Hold())
        return nullptr;
    auto columns = std::make_shared<const WeightedDemingColumns>(points);
    points.columns = columns.get();
    return columns;
}

// The fit on all points: one that fails stops the run, naming why, or
// returns false.
bool FitOnAll(const WeightedDemingPoints& points, float lambda, float limit, float exponent,
              WeightedDemingFit& full)
{
    int16_t flag = 0;
    OverflowStep startStep;
    ProjectedPoint projected;
    std::string cause;
    if (FitWeightedDeming(points, lambda, limit, exponent, full, flag, &startStep, &projected, &cause))
        return true;
    StopOnNamedStep(startStep);
    StopOnProjectedPoint(projected, 0);
    StopOnRounds(cause, 0);
    return false;
}

// The line of a fit on all points and its jackknife: a refit of `refits`
// returns false when the fit does not converge.
bool WeightedLine(int n, const LinePoints& at, const WeightedDemingFit& full, const LineRefitMaker& refits,
                  LineFit& fit)
{
    LineFit out;
    out.a = full.intercept;
    out.b = full.slope;
    out.hasR = true;
    out.r = full.r;
    out.lambda = full.lambda;
    out.w = full.weights;
    if (!JackknifeLine(n, at, refits, false, out))
        return false;
    fit = std::move(out);
    return true;
}

// The line of the points as typed, measured from the fit on all points:
// two more rounds from its line over the points as typed (`typed`, x and y
// as the rounds read them: the pair means, and the replicate differences
// of duplicate data) move it towards the line the rounds settle on there;
// where the second moves by less than half the first, the line it ends at
// lies within the second move times r / (1 - r) of that line (r the ratio
// of the moves), and within the rounding of the rounds' double arithmetic.
// Not known where the rounds fail or do not draw together.
TypedLine WeightedDemingLineAsTyped(const WeightedDemingPoints& points, const WeightedDemingColumns& typed,
                                    float limit, float exponent, const WeightedDemingFit& full)
{
    WeightedDemingPoints p = points;
    p.columns = &typed;
    const WeightedDemingLine start{full.slope, full.meanX, full.meanY, full.lambda};
    WeightedDemingLine first = start, second;
    double r1 = 0, r2 = 0;
    std::vector<double> w;
    TypedLine line;
    const Reckoned unknown = Reckoned::Within(NAN, 0);
    line.a = line.b = line.r = unknown;
    if (!WeightedDemingRound(p, limit, exponent, first, r1, w))
        return line;
    second = first;
    if (!WeightedDemingRound(p, limit, exponent, second, r2, w))
        return line;
    const auto intercept = [](const WeightedDemingLine& l) { return l.meanY - l.slope * l.meanX; };
    // The rounds' own arithmetic in double over a few thousand points: moves
    // within it are its rounding, not a line still drawing in.
    constexpr double kRoundsRounding = 0x1p-40;
    const double size = std::fabs(second.meanY) + std::fabs(second.slope * second.meanX);
    // The figure where the rounds end, within the bound of its distance
    // from where they settle: the second move times r / (1 - r), or, where
    // the moves are within the rounding, the two moves.
    const auto within = [](double start, double first, double second, double rounding) -> Reckoned {
        const double before = std::fabs(first - start), after = std::fabs(second - first);
        if (before <= rounding && after <= rounding)
            return Reckoned::Within(second, before + after + rounding);
        const double ratio = before > 0 ? after / before : 1.0;
        if (!(ratio < 0.5))
            return Reckoned::Within(NAN, 0);
        return Reckoned::Within(second, after * ratio / (1 - ratio) + rounding);
    };
    line.b = within(start.slope, first.slope, second.slope, kRoundsRounding * std::fabs(second.slope));
    line.a = within(intercept(start), intercept(first), intercept(second), kRoundsRounding * size);
    line.r = within(full.r, r1, r2, kRoundsRounding);
    return line;
}

// The points' columns as the rounds read them, formed again from the
// values as typed (x, y, 1..n; of duplicate data the replicates).
std::shared_ptr<WeightedDemingColumns> TypedColumns(const WeightedDemingPoints& points, const TypedPoints& typed,
                                                    const std::vector<float>* x2, const std::vector<float>* y2)
{
    auto c = std::make_shared<WeightedDemingColumns>(points);
    for (int i = 1; i <= points.n; ++i) {
        const size_t at = static_cast<size_t>(i - 1), index = static_cast<size_t>(i);
        c->x[at] = typed.x[index].Value();
        c->y[at] = typed.y[index].Value();
        if (x2 && y2) {
            c->dx[at] = (Reckoned::Typed((*points.x1)[index]) - Reckoned::Typed((*x2)[index])).Value();
            c->dy[at] = (Reckoned::Typed((*points.y1)[index]) - Reckoned::Typed((*y2)[index])).Value();
        }
    }
    return c;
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
    std::vector<float> px, py;
    WeightedDemingFit full;
    recipe.fit = [&](int count, const std::vector<double>& xv, const std::vector<double>& yv, const LinePoints& at,
                     LineFit& fit) {
        // The options are taken when the fit is reached.
        const float lambda = SquaredSdRatio(ratio);
        result.truncationLimit = weighting.truncation;
        result.exponent = weighting.exponent;
        result.sdRatio = SingleDecimalValue(ratio);
        const float limit = result.truncationLimit, exponent = result.exponent;
        px = Singles(xv);
        py = Singles(yv);
        WeightedDemingPoints points{count, &px, &py};
        const auto columns = FormColumns(points);
        if (!FitOnAll(points, lambda, limit, exponent, full))
            return false;
        return WeightedLine(count, at, full, WeightedRefits(points, columns, lambda, limit, exponent, full), fit);
    };
    recipe.typedLine = [&](int count, const TypedPoints& typed, const LineFit&) {
        const WeightedDemingPoints points{count, &px, &py};
        return WeightedDemingLineAsTyped(points, *TypedColumns(points, typed, nullptr, nullptr),
                                         result.truncationLimit, result.exponent, full);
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
    WeightedDemingFit full;
    recipe.fit = [&](int count, const std::vector<double>&, const std::vector<double>&, const LinePoints& at,
                     LineFit& fit) {
        result.exponent = weighting.exponent;
        result.truncationLimit = weighting.truncation;
        const float limit = result.truncationLimit, exponent = result.exponent;
        WeightedDemingPoints points{count, &a1, &b1, &a2, &b2};
        const auto columns = FormColumns(points);
        if (!FitOnAll(points, 0, limit, exponent, full))
            return false;
        result.sdRatio = std::sqrt(full.lambda);
        // Every refit estimates lambda again from the samples it keeps.
        return WeightedLine(count, at, full, WeightedRefits(points, columns, 0, limit, exponent, full), fit);
    };
    recipe.typedLine = [&](int count, const TypedPoints& typed, const LineFit&) {
        const WeightedDemingPoints points{count, &a1, &b1, &a2, &b2};
        return WeightedDemingLineAsTyped(points, *TypedColumns(points, typed, &a2, &b2), result.truncationLimit,
                                         result.exponent, full);
    };
    // The points as typed: the pair means formed from the replicates.
    RegressionOptions withTyped = options;
    if (complete)
        withTyped.typed = TypedPairMeans(n, Widened(a1), Widened(a2), Widened(b1), Widened(b2), true);
    result.run = RunRegression(n, x, y, withTyped, recipe);
    return result;
}

} // namespace vq
