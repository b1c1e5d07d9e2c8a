#pragma once
// The figures every reference-interval procedure hands on to the plots: the
// 2.5 and 97.5 percentiles with the ends of their 90% confidence intervals,
// on the scale of the reference values, as the procedure decided them
// (platform/basic/DecidedFigure.h).
#include "platform/basic/DecidedFigure.h"

namespace vq {

struct RefLimits {
    ResultFigure lowerLimit;
    ResultFigure lowerCiLow;
    ResultFigure lowerCiHigh;
    ResultFigure upperLimit;
    ResultFigure upperCiLow;
    ResultFigure upperCiHigh;
    // 1 when the confidence intervals were estimated, 0 when not.
    int ciEstimated = 0;
};

} // namespace vq
