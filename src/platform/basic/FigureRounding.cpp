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

double ExactOrZero(double value, double rounding)
{
    if (!std::isfinite(value))
        return value;
    if (value == 0 || std::fabs(value) <= rounding)
        return 0.0;
    return value;
}

} // namespace vq
