// Speed of the weighted Deming analyses on 10000 pairs: the jackknife makes
// n + 1 iterative fits (each up to 11 rounds) of n points each. Target on
// one core: at most 2 s per analysis, for single and for duplicate data.
//
// Run: taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=WeightedDeming
#include "regression/calc/WeightedDemingAnalysis.h"

#include "ComparisonValues.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPairs = 10000;

std::vector<double> Values(int salt, double slope, double offset)
{
    return vq::bench::ComparisonValues(kPairs, salt, slope, offset);
}

void WeightedDemingSingle(benchmark::State& state)
{
    const std::vector<double> x = Values(1, 1, 0), y = Values(2, 1.02, 0.1);
    vq::RegressionOptions options;
    options.criticalX1 = 20;
    for (auto _ : state) {
        const vq::WeightedDemingResult r =
            vq::AnalyseWeightedDemingSingle(kPairs, x, y, 1, vq::WeightingOptions{}, options);
        if (r.run.status != vq::RegressionStatus::kOk)
            state.SkipWithError("the analysis stopped");
        benchmark::DoNotOptimize(r.run.fit.seB);
    }
}
BENCHMARK(WeightedDemingSingle)->Unit(benchmark::kMillisecond);

void WeightedDemingDuplicate(benchmark::State& state)
{
    const std::vector<double> x1 = Values(1, 1, 0), x2 = Values(3, 1, 0);
    const std::vector<double> y1 = Values(2, 1.02, 0.1), y2 = Values(4, 1.02, 0.1);
    for (auto _ : state) {
        const vq::WeightedDemingResult r = vq::AnalyseWeightedDemingDuplicate(
            kPairs, x1, x2, y1, y2, vq::WeightingOptions{}, vq::RegressionOptions{});
        if (r.run.status != vq::RegressionStatus::kOk)
            state.SkipWithError("the analysis stopped");
        benchmark::DoNotOptimize(r.run.fit.seB);
    }
}
BENCHMARK(WeightedDemingDuplicate)->Unit(benchmark::kMillisecond);

} // namespace
