/*
 * Computes the one-sample figures and the percentile block from 1-based values sorted in ascending
 * order. Each figure is computed in double and then decided against the same figure reckoned from
 * the values as typed, through DecideFigure or DecideSpread. ComputePercentiles writes the nine
 * deciles and up to two user percentiles, each with an optional bootstrap SE.
 * UserPercentileInRange applies the same rank rule, so a percentile it accepts gives a rank from 1
 * to n.
 */
#include "genstat/calc/OneSample.h"

#include "stats/OutlierScreening.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/Normality.h"
#include "stats/PercentileRange.h"
#include "stats/Resampling.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace vq {

void DescribeOneSample(int n, const std::vector<double>& x, float outlierLimit, OutlierState& outliers,
                       OneSampleFigures& f, const NamedColumn* column, const std::vector<double>* asRead)
{
    f = OneSampleFigures{};
    // x must be sorted ascending and 1-based, so x[1] and x[n] are the extremes.
    f.minimum = ResultFigure::AsHeld(x[1]);
    f.maximum = ResultFigure::AsHeld(x[n]);
    // The moment routines get `work`, a copy of slots 0 to n; x itself goes to the rank, outlier
    // and normality code.
    std::vector<double> work(x.begin(), x.begin() + n + 1);
    double mean = 0, sd = 0, lo = 0, hi = 0;
    // A failure is shown and the figures still go on.
    GoOnAfterShownFailure(DescriptiveStats(n, work, mean, sd, lo, hi));
    // Each figure against the same figure of the values as typed.
    const std::vector<Reckoned> typed = TypedValues(n, x);
    const ReckonedMoments moments = CentralMoments(n, typed);
    f.mean = DecideFigure(mean, moments.mean);
    f.sd = DecideSpread(sd, VariesAsTyped(n, x));
    // SEM is SD / √n, e.g. SD 2 and n 16 give 0.5.
    f.sem = ResultFigure::Derived(f.sd / std::sqrt(static_cast<double>(n)));
    // Median rank (n+1)/2: n = 7 gives 4, and n = 8 gives 4.5, between the 4th and 5th values.
    const double medianRank = 0.5 * (n + 1);
    f.median = DecideFigure(ValueAtRank(x, medianRank), ReckonedAtRank(typed, medianRank));

    ScreenOutliers(outliers, n, x, outlierLimit, {}, column, asRead);

    GoOnAfterShownFailure(AndersonDarling(n, x, f.normality));
    double skew = 0, kurt = 0;
    // Skewness and kurtosis are set only when their routines succeed; otherwise they keep their
    // defaults.
    if (Skewness(n, work, skew))
        f.skewness = DecideFigure(skew, MomentSkewness(moments));
    if (Kurtosis(n, work, kurt))
        f.kurtosis = DecideFigure(kurt, MomentKurtosis(moments));
    // √(6/n) and 2√(6/n): n = 24 gives 0.5 and 1.0.
    f.skewnessSd = ResultFigure::Derived(std::sqrt(6.0 / n));
    f.kurtosisSd = ResultFigure::Derived(2 * std::sqrt(6.0 / n));
}

namespace {

// The rank of the percentile p of n values.
double UserRank(int n, float p)
{
    // Rank n·p/100 + 0.5, in single precision: n = 20 and p = 25 give 5.5.
    const float share = p / 100.0f;
    const float product = static_cast<float>(n) * share;
    return static_cast<double>(product) + 0.5;
}

// A user percentile (x as typed: `typed`); false when its bootstrap fails.
bool UserValue(int n, const std::vector<double>& x, const std::vector<Reckoned>& typed, const PercentileRequest& r,
               UserPercentile& out)
{
    out = UserPercentile{};
    if (!r.percent || !UserPercentileInRange(n, *r.percent))
        return true;
    // A bound's rank, a hair outside 1..n, is 1 or n.
    const double rank = std::clamp(UserRank(n, *r.percent), 1.0, static_cast<double>(n));
    out.value = DecideFigure(ValueAtRank(x, rank), ReckonedAtRank(typed, rank));
    out.valid = true;
    if (r.bootstrap) {
        int16_t err = 0;
        double se = 0;
        // A bootstrap failure makes ComputePercentiles fail as a whole.
        if (!BootstrapSeAtRank(n, x, rank, se, err))
            return false;
        // 0 exactly where the resampled percentiles do not vary.
        out.se = DecideSpread(se, se != 0);
    }
    return true;
}

} // namespace

bool UserPercentileInRange(int n, float p)
{
    const double rank = UserRank(n, p);
    // n = 10 and p = 90 give 9.5, which is in range; p = 2 gives 0.7, which is accepted only at
    // the lowest-rank bound.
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
    // Fewer than n + 1 slots cannot hold 1-based values, so the block is refused.
    if (n < 1 || x.size() < static_cast<std::size_t>(n) + 1)
        return false;
    static const double q[9] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    const std::vector<Reckoned> typed = TypedValues(n, x);
    for (int j = 0; j < 9; ++j) {
        // n = 5 gives ranks 1.0 to 5.0, while n = 4 gives 0.9 for the first decile and fails.
        const double rank = q[j] * n + 0.5;
        if (rank < 1 || rank > n)
            return false;
        block.fixed[j] = DecideFigure(ValueAtRank(x, rank), ReckonedAtRank(typed, rank));
    }
    // The second user percentile is computed only when the first succeeded.
    if (!UserValue(n, x, typed, first, block.first))
        return false;
    return UserValue(n, x, typed, second, block.second);
}

} // namespace vq
