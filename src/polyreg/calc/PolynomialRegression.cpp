#include "polyreg/calc/PolynomialRegression.h"

#include "platform/basic/Convert.h"
#include "stats/TypedFigures.h"
#include "platform/basic/VbError.h"
#include "stats/LibMessage.h"
#include "stats/PolynomialFit.h"
#include "stats/TQuantile.h"

#include <cmath>
#include <cstddef>

namespace vq {

const char* const kDegreeTooHighMessage = "Degree of polynomium is higher than sample size minus two: No analysis";
const char* const kExactFitCause = "Every point lies on the fitted polynomial: the residuals and SDy.x are 0.";

namespace {

constexpr int kPolyLargestDegree = 5;

std::vector<double> OneBasedCopy(int n, const std::vector<double>& v)
{
    if (n < 0 || v.size() < static_cast<std::size_t>(n) + 1)
        throw VbError(kErrSubscript);
    std::vector<double> out(v.begin(), v.begin() + n + 1);
    out[0] = 0;
    return out;
}

void Fit(PolynomialRegressionResult& r, const TypedPolynomial& typed)
{
    r.coef.assign(static_cast<std::size_t>(r.degree) + 2, 0.0);
    std::vector<double> xs = r.x, ys = r.y;
    double sdRes = 0;
    PolynomialFit(r.n, xs, ys, r.degree, sdRes, r.coef);
    r.shown.coef.assign(r.coef.size(), ResultFigure());
    for (std::size_t k = 1; k < r.coef.size(); ++k)
        r.shown.coef[k] = DecideFigure(r.coef[k], typed.coef[k]);
    r.curve = FitPolynomialCurve(r.n, r.x, r.y, r.degree, r.coef);
}

// An exact fit: every point on the polynomial as typed
// (stats/PolynomialFTests.h), so the residuals have no spread to screen and
// SDy.x = 0 nothing to standardize by.
bool ExactFit(const PolynomialRegressionResult& r)
{
    return r.tests.sumsComputed && r.tests.exactFit;
}

// The figures of the F-tests and the fitted values as shown.
void DecideTests(PolynomialRegressionResult& r, const std::vector<Reckoned>& tx, const std::vector<Reckoned>& ty,
                 const TypedPolynomial& typed)
{
    const PolynomialFTestsResult& t = r.tests;
    PolynomialRegressionResult::Shown& s = r.shown;
    const int n = r.n;
    // The fitted values vary unless the polynomial as typed is one value
    // at every x.
    const Reckoned mean = ReckonedMean(n, ty);
    bool fittedVary = false;
    s.yest.assign(static_cast<std::size_t>(n) + 1, ResultFigure());
    s.residual = s.yest;
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const Reckoned fitted = typed.At(tx[at]);
        fittedVary = fittedVary || !(fitted - mean).MayBeZero();
        s.yest[at] = DecideFigure(t.yest[at], fitted);
        s.residual[at] = DecideFigure(r.y[at] - t.yest[at], ty[at] - fitted);
    }
    const bool residuals = !ExactFit(r);
    s.SSres = DecideSpread(t.SSres, residuals);
    s.m1sq = DecideSpread(t.m1sq, residuals);
    s.sdyx = DecideSpread(r.sdyx, residuals);
    s.SSreg = DecideSpread(t.SSreg, fittedVary);
    s.m2sq = DecideSpread(t.m2sq, fittedVary);
    // The F ratio of a regression whose sum of squares is 0 is 0.
    s.F = s.m2sq == 0.0 ? ResultFigure::Exact(0) : ResultFigure::Derived(t.F);
    s.P = ResultFigure::Derived(t.P);
    // The F of the last coefficient is formed from that coefficient: 0,
    // and the P of an F of 0 is 1, where the coefficient shows 0.
    const bool lastShowsZero = s.coef.size() > static_cast<std::size_t>(r.degree) + 1 &&
                               s.coef[static_cast<std::size_t>(r.degree) + 1] == 0.0;
    s.Flast = lastShowsZero ? ResultFigure::Exact(0) : ResultFigure::Derived(t.Flast);
    s.Plast = ResultFigure::Derived(lastShowsZero ? 1.0 : t.Plast);
    // R: 0 where the regression's sum of squares is, though its R2 in
    // binary lies below 0 (1 - SSres / SStot with SSres the larger by
    // rounding); any other R2 below 0 has no square root.
    if (t.r2Computed && t.R2 < 0 && s.SSreg != 0.0)
        throw VbError(kErrInvalidCall);
    s.r = s.SSreg == 0.0 ? ResultFigure::Exact(0) : ResultFigure::Derived(r.r);
}

void Test(PolynomialRegressionResult& r)
{
    r.tests = PolynomialFTests(r.n, r.x, r.y, r.degree, r.coef);
    r.sdyx = std::sqrt(r.tests.m1sq);
    // Their failure ("Error") is the run's to tell, once, at its end; so is
    // an exact fit's missing F-test, which the outlier screen's one box names.
    for (const std::string& message : r.tests.messages) {
        if (!(ExactFit(r) && message == kZeroResidualsMessage))
            LibraryMessage(message);
    }
    if (r.tests.failed) {
        r.errorFlag = true;
        r.overflow = r.tests.overflow;
    }
    if (r.tests.yest.size() < static_cast<std::size_t>(r.n) + 1)
        r.tests.yest.assign(static_cast<std::size_t>(r.n) + 1, 0.0);
    // An R2 below 0 is the rounding of one that is 0 or has no square root
    // (DecideTests tells which).
    if (r.tests.r2Computed)
        r.r = r.tests.R2 < 0 ? 0.0 : std::sqrt(r.tests.R2);
}

// The residuals screened against k SDs of the residuals with n - d - 1
// degrees of freedom: the screen divides by n - 1, so the limit is scaled.
// The line under the outlier screen's message of an exact fit: with every y
// one value, the y column that holds it ("Y values  Col. no.: every value of
// column 3 is 5, so every point lies on the fitted polynomial: ...").
std::string ExactFitCause(const PolynomialRegressionResult& r, const NamedColumn* yColumn)
{
    if (!yColumn || !AllValuesEqual(r.n, r.y))
        return kExactFitCause;
    std::string constant = NoDispersionLine(*yColumn, r.y[1]);
    constant.pop_back(); // its full stop
    std::string exact = kExactFitCause;
    exact[0] = static_cast<char>(exact[0] - 'A' + 'a');
    return constant + ", so " + exact;
}

void Screen(PolynomialRegressionResult& r, float limit, const NamedColumn* yColumn)
{
    const int n = r.n, d = r.degree;
    r.k = limit;
    OutlierState& s = r.outliers;
    s.values.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        s.values[i] = CheckFiniteSingle(r.y[i] - r.tests.yest[i], "a residual y - Yest in the outlier screening");
    r.limitPassed = CheckFinite(r.k * std::sqrt(static_cast<double>(n - 1)) / std::sqrt(static_cast<double>(n - d - 1)));
    s.valueCount = n;
    r.flags.assign(static_cast<std::size_t>(n) + 1, 0);
    int count = 0;
    GoOnAfterShownFailure(
        FlagOutliersSD(n, r.limitPassed, s.values, r.flags, count, ExactFit(r) ? ExactFitCause(r, yColumn) : ""));
    r.flags.resize(static_cast<std::size_t>(n) + 1, 0);
    s.outlierCount = count;
    s.limit = r.k;
}

void Band(PolynomialRegressionResult& r, bool band)
{
    if (!TQuantile975(r.n - r.degree - 1, r.t95))
        r.t95 = 0;
    if (!band)
        return;
    const char* const step = "the band Yest -/+ t95 SDy.x";
    const double half = CheckFinite(r.t95 * r.sdyx, step);
    r.bandLow.assign(static_cast<std::size_t>(r.n) + 1, 0.0);
    r.bandHigh.assign(static_cast<std::size_t>(r.n) + 1, 0.0);
    for (int i = 1; i <= r.n; ++i) {
        r.bandLow[i] = CheckFinite(r.tests.yest[i] - half, step);
        r.bandHigh[i] = CheckFinite(r.tests.yest[i] + half, step);
    }
}

// The curve from the smallest to the largest x in 99 equal steps; a value
// beyond the double range fails the curve (the plot is not drawn).
void Curve(PolynomialRegressionResult& r, bool band)
{
    const double x1 = r.x[1], xn = r.x[r.n];
    const std::size_t size = kCurvePoints + 1;
    r.curveX.assign(size, 0.0);
    r.curveY.assign(size, 0.0);
    const double step = CheckFinite((xn - x1) / (kCurvePoints - 1), "the step of the curve along x");
    for (int i = 1; i <= kCurvePoints; ++i) {
        r.curveX[i] = i == kCurvePoints ? xn : x1 + (i - 1) * step;
        r.curveY[i] = r.curve.At(r.curveX[i]);
    }
    if (band) {
        const char* const bandStep = "the band of the curve";
        const double half = CheckFinite(r.t95 * r.sdyx, bandStep);
        r.curveBandLow.assign(size, 0.0);
        r.curveBandHigh.assign(size, 0.0);
        for (int i = 1; i <= kCurvePoints; ++i) {
            r.curveBandLow[i] = CheckFinite(r.curveY[i] - half, bandStep);
            r.curveBandHigh[i] = CheckFinite(r.curveY[i] + half, bandStep);
        }
    }
    r.curveOk = true;
}

void StandardizedResiduals(PolynomialRegressionResult& r)
{
    r.stdres.assign(static_cast<std::size_t>(r.n) + 1, 0.0);
    for (int i = 1; i <= r.n; ++i)
        r.stdres[i] = CheckFinite(CheckedDivide(r.y[i] - r.tests.yest[i], r.sdyx), "a standardized residual");
}

} // namespace

