#include "platform/basic/FigureRounding.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vq {

double SingleRounding(double inputs)
{
    const double size = std::fabs(inputs);
    return std::isfinite(size) ? 2.0 * double(FLT_EPSILON) * size : 0.0;
}

double DoubleRounding(double inputs, int count)
{
    const double size = std::fabs(inputs);
    return std::isfinite(size) ? double(std::max(count, 16)) * DBL_EPSILON * size : 0.0;
}

double LargestSize(const double* values, int n)
{
    double largest = 0;
    for (int i = 1; i <= n; ++i) {
        const double size = std::fabs(values[i]);
        if (std::isfinite(size))
            largest = std::max(largest, size);
    }
    return largest;
}

FigureUnit SingleUnit(double size) { return {std::fabs(size), SingleRounding(size)}; }

FigureUnit DoubleUnit(double size, int count) { return {std::fabs(size), DoubleRounding(size, count)}; }

FigureUnit DataUnit(double size) { return {std::fabs(size), 0.0}; }

FigureUnit Scaled(const FigureUnit& unit, double factor)
{
    const double f = std::fabs(factor);
    const double size = unit.size * f, rounding = unit.rounding * f;
    return {std::isfinite(size) ? size : 0.0, std::isfinite(rounding) ? rounding : 0.0};
}

FigureUnit Unitless(double rounding) { return {0.0, std::fabs(rounding)}; }

FigureUnit Over(const FigureUnit& unit, double divisor)
{
    const double rounding = unit.rounding / std::fabs(divisor);
    return Unitless(std::isfinite(rounding) ? rounding : 0.0);
}

FigureUnit Squared(const FigureUnit& unit, int count)
{
    return {unit.size * unit.size, double(std::max(count, 1)) * unit.rounding * unit.rounding};
}

FigureUnit PerUnit(const FigureUnit& y, const FigureUnit& x)
{
    const double size = y.size / x.size;
    return {x.size > 0 && std::isfinite(size) ? size : 0.0, 0.0};
}

double CoefficientRounding(double yRounding, double xSize, int power)
{
    const double spread = std::pow(std::fabs(xSize), power);
    if (!(spread > 0) || !std::isfinite(spread))
        return power == 0 ? yRounding : 0.0;
    return yRounding / spread;
}

double ExactOrZero(double value, double rounding)
{
    if (!std::isfinite(value))
        return value;
    if (value == 0 || std::fabs(value) <= rounding)
        return 0.0;
    return value;
}

} // namespace vq
