#include "stats/Correlation.h"

#include "stats/DescriptiveDetail.h"

#include <cmath>

namespace vq {

template <class T, class R>
bool CorrelationCoefficient(int n, const std::vector<T>& x, const std::vector<T>& y, R& r)
{
    const char* const message = "Error in correlation computation";
    if (n <= 0 || !HoldsValues(x, n) || !HoldsValues(y, n))
        return LibFailure(message);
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
