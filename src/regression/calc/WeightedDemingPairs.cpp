#include "regression/calc/WeightedDemingPairs.h"

namespace vq {

void BeginWeightedDemingPairs(WeightedDemingPairs& pairs, WeightedDemingData kind)
{
    pairs.kind = kind;
    pairs.retainedCount = 0;
    for (auto* list : {&pairs.retainedX, &pairs.retainedY, &pairs.retainedX1, &pairs.retainedX2,
                       &pairs.retainedY1, &pairs.retainedY2})
        list->assign(1, 0.0f);
    pairs.retainedIds.assign(1, std::string());
}

namespace {

float At(const std::vector<double>* v, int i)
{
    return v && static_cast<size_t>(i) < v->size() ? static_cast<float>((*v)[i]) : 0.0f;
}

} // namespace

void StoreWeightedDemingPairs(WeightedDemingPairs& pairs, const RegressionResult& run,
                              const std::vector<std::string>& ids, const PairReplicates& replicates, bool retain)
{
    if (!run.Reached(RegressionStage::kOutliers))
        return;
    const std::vector<int16_t>& flags = run.outliers.gOutlierFlags;
    WeightedDemingPairs out = pairs;
    out.outlierCount = 0;
    out.outlierIds.assign(1, std::string());
    out.outlierX.assign(1, 0.0f);
    out.outlierY.assign(1, 0.0f);
    if (retain)
        BeginWeightedDemingPairs(out, pairs.kind);
    for (int i = 1; i <= run.n; ++i) {
        const std::string id = static_cast<size_t>(i) < ids.size() ? ids[i] : std::string();
        const float x = static_cast<float>(run.x[i]), y = static_cast<float>(run.y[i]);
        if (static_cast<size_t>(i) < flags.size() && flags[i] == 1) {
            ++out.outlierCount;
            out.outlierIds.push_back(id);
            out.outlierX.push_back(x);
            out.outlierY.push_back(y);
        } else if (retain) {
            ++out.retainedCount;
            out.retainedIds.push_back(id);
            out.retainedX.push_back(x);
            out.retainedY.push_back(y);
            out.retainedX1.push_back(At(replicates.x1, i));
            out.retainedX2.push_back(At(replicates.x2, i));
            out.retainedY1.push_back(At(replicates.y1, i));
            out.retainedY2.push_back(At(replicates.y2, i));
        }
    }
    pairs = std::move(out);
}

} // namespace vq
