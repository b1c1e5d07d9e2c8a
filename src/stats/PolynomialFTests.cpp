#include "stats/PolynomialFTests.h"

#include "platform/basic/VbError.h"
#include "stats/CentredPolynomial.h"
#include "stats/DescriptiveDetail.h"
#include "stats/FDistribution.h"
#include "stats/PolynomialFit.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vq {

namespace {

constexpr int kLargestDegree = 5;

// Rounding, and what is taken for it. The power series of the fit of
// degree k, evaluated at the x values, rounds up to a unit or two of double
// precision of its terms b_j x^j. Whether the fit is exact is decided on the
// values as typed (stats/TypedFigures.h); a fit that is not, whose power
// series rounds beside its residuals, takes its sums from the same
// polynomial fitted about the centre of the x values, scaled to their range
// (stats/CentredPolynomial.h), whose residuals are those of the data to the
// rounding of the data themselves, at any offset.
constexpr double kTermUnits = 2;
// Residuals less than this many times the rounding of the power series
// would keep too few of their figures (an F ratio is shown to ten): they
// take their sums of squares from the fitted values of the fit, where these
// round less than the power series.
constexpr double kTrustedDigits = 1e10;

// The rounding of the power series evaluated at the x values.
double RoundingOfTheSeries(int n, const std::vector<double>& x, int k, const std::vector<double>& coef)
{
    double terms = 0;
    for (int i = 1; i <= n; ++i) {
        double sum = 0, power = 1;
        for (int j = 0; j <= k; ++j) {
            sum += std::fabs(coef[j + 1]) * power;
            power *= std::fabs(x[i]);
        }
        terms += sum * sum;
    }
    return DBL_EPSILON * kTermUnits * std::sqrt(terms);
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

// The polynomial of degree k fitted about the centre of the x values, and
// the rounding of the data beside it.
struct CentredFit {
    std::vector<double> fitted; // 1..n
    double rounding = 0;
};

CentredFit FitCentred(int n, const std::vector<double>& x, const std::vector<double>& y, int k)
{
    CentredFit c;
    const CentredPolynomial p = FitCentredPolynomial(n, x, y, k, &c.fitted);
    c.rounding = RoundingOfTheData(n, x, y, p);
    return c;
}

// The fitted values of degree k that the sums of squares take, returning
// their residual sum of squares: the fit's (stats/PolynomialFit.h), with the sum
// from its residual SD, where they agree with the centred fit's to the
// rounding of the data, as near zero; otherwise the centred fit's, whose
// sums keep the figures of the data at any offset.
double FittedForTheSums(int n, const std::vector<double>& x, const std::vector<double>& y, int k,
                        CentredFit& centred, std::vector<double>& fitted)
{
    std::vector<double> xs(x.begin(), x.begin() + n + 1), ys(y.begin(), y.begin() + n + 1);
    std::vector<double> coef(static_cast<std::size_t>(k) + 2, 0.0), fit;
    double sdRes = 0;
    PolynomialFit(n, xs, ys, k, sdRes, coef, &fit);
    double differ = 0;
    for (int i = 1; i <= n; ++i)
        differ += (fit[i] - centred.fitted[i]) * (fit[i] - centred.fitted[i]);
    if (std::sqrt(differ) <= centred.rounding) {
        fitted = std::move(fit);
        return (n - 1) * sdRes * sdRes;
    }
    fitted = std::move(centred.fitted);
    double ssRes = 0;
    for (int i = 1; i <= n; ++i)
        ssRes += (y[i] - fitted[i]) * (y[i] - fitted[i]);
    return ssRes;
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
    // Values all equal have themselves as their mean, whatever rounding
    // their sum leaves (98.6 ten times as 5 ten times): no spread about it.
    const double meanY = AllEqual(n, y) ? y[1] : CheckFinite(CheckFinite(sumY, "the sum of y") / n);
    double ssRes = 0, ssReg = 0, ssTotal = 0;
    SumsOfSquares(n, y, r.yest, meanY, ssRes, ssReg, ssTotal);
    CheckFinite(ssTotal, "the sum of squares of y about its mean");
    // An exact fit: every point on the polynomial fitted to the values as
    // typed. Its residuals are none, and its fitted values the y themselves.
    const std::vector<Reckoned> tx = TypedValues(n, x), ty = TypedValues(n, y);
    const bool exact = ssRes == 0 || OnThePolynomial(n, tx, ty, FitPolynomialAsTyped(n, tx, ty, k));
    r.exactFit = exact;
    if (!exact) {
        const double rootRes = std::sqrt(ssRes);
        const double series = RoundingOfTheSeries(n, x, k, coef);
        if (std::isfinite(series) && series > RoundingOfTheFit(n, y) && rootRes < kTrustedDigits * series) {
            // The power series, evaluated at these x, is not exact to the
            // size of these residuals, or to their shown figures.
            CentredFit centred = FitCentred(n, x, y, k);
            FittedForTheSums(n, x, y, k, centred, r.yest);
            SumsOfSquares(n, y, r.yest, meanY, ssRes, ssReg, ssTotal);
        }
    }
    if (exact) {
        ssRes = 0;
        for (int i = 1; i <= n; ++i)
            r.yest[i] = y[i];
        // The regression's sum is that of these fitted values: all the
        // variation of y.
        ssReg = ssTotal;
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
    CentredFit centred = FitCentred(n, x, y, k - 1);
    std::vector<double> lower;
    const double ssLow = CheckFinite(FittedForTheSums(n, x, y, k - 1, centred, lower),
                                     "the residual sum of squares of one degree less");
    double deltaSS = ssLow - r.SSres;
    // The last coefficient 0 on the values as typed adds nothing to the
    // fit: its extra sum of squares is 0, whatever rounding the two fits
    // left in their residual sums (below 0 or above it).
    if (deltaSS != 0) {
        const std::vector<Reckoned> tx = TypedValues(n, x), ty = TypedValues(n, y);
        if (FitPolynomialAsTyped(n, tx, ty, k).coef[static_cast<std::size_t>(k) + 1].MayBeZero())
            deltaSS = 0;
    }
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
        r.overflow = FailedStep(e);
    }
    return r;
}

} // namespace vq
