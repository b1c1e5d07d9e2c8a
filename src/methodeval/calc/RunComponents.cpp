#include "methodeval/calc/RunComponents.h"

#include <cmath>
#include <cstddef>

namespace vq {

bool EstimateRunComponents(int k, const std::vector<int>& n, const std::vector<double>& mean,
                           const std::vector<double>& sd, RunComponents& out)
{
    const std::size_t need = static_cast<std::size_t>(k < 0 ? 0 : k) + 1;
    if (k < 2 || n.size() < need || mean.size() < need || sd.size() < need)
        return false;
    RunComponents r;
    double sumSquares = 0, sumDf = 0, sumN2 = 0, sumNm = 0;
    for (int i = 1; i <= k; ++i) {
        if (n[i] < 2 || !std::isfinite(mean[i]) || !std::isfinite(sd[i]))
            return false;
        r.N += n[i];
        if (r.N > kMaxRunValues)
            return false;
        sumSquares += (n[i] - 1) * sd[i] * sd[i];
        sumDf += n[i] - 1;
        sumN2 += double(n[i]) * n[i];
        sumNm += n[i] * mean[i];
    }
    r.msWithin = sumSquares / sumDf;
    r.sWithin = std::sqrt(r.msWithin);
    r.n0 = (r.N - sumN2 / r.N) / (k - 1);
    r.grandMean = sumNm / r.N;
    double between = 0;
    for (int i = 1; i <= k; ++i)
        between += n[i] * (mean[i] - r.grandMean) * (mean[i] - r.grandMean);
    r.msBetween = between / (k - 1);
    const double difference = r.msBetween - r.msWithin;
    if (difference < 0) {
        r.negativeEstimate = true;
    } else {
        r.sBetween = std::sqrt(difference / r.n0);
        r.sTotal = std::sqrt(r.sBetween * r.sBetween + r.sWithin * r.sWithin);
    }
    for (double v : {r.msWithin, r.sWithin, r.n0, r.grandMean, r.msBetween, r.sBetween, r.sTotal}) {
        if (!std::isfinite(v))
            return false;
    }
    out = r;
    return true;
}

} // namespace vq
