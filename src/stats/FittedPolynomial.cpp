#include "stats/FittedPolynomial.h"

#include "platform/basic/VbError.h"
#include "stats/PolynomialFTests.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace vq {

namespace {

// The power series keeps ten figures of the values (beside the largest |y|).
constexpr double kShownFigures = 1e-10;

} // namespace

double FittedPolynomial::At(double x) const
{
    if (coef_.size() < static_cast<std::size_t>(degree_) + 2)
        throw VbError(kErrSubscript); // not fitted
    // Up to a unit of double precision of every term, from the powers, the
    // products and the sum.
    double terms = 0, power = 1;
    for (int j = 0; j <= degree_; ++j) {
        terms += std::fabs(coef_[j + 1]) * power;
        power *= std::fabs(x);
    }
    // Terms beyond the double range leave the power series to fail on them.
    const double rounding = (degree_ + 1) * DBL_EPSILON * terms;
    if (!std::isfinite(rounding) || rounding <= kShownFigures * scale_)
        return PolynomialValue(coef_, degree_, x);
    return centred_.At(x);
}

FittedPolynomial FitPolynomialCurve(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                                    const std::vector<double>& coef)
{
    FittedPolynomial p;
    p.centred_ = FitCentredPolynomial(n, x, y, degree);
    p.degree_ = degree;
    p.coef_.assign(coef.begin(), coef.begin() + std::min<std::size_t>(coef.size(), degree + 2));
    p.coef_.resize(static_cast<std::size_t>(degree) + 2, 0.0);
    for (int i = 1; i <= n; ++i)
        p.scale_ = std::max(p.scale_, std::fabs(y[i]));
    return p;
}

} // namespace vq
