// General statistics at their largest: one sample of 10000 values with the
// table, the percentiles with both bootstrap standard errors, the dot-plot
// positions, both histograms and the cumulative plot (target: under 1 s);
// several samples, 20 columns of 10000, with their dot-plot positions
// (target: under 1 s); the Mann-Whitney test of 10000 against 10000 values
// and the Wilcoxon test of 10000 pairs (target: under 50 ms each).
#include "stats/DotPlotPlacement.h"
#include "genstat/calc/TwoSamples.h"
#include "genstat/calc/OneSample.h"
#include "genstat/calc/SeveralSamples.h"
#include "stats/DistributionPlots.h"
#include "stats/LibMessage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Returns a 1-based series: x[0] stays 0 and x[1..n] hold exp(1 + 0.5 sin(0.37 i + phase)) rounded
// to three decimals, so every value lies between about 1.649 and 4.482; a different phase gives a
// different column.
std::vector<double> Values(int n, double phase)
{
    std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        x[i] = std::round(1000 * std::exp(1.0 + 0.5 * std::sin(i * 0.37 + phase))) / 1000;
    return x;
}

void OneSampleTenThousand(benchmark::State& state)
{
    std::vector<double> x = Values(10000, 0);
    // Sorted from index 1, leaving the unused slot 0 in place, and done once before the loop so
    // the sort is not timed.
    std::sort(x.begin() + 1, x.end());
    // Library messages go to a sink that ignores them while the benchmark runs.
    vq::SetLibraryMessageSink([](const std::string&) {});
    for (auto _ : state) {
        vq::OutlierState o;
        vq::OneSampleFigures f;
        vq::DescribeOneSample(10000, x, 4.0f, o, f);
        vq::PercentileBlock b;
        benchmark::DoNotOptimize(vq::ComputePercentiles(10000, x, {2.5f, true}, {97.5f, true}, b));
        int16_t err = 0;
        benchmark::DoNotOptimize(vq::SpreadDotPlotRuns(10000, x, {}, err));
        vq::Histogram h;
        benchmark::DoNotOptimize(vq::BuildHistogram(10000, x, vq::ClassChoice{}, h));
        benchmark::DoNotOptimize(vq::BuildHistogram(10000, x, vq::ClassChoice{}, h));
        vq::CumulativePlot c;
        benchmark::DoNotOptimize(vq::BuildCumulativePlot(10000, x, c));
    }
}
BENCHMARK(OneSampleTenThousand)->Unit(benchmark::kMillisecond);

void SeveralSamplesTwentyColumns(benchmark::State& state)
{
    std::vector<std::vector<double>> groups;
    for (int g = 0; g < 20; ++g)
        groups.push_back(Values(10000, g));
    vq::SetLibraryMessageSink([](const std::string&) {});
    for (auto _ : state) {
        vq::OutlierState o;
        vq::SeveralGroups r;
        std::string refusal;
        benchmark::DoNotOptimize(vq::DescribeGroups(groups, 4.0f, o, r, refusal));
        // Twenty columns spread evenly with 21 gaps over 4 units: step = 4/21 ≈ 0.19, so column 1
        // sits at about 3.19 and column 20 at about 6.81.
        const double step = 4.0 / 21;
        for (int g = 1; g <= 20; ++g) {
            // Each column is copied and sorted inside the timed loop, so its sort counts in the
            // time, while DescribeGroups above got the unsorted columns.
            std::vector<double> sorted = groups[g - 1];
            std::sort(sorted.begin() + 1, sorted.end());
            int16_t err = 0;
            benchmark::DoNotOptimize(vq::SpreadDotPlotRuns(
                10000, sorted, {vq::DotPlotSpread::kGroupSpacing, 3 + g * step, step}, err));
        }
    }
}
BENCHMARK(SeveralSamplesTwentyColumns)->Unit(benchmark::kMillisecond);

void RankTestsTenThousand(benchmark::State& state)
{
    std::vector<double> x1 = Values(10000, 0), x2 = Values(10000, 1);
    // Arg 1 times Wilcoxon's paired test and arg 0 Mann-Whitney; only the unpaired case sorts,
    // since sorting each column on its own would break the pairs x1[i], x2[i].
    const bool paired = state.range(0) == 1;
    if (!paired) {
        std::sort(x1.begin() + 1, x1.end());
        std::sort(x2.begin() + 1, x2.end());
    }
    for (auto _ : state) {
        std::string message;
        if (paired) {
            vq::WilcoxonResult r;
            benchmark::DoNotOptimize(vq::WilcoxonPairedTest(10000, x1, 10000, x2, x1, x2, r, message));
        } else {
            vq::MannWhitneyResult r;
            benchmark::DoNotOptimize(vq::MannWhitneyTest(10000, x1, 10000, x2, x1, x2, r, message));
        }
    }
}
// Each argument is reported as its own benchmark run.
BENCHMARK(RankTestsTenThousand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
