#include "platform/basic/FigureRounding.h"

#include "platform/basic/Convert.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vq {

namespace {

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Half a step of single precision at x.
double HalfSingleStep(double x)
{
    const float f = static_cast<float>(std::fabs(x));
    if (!std::isfinite(f))
        return 0.0;
    const float next = std::nextafter(f, FLT_MAX);
    return Finite(0.5 * (static_cast<double>(next) - static_cast<double>(f)));
}

} // namespace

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

FigureUnit DataUnit(double size) { return {Finite(std::fabs(size))}; }

FigureUnit Squared(const FigureUnit& unit) { return {Finite(unit.size * unit.size)}; }

FigureUnit PerUnit(const FigureUnit& y, const FigureUnit& x)
{
    const double ratio = x.size > 0 ? Finite(y.size / x.size) : 0.0;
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

double HeldRounding(float held)
{
    if (!std::isfinite(held) || held == 0)
        return 0.0;
    const double value = held;
    // A whole number below 2^24 is held exactly.
    if (std::fabs(value) < 16777216.0 && value == std::floor(value))
        return 0.0;
    // The shortest text that reads as the single, in significant digits
    // (250000.9f: "2.500009e+05"; 240823472.0f: "2.4082347e+08"): what was
    // typed. Found at once: a run measures each of thousands of values.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, held, std::chars_format::scientific);
    double typed = value;
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, typed);
    return std::min(std::fabs(typed - value), HalfSingleStep(value));
}

double HeldRoundingOfSingles(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    const float f = static_cast<float>(value);
    return static_cast<double>(f) == value ? HeldRounding(f) : HalfSingleStep(value);
}

double ArithmeticRounding(double size, int steps, bool single)
{
    const double unit = single ? 0.5 * double(FLT_EPSILON) : 0.5 * DBL_EPSILON;
    return Finite(double(std::max(steps, 1)) * unit * std::fabs(size));
}

double DecidedCoefficient(double coefficient, double ySize, double xSize, int power)
{
    const double yRounding = ArithmeticRounding(ySize, 4, true);
    const double spread = std::pow(std::fabs(xSize), power);
    if (!(spread > 0) || !std::isfinite(spread))
        return power == 0 ? Decided(coefficient, yRounding) : coefficient;
    return Decided(coefficient, yRounding / spread);
}

std::vector<double> DecidedCoefficients(const std::vector<double>& coef, double ySize, double xSize)
{
    std::vector<double> decided = coef;
    for (std::size_t k = 1; k < decided.size(); ++k)
        decided[k] = DecidedCoefficient(coef[k], ySize, xSize, static_cast<int>(k) - 1);
    return decided;
}

double Decided(double value, double rounding)
{
    if (!std::isfinite(value))
        return value;
    if (value == 0 || std::fabs(value) <= rounding)
        return 0.0;
    return value;
}

} // namespace vq
