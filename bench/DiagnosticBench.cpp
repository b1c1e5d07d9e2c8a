// Diagnostic tests at their largest: the ROC curve with its bootstrap
// standard error (100 resamples) for 10000 non-diseased and 10000 diseased
// values (target: under 1 s on one core), and the search for the optimum
// cut-off over the 20001 candidates of the same groups (target: under
// 0.1 s).
#include "diagnostic/calc/CutoffSelection.h"
#include "diagnostic/calc/RocCurve.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<float> Group(int n, double centre)
{
    std::vector<float> x(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        x[i] = static_cast<float>(centre + 4 * std::sin(i * 0.618) + 0.001 * (i % 997));
    std::sort(x.begin() + 1, x.end());
    return x;
}

void RocWithBootstrapSe(benchmark::State& state)
{
    const std::vector<float> h = Group(10000, 10), d = Group(10000, 13);
    for (auto _ : state) {
        vq::RocCurve curve;
        double se = 0;
        benchmark::DoNotOptimize(vq::BuildRocCurve(10000, h, 10000, d, curve));
        benchmark::DoNotOptimize(vq::BootstrapSeRocArea(10000, h, 10000, d, se));
    }
}
BENCHMARK(RocWithBootstrapSe)->Unit(benchmark::kMillisecond);

void OptimumCutoff(benchmark::State& state)
{
    const std::vector<float> h = Group(10000, 10), d = Group(10000, 13);
    for (auto _ : state) {
        float cutoff = 0;
        benchmark::DoNotOptimize(vq::CutoffMaxSensitivityPlusSpecificity(10000, h, 10000, d, cutoff));
    }
}
BENCHMARK(OptimumCutoff)->Unit(benchmark::kMillisecond);

} // namespace
