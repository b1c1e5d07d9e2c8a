#include "regression/calc/SlopeSettling.h"

#include <cmath>

namespace vq {

SlopeSettling::SlopeSettling(double start, double first) : slope_(first), lastMove_(std::fabs(first - start)) {}

SlopeSettling::Verdict SlopeSettling::After(int count, double next)
{
    const double move = std::fabs(next - slope_);
    const double size = std::fabs(next);
    const double lastMove = lastMove_;
    const double lastSize = std::fabs(slope_);
    slope_ = next;
    lastMove_ = move;
    if (move <= kTolerance * size)
        return Verdict::kSettled;
    if (move <= lastMove / 2) {
        const double ratio = move / lastMove;
        if (move * ratio / (1 - ratio) <= kTolerance * size)
            return Verdict::kSettled;
    }
    if (move <= kRoundingFloor * size && lastMove <= kRoundingFloor * lastSize && move >= lastMove / 2)
        return Verdict::kSettled;
    return count >= kMoreRounds ? Verdict::kNotConverged : Verdict::kGoOn;
}

} // namespace vq
