/*
 * Post-fit helpers shared by the method-comparison regressions, all on 1-based arrays whose index
 * 0 is unused. They copy and check pairs, form pair means, and give the line's standard errors and
 * its confidence band at the band positions. They test a coefficient against its expected value
 * and standardize and screen the residuals. Some helpers rebuild a least-squares or Deming line
 * from the points as typed, in Reckoned arithmetic, and use it to decide whether the points lie
 * exactly on a line. The local Require guard throws the subscript error before anything is
 * written.
 */
#include "regression/calc/RegressionCommon.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/BandPositions.h"
#include "regression/calc/RegressionPipeline.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/Significance.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vq {

namespace {
// n = 5 needs a size of at least 6, since index 0 is unused.
void Require(const std::vector<double>& v, int n)
{
    if (n < 0 || v.size() <= static_cast<size_t>(n))
        throw VbError(kErrSubscript);
}
} // namespace

std::vector<double> PairMeans(int n, const std::vector<double>& a, const std::vector<double>& b)
{
    // A negative n gives a vector holding only index 0; at() throws when a or b is shorter than n
    // + 1.
    std::vector<double> m(static_cast<size_t>(n < 0 ? 0 : n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        m[i] = (a.at(i) + b.at(i)) / 2;
    return m;
}

double LineStandardError(double s, double sw, double mx, float sxx, double X)
{
    const char* const step = "the standard error of the line";
    // Each part is checked so an overflow names this step; e.g. sw 10, X - mx 2, sxx 4 gives inner
    // 0.1 + 1 = 1.1, and with s 2 the result is about 2.098.
    const double inner = CheckFinite(1.0 / sw + CheckFinite(std::pow(X - mx, 2), step) / static_cast<double>(sxx), step);
    return CheckFinite(s * std::sqrt(inner), step);
}

void LineStandardErrors(double s, double sw, double mx, float sxx, const LinePoints& at, LineFit& fit)
{
    // The positions are checked before any field is written, so a short list leaves fit untouched;
    // seBand[0] stays 0.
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
    // The caller's index-0 entries are copied and then zeroed, so they never reach the pairs.
    cx[0] = cy[0] = 0;
    for (int i = 1; i <= n; ++i) {
        CheckFinite(cx[i]);
        CheckFinite(cy[i]);
    }
}

CoefficientTest TestCoefficient(const ResultFigure& estimate, const ResultFigure& difference, double se, int df, double t975)
{
    CoefficientTest test;
    // A standard error decided 0 gives no t, and the class its difference
    // has (SignificanceOfDifference).
    double t = 0;
    // The difference is checked finite before SignificanceOfDifference fills t and its class.
    SignificanceOfDifference(df, CheckFinite(difference), se, t, test.tClass);
    test.t = ResultFigure::Derived(t);
    // The limits are taken about the estimate, each checked finite; e.g. estimate 1.02, se 0.01
    // and t975 2.0 give 1.00 and 1.04.
    test.lower = ResultFigure::Derived(CheckFinite(estimate - t975 * se));
    test.upper = ResultFigure::Derived(CheckFinite(estimate + t975 * se));
    return test;
}

TypedPoints TypedPointsOf(int n, const std::vector<double>& x, const std::vector<double>& y, bool heldInSingle)
{
    return {TypedValues(n, x, heldInSingle), TypedValues(n, y, heldInSingle)};
}

TypedPoints TypedPairMeans(int n, const std::vector<double>& a1, const std::vector<double>& a2,
                           const std::vector<double>& b1, const std::vector<double>& b2, bool heldInSingle)
{
    return {TypedPairMeanValues(n, TypedValues(n, a1, heldInSingle), TypedValues(n, a2, heldInSingle)),
            TypedPairMeanValues(n, TypedValues(n, b1, heldInSingle), TypedValues(n, b2, heldInSingle))};
}

TypedLine LeastSquaresLineAsTyped(int n, const TypedPoints& p, const std::vector<Reckoned>* w)
{
    const Reckoned one = Reckoned::Exact(1);
    // Without w each weight is an exact 1, so sw counts n and the sums are unweighted.
    const auto weight = [&](int i) -> const Reckoned& { return w ? (*w)[static_cast<size_t>(i)] : one; };
    Reckoned sw, sx, sy;
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i);
        sw += weight(i);
        sx += weight(i) * p.x[at];
        sy += weight(i) * p.y[at];
    }
    // The means come from a first pass so that the second pass can sum deviations about them.
    const Reckoned mx = sx / sw, my = sy / sw;
    Reckoned sxx, syy, sxy;
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i);
        const Reckoned u = p.x[at] - mx, v = p.y[at] - my;
        sxx += weight(i) * u * u;
        syy += weight(i) * v * v;
        sxy += weight(i) * u * v;
    }
    TypedLine line;
    line.b = sxy / sxx;
    line.a = my - line.b * mx;
    line.r = sxy / Sqrt(sxx * syy);
    return line;
}

TypedLine DemingLineAsTyped(const Reckoned& sxx, const Reckoned& syy, const Reckoned& sxy, const Reckoned& lambda,
                            const Reckoned& mx, const Reckoned& my)
{
    const Reckoned spread = sxx - lambda * syy;
    const Reckoned d = spread * spread + Reckoned::Exact(4) * lambda * sxy * sxy;
    TypedLine line;
    // E.g. lambda 1, sxx = syy = 4, sxy 2: spread 0, d 16, slope (4 - 4 + 4) / 4 = 1.
    line.b = (lambda * syy - sxx + Sqrt(d)) / (Reckoned::Exact(2) * lambda * sxy);
    line.a = my - line.b * mx;
    line.r = sxy / Sqrt(sxx * syy);
    return line;
}

bool PointsOnALine(int n, const TypedPoints& p)
{
    // Fewer than three points or arrays too short for n give false.
    if (n < 3 || p.x.size() <= static_cast<size_t>(n) || p.y.size() <= static_cast<size_t>(n))
        return false;
    const TypedLine line = LeastSquaresLineAsTyped(n, p);
    // A line whose slope or intercept is not known cannot decide the residuals, so false is
    // returned.
    if (!line.a.Known() || !line.b.Known())
        return false;
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i);
        // A residual counts as zero when its bound admits 0; one that cannot be zero ends the
        // check.
        if (!(p.y[at] - (line.a + line.b * p.x[at])).MayBeZero())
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
    // Only zmax is kept; mean, sd and minimum are discarded, and a shown failure lets the run go
    // on.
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
    // Flags are padded with zeros so callers can always read 1..n.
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
        // finite is cleared by the first overflow and stays false, though every position is still
        // filled.
        band.finite = band.finite && std::isfinite(band.estimate[k]) && std::isfinite(band.lower[k]) &&
                      std::isfinite(band.upper[k]);
    }
    return band;
}

} // namespace vq
