#include "stats/PolynomialFit.h"

#include "platform/basic/VbError.h"
#include "stats/CentredPolynomial.h"
#include "stats/OrthonormalPolynomialFit.h"
#include "stats/TypedFigures.h"

#include <cmath>
#include <cstddef>

namespace vq {

namespace {

// Coefficients of the fit over x that differ from the centred fit's by more
// than this many times the bound on the rounding of the latter, or fitted
// values this many times farther from the fit as typed than the centred
// fit's, have lost figures (fits over x near zero keep within a tenth of
// it).
constexpr double kCoefficientUnits = 1e6;

} // namespace

void PolynomialFit(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                   double& sdRes, std::vector<double>& coef, std::vector<double>* fitted)
{
    std::vector<double> overX, coefOverX(coef.size(), 0.0);
    double sdOverX = 0;
    FitOrthonormalPolynomials(n, x, y, degree, sdOverX, coefOverX, &overX);
    // The fit over x stands where its fitted values lie within
    // kCoefficientUnits times the centred fit's distance of those of the
    // polynomial fitted to the values as typed (stats/TypedFigures.h): the
    // error each fit's arithmetic made, measured; and its coefficients
    // within their rounding (kCoefficientUnits) of the centred fit's. A
    // constant does not depend on where the x values lie; a centred fit
    // that cannot be formed (x values of which too few differ once centred,
    // coefficients beyond the double range) leaves nothing to check against.
    std::vector<double> centredFit, series(coef.size(), 0.0);
    bool lostFigures = false;
    if (degree >= 1) {
        try {
            const CentredPolynomial centred = FitCentredPolynomial(n, x, y, degree, &centredFit);
            const std::vector<Reckoned> tx = TypedValues(n, x), ty = TypedValues(n, y);
            const TypedPolynomial typed = FitPolynomialAsTyped(n, tx, ty, degree);
            double overXOff = 0, centredOff = 0;
            bool known = true;
            for (int i = 1; known && i <= n; ++i) {
                const Reckoned fitted = typed.At(tx[static_cast<std::size_t>(i)]);
                known = fitted.Known();
                overXOff += (overX[i] - fitted.Value()) * (overX[i] - fitted.Value());
                centredOff += (centredFit[i] - fitted.Value()) * (centredFit[i] - fitted.Value());
            }
            std::vector<double> rounding;
            PowerSeriesOf(centred, series, &rounding);
            lostFigures = known && std::isfinite(overXOff + centredOff) &&
                          overXOff > kCoefficientUnits * kCoefficientUnits * centredOff;
            for (int k = 1; k <= degree + 1; ++k) {
                if (!(std::fabs(coefOverX[k] - series[k]) <= kCoefficientUnits * rounding[k]))
                    lostFigures = true;
            }
        } catch (const VbError&) {
            lostFigures = false;
        }
    }
    if (!lostFigures) {
        for (int k = 1; k <= degree + 1; ++k)
            coef[k] = coefOverX[k];
        sdRes = sdOverX;
        if (fitted)
            *fitted = std::move(overX);
        return;
    }
    // The fit over x has lost figures: the centred fit stands.
    double ss = 0;
    for (int i = 1; i <= n; ++i)
        ss += (centredFit[i] - y[i]) * (centredFit[i] - y[i]);
    sdRes = std::sqrt(CheckedDivide(CheckFinite(ss, "the residual sum of squares of the fit"), n - 1));
    for (int k = 1; k <= degree + 1; ++k)
        coef[k] = series[k];
    if (fitted)
        *fitted = std::move(centredFit);
}

} // namespace vq
