#include "refint/calc/BootstrapEstimates.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/LibMessage.h"
#include "stats/OrderStatistics.h"
#include "stats/Resampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>

namespace vq {

namespace {
double ValueAt(const std::vector<double>& sorted, double r)
{
    const int k = static_cast<int>(std::floor(r));
    const double f = r - k;
    return f == 0 ? sorted[k] : sorted[k] + f * (sorted[k + 1] - sorted[k]);
}

// Puts into `sorted` the values at the ranks (with the one above each that
// falls between two) that an ascending sort of sorted[1..n] puts there.
void PlaceRanks(std::vector<double>& sorted, int n, std::initializer_list<double> ranks)
{
    std::vector<int> positions;
    for (const double r : ranks) {
        const int k = static_cast<int>(std::floor(r));
        positions.push_back(k);
        if (r - k != 0 && k < n)
            positions.push_back(k + 1);
    }
    PlaceOrderStatistics(sorted, n, positions);
}

// The SD of series(1..B) about its mean; 0 where the series is one value.
ResultFigure SeriesSd(const std::vector<double>& series, double mean)
{
    double squares = 0;
    bool varies = false;
    for (std::size_t b = 1; b < series.size(); ++b) {
        squares += (series[b] - mean) * (series[b] - mean);
        varies = varies || series[b] != series[1];
    }
    return DecideSpread(std::sqrt(squares / (static_cast<double>(series.size()) - 2)), varies);
}

// The mean of series(1..B), decided against the exact mean of the
// replicates' figures as held: 0 only within the rounding of its sum.
ResultFigure SeriesMean(const std::vector<double>& series, double sum)
{
    const int count = static_cast<int>(series.size()) - 1;
    Reckoned exact;
    for (int b = 1; b <= count; ++b)
        exact += Reckoned::Exact(series[static_cast<std::size_t>(b)]);
    return DecideFigure(sum / count, exact / Reckoned::Exact(count));
}
} // namespace

bool BootstrapPercentiles(int n, const std::vector<float>& x, int replications, RankRule rule,
                          BootstrapFigures& out, std::string& message)
{
    const int replicates = replications;
    if (replicates < 5) {
        message = "No. of bootstrap replications < 5: No analysis!";
        return false;
    }
    const double lowerRank = PercentileRank(rule, n, 2.5 / 100);
    const double upperRank = PercentileRank(rule, n, 97.5 / 100);
    if (n < 1 || x.size() < static_cast<std::size_t>(n) + 1 || !PercentileRanksFit(rule, n, false)) {
        message = WithCause("Error", n >= 1 && (upperRank > n || lowerRank < 1)
                                         ? PercentileRanksLine(lowerRank, upperRank, n)
                                         : std::string());
        return false;
    }
    // Each replication on one thread, its draws from where the ones before
    // it leave the seeds; the sums in the replications' order.
    const double medianRank = (n + 1) * 0.5;
    std::vector<double> medians(static_cast<std::size_t>(replicates) + 1, 0.0);
    std::vector<double> lowers(static_cast<std::size_t>(replicates) + 1, 0.0);
    std::vector<double> uppers(static_cast<std::size_t>(replicates) + 1, 0.0);
    ParallelResamples(replicates, n, [&](int from, int to, std::int32_t& s1, std::int32_t& s2, std::int32_t& s3) {
        std::vector<double> buffer(static_cast<std::size_t>(n) + 1, 0.0);
        for (int b = from; b <= to; ++b) {
            for (int i = 1; i <= n; ++i) {
                int k = 1;
                (void)RandomIndex(n, s1, s2, s3, k); // n >= 1: cannot fail
                buffer[i] = x[k];
            }
            // The order statistics an ascending sort gives at the three ranks.
            PlaceRanks(buffer, n, {lowerRank, medianRank, upperRank});
            medians[b] = ValueAt(buffer, medianRank);
            lowers[b] = ValueAt(buffer, lowerRank);
            uppers[b] = ValueAt(buffer, upperRank);
        }
    });
    double medianSum = 0, lowerSum = 0, upperSum = 0;
    for (int b = 1; b <= replicates; ++b) {
        medianSum += medians[b];
        lowerSum += lowers[b];
        upperSum += uppers[b];
    }
    BootstrapFigures f;
    f.median = SeriesMean(medians, medianSum);
    f.lower = SeriesMean(lowers, lowerSum);
    f.upper = SeriesMean(uppers, upperSum);
    f.lowerSd = SeriesSd(lowers, lowerSum / replicates);
    f.upperSd = SeriesSd(uppers, upperSum / replicates);
    if (!std::isfinite(f.median) || !std::isfinite(f.lowerSd) || !std::isfinite(f.upperSd)) {
        message = "Error";
        return false;
    }
    out = f;
    return true;
}

RefLimits BootstrapLimits(const BootstrapFigures& figures)
{
    const double z = 1.645;
    RefLimits l;
    l.lowerLimit = figures.lower;
    l.lowerCiLow = ResultFigure::Derived(figures.lower - z * figures.lowerSd);
    l.lowerCiHigh = ResultFigure::Derived(figures.lower + z * figures.lowerSd);
    l.upperLimit = figures.upper;
    l.upperCiLow = ResultFigure::Derived(figures.upper - z * figures.upperSd);
    l.upperCiHigh = ResultFigure::Derived(figures.upper + z * figures.upperSd);
    l.ciEstimated = 1;
    return l;
}

} // namespace vq
