#include "stats/Normality.h"

#include "platform/basic/Convert.h"

#include <cstdint>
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
// digit before the point, at most two after it, trailing zeros dropped. As
// the old runtime did, the value is first taken to 15 significant decimal
// digits and then rounded half away from zero (0.125 gives "0.13").
std::string FormatHundredths(double v)
{
    const std::string buf = CFormat("%.14e", v); // d.dddddddddddddde[+-]XX
    std::int64_t mantissa = buf[0] - '0';
    for (int i = 2; i <= 15; ++i)
        mantissa = mantissa * 10 + (buf[i] - '0');
    const int exponent = std::atoi(buf.c_str() + 17);
    // v = mantissa * 10^(exponent - 14); v * 100 = mantissa * 10^(exponent - 12).
    std::int64_t hundredths = 0;
    const int shift = 12 - exponent;
    if (shift <= 0) {
        hundredths = mantissa;
        for (int i = 0; i < -shift; ++i)
            hundredths *= 10;
    } else if (shift <= 18) {
        std::int64_t divisor = 1;
        for (int i = 0; i < shift; ++i)
            divisor *= 10;
        hundredths = mantissa / divisor;
        if (2 * (mantissa % divisor) >= divisor)
            ++hundredths;
    }
    std::string text = std::to_string(hundredths / 100);
    const int cents = static_cast<int>(hundredths % 100);
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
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
