// Reference intervals at their largest: the bootstrap of 10000 values with
// 200 replications (target: under 0.5 s on one core) and the histogram of
// 32767 values in 32767 classes; each parametric procedure on 10000 values
// (with the histogram and cumulative figures of the transformed values the
// whole run stays within 1 s).
#include "refint/calc/BootstrapEstimates.h"
#include "refint/calc/ParametricInterval.h"
#include "stats/LibMessage.h"
#include "stats/DistributionPlots.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<float> Skewed(int n)
{
    std::vector<float> x(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        x[i] = static_cast<float>(std::exp(1.0 + 0.5 * std::sin(i * 0.37)));
    return x;
}

void BootstrapTenThousand(benchmark::State& state)
{
    const std::vector<float> x = Skewed(10000);
    for (auto _ : state) {
        vq::BootstrapFigures f;
        std::string message;
        benchmark::DoNotOptimize(vq::BootstrapPercentiles(10000, x, 200, vq::RankRule::kHalf, f, message));
    }
}
BENCHMARK(BootstrapTenThousand)->Unit(benchmark::kMillisecond);

void HistogramAllClasses(benchmark::State& state)
{
    std::vector<float> x = Skewed(32767);
    std::sort(x.begin() + 1, x.end());
    for (auto _ : state) {
        vq::Histogram h;
        benchmark::DoNotOptimize(vq::BuildHistogram(32767, x, vq::ClassChoice{false, 32767}, h));
    }
}
BENCHMARK(HistogramAllClasses)->Unit(benchmark::kMillisecond);

void ParametricTenThousand(benchmark::State& state)
{
    std::vector<float> x = Skewed(10000);
    std::sort(x.begin() + 1, x.end());
    const auto procedure = static_cast<vq::RefProcedure>(state.range(0));
    vq::SetLibraryMessageSink([](const std::string&) {});
    for (auto _ : state) {
        vq::ParametricResult r;
        benchmark::DoNotOptimize(vq::RefIntervalParametric(procedure, 10000, x, 4.0f, r));
        vq::Histogram h;
        vq::CumulativePlot c;
        if (!r.transformed.empty()) {
            benchmark::DoNotOptimize(vq::BuildHistogram(10000, r.transformed, vq::ClassChoice{}, h));
            benchmark::DoNotOptimize(vq::BuildCumulativePlot(10000, r.transformed, c));
        }
    }
}
BENCHMARK(ParametricTenThousand)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

} // namespace
