#include "genstat/calc/SeveralSamples.h"

#include "stats/OutlierScreening.h"
#include "stats/Descriptive.h"
#include "stats/TypedFigures.h"

namespace vq {

bool DescribeGroups(const std::vector<std::vector<double>>& groups, float outlierLimit, OutlierState& outliers,
                    SeveralGroups& out, std::string& refusal, int firstColumn)
{
    const int count = static_cast<int>(groups.size());
    out = SeveralGroups{};
    out.counts.assign(static_cast<std::size_t>(count) + 1, 0);
    out.means.assign(static_cast<std::size_t>(count) + 1, ResultFigure());
    out.sds.assign(static_cast<std::size_t>(count) + 1, ResultFigure());
    out.hasOutliers.assign(static_cast<std::size_t>(count) + 1, false);
    for (int g = 1; g <= count; ++g) {
        const std::vector<double>& values = groups[g - 1];
        const int n = static_cast<int>(values.size()) - 1;
        double mean = 0, sd = 0, lo = 0, hi = 0;
        if (n < 2) {
            refusal = "Error occurred";
            return false;
        }
        if (!DescriptiveStatsNamingOverflow(n, values, mean, sd, lo, hi, out.overflow)) {
            refusal = "Error occurred";
            out.overflowGroup = g;
            return false;
        }
        if (count == 1 && lo == hi) {
            refusal = " No dispersion in variables: No analysis ";
            return false;
        }
        out.counts[g] = n;
        out.means[g] = DecidedMean(mean, n, values);
        out.sds[g] = DecideSpread(sd, lo != hi);
        if (lo == hi)
            continue;
        const NamedColumn column{{}, firstColumn + g - 1};
        ScreenOutliers(outliers, n, values, outlierLimit, {}, firstColumn > 0 ? &column : nullptr);
        out.hasOutliers[g] = outliers.outlierCount > 0;
    }
    return true;
}

} // namespace vq
