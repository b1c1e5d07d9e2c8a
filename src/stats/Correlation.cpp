#include "stats/Correlation.h"

#include "stats/ColumnCause.h"
#include "stats/DescriptiveDetail.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// The power of two that brings the largest |x(i)| into [1, 2); 0 when
// there is nothing to scale.
template <class T>
int CorrelationScaleExponent(int n, const std::vector<T>& x)
{
    T largest = 0;
    for (int i = 1; i <= n; ++i)
        largest = std::max(largest, static_cast<T>(std::fabs(x[i])));
    if (!(largest > 0) || !std::isfinite(largest))
        return 0;
    int exponent = 0;
    (void)std::frexp(largest, &exponent);
    return 1 - exponent;
}

// x(1..n) times 2^exponent: exact for every value that stays within the
// type's range, so the sums below round as they would unscaled.
template <class T>
std::vector<T> ScaledByPowerOfTwo(int n, const std::vector<T>& x, int exponent)
{
    std::vector<T> scaled(static_cast<std::size_t>(n) + 1, T(0));
    for (int i = 1; i <= n; ++i)
        scaled[i] = std::ldexp(x[i], exponent);
    return scaled;
}

} // namespace

template <class T, class R>
bool CorrelationCoefficient(int n, const std::vector<T>& xIn, const std::vector<T>& yIn, R& r)
{
    const char* const message = "Error in correlation computation";
    if (n <= 0 || !HoldsValues(xIn, n) || !HoldsValues(yIn, n))
        return LibFailure(message);
    // Values all equal have no spread, even where their mean, rounded,
    // differs from them by a unit in the last place.
    if (AllValuesEqual(n, xIn) || AllValuesEqual(n, yIn))
        return LibFailure(message);
    // r does not depend on the unit: each variable is taken in a unit (a
    // power of two) that brings its largest value to about 1, where the
    // products of the deviations neither underflow nor overflow. Scaled by
    // powers of two the sums are those of the values as given, rounded
    // alike, wherever those did neither.
    const std::vector<T> x = ScaledByPowerOfTwo(n, xIn, CorrelationScaleExponent(n, xIn));
    const std::vector<T> y = ScaledByPowerOfTwo(n, yIn, CorrelationScaleExponent(n, yIn));
    const T sumX = SumOfValues(n, x);
    const T sumY = SumOfValues(n, y);
    if (!std::isfinite(sumX) || !std::isfinite(sumY))
        return LibFailure(message);
    const T mx = sumX / static_cast<T>(n);
    const T my = sumY / static_cast<T>(n);
    double sxx = 0;
    double syy = 0;
    T sxy = 0;
    for (int i = 1; i <= n; ++i) {
        const T dx = x[i] - mx;
        const T dy = y[i] - my;
        sxx += static_cast<double>(dx) * static_cast<double>(dx);
        syy += static_cast<double>(dy) * static_cast<double>(dy);
        sxy += dy * dx;
    }
    const double product = sxx * syy;
    if (product == 0 || !std::isfinite(product) || !std::isfinite(sxy))
        return LibFailure(message);
    r = static_cast<R>(static_cast<double>(sxy) / std::sqrt(product));
    return true;
}

template bool CorrelationCoefficient<float, float>(int, const std::vector<float>&, const std::vector<float>&, float&);
template bool CorrelationCoefficient<float, double>(int, const std::vector<float>&, const std::vector<float>&,
                                                    double&);
template bool CorrelationCoefficient<double, double>(int, const std::vector<double>&, const std::vector<double>&,
                                                     double&);

} // namespace vq
