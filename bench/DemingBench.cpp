// Speed of the Deming analyses on 10000 pairs: the jackknife makes n + 1
// fits of n points each. Target on one core: at most 1 s per analysis, for
// single data (single precision) and for duplicate data.
//
// Run: taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=Deming
#include "regression/calc/Deming.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDemingPairs = 10000;

// Measurement-like values: y about 1.02 x + 0.1 with scatter, and replicates
// that differ a little.
double DemingScatter(int i, int salt) { return ((i * 7919 + salt * 104729) % 1000) / 1000.0 - 0.5; }

std::vector<double> DemingValues(int salt, double slope, double offset)
{
    std::vector<double> v(kDemingPairs + 1, 0.0);
    for (int i = 1; i <= kDemingPairs; ++i)
        v[i] = offset + slope * (1 + i * 0.01) + 0.2 * DemingScatter(i, salt);
    return v;
}

void DemingSingle(benchmark::State& state)
{
    const std::vector<double> x = DemingValues(1, 1, 0), y = DemingValues(2, 1.02, 0.1);
    vq::RegressionOptions options;
    options.criticalX1 = 20;
    for (auto _ : state) {
        const vq::RegressionResult r = vq::AnalyseDemingSingle(kDemingPairs, x, y, 1, options);
        if (r.status != vq::RegressionStatus::kOk)
            state.SkipWithError("the analysis stopped");
        benchmark::DoNotOptimize(r.fit.seB);
    }
}
BENCHMARK(DemingSingle)->Unit(benchmark::kMillisecond);

void DemingDuplicate(benchmark::State& state)
{
    const std::vector<double> x1 = DemingValues(1, 1, 0), x2 = DemingValues(3, 1, 0);
    const std::vector<double> y1 = DemingValues(2, 1.02, 0.1), y2 = DemingValues(4, 1.02, 0.1);
    vq::RegressionOptions options;
    options.criticalX1 = 20;
    for (auto _ : state) {
        const vq::RegressionResult r = vq::AnalyseDemingDuplicate(kDemingPairs, x1, x2, y1, y2, options);
        if (r.status != vq::RegressionStatus::kOk)
            state.SkipWithError("the analysis stopped");
        benchmark::DoNotOptimize(r.fit.seB);
    }
}
BENCHMARK(DemingDuplicate)->Unit(benchmark::kMillisecond);

} // namespace
