#include "regression/calc/SlopeSettling.h"

#include <cmath>

namespace vq {

SlopeSettling::SlopeSettling(double start, const RoundEnd& first)
    : last_(first), lastMove_(std::fabs(first.slope - start))
{
}

SlopeSettling::Verdict SlopeSettling::After(int count, const RoundEnd& next)
{
    const double move = std::fabs(next.slope - last_.slope);
    const double size = std::fabs(next.slope);
    const double lastMove = lastMove_;
    const double lastSize = std::fabs(last_.slope);
    const bool cycle = twoEnds_ && next == beforeLast_;
    beforeLast_ = last_;
    twoEnds_ = true;
    last_ = next;
    lastMove_ = move;
    if (move <= kTolerance * size)
        return Verdict::kSettled;
    if (move <= kRoundingFloor * size && lastMove <= kRoundingFloor * lastSize && move >= lastMove / 2)
        return Verdict::kSettled;
    if (cycle && move <= kCycleFloor * size)
        return Verdict::kSettled;
    return count >= kMoreRounds ? Verdict::kNotConverged : Verdict::kGoOn;
}

} // namespace vq