PolynomialRegressionResult AnalysePolynomialRegression(int n, const std::vector<double>& x,
                                                       const std::vector<double>& y,
                                                       const PolynomialRegressionOptions& options,
                                                       const NamedColumn* yColumn)
{
    PolynomialRegressionResult r;
    r.n = n;
    r.degree = options.degree;
    if (r.degree < 1 || r.degree > kPolyLargestDegree || r.degree > n - 2) {
        r.status = PolynomialStatus::kDegreeTooHigh;
        return r;
    }
    try {
        r.x = OneBasedCopy(n, x);
        r.y = OneBasedCopy(n, y);
        // The polynomial fitted to the values as typed, which the figures
        // are decided against.
        const std::vector<Reckoned> tx = TypedValues(n, r.x), ty = TypedValues(n, r.y);
        const TypedPolynomial typed = FitPolynomialAsTyped(n, tx, ty, r.degree);
        try {
            Fit(r, typed);
        } catch (const VbError& e) {
            r.noFit = e.number() == kErrDivisionByZero;
            throw;
        }
        r.stage = PolynomialStage::kFitted;
        Test(r);
        DecideTests(r, tx, ty, typed);
        r.stage = PolynomialStage::kTested;
        Screen(r, options.outlierLimit, yColumn);
        r.stage = PolynomialStage::kScreened;
        if (options.xValue) {
            r.xValue = *options.xValue;
            try {
                r.yestAtX = r.curve.At(r.xValue);
                r.shown.yestAtX = DecideFigure(r.yestAtX, typed.At(Reckoned::Typed(r.xValue)));
            } catch (const VbError&) {
                // The x typed, not the data: the window refuses it.
                r.status = PolynomialStatus::kXValueOutOfReach;
                return r;
            }
            r.hasXValue = true;
        }
        r.stage = PolynomialStage::kValueAtX;
        Band(r, options.band);
        // The band: the decided fitted values -/+ a multiple of SDy.x, so
        // that it holds the fitted value shown (0 where that is 0 in the
        // stead of the one computed).
        r.shown.t95 = ResultFigure::Derived(r.t95);
        r.shown.bandLow.assign(r.bandLow.size(), ResultFigure());
        r.shown.bandHigh.assign(r.bandHigh.size(), ResultFigure());
        for (std::size_t i = 1; i < r.bandLow.size(); ++i) {
            const double moved = r.shown.yest[i] - r.tests.yest[i];
            r.shown.bandLow[i] = ResultFigure::Derived(moved == 0 ? r.bandLow[i] : r.bandLow[i] + moved);
            r.shown.bandHigh[i] = ResultFigure::Derived(moved == 0 ? r.bandHigh[i] : r.bandHigh[i] + moved);
        }
        r.stage = PolynomialStage::kTables;
        try {
            Curve(r, options.band);
        } catch (const VbError& e) {
            r.curveOk = false;
            r.errorFlag = true;
            if (!r.overflow.Named())
                r.overflow = FailedStep(e);
        }
        r.stage = PolynomialStage::kCurve;
        if (ExactFit(r)) {
            // Nothing to standardize by: the run ends here, its cause named
            // in the outlier screen's box.
            r.status = PolynomialStatus::kError;
            r.causeShown = true;
            return r;
        }
        StandardizedResiduals(r);
        r.stage = PolynomialStage::kComplete;
    } catch (const VbError& e) {
        r.status = PolynomialStatus::kError;
        if (!r.overflow.Named())
            r.overflow = FailedStep(e);
    }
    return r;
}

} // namespace vq
