#include "methodeval/calc/PolynomialLinearity.h"

#include "platform/basic/FigureRounding.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/ColumnCause.h"
#include "stats/PolynomialFTests.h"
#include "stats/Descriptive.h"
#include "stats/PolynomialFit.h"
#include "stats/LibMessage.h"
#include "stats/RoundingLevel.h"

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

void Repeatability(const LinearityLevels& lv, PolynomialLinearityResult& r)
{
    std::vector<double> sd(PolySize(lv.k), 0.0);
    bool positive = true;
    for (int k = 1; k <= lv.k; ++k) {
        double lo = 0, hi = 0;
        sd[k] = LevelSd(lv.n[k], lv.y[k], &lo, &hi);
        r.range[k] = CheckFinite(hi - lo, "a level's range");
        if (r.mean[k] != 0)
            r.rangePct[k] = CheckFinite(100 * r.range[k] / r.mean[k], "a level's range in percent of its mean");
        if (r.mean[k] <= 0)
            positive = false;
    }
    r.pooledSd = Pooled(lv, sd);
    if (!positive)
        return;
    std::vector<double> cv(PolySize(lv.k), 0.0);
    for (int k = 1; k <= lv.k; ++k) {
        std::vector<double> relative(PolySize(lv.n[k]), 0.0);
        for (int j = 1; j <= lv.n[k]; ++j)
            relative[j] = CheckFinite((lv.y[k][j] - r.mean[k]) / r.mean[k], "a value relative to its level's mean");
        cv[k] = LevelSd(lv.n[k], relative);
    }
    r.pooledCvPercent = 100 * Pooled(lv, cv);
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

// The rounding the fits' double arithmetic leaves in a residual SD of the
// replicates y(1..n), as typed.
double FitRounding(int n, const std::vector<double>& y)
{
    return ArithmeticRounding(LargestSize(y.data(), n), 32 * n, false);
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
    // Residuals within the rounding of the fit's double arithmetic on the
    // values have no spread: SDy.x is 0, before anything is formed from it.
    if (ft.sumsComputed)
        r.sdyxPolynomial = Decided(CheckFinite(std::sqrt(ft.m1sq)), FitRounding(N, y));
    if (!ft.supplementaryTestRan)
        return;
    const double last = r.coef[r.degree + 1];
    const double t = (last < 0 ? -1 : 1) * std::sqrt(ft.Flast);
    r.t = CheckFinite(t);
    r.P = ft.Plast;
    if (t != 0)
        r.se = CheckFinite(last / t);
}

// A line value at rounding level beside the largest of the level means is 0
// (a line through the origin), which has no percent deviation.
void Deviations(const LinearityLevels& lv, PolynomialLinearityResult& r)
{
    double scale = 0;
    for (int k = 1; k <= lv.k; ++k)
        scale = std::max(scale, std::fabs(r.mean[k]));
    for (int k = 1; k <= lv.k; ++k) {
        r.p1[k] = CheckFinite(r.a0 + r.a1 * lv.x[k], "the line at a level");
        if (AtRoundingLevel(r.p1[k], scale))
            r.p1[k] = 0;
        // Two predictions equal but for the rounding of y read in single
        // precision differ by 0, and so in percent.
        r.dev[k] = Decided(CheckFinite(r.pd[k] - r.p1[k], "a deviation of the polynomial from the line"),
                           ArithmeticRounding(std::max(std::fabs(r.p1[k]), std::fabs(r.pd[k])), 4, true));
        if (r.p1[k] != 0)
            r.devPct[k] = CheckFinite(100 * r.dev[k] / r.p1[k], "a deviation in percent of the line");
    }
}

// The verdict (strict comparisons: a deviation equal to the limit, to
// rounding, does not exceed it), against the limit in single precision, and
// the goal of the plot, in double precision.
void Verdict(const LinearityLevels& lv, const LinearityGoal& goal, PolynomialLinearityResult& r)
{
    if (!goal.limit)
        return;
    r.limit = CSng(*goal.limit);
    r.hasVerdict = true;
    for (int k = 1; k <= lv.k; ++k) {
        const double deviation = goal.percent ? r.devPct[k].value_or(0.0) : r.dev[k];
        if (ExceedsBeyondRounding(std::fabs(deviation), r.limit))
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
    r.mean.assign(PolySize(lv.k), 0.0);
    r.range.assign(PolySize(lv.k), 0.0);
    r.rangePct.assign(PolySize(lv.k), std::nullopt);
    r.p1.assign(PolySize(lv.k), 0.0);
    r.pd.assign(PolySize(lv.k), 0.0);
    r.dev.assign(PolySize(lv.k), 0.0);
    r.devPct.assign(PolySize(lv.k), std::nullopt);
    bool noFit = false;
    try {
        for (int k = 1; k <= lv.k; ++k) {
            double sum = 0;
            for (int j = 1; j <= lv.n[k]; ++j)
                sum += lv.y[k][j];
            r.mean[k] = CheckFinite(CheckFinite(sum, "the sum of a level's y values") / lv.n[k]);
        }
        double sdRes = 0;
        r.coef.assign(PolySize(degree + 1), 0.0);
        r.shownCoef = r.coef;
        try {
            PolynomialFit(N, x, y, degree, sdRes, r.coef);
        } catch (const VbError& e) {
            noFit = e.number() == kErrDivisionByZero;
            throw;
        }
        const double ySize = LargestSize(y.data(), N), xSize = LargestSize(x.data(), N);
        r.shownCoef = DecidedCoefficients(r.coef, ySize, xSize);
        // Written about the centre of the levels where the power series
        // would lose the figures of the values far from zero.
        r.polynomial = FitPolynomialCurve(N, x, y, degree, r.coef);
        for (int k = 1; k <= lv.k; ++k)
            r.pd[k] = r.polynomial.At(lv.x[k]);
        Repeatability(lv, r);
        LastCoefficient(N, x, y, lv, r);
        std::vector<double> line(3, 0.0);
        PolynomialFit(N, x, y, 1, sdRes, line);
        r.a0 = line[1];
        r.a1 = line[2];
        const std::vector<double> shownLine = DecidedCoefficients(line, ySize, xSize);
        r.shownA0 = shownLine[1];
        r.shownA1 = shownLine[2];
        r.sdyxLine = Decided(
            CheckFinite(sdRes * std::sqrt(static_cast<double>(N - 1) / (N - 2)), "the SDy.x of the line"),
            FitRounding(N, y));
        Deviations(lv, r);
        r.tableReady = true;
        Verdict(lv, goal, r);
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
