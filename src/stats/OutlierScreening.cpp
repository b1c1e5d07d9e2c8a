#include "stats/OutlierScreening.h"

#include "stats/LibMessage.h"

namespace vq {

void ScreenOutliers(OutlierState& state, int n, const std::vector<double>& values, float limit,
                    const std::string& noSpreadCause)
{
    state.gOutlierLimit = limit;
    state.gOutlierN = n;
    state.gOutlierValues.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        state.gOutlierValues[i] = static_cast<float>(values[i]);
    state.gOutlierCount = 0;
    GoOnAfterShownFailure(FlagOutliersSD(state, noSpreadCause));
}

} // namespace vq
