#include "methodeval/calc/PolynomialLinearity.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/ColumnCause.h"
#include "stats/PolynomialFTests.h"
#include "stats/Descriptive.h"
#include "stats/PolynomialFit.h"
#include "stats/LibMessage.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

const char* const kDegreeRefusal = "Degree of polynomium is higher than sample size minus one: No analysis";
const char* const kRunTimeFailure = "Error";

size_t PolySize(int n) { return static_cast<size_t>(n) + 1; }

// sqrt(sum (n(k) - 1) s(k)^2 / sum (n(k) - 1)) over the levels.
double Pooled(const LinearityLevels& lv, const std::vector<double>& s)
{
    double num = 0, den = 0;
    for (int k = 1; k <= lv.k; ++k) {
        num += (lv.n[k] - 1) * s[k] * s[k];
        den += lv.n[k] - 1;
    }
    return CheckFinite(std::sqrt(CheckedDivide(CheckFinite(num, "the pooled sum of squares of the levels"), den)));
}

// A level's SD; a sum that overflows is a run-time error naming its step
// (the library's message held).
double LevelSd(int n, const std::vector<double>& values, double* minimum = nullptr, double* maximum = nullptr)
{
    double mean = 0, sd = 0, lo = 0, hi = 0;
    OverflowStep overflow;
    if (!DescriptiveStatsNamingOverflow(n, values, mean, sd, lo, hi, overflow, "a level")) {
        if (!overflow.Named())
            throw VbError(kErrInvalidCall);
        throw VbError::Overflow(overflow.step);
    }
    if (minimum)
        *minimum = lo;
    if (maximum)
        *maximum = hi;
    return sd;
}

// The levels' ranges and the pooled SD and CV%; a level whose values are
// all one has no spread, and the pooled figures none where no level has.
void Repeatability(const LinearityLevels& lv, const std::vector<double>& means, PolynomialLinearityResult& r)
{
    std::vector<double> sd(PolySize(lv.k), 0.0);
    bool positive = true, varies = false;
    for (int k = 1; k <= lv.k; ++k) {
        double lo = 0, hi = 0;
        sd[k] = LevelSd(lv.n[k], lv.y[k], &lo, &hi);
        r.range[k] = DecideFigure(CheckFinite(hi - lo, "a level's range"), Reckoned::Typed(hi) - Reckoned::Typed(lo));
        varies = varies || hi != lo;
        if (r.mean[k] != 0.0)
            r.rangePct[k] = ResultFigure::Derived(
                CheckFinite(100 * r.range[k] / r.mean[k], "a level's range in percent of its mean"));
        if (r.mean[k] <= 0.0)
            positive = false;
    }
    r.pooledSd = DecideSpread(Pooled(lv, sd), varies);
    if (!positive)
        return;
    std::vector<double> cv(PolySize(lv.k), 0.0);
    for (int k = 1; k <= lv.k; ++k) {
        std::vector<double> relative(PolySize(lv.n[k]), 0.0);
        for (int j = 1; j <= lv.n[k]; ++j)
            relative[j] = CheckFinite((lv.y[k][j] - means[k]) / means[k], "a value relative to its level's mean");
        cv[k] = LevelSd(lv.n[k], relative);
    }
    r.pooledCvPercent = DecideSpread(100 * Pooled(lv, cv), varies);
}

// The note of an F-test the run goes on without, with its cause in the
// level columns; "" for another message.
std::string FTestNote(const std::string& message, const LinearityLevels& lv, int degree)
{
    const std::string columns = "Columns " + std::to_string(lv.first) + " to " + std::to_string(lv.last) + ": ";
    if (message == kZeroResidualsMessage)
        return WithCause(message, columns +
                                      "the replicates of each level are equal and the level means lie on the fitted "
                                      "polynomial, so the residuals are 0.");
    if (message == kSupplementaryImpossibleMessage)
        return WithCause(message, columns + "the polynomial of degree " + std::to_string(degree) +
                                      " leaves no less residual variation than that of degree " +
                                      std::to_string(degree - 1) +
                                      " (to rounding), so its last coefficient has nothing to test.");
    return {};
}

