#pragma once
// The figures of the several-samples statistics: each group's number of
// values, mean and SD, and whether its screening at the outlier limit found
// outliers. Groups are 1-based value arrays (index 0 unused) in worksheet
// order.
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <string>
#include <vector>

namespace vq {

struct SeveralGroups {
    std::vector<int> counts;        // 1..G
    std::vector<ResultFigure> means, sds; // 1..G, as decided (DecidedFigure.h)
    std::vector<bool> hasOutliers;  // 1..G
    // A refusal for a sum that overflowed: the group (1..G) and the step.
    int overflowGroup = 0;
    OverflowStep overflow;
};

// The figures of `groups` (each with at least 2 values). A single group
// whose values are all equal is refused (false, `refusal` holds the
// message); so is a group whose mean or SD overflows ("Error occurred",
// the library's message held: its group and step in `out`). Each group is screened through `outliers` (left with the last
// group's screening); a group whose values are all equal among several is
// not screened (it has no outliers, and no message is shown).
// Group g stands in worksheet column firstColumn + g - 1 (0: not named).
[[nodiscard]] bool DescribeGroups(const std::vector<std::vector<double>>& groups, float outlierLimit,
                                  OutlierState& outliers, SeveralGroups& out, std::string& refusal,
                                  int firstColumn = 0);

} // namespace vq
