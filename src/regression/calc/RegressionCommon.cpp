#include "regression/calc/RegressionCommon.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/BandPositions.h"
#include "regression/calc/RegressionPipeline.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/Significance.h"
#include "platform/basic/FigureRounding.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vq {

namespace {
void Require(const std::vector<double>& v, int n)
{
    if (n < 0 || v.size() <= static_cast<size_t>(n))
        throw VbError(kErrSubscript);
}
} // namespace

std::vector<double> PairMeans(int n, const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> m(static_cast<size_t>(n < 0 ? 0 : n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        m[i] = (a.at(i) + b.at(i)) / 2;
    return m;
}

double LineStandardError(double s, double sw, double mx, float sxx, double X)
{
    const char* const step = "the standard error of the line";
    const double inner = CheckFinite(1.0 / sw + CheckFinite(std::pow(X - mx, 2), step) / static_cast<double>(sxx), step);
    return CheckFinite(s * std::sqrt(inner), step);
}

void LineStandardErrors(double s, double sw, double mx, float sxx, const LinePoints& at, LineFit& fit)
{
    Require(at.positions, kBandPositions);
    fit.seA = LineStandardError(s, sw, mx, sxx, 0.0);
    fit.seXc1 = LineStandardError(s, sw, mx, sxx, at.xc1);
    fit.seXc2 = LineStandardError(s, sw, mx, sxx, at.xc2);
    fit.seBand.assign(kBandPositions + 1, 0.0);
    for (int k = 1; k <= kBandPositions; ++k)
        fit.seBand[k] = LineStandardError(s, sw, mx, sxx, at.positions[k]);
}

void CopyPairs(int n, const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& cx,
               std::vector<double>& cy)
{
    Require(x, n);
    Require(y, n);
    cx.assign(x.begin(), x.begin() + n + 1);
    cy.assign(y.begin(), y.begin() + n + 1);
    cx[0] = cy[0] = 0;
    for (int i = 1; i <= n; ++i) {
        CheckFinite(cx[i]);
        CheckFinite(cy[i]);
    }
}

CoefficientTest TestCoefficient(double estimate, double se, double expected, int df, double t975)
{
    CoefficientTest test;
    // A standard error decided 0 gives no t, and the class its difference
    // has (SignificanceOfDifference).
    SignificanceOfDifference(df, CheckFinite(estimate - expected), se, test.t, test.tClass);
    test.lower = CheckFinite(estimate - t975 * se);
    test.upper = CheckFinite(estimate + t975 * se);
    return test;
}

bool PointsOnALine(int n, const std::vector<double>& x, const std::vector<double>& y, bool heldInSingle)
{
    if (n < 3 || !HoldsIndex(x, n) || !HoldsIndex(y, n))
        return false;
    long double sx = 0, sy = 0;
    for (int i = 1; i <= n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    const long double mx = sx / n, my = sy / n;
    long double sxx = 0, sxy = 0, spread = 0;
    for (int i = 1; i <= n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
        spread += std::fabs(static_cast<double>(x[i] - mx));
    }
    if (!(sxx > 0) || !std::isfinite(static_cast<double>(sxx)) || !std::isfinite(static_cast<double>(sxy)))
        return false;
    const long double b = sxy / sxx, a = my - b * mx;
    const double slope = std::fabs(static_cast<double>(b));
    // The most any value's rounding moves a point off the line, and the
    // size of the values, whose reading into double rounds them by half a
    // step of it.
    double held = 0, size = 0;
    for (int i = 1; i <= n; ++i) {
        const double rx = heldInSingle ? HeldRoundingOfSingles(x[i]) : 0.0;
        const double ry = heldInSingle ? HeldRoundingOfSingles(y[i]) : 0.0;
        held = std::max(held, ry + slope * rx);
        size = std::max(size, std::fabs(y[i]) + slope * std::fabs(x[i]));
    }
    const double moved = held + ArithmeticRounding(size, 4, false);
    for (int i = 1; i <= n; ++i) {
        // A residual of the refit line moves by the moves of the points
        // times the row of its hat matrix: 1 + 1/n n + |x(i) - mx| sum|x(j) - mx| / Sxx.
        const double leverage = 2.0 + static_cast<double>(std::fabs(static_cast<double>(x[i] - mx)) * spread / sxx);
        const double e = static_cast<double>(y[i] - (a + b * x[i]));
        if (!(std::fabs(e) <= leverage * moved))
            return false;
    }
    return true;
}

void StandardizeResiduals(int n, const std::vector<double>& r, double scale, std::vector<double>& z, double& zmax)
{
    Require(r, n);
    z.assign(static_cast<size_t>(n) + 1, 0.0);
    std::vector<double> absZ(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        z[i] = CheckedDivide(r[i], scale);
        absZ[i] = std::fabs(z[i]);
    }
    double mean = 0, sd = 0, minimum = 0;
    GoOnAfterShownFailure(DescriptiveStats(n, absZ, mean, sd, minimum, zmax));
}

OutlierState ScreenResidualOutliers(int n, const std::vector<double>& r, float limit)
{
    Require(r, n);
    OutlierState o;
    o.values.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        o.values[i] = CheckFiniteSingle(r[i]);
    o.valueCount = n;
    o.limit = limit;
    // A failed evaluation (its message shown) may leave no flags: read them
    // as 0 and go on.
    GoOnAfterShownFailure(FlagOutliersSD(o));
    if (o.flags.size() <= static_cast<size_t>(n))
        o.flags.resize(static_cast<size_t>(n) + 1, 0);
    return o;
}

LineBand ConfidenceBand(double a, double b, double t, const std::vector<double>& p, const std::vector<double>& se)
{
    Require(p, kBandPositions);
    Require(se, kBandPositions);
    LineBand band;
    band.estimate.assign(kBandPositions + 1, 0.0);
    band.lower.assign(kBandPositions + 1, 0.0);
    band.upper.assign(kBandPositions + 1, 0.0);
    for (int k = 1; k <= kBandPositions; ++k) {
        band.estimate[k] = a + b * p[k];
        band.lower[k] = band.estimate[k] - t * se[k];
        band.upper[k] = band.estimate[k] + t * se[k];
        band.finite = band.finite && std::isfinite(band.estimate[k]) && std::isfinite(band.lower[k]) &&
                      std::isfinite(band.upper[k]);
    }
    return band;
}

} // namespace vq