// The t-test of the last coefficient from the supplementary F-test.
void LastCoefficient(int N, const std::vector<double>& x, const std::vector<double>& y, const LinearityLevels& lv,
                     PolynomialLinearityResult& r)
{
    const PolynomialFTestsResult ft = PolynomialFTests(N, x, y, r.degree, r.coef);
    // Their failure ("Error") is the run's to tell, once, at its end; a
    // test it goes on without is a note.
    for (const std::string& message : ft.messages) {
        const std::string note = FTestNote(message, lv, r.degree);
        (note.empty() ? r.messages : r.notes).push_back(note.empty() ? message : note);
    }
    r.testFailed = ft.failed;
    if (ft.failed)
        r.overflow = ft.overflow;
    // Points on the polynomial as typed have no residual spread: SDy.x is
    // 0, before anything is formed from it.
    if (ft.sumsComputed)
        r.sdyxPolynomial = DecideSpread(CheckFinite(std::sqrt(ft.m1sq)), !ft.exactFit);
    if (!ft.supplementaryTestRan)
        return;
    const double last = r.coef[r.degree + 1];
    const double t = (last < 0 ? -1 : 1) * std::sqrt(ft.Flast);
    // The t of a last coefficient shown as 0 is 0, and its P 1.
    const bool lastShowsZero = r.shownCoef.size() > static_cast<std::size_t>(r.degree) + 1 &&
                               r.shownCoef[static_cast<std::size_t>(r.degree) + 1] == 0.0;
    r.t = lastShowsZero ? ResultFigure::Exact(0) : ResultFigure::Derived(CheckFinite(t));
    r.P = ResultFigure::Derived(lastShowsZero ? 1.0 : ft.Plast);
    if (t != 0)
        r.se = ResultFigure::Derived(CheckFinite(last / t));
}

// The two fits' predictions at each level and their difference, each
// against that of the fits to the values as typed (`typedLine`,
// `typedPolynomial`): a line through the origin predicts 0 there, which has
// no percent deviation, and two predictions equal as typed differ by 0.
// Returns each level's deviation as typed, in percent of the line where
// `percent`.
std::vector<Reckoned> Deviations(const LinearityLevels& lv, const std::vector<double>& pd,
                                 const TypedPolynomial& typedLine, const TypedPolynomial& typedPolynomial,
                                 bool percent, PolynomialLinearityResult& r)
{
    std::vector<Reckoned> typedDeviations(PolySize(lv.k));
    for (int k = 1; k <= lv.k; ++k) {
        const Reckoned x = Reckoned::Typed(lv.x[k]);
        const Reckoned line = typedLine.At(x), polynomial = typedPolynomial.At(x);
        typedDeviations[static_cast<std::size_t>(k)] =
            percent ? Reckoned::Exact(100) * (polynomial - line) / line : polynomial - line;
        const double p1 = CheckFinite(r.a0 + r.a1 * lv.x[k], "the line at a level");
        r.p1[k] = DecideFigure(p1, line);
        r.pd[k] = DecideFigure(pd[k], polynomial);
        r.dev[k] = DecideFigure(CheckFinite(pd[k] - p1, "a deviation of the polynomial from the line"),
                                polynomial - line);
        if (r.p1[k] != 0.0)
            r.devPct[k] =
                ResultFigure::Derived(CheckFinite(100 * r.dev[k] / r.p1[k], "a deviation in percent of the line"));
    }
    return typedDeviations;
}

// The verdict (strict comparisons: a deviation that equals the limit as
// typed does not exceed it, whatever rounding its computation left; the
// excess is decided as every figure is, against the same excess of the
// deviation as typed, `typedDeviations`), against the limit in single
// precision, and the goal of the plot, in double precision.
void Verdict(const LinearityLevels& lv, const LinearityGoal& goal, const std::vector<Reckoned>& typedDeviations,
             PolynomialLinearityResult& r)
{
    if (!goal.limit)
        return;
    r.limit = CSng(*goal.limit);
    r.hasVerdict = true;
    const Reckoned typedLimit = Reckoned::Typed(r.limit);
    for (int k = 1; k <= lv.k; ++k) {
        const double deviation = goal.percent ? (r.devPct[k] ? r.devPct[k]->Value() : 0.0) : r.dev[k].Value();
        const Reckoned& typed = typedDeviations[static_cast<std::size_t>(k)];
        if (DecideFigure(std::fabs(deviation) - r.limit, Abs(typed) - typedLimit) > 0)
            r.exceeded = true;
    }
    r.g = goal.percent ? *goal.limit / 100 : *goal.limit;
}

