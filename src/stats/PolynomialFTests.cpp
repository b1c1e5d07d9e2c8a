#include "stats/PolynomialFTests.h"

#include "platform/basic/VbError.h"
#include "stats/FDistribution.h"
#include "stats/PolynomialFit.h"
#include "stats/RoundingLevel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vq {

namespace {

constexpr int kLargestDegree = 5;

// The rounding of the numbers the fit of degree k works with, point by
// point: the terms b_j x^j of the polynomial (the rounding of forming and of
// evaluating its coefficients: up to a unit or two of double precision of
// their sum), and y magnified by how far the x values lie from zero beside
// their range (the fit's sums over the n points, formed about the mean of
// x, keep its rounding only to that ratio: a few units times n). Exact data
// far from zero thus count as exact at any offset, while the residuals of
// measured data lie orders of magnitude above.
constexpr double kTermUnits = 2;
constexpr double kSumUnits = 32;
// Residuals less than this many times the rounding of the power series
// would keep too few of their figures (an F ratio is shown to ten), where
// that rounding exceeds the rounding of y (the terms of the power series
// cancel one another).
constexpr double kTrustedDigits = 1e10;

struct FitRounding {
    double levels = 0; // of y and of the fit's sums
    double terms = 0;  // of the power series evaluated at the x values
};

FitRounding RoundingOfTheFit(int n, const std::vector<double>& x, const std::vector<double>& y, int k,
                             const std::vector<double>& coef)
{
    double smallest = x[1], largest = x[1], farthest = 0;
    for (int i = 1; i <= n; ++i) {
        smallest = std::min(smallest, x[i]);
        largest = std::max(largest, x[i]);
        farthest = std::max(farthest, std::fabs(x[i]));
    }
    const double range = largest - smallest;
    const double offset = range > 0 ? farthest / range : 0;
    double terms = 0, levels = 0;
    for (int i = 1; i <= n; ++i) {
        double sum = 0, power = 1;
        for (int j = 0; j <= k; ++j) {
            sum += std::fabs(coef[j + 1]) * power;
            power *= std::fabs(x[i]);
        }
        terms += sum * sum;
        levels += y[i] * y[i];
    }
    FitRounding r;
    r.levels = DBL_EPSILON * kSumUnits * n * (1 + offset) * std::sqrt(levels);
    r.terms = DBL_EPSILON * kTermUnits * std::sqrt(terms);
    return r;
}

void SumsOfSquares(int n, const std::vector<double>& y, const std::vector<double>& yest, double meanY,
                   double& ssRes, double& ssReg, double& ssTotal)
{
    ssRes = 0;
    ssReg = 0;
    ssTotal = 0;
    for (int i = 1; i <= n; ++i) {
        ssRes += (y[i] - yest[i]) * (y[i] - yest[i]);
        ssReg += (yest[i] - meanY) * (yest[i] - meanY);
        ssTotal += (y[i] - meanY) * (y[i] - meanY);
    }
}

// The sums of squares, the mean squares and the fitted values.
void ComputeSums(int n, const std::vector<double>& x, const std::vector<double>& y, int k,
                 const std::vector<double>& coef, PolynomialFTestsResult& r)
{
    r.yest.assign(static_cast<std::size_t>(n) + 1, 0.0);
    double sumY = 0;
    for (int i = 1; i <= n; ++i) {
        r.yest[i] = PolynomialValue(coef, k, x[i]);
        sumY += y[i];
    }
    const double meanY = CheckFinite(CheckFinite(sumY, "the sum of y") / n);
    double ssRes = 0, ssReg = 0, ssTotal = 0;
    SumsOfSquares(n, y, r.yest, meanY, ssRes, ssReg, ssTotal);
    // An exact fit: residuals of rounding size beside the variation of y, or
    // beside the numbers the fit works with, are none, and the fitted values
    // are the y themselves.
    bool exact = false;
    if (ssRes != 0) {
        const double rootRes = std::sqrt(ssRes);
        const double rootTotal = std::sqrt(CheckFinite(ssTotal, "the sum of squares of y about its mean"));
        const FitRounding rounding = RoundingOfTheFit(n, x, y, k, coef);
        const bool bounded = std::isfinite(rounding.levels + rounding.terms);
        if (AtRoundingLevel(rootRes, rootTotal) || (bounded && rootRes <= rounding.levels)) {
            exact = true;
        } else if (bounded && rounding.terms > rounding.levels &&
                   rootRes <= rounding.levels + kTrustedDigits * rounding.terms) {
            // The power series, evaluated at these x, is not exact to the
            // size of these residuals, or to their shown figures: the fitted
            // values of the orthonormal polynomials tell an exact fit from
            // measured data, and give the sums of squares of measured data.
            std::vector<double> xs(x.begin(), x.begin() + n + 1), ys(y.begin(), y.begin() + n + 1);
            std::vector<double> again(static_cast<std::size_t>(k) + 2, 0.0), fitted;
            double sdRes = 0;
            PolynomialFit(n, xs, ys, k, sdRes, again, &fitted);
            double fitRes = 0, fitReg = 0, fitTotal = 0;
            SumsOfSquares(n, y, fitted, meanY, fitRes, fitReg, fitTotal);
            const double rootFit = std::sqrt(CheckFinite(fitRes, "the residual sum of squares"));
            exact = AtRoundingLevel(rootFit, rootTotal) || rootFit <= rounding.levels;
            if (!exact) {
                r.yest = std::move(fitted);
                ssRes = fitRes;
                ssReg = fitReg;
            }
        }
    }
    if (exact) {
        ssRes = 0;
        for (int i = 1; i <= n; ++i)
            r.yest[i] = y[i];
    }
    r.SSres = CheckFinite(ssRes, "the residual sum of squares");
    r.SSreg = CheckFinite(ssReg, "the regression sum of squares");
    if (n - k - 1 < 1)
        throw VbError(kErrDivisionByZero);
    r.m1sq = CheckFinite(r.SSres / (n - k - 1));
    r.m2sq = CheckFinite(r.SSreg / k);
    r.sumsComputed = true;
}

// The extra sum of squares of the last coefficient against the fit of one
// degree less, and its test.
void SupplementaryTest(int n, const std::vector<double>& x, const std::vector<double>& y, int k,
                       PolynomialFTestsResult& r)
{
    std::vector<double> xs(x.begin(), x.begin() + n + 1), ys(y.begin(), y.begin() + n + 1);
    std::vector<double> lower(static_cast<std::size_t>(k) + 1, 0.0);
    double sdRes = 0;
    PolynomialFit(n, xs, ys, k - 1, sdRes, lower);
    const double ssLow = CheckFinite((n - 1) * sdRes * sdRes, "the residual sum of squares of one degree less");
    const double deltaSS = ssLow - r.SSres;
    if (deltaSS < 0 || r.SSres == 0) {
        r.messages.emplace_back(kSupplementaryImpossibleMessage);
        return;
    }
    const double flast = CheckFinite(CheckedDivide(deltaSS, CheckedDivide(r.SSres, n - k - 1)));
    double plast = 0;
    FProbability(1, n - k - 1, flast, plast);
    r.Flast = flast;
    r.Plast = plast;
    r.supplementaryTestRan = true;
}

void DeterminationCoefficient(int n, const std::vector<double>& y, PolynomialFTestsResult& r)
{
    double sumY = 0;
    for (int i = 1; i <= n; ++i)
        sumY += y[i];
    const double meanY = sumY / n;
    double a = 0, b = 0;
    for (int i = 1; i <= n; ++i) {
        a += (y[i] - r.yest[i]) * (y[i] - r.yest[i]);
        b += (y[i] - meanY) * (y[i] - meanY);
    }
    CheckFinite(a, "the residual sum of squares");
    CheckFinite(b, "the sum of squares of y about its mean");
    const double ratio = b != 0 ? CheckFinite(a / b) : 0.0;
    r.R2 = 1 - ratio;
    r.r2Computed = true;
}

} // namespace

