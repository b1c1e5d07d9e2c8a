#include "diagnostic/calc/Classification.h"

#include <algorithm>
#include <cmath>

namespace vq {

int CountAtOrBelow(const std::vector<float>& sorted, int n, double cutoff)
{
    const auto begin = sorted.begin() + 1;
    const auto end = begin + n;
    const auto past = std::upper_bound(begin, end, cutoff,
                                       [](double c, float v) { return c < static_cast<double>(v); });
    return static_cast<int>(past - begin);
}

double CutBelow(float smallest)
{
    const double v = smallest;
    const double below = v - 0.00001;
    return below < v ? below : std::nextafter(v, -HUGE_VAL);
}

float CutBetween(float lower, float upper)
{
    const float mid = static_cast<float>((static_cast<double>(lower) + upper) / 2);
    return mid == upper && lower < upper ? lower : mid;
}

float SingleShare(int count, int n) { return static_cast<float>(static_cast<double>(count) / n); }

ProportionEstimate EstimateProportion(int count, int n, double t)
{
    ProportionEstimate e;
    e.p = static_cast<double>(count) / n;
    e.se = std::sqrt(e.p * (1 - e.p) / n);
    e.lower = std::max(0.0, e.p - t * e.se);
    e.upper = std::min(1.0, e.p + t * e.se);
    return e;
}

} // namespace vq
