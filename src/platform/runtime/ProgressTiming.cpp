#include "platform/runtime/ProgressTiming.h"

namespace vq {

bool ProgressTiming::ShowNow(long long elapsedMs, double fraction)
{
    if (elapsedMs >= kShowAnywayMs)
        return true;
    if (!(fraction > 0))
        return elapsedMs >= kShowAfterMs;
    if (elapsedMs < kFirstLookMs || fraction >= 1)
        return false;
    // At the rate so far, the rest takes elapsed (1 - f) / f.
    const double restMs = static_cast<double>(elapsedMs) * (1 - fraction) / fraction;
    return restMs >= static_cast<double>(kReadMs);
}

} // namespace vq