double PolynomialValue(const std::vector<double>& coef, int degree, double v)
{
    double value = coef[1];
    for (int j = 1; j <= degree; ++j)
        value += coef[j + 1] * std::pow(v, static_cast<double>(j));
    return CheckFinite(value, "the value of the polynomial at an x value");
}

bool SupplementaryTestWanted(int degree, double P)
{
    return degree >= 2 && P < 0.05;
}

PolynomialFTestsResult PolynomialFTests(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        int degree, const std::vector<double>& coef)
{
    PolynomialFTestsResult r;
    const int k = degree;
    if (k < 1 || k > kLargestDegree)
        return r;
    try {
        const std::size_t points = static_cast<std::size_t>(n < 0 ? 0 : n) + 1;
        if (n < 1 || x.size() < points || y.size() < points || coef.size() < static_cast<std::size_t>(k) + 2)
            throw VbError(kErrSubscript);
        ComputeSums(n, x, y, k, coef, r);
        if (r.SSres == 0 || r.m1sq == 0) {
            r.messages.emplace_back(kZeroResidualsMessage);
            DeterminationCoefficient(n, y, r);
            return r;
        }
        const double f = CheckFinite(r.m2sq / r.m1sq, "the F ratio");
        double p = 0;
        FProbability(k, n - k - 1, f, p);
        r.F = f;
        r.P = p;
        r.generalTestRan = true;
        if (SupplementaryTestWanted(k, r.P))
            SupplementaryTest(n, x, y, k, r);
        DeterminationCoefficient(n, y, r);
    } catch (const VbError& e) {
        r.failed = true;
        r.overflow = {e.Step(), e.Single()};
    }
    return r;
}

} // namespace vq
