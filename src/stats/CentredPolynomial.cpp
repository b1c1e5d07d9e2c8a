#include "stats/CentredPolynomial.h"

#include "platform/basic/VbError.h"
#include "stats/OrthonormalPolynomialFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace vq {

namespace {

// Units of double precision: of |y| per point, for y as stored and for the
// fit's sums over the n points; of |x| and |x - centre| magnified by the
// slope, for x as stored and as centred and scaled.
constexpr double kFitUnits = 32;
constexpr double kDataUnits = 4;

} // namespace

double CentredPolynomial::At(double x) const
{
    const double u = (x - centre) / halfWidth;
    double value = 0;
    for (int j = degree; j >= 0; --j)
        value = value * u + coef[j + 1];
    return CheckFinite(value, "the value of the polynomial at an x value");
}

double CentredPolynomial::SlopeAt(double x) const
{
    const double u = (x - centre) / halfWidth;
    double slope = 0;
    for (int j = degree; j >= 1; --j)
        slope = slope * u + j * coef[j + 1];
    return std::fabs(slope / halfWidth);
}

CentredPolynomial FitCentredPolynomial(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                                       std::vector<double>* fitted)
{
    CentredPolynomial p;
    p.degree = degree;
    std::vector<double> u, v;
    double level = 0;
    if (n >= 1 && x.size() > static_cast<std::size_t>(n) && y.size() > static_cast<std::size_t>(n)) {
        double sumX = 0, sumY = 0;
        for (int i = 1; i <= n; ++i) {
            sumX += CheckFinite(x[i], "an x value");
            sumY += CheckFinite(y[i], "a y value");
        }
        p.centre = CheckFinite(sumX, "the sum of the x values") / n;
        level = CheckFinite(sumY, "the sum of y") / n;
        double widest = 0;
        for (int i = 1; i <= n; ++i)
            widest = std::max(widest, std::fabs(x[i] - p.centre));
        p.halfWidth = widest > 0 ? CheckFinite(widest, "the spread of the x values") : 1;
        u.assign(static_cast<std::size_t>(n) + 1, 0.0);
        v.assign(static_cast<std::size_t>(n) + 1, 0.0);
        double variation = 0;
        for (int i = 1; i <= n; ++i) {
            u[i] = (x[i] - p.centre) / p.halfWidth;
            v[i] = CheckFinite(y[i] - level, "a y value about the mean of y");
            variation += v[i] * v[i];
        }
        p.variation = std::sqrt(variation);
    }
    // What is not checked above (the counts, the degree) the fit checks and
    // fails on. The fit of y about its mean: the projections of y on the
    // polynomials keep the figures of its variation, not of its level.
    double sdRes = 0;
    p.coef.assign(static_cast<std::size_t>(std::max(degree, 0)) + 2, 0.0);
    FitOrthonormalPolynomials(n, u, v, degree, sdRes, p.coef, fitted);
    p.coef[1] += level;
    if (fitted) {
        for (int i = 1; i <= n; ++i)
            (*fitted)[i] += level;
    }
    return p;
}

void PowerSeriesOf(const CentredPolynomial& p, std::vector<double>& coef, std::vector<double>* rounding)
{
    const int k = p.degree;
    const double eps = std::numeric_limits<double>::epsilon();
    // The polynomial in x - centre, then shifted to x (Horner's scheme of
    // the Taylor shift); the same steps on the magnitudes, with the
    // rounding the fit leaves in each coefficient (units of the variation of
    // y), bound the rounding of each coefficient.
    std::vector<double> b(static_cast<std::size_t>(k) + 1, 0.0), size(b.size(), 0.0);
    double scale = 1;
    for (int j = 0; j <= k; ++j) {
        b[j] = CheckFinite(p.coef[j + 1] / scale, "a coefficient of the polynomial");
        size[j] = eps * (k + 1) * (std::fabs(p.coef[j + 1]) + p.variation) / scale;
        scale = CheckFinite(scale * p.halfWidth, "a power of the spread of the x values");
    }
    for (int i = 0; i < k; ++i) {
        for (int j = k - 1; j >= i; --j) {
            b[j] = CheckFinite(b[j] - p.centre * b[j + 1], "a coefficient of the polynomial");
            size[j] = size[j] + std::fabs(p.centre) * size[j + 1];
        }
    }
    for (int j = 0; j <= k; ++j)
        coef[j + 1] = b[j];
    if (rounding) {
        rounding->assign(static_cast<std::size_t>(k) + 2, 0.0);
        for (int j = 0; j <= k; ++j)
            (*rounding)[j + 1] = size[j];
    }
}

double RoundingOfTheData(int n, const std::vector<double>& x, const std::vector<double>& y,
                         const CentredPolynomial& p)
{
    double abscissae = 0;
    for (int i = 1; i <= n; ++i) {
        const double shift = p.SlopeAt(x[i]) * (std::fabs(x[i]) + std::fabs(x[i] - p.centre));
        abscissae += shift * shift;
    }
    return RoundingOfTheFit(n, y) + std::numeric_limits<double>::epsilon() * kDataUnits * std::sqrt(abscissae);
}

double RoundingOfTheFit(int n, const std::vector<double>& y)
{
    double levels = 0;
    for (int i = 1; i <= n; ++i)
        levels += y[i] * y[i];
    return std::numeric_limits<double>::epsilon() * kFitUnits * n * std::sqrt(levels);
}

} // namespace vq
