#include "methodeval/calc/DetectionLimitSD.h"

#include "stats/OutlierScreening.h"
#include "platform/basic/Convert.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/TypedFigures.h"

#include <cmath>

namespace vq {

const char* const kDetLimSampleSize = " Sample size < 2: No analysis ";
const char* const kDetLimNoDispersion = " No dispersion in variables: No analysis ";
const char* const kDetLimError = "Error occurred in DL/LOQ analysis";

namespace {
bool Refuse(std::string& refusal, const std::string& message)
{
    refusal = message;
    return false;
}
} // namespace

bool ComputeDetectionLimitSD(int n, const std::vector<double>& x, const DetectionLimitChoice& choice,
                             OutlierState& outliers, DetectionLimitSection& out, std::string& refusal)
{
    out = DetectionLimitSection{};
    out.n = n;
    if (n < 2)
        return Refuse(refusal, kDetLimSampleSize);
    if (x.size() < static_cast<std::size_t>(n) + 1)
        return Refuse(refusal, kDetLimError);
    double mean = 0, sd = 0, lo = 0, hi = 0;
    if (!DescriptiveStatsNamingOverflow(n, x, mean, sd, lo, hi, out.overflow))
        return Refuse(refusal, kDetLimError);
    if (lo == hi)
        return Refuse(refusal, kDetLimNoDispersion);
    out.mean = DecidedMean(mean, n, x);
    out.sd = DecideSpread(sd, true);
    out.described = true;

    const float k = choice.multiple;
    const double limit = static_cast<double>(k) * sd;
    if (!std::isfinite(limit))
        return Refuse(refusal, WithCause(kDetLimError, BoxLine(choice.multipleCaption, SingleText(k),
                                                               "times the SD is beyond the range of a number.")));
    out.multiple = k;
    out.limit = ResultFigure::Derived(limit);
    out.limited = true;

    ScreenOutliers(outliers, n, x, choice.outlierLimit, {}, choice.column.column > 0 ? &choice.column : nullptr);
    out.outlierLimit = outliers.limit;
    out.outlierCount = outliers.outlierCount;
    const int flagged = out.outlierCount > 0 ? static_cast<int>(outliers.flags.size()) - 1 : 0;
    for (int i = 1; i <= n && i <= flagged; ++i) {
        if (outliers.flags[i] != 1)
            continue;
        if (out.listedPositions.size() == 3)
            break;
        out.listedPositions.push_back(i);
        out.listedValues.push_back(x[i]);
    }
    out.screened = true;
    return true;
}

} // namespace vq
