#include "methodeval/calc/LimitOfBlank.h"

#include "stats/Descriptive.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/LibMessage.h"
#include "stats/Resampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace vq {

const char* const kLoBTooExtreme = "Selected percentile as LoB too extreme at given sample size";

bool ComputeLimitOfBlank(int n, std::vector<double>& x, float alpha, double& lob, double& se,
                         std::string& message)
{
    message.clear();
    if (n < 1 || x.size() < static_cast<std::size_t>(n) + 1)
        return false;
    std::stable_sort(x.begin() + 1, x.begin() + n + 1);
    // The percentile and its rank in single precision, as typed.
    const float p = 100.0f - alpha;
    const float share = static_cast<float>(n) * p / 100.0f;
    const double rank = static_cast<double>(share) + 0.5;
    if (!std::isfinite(rank) || rank < 1 || rank > n) {
        message = kLoBTooExtreme;
        return false;
    }
    const double value = ValueAtRank(x, rank);
    if (!std::isfinite(value))
        return false;
    lob = value;
    int16_t err = 0;
    double bootstrapSe = 0;
    if (!BootstrapSeAtRank(n, x, rank, bootstrapSe, err))
        return false;
    se = bootstrapSe;
    return true;
}

} // namespace vq