// The line that names why a polynomial cannot be fitted when the levels
// hold fewer different x values than it has coefficients, or fewer that
// differ by more than rounding (`noFit`: the fit found so); "" otherwise.
// Where one level's x lies so far from the others that they round
// together beside it, its cell (the x in row 1 of the level's column).
std::string TooFewLevelsLine(const LinearityLevels& lv, int degree, bool noFit)
{
    if (lv.k < 1 || lv.x.size() < PolySize(lv.k))
        return {};
    std::vector<double> xs(lv.x.begin() + 1, lv.x.begin() + 1 + lv.k);
    std::sort(xs.begin(), xs.end());
    const int distinct = static_cast<int>(std::unique(xs.begin(), xs.end()) - xs.begin());
    const std::string needs =
        "A polynomial of degree " + std::to_string(degree) + " needs " + std::to_string(degree + 1) + " different x values";
    if (distinct <= degree)
        return needs + "; the levels hold " + std::to_string(distinct) + ".";
    if (!noFit)
        return {};
    const std::string fewer = "fewer than " + std::to_string(degree + 1) +
                              " of the levels' x values differ by more than rounding";
    int far = 1;
    for (int k = 2; k <= lv.k; ++k)
        if (std::fabs(lv.x[static_cast<std::size_t>(k)]) > std::fabs(lv.x[static_cast<std::size_t>(far)]))
            far = k;
    const double farX = lv.x[static_cast<std::size_t>(far)];
    const int others = distinct - 1;
    if (lv.first >= 1 && others >= degree + 1) {
        ColumnValue cell;
        cell.named.column = lv.first + far - 1;
        cell.shownRow = 1;
        cell.value = farX;
        return CellValueLine(cell, "the x of its level, so far from the others that, beside it, " + fewer +
                                       "; no polynomial of degree " + std::to_string(degree) + " fits them");
    }
    return needs + "; " + fewer + ".";
}

} // namespace

