/*
 * Derives the unit sizes figures are judged against: the largest finite magnitude of data, and
 * units formed from it by squaring or dividing, with an overflowing or undefined result turned
 * into 0.
 */
#include "platform/basic/FigureRounding.h"

#include "platform/basic/Convert.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

} // namespace

double LargestSize(const double* values, int n)
{
    double largest = 0;
    // Reads values[1] to values[n], so the array holds n + 1 entries; n of 0 or less gives 0.
    for (int i = 1; i <= n; ++i) {
        const double size = std::fabs(values[i]);
        if (std::isfinite(size))
            largest = std::max(largest, size);
    }
    return largest;
}

FigureUnit DataUnit(double size) { return {Finite(std::fabs(size))}; }

FigureUnit Squared(const FigureUnit& unit) { return {Finite(unit.size * unit.size)}; }

FigureUnit PerUnit(const FigureUnit& y, const FigureUnit& x)
{
    const double ratio = x.size > 0 ? Finite(y.size / x.size) : 0.0;
    // A ratio of kFigureSmallSize or more becomes 0: 5 over 100 keeps 0.05, while 50 over 100
    // gives 0.
    return {ratio < kFigureSmallSize ? ratio : 0.0};
}

FigureUnit PowerUnit(const FigureUnit& y, const FigureUnit& x, int power)
{
    if (power <= 0)
        return y;
    if (power == 1)
        return PerUnit(y, x);
    return {x.size > 0 ? Finite(y.size / std::pow(x.size, power)) : 0.0};
}

} // namespace vq
