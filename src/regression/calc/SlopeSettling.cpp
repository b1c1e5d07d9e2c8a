/*
 * Decides when an iterated fit may stop. SlopeSettling compares each round's slope move with the
 * slope's size and answers settled, go on, or not converged at the round limit. RefitSettling
 * measures each refit step in per-coordinate units and settles on a short step, or on steps
 * shrinking fast enough.
 */
#include "regression/calc/SlopeSettling.h"

#include <algorithm>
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
    // A round that returns to the end two rounds back is cycling between two ends; twoEnds_ keeps
    // the first call from comparing against an unset end.
    const bool cycle = twoEnds_ && next == beforeLast_;
    beforeLast_ = last_;
    twoEnds_ = true;
    last_ = next;
    lastMove_ = move;
    if (move <= kTolerance * size)
        return Verdict::kSettled;
    // Both moves lie within the rounding floor and this one has not halved: the slope only jitters
    // at rounding level.
    if (move <= kRoundingFloor * size && lastMove <= kRoundingFloor * lastSize && move >= lastMove / 2)
        return Verdict::kSettled;
    if (cycle && move <= kCycleFloor * size)
        return Verdict::kSettled;
    return count >= kMoreRounds ? Verdict::kNotConverged : Verdict::kGoOn;
}


RefitSettling::Position RefitSettling::Units(const Position& spread, const Position& value, int coordinates)
{
    Position units{};
    for (int i = 0; i < coordinates && i < kCoordinates; ++i) {
        const size_t at = static_cast<size_t>(i);
        // A coordinate whose unit comes out 0 is skipped by Length.
        units[at] = std::max(spread[at], kValueShare * std::fabs(value[at]));
    }
    return units;
}

RefitSettling::RefitSettling(const Position& units, const Position& firstStep)
    : units_(units), lastLength_(Length(firstStep))
{
}

double RefitSettling::Length(const Position& step) const
{
    double length = 0;
    for (size_t i = 0; i < units_.size(); ++i) {
        if (units_[i] > 0) {
            const double part = std::fabs(step[i]) / units_[i];
            // A step that is not a number is as long as can be.
            length = std::isnan(part) ? HUGE_VAL : std::max(length, part);
        }
    }
    return length;
}

RefitSettling::Verdict RefitSettling::After(int count, const Position& step)
{
    const double length = Length(step);
    const double lastLength = lastLength_;
    lastLength_ = length;
    if (length <= kTolerance / 4)
        return Verdict::kSettled;
    // The steps shrink by c; a step after one of length 0 has not shrunk.
    const double c = length / lastLength;
    // With c = length / lastLength, length 0.002 after 0.01 gives c = 0.2 and 4 · 0.2 · 0.002 =
    // 0.0016, which is then compared with the tolerance.
    if (c < 0.5 && 4 * c * length <= kTolerance)
        return Verdict::kSettled;
    return count >= kMostPasses ? Verdict::kNotSettled : Verdict::kGoOn;
}

} // namespace vq
