#include "regression/calc/WeightedLeastSquares.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/ColumnCause.h"
#include "stats/DescriptiveDetail.h"
#include "stats/LibMessage.h"
#include "stats/TypedFigures.h"

#include <cmath>
#include <limits>

namespace vq {

namespace {

// The fit; a failure is a VbError (an overflow names its step).
LineFit WeightedLeastSquaresLine(int n, const std::vector<double>& x, const std::vector<double>& y, float exponent,
                                 float truncation, const LinePoints& at)
{
    // With fewer than 3 points the residual SD has no degrees of freedom.
    if (n < 3 || !HoldsIndex(x, n) || !HoldsIndex(y, n) || !HoldsIndex(at.positions, kBandPositions))
        throw VbError(kErrSubscript);

    LineFit out;
    out.w.assign(static_cast<size_t>(n) + 1, 0.0);
    const double e = exponent;
    const double limit = truncation;
    for (int i = 1; i <= n; ++i) {
        // x values below the limit are raised to it, for the weight only.
        double xt = x[i];
        if (xt < limit)
            xt = limit;
        if (x[i] < 0 || xt == 0)
            throw VbError(kErrInvalidCall);
        const double power = CheckFinite(std::pow(xt, e), "x raised to the weighting exponent");
        out.w[i] = CheckedDivide(1.0, power);
    }

    double sw = 0, swx = 0, swy = 0;
    for (int i = 1; i <= n; ++i) {
        sw += out.w[i];
        swx += out.w[i] * x[i];
        swy += out.w[i] * y[i];
    }
    CheckFinite(sw, "the sum of the weights");
    const double mx = CheckedDivide(CheckFinite(swx, "the weighted sum of x"), sw);
    const double my = CheckedDivide(CheckFinite(swy, "the weighted sum of y"), sw);

    // Sxx is held in single precision: each addition is rounded to the
    // nearest single before the next one.
    float sxx = 0;
    double syy = 0, sxy = 0;
    for (int i = 1; i <= n; ++i) {
        sxx = CheckFiniteSingle(static_cast<double>(sxx) + out.w[i] * std::pow(x[i] - mx, 2),
                                "the weighted sum of squares of x about its mean");
        syy += out.w[i] * std::pow(y[i] - my, 2);
        sxy += out.w[i] * (x[i] - mx) * (y[i] - my);
    }
    CheckFinite(syy, "the weighted sum of squares of y about its mean");
    // Identical y values have no spread, whatever rounding the weighted mean
    // of y left in their squares.
    if (AllEqual(n, y))
        syy = 0;
    CheckFinite(sxy, "the weighted sum of products of x and y about their means");
    const double product =
        CheckFinite(static_cast<double>(sxx) * syy, "the product of the weighted sums of squares of x and y");
    if (product <= 0 || sxx <= 0)
        throw VbError(kErrInvalidCall);
    out.hasR = true;
    out.r = CheckFinite(sxy / std::sqrt(product), "the correlation coefficient");
    out.b = CheckFinite(sxy / static_cast<double>(sxx), "the slope");
    out.a = CheckFinite(my - out.b * mx, "the intercept");

    double swee = 0;
    for (int i = 1; i <= n; ++i)
        swee += out.w[i] * std::pow(y[i] - (out.b * x[i] + out.a), 2);
    const double s =
        std::sqrt(CheckedDivide(CheckFinite(swee, "the weighted sum of squared residuals about the line"), n - 2));

    out.seB = CheckFinite(s / std::sqrt(static_cast<double>(sxx)), "the standard error of the slope");
    LineStandardErrors(s, sw, mx, sxx, at, out);
    return out;
}

} // namespace

bool FitWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y, float exponent,
                             float truncation, const LinePoints& at, LineFit& fit, int16_t& errorFlag)
{
    // A flag already set stops the weight loop in its first pass.
    if (errorFlag == 1)
        return false;
    try {
        fit = WeightedLeastSquaresLine(n, x, y, exponent, truncation, at);
        return true;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

void StopOnVanishingWeights(const WeightingOptions& weighting)
{
    if (!(weighting.truncation > 0))
        return;
    const double most =
        1.0 / std::pow(static_cast<double>(weighting.truncation), static_cast<double>(weighting.exponent));
    if (!(most < static_cast<double>(std::numeric_limits<float>::min())))
        return;
    // Shown to the single precision the limit is read in.
    const double shown = CDbl(CFormat("%.7g", most));
    throw RegressionStop{RegressionStatus::kNotComputed,
                         BoxLine(weighting.truncationCaption, weighting.truncationText,
                                 "makes every weight at most " + ValueText(shown) +
                                     ", too small for the single precision the fit's sums are held in (below "
                                     "about 1.2E-38).")};
}

RegressionRecipe WeightedLeastSquaresRecipe(const WeightingOptions& weighting)
{
    RegressionRecipe recipe;
    recipe.refuseNonPositive = true;
    recipe.notComputedMessage = "  Weighted l-s regression analysis could not be computed ";
    recipe.fit = [weighting](int n, const std::vector<double>& x, const std::vector<double>& y,
                             const LinePoints& at, LineFit& fit) {
        if (RunFit([&] { fit = WeightedLeastSquaresLine(n, x, y, weighting.exponent, weighting.truncation, at); }))
            return true;
        StopOnVanishingWeights(weighting);
        return false;
    };
    // The weighted line of the points as typed, weighted as typed.
    recipe.typedLine = [weighting](int n, const TypedPoints& p, const LineFit&) {
        std::vector<Reckoned> w(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i)
            w[static_cast<size_t>(i)] =
                InversePowerAsTyped(p.x[static_cast<size_t>(i)], weighting.truncation, weighting.exponent);
        return LeastSquaresLineAsTyped(n, p, &w);
    };
    recipe.residuals = [](int n, const std::vector<double>& x, const std::vector<double>&, const LineFit& fit,
                          const std::vector<double>& e) {
        ResidualFigures figures;
        figures.u.assign(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i)
            figures.u[i] = CheckFinite(std::sqrt(fit.w[i]) * e[i], "a weighted residual");
        figures.d = figures.u;
        figures.resX = x;
        return figures;
    };
    return recipe;
}

RegressionResult AnalyseWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                             const RegressionOptions& options, const WeightingOptions& weighting)
{
    return RunRegression(n, x, y, options, WeightedLeastSquaresRecipe(weighting));
}

} // namespace vq
