#include "stats/Normality.h"

#include "platform/basic/Convert.h"
#include "platform/basic/DecimalRounding.h"

#include <cstdlib>

namespace vq {

bool CumulativeGauss(double z, double& p)
{
    const double a = std::fabs(z);
    const double t = 1 / (1 + 0.2316419 * a);
    const double d = 0.3989423 * std::exp(-(z * z) / 2);
    const double q = ((((1.330274 * t - 1.821256) * t + 1.781478) * t - 0.3565638) * t) + 0.3193815;
    double result = 1 - q * (t * d);
    if (z < 0)
        result = 1 - result;
    if (!std::isfinite(result)) {
        LibraryMessage("Error in cumulative Gauss routine");
        return false;
    }
    p = result;
    return true;
}

namespace detail {
bool AndersonDarlingTerm(double u, double v, double& sum)
{
    double p1 = 0, p2 = 0;
    if (!CumulativeGauss(u, p1) || !CumulativeGauss(v, p2))
        return false;
    if (!(p1 > 0) || !(p2 < 1))
        return false; // the logarithm of 0
    sum = std::log(p1) + std::log(1 - p2);
    return std::isfinite(sum);
}
} // namespace detail

namespace {
// A probability (0 <= v < 1e3) written with the pattern "#0.##": at least one
// digit before the point, at most two after it, trailing zeros dropped;
// rounded as every shown figure is (0.125 gives "0.13").
std::string FormatHundredths(double v)
{
    std::string text = RoundedDecimalText(v, 2, false);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}
} // namespace

std::string AndersonDarlingPText(double aStar)
{
    static const double nodeA[] = {0.35, 0.49, 0.576, 0.656, 0.787, 1.09};
    static const double nodeP[] = {0.50, 0.25, 0.15, 0.10, 0.05, 0.01};
    if (aStar < 0.35)
        return " > 0.5";
    if (aStar >= 1.09)
        return " < 0.01";
    int k = 0;
    while (k < 4 && !(aStar < nodeA[k + 1]))
        ++k;
    const double fraction = (aStar - nodeA[k]) / (nodeA[k + 1] - nodeA[k]);
    const double p = nodeP[k] - (nodeP[k] - nodeP[k + 1]) * fraction;
    return FormatHundredths(p);
}

} // namespace vq
