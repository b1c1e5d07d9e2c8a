#include "methodeval/calc/SingleRun.h"

#include "platform/basic/Convert.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/OutlierScreening.h"
#include "stats/TypedFigures.h"

#include <cmath>

namespace vq {

const char* SingleRunMessage(SingleRunStatus status)
{
    switch (status) {
    case SingleRunStatus::kDone:
        return "";
    case SingleRunStatus::kFailed:
        return "Error occurred in Precision analysis";
    case SingleRunStatus::kSampleSize:
        return " Sample size < 2: No analysis ";
    case SingleRunStatus::kNoDispersion:
        return " No dispersion in variables: No analysis ";
    }
    return "Error occurred in Precision analysis";
}

SingleRunFigures ComputeSingleRunPrecision(int n, const std::vector<double>& x, float limit, OutlierState& outliers,
                                           const NamedColumn* column)
{
    SingleRunFigures f;
    f.n = n;
    if (n < 2) {
        f.status = SingleRunStatus::kSampleSize;
        return f;
    }
    double mean = 0, sd = 0, minimum = 0, maximum = 0;
    if (!DescriptiveStatsNamingOverflow(n, x, mean, sd, minimum, maximum, f.overflow))
        return f;
    if (maximum == minimum) {
        f.status = SingleRunStatus::kNoDispersion;
        return f;
    }
    f.mean = DecidedMean(mean, n, x);
    f.sd = DecideSpread(sd, true);
    f.cvDefined = f.mean != 0.0;
    if (f.cvDefined)
        f.cv = ResultFigure::Derived(100 * f.sd / std::fabs(f.mean));
    if (!std::isfinite(f.mean) || !std::isfinite(f.sd) || !std::isfinite(f.cv)) {
        f.overflow = {"the CV", false};
        return f;
    }
    f.described = true;

    // The screen works on single-precision copies: a value beyond its range
    // is an overflow, not an infinite value.
    for (int i = 1; i <= n; ++i) {
        if (BeyondSingle(x[static_cast<size_t>(i)])) {
            f.overflow = {"the outlier screening of the values", true};
            return f;
        }
    }
    // All values equal in single precision, or sums too large for it: the
    // screen shows its message, flags nothing, and the run goes on.
    ScreenOutliers(outliers, n, x, limit, {}, column);
    if (outliers.flags.size() != static_cast<size_t>(n) + 1)
        outliers.flags.assign(static_cast<size_t>(n) + 1, 0);
    f.status = SingleRunStatus::kDone;
    return f;
}

} // namespace vq
