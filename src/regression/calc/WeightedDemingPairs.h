#pragma once
// The pairs a weighted Deming analysis kept and those it flagged as
// outliers, as its results window holds them for the re-analysis without
// outliers, together with the kind of data of the window's last analysis.
// Lists are 1-based (index 0 unused), the pairs in worksheet order.
#include "regression/calc/RegressionPipeline.h"

#include <string>
#include <vector>

namespace vq {

enum class WeightedDemingData { kNone, kSingle, kDuplicate };

struct WeightedDemingPairs {
    WeightedDemingData kind = WeightedDemingData::kNone; // of the last analysis
    // The pairs not flagged (duplicate data: the pair means, and the
    // replicates of each sample).
    int retainedCount = 0;
    std::vector<std::string> retainedIds;
    std::vector<float> retainedX, retainedY;
    std::vector<float> retainedX1, retainedX2, retainedY1, retainedY2;
    // The pairs flagged by the last analysis or re-analysis.
    int outlierCount = 0;
    std::vector<std::string> outlierIds;
    std::vector<float> outlierX, outlierY;
};

// The start of an analysis of `kind`: the kind is recorded and the retained
// lists are emptied, so that a run that stops early leaves nothing of an
// earlier one to re-analyse.
void BeginWeightedDemingPairs(WeightedDemingPairs& pairs, WeightedDemingData kind);

// The replicates of duplicate data, 1..n (null for single data).
struct PairReplicates {
    const std::vector<double>* x1 = nullptr;
    const std::vector<double>* x2 = nullptr;
    const std::vector<double>* y1 = nullptr;
    const std::vector<double>* y2 = nullptr;
};

// After a run that reached its outlier evaluation: the flagged pairs of
// `run` (its x, y and flags) become the outlier lists; with `retain` the
// others become the retained lists (with their replicates when given).
// `ids` 1..n; a missing identifier is blank. A run that did not reach the
// evaluation changes nothing.
void StoreWeightedDemingPairs(WeightedDemingPairs& pairs, const RegressionResult& run,
                              const std::vector<std::string>& ids, const PairReplicates& replicates, bool retain);

} // namespace vq
