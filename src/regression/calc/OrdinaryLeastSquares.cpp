#include "regression/calc/OrdinaryLeastSquares.h"

#include "platform/basic/VbError.h"

#include <cmath>
#include <limits>

namespace vq {

namespace {

// The fit; a failure is a VbError (an overflow names its step).
LineFit OrdinaryLeastSquaresLine(int n, const std::vector<double>& x, const std::vector<double>& y,
                                 const LinePoints& at)
{
    if (n < 1 || x.size() <= static_cast<size_t>(n) || y.size() <= static_cast<size_t>(n) ||
        at.positions.size() <= static_cast<size_t>(kBandPositions))
        throw VbError(kErrSubscript);

    double sumX = 0, sumY = 0;
    for (int i = 1; i <= n; ++i) {
        sumX += x[i];
        sumY += y[i];
    }
    const double mx = CheckFinite(CheckFinite(sumX, "the sum of x") / n);
    const double my = CheckFinite(CheckFinite(sumY, "the sum of y") / n);

    // Sxx is held in single precision: each addition is rounded to the
    // nearest single before the next one.
    float sxx = 0;
    double sxy = 0;
    for (int i = 1; i <= n; ++i) {
        sxx = CheckFiniteSingle(static_cast<double>(sxx) + std::pow(x[i] - mx, 2),
                                "the sum of squares of x about its mean");
        sxy += (x[i] - mx) * (y[i] - my);
    }
    CheckFinite(sxy, "the sum of products of x and y about their means");
    if (std::fabs(sxx) < std::numeric_limits<float>::min()) {
        // x values that vary whose squared deviations vanish below single
        // precision: the sum has lost its value.
        for (int i = 2; i <= n; ++i)
            if (x[i] != x[1])
                throw VbError::Underflow("the sum of squares of x about its mean");
        throw VbError(kErrDivisionByZero);
    }

    LineFit out;
    out.b = CheckFinite(sxy / static_cast<double>(sxx), "the slope");
    out.a = CheckFinite(my - out.b * mx, "the intercept");

    double ssres = 0;
    for (int i = 1; i <= n; ++i)
        ssres += std::pow(y[i] - (x[i] * out.b + out.a), 2);
    const double sdyx = std::sqrt(CheckedDivide(CheckFinite(ssres, "the sum of squared residuals about the line"), n - 2));

    out.seB = CheckFinite(sdyx / std::sqrt(static_cast<double>(sxx)), "the standard error of the slope");
    LineStandardErrors(sdyx, n, mx, sxx, at, out);
    return out;
}

} // namespace

bool FitOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y, const LinePoints& at,
                             LineFit& fit, int16_t& errorFlag)
{
    try {
        fit = OrdinaryLeastSquaresLine(n, x, y, at);
        return true;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

RegressionRecipe OrdinaryLeastSquaresRecipe()
{
    RegressionRecipe recipe;
    recipe.criticalAtQuartiles = true;
    // Every y one value: the line of slope 0 has no standard error.
    recipe.equalYStatus = RegressionStatus::kErrorOccurred;
    recipe.fit = [](int n, const std::vector<double>& x, const std::vector<double>& y, const LinePoints& at,
                    LineFit& fit) {
        return RunFit([&] { fit = OrdinaryLeastSquaresLine(n, x, y, at); });
    };
    return recipe;
}

RegressionResult AnalyseOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                             const RegressionOptions& options)
{
    return RunRegression(n, x, y, options, OrdinaryLeastSquaresRecipe());
}

} // namespace vq
