#include "regression/calc/SlopeSettling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vq {

SlopeSettling::SlopeSettling(const RoundEnd& first)
{
    ends_.reserve(kMoreRounds + 1);
    ends_.push_back(first);
}

SlopeSettling::SlopeSettling(const RoundEnd& first, bool nearby) : SlopeSettling(first) { nearby_ = nearby; }

bool SlopeSettling::CloseEnough(double next, float previous) const
{
    return !nearby_ || std::fabs(next - static_cast<double>(previous)) <=
                           kCloseUnits * static_cast<double>(FLT_EPSILON) * std::fabs(static_cast<double>(previous));
}

bool SlopeSettling::WithinUnits(float a, float b, int units)
{
    const double larger = std::max(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b)));
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) <= units * static_cast<double>(FLT_EPSILON) * larger;
}

bool SlopeSettling::Settled(float slope) const
{
    if (ends_.size() + 1 < static_cast<size_t>(kSettleRounds))
        return false;
    float low = slope, high = slope;
    for (size_t k = ends_.size() + 1 - kSettleRounds; k < ends_.size(); ++k) {
        low = std::min(low, ends_[k].slope);
        high = std::max(high, ends_[k].slope);
    }
    return WithinUnits(low, high, kSettleUnits);
}

bool SlopeSettling::CameBack(float slope) const
{
    // The latest earlier round that ended on this slope, and every slope
    // since within the span allowed.
    float low = slope, high = slope;
    for (size_t k = ends_.size(); k-- > 0;) {
        low = std::min(low, ends_[k].slope);
        high = std::max(high, ends_[k].slope);
        if (!WithinUnits(low, high, kCycleUnits))
            return false;
        if (ends_[k].slope == slope)
            return true;
    }
    return false;
}

SlopeSettling::Verdict SlopeSettling::After(int count, double next, const RoundEnd& now)
{
    const float previous = ends_.back().slope;
    if (CloseEnough(next, previous)) {
        if (std::fabs(next - static_cast<double>(previous)) < kTolerance)
            return Verdict::kSettled;
        if (now.slope == previous)
            return Verdict::kSettled;
        if (ends_.size() >= 2 && now == ends_[ends_.size() - 2])
            return Verdict::kSettled;
    }
    if (count >= kMoreRounds)
        return Settled(now.slope) || CameBack(now.slope) ? Verdict::kSettled : Verdict::kNotConverged;
    ends_.push_back(now);
    return Verdict::kGoOn;
}

} // namespace vq
