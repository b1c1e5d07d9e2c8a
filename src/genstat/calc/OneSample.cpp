#include "genstat/calc/OneSample.h"

#include "stats/OutlierScreening.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/Normality.h"
#include "stats/PercentileRange.h"
#include "stats/Resampling.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace vq {

void DescribeOneSample(int n, const std::vector<double>& x, float outlierLimit, OutlierState& outliers,
                       OneSampleFigures& f, const NamedColumn* column, const std::vector<double>* asRead)
{
    f = OneSampleFigures{};
    f.minimum = x[1];
    f.maximum = x[n];
    std::vector<double> work(x.begin(), x.begin() + n + 1);
    double lo = 0, hi = 0;
    GoOnAfterShownFailure(DescriptiveStats(n, work, f.mean, f.sd, lo, hi));
    f.sem = f.sd / std::sqrt(static_cast<double>(n));
    f.median = ValueAtRank(x, 0.5 * (n + 1));

    ScreenOutliers(outliers, n, x, outlierLimit, {}, column, asRead);

    GoOnAfterShownFailure(AndersonDarling(n, x, f.normality));
    double skew = 0, kurt = 0;
    if (Skewness(n, work, skew))
        f.skewness = skew;
    if (Kurtosis(n, work, kurt))
        f.kurtosis = kurt;
    f.skewnessSd = std::sqrt(6.0 / n);
    f.kurtosisSd = 2 * std::sqrt(6.0 / n);
}

namespace {

// The rank of the percentile p of n values.
double UserRank(int n, float p)
{
    const float share = p / 100.0f;
    const float product = static_cast<float>(n) * share;
    return static_cast<double>(product) + 0.5;
}

// A user percentile; false when its bootstrap fails.
bool UserValue(int n, const std::vector<double>& x, const PercentileRequest& r, UserPercentile& out)
{
    out = UserPercentile{};
    if (!r.percent || !UserPercentileInRange(n, *r.percent))
        return true;
    // A bound's rank, a hair outside 1..n, is 1 or n.
    const double rank = std::clamp(UserRank(n, *r.percent), 1.0, static_cast<double>(n));
    out.value = ValueAtRank(x, rank);
    out.valid = true;
    if (r.bootstrap) {
        int16_t err = 0;
        double se = 0;
        if (!BootstrapSeAtRank(n, x, rank, se, err))
            return false;
        out.se = se;
    }
    return true;
}

} // namespace

bool UserPercentileInRange(int n, float p)
{
    const double rank = UserRank(n, p);
    if (rank >= 1 && rank <= n)
        return true;
    // The bounds themselves, as single precision holds them: the single
    // nearest 50 / 3 gives a rank a hair below 1.
    return n >= 1 && p >= static_cast<float>(LowestRankPercentile(n)) &&
           p <= static_cast<float>(HighestRankPercentile(n));
}

bool ComputePercentiles(int n, const std::vector<double>& x, const PercentileRequest& first,
                        const PercentileRequest& second, PercentileBlock& block)
{
    block = PercentileBlock{};
    if (n < 1 || x.size() < static_cast<std::size_t>(n) + 1)
        return false;
    static const double q[9] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    for (int j = 0; j < 9; ++j) {
        const double rank = q[j] * n + 0.5;
        if (rank < 1 || rank > n)
            return false;
        block.fixed[j] = ValueAtRank(x, rank);
    }
    if (!UserValue(n, x, first, block.first))
        return false;
    return UserValue(n, x, second, block.second);
}

} // namespace vq