PolynomialLinearityResult EvaluatePolynomialLinearity(const LinearityLevels& lv, int degree, const LinearityGoal& goal)
{
    PolynomialLinearityResult r;
    r.degree = degree;
    r.L = lv.k;
    r.N = lv.Total();
    const int N = r.N;
    if (degree > N - degree - 1) {
        r.status = PolynomialLinearityStatus::kDegreeRefused;
        r.messages.push_back(kDegreeRefusal);
        return r;
    }
    std::vector<double> x(PolySize(N), 0.0), y(PolySize(N), 0.0);
    int m = 0;
    for (int k = 1; k <= lv.k; ++k) {
        for (int j = 1; j <= lv.n[k]; ++j) {
            ++m;
            x[m] = lv.x[k];
            y[m] = lv.y[k][j];
        }
    }
    r.mean.assign(PolySize(lv.k), ResultFigure());
    r.range.assign(PolySize(lv.k), ResultFigure());
    r.rangePct.assign(PolySize(lv.k), std::nullopt);
    r.p1.assign(PolySize(lv.k), ResultFigure());
    r.pd.assign(PolySize(lv.k), ResultFigure());
    r.dev.assign(PolySize(lv.k), ResultFigure());
    r.devPct.assign(PolySize(lv.k), std::nullopt);
    // The values as typed, and the two fits formed again from them.
    const std::vector<Reckoned> tx = TypedValues(N, x), ty = TypedValues(N, y);
    bool noFit = false;
    try {
        std::vector<double> means(PolySize(lv.k), 0.0);
        for (int k = 1; k <= lv.k; ++k) {
            double sum = 0;
            for (int j = 1; j <= lv.n[k]; ++j)
                sum += lv.y[k][j];
            means[k] = CheckFinite(CheckFinite(sum, "the sum of a level's y values") / lv.n[k]);
            r.mean[k] = DecidedMean(means[k], lv.n[k], lv.y[k]);
        }
        double sdRes = 0;
        r.coef.assign(PolySize(degree + 1), 0.0);
        try {
            PolynomialFit(N, x, y, degree, sdRes, r.coef);
        } catch (const VbError& e) {
            noFit = e.number() == kErrDivisionByZero;
            throw;
        }
        const TypedPolynomial typedPolynomial = FitPolynomialAsTyped(N, tx, ty, degree);
        r.shownCoef.assign(r.coef.size(), ResultFigure());
        for (std::size_t k = 1; k < r.coef.size(); ++k)
            r.shownCoef[k] = DecideFigure(r.coef[k], typedPolynomial.coef[k]);
        // Written about the centre of the levels where the power series
        // would lose the figures of the values far from zero.
        r.polynomial = FitPolynomialCurve(N, x, y, degree, r.coef);
        std::vector<double> pd(PolySize(lv.k), 0.0);
        for (int k = 1; k <= lv.k; ++k)
            pd[k] = r.polynomial.At(lv.x[k]);
        Repeatability(lv, means, r);
        LastCoefficient(N, x, y, lv, r);
        std::vector<double> line(3, 0.0);
        PolynomialFit(N, x, y, 1, sdRes, line);
        r.a0 = line[1];
        r.a1 = line[2];
        const TypedPolynomial typedLine = FitPolynomialAsTyped(N, tx, ty, 1);
        r.shownA0 = DecideFigure(line[1], typedLine.coef[1]);
        r.shownA1 = DecideFigure(line[2], typedLine.coef[2]);
        r.sdyxLine = DecideSpread(
            CheckFinite(sdRes * std::sqrt(static_cast<double>(N - 1) / (N - 2)), "the SDy.x of the line"),
            !OnThePolynomial(N, tx, ty, typedLine));
        const std::vector<Reckoned> typedDeviations =
            Deviations(lv, pd, typedLine, typedPolynomial, goal.percent, r);
        r.tableReady = true;
        Verdict(lv, goal, typedDeviations, r);
        r.status = PolynomialLinearityStatus::kDone;
    } catch (const VbError& e) {
        r.hasVerdict = false;
        r.status = PolynomialLinearityStatus::kFailed;
        const std::string cause = e.Step().empty() ? TooFewLevelsLine(lv, degree, noFit)
                                                   : OverflowLine(FarthestLevelValue(lv), FailedStep(e));
        r.messages.push_back(WithCause(kRunTimeFailure, cause));
    }
    return r;
}

namespace {

// 100 points from `first` to `last`, the last one on `last`.
std::vector<double> CurvePoints(double first, double last)
{
    std::vector<double> points;
    const double step = (last - first) / 99;
    for (int i = 1; i <= 100; ++i)
        points.push_back(first + (i - 1) * step);
    return points;
}

} // namespace

std::vector<PlotPoints> PolynomialLinearitySeries(const LinearityLevels& lv, const PolynomialLinearityResult& r)
{
    std::vector<PlotPoints> series(3);
    for (double cx : CurvePoints(lv.x[1], lv.x[lv.k]))
        series[0].Add(cx, r.polynomial.At(cx));
    for (int k = 1; k <= lv.k; ++k)
        series[1].Add(lv.x[k], r.mean[k]);
    series[2].Add(lv.x[1], r.p1[1]);
    series[2].Add(lv.x[lv.k], r.p1[lv.k]);
    return series;
}

std::vector<PlotPoints> LinearityDifferenceSeries(const LinearityLevels& lv, const PolynomialLinearityResult& r,
                                                  bool percentGoal)
{
    std::vector<PlotPoints> series(3);
    for (double cx : CurvePoints(r.mean[1], r.mean[lv.k])) {
        const double limit = percentGoal ? r.g * cx : r.g;
        series[0].Add(cx, -limit);
        series[1].Add(cx, limit);
    }
    for (int k = 1; k <= lv.k; ++k)
        series[2].Add(r.mean[k], r.dev[k]);
    return series;
}

} // namespace vq
