// Speed of the weighted Deming analyses at 9,999 pairs of results like a
// laboratory's, beside their goal: within 0.5 s on 2 processors, for single
// and for duplicate data (default options: exponent 2, no truncation, SD
// ratio 1). Most of the time goes to the jackknife's 9,999 refits, each made
// in steps from the line on all pairs (regression/calc/WeightedDeming.h),
// one pass over the pairs a step: one step a refit on such data.
//
// The data: x lognormal (median 140, SD of its logarithm 0.35), y = 1.03 x
// - 2 with a CV of 3.5 % (argument 2: 20 %, the scatter that takes a refit
// two steps more often), duplicates 3 % apart (20 %), 6 significant digits,
// as ../shared/fuzz/wave11/figures/wdeming-time/gen.py makes them. The first
// argument is the number of calculation threads (2: the goal's processors;
// 1: one processor, where the progress dialog shows). Counters: goal_ms, and
// within_goal 1 where the median run of the 2-thread benchmark is within it
// (read it on a quiet machine pinned to 2 processors).
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0,1 build-test/bench/vorqel_bench
//   --benchmark_filter=WeightedDeming --benchmark_repetitions=5
#include "regression/calc/WeightedDemingAnalysis.h"

#include "LabDraws.h"

#include "stats/ParallelBlocks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLabPairs = 9999;
constexpr double kGoalMs = 500;

using vq::bench::LabDraws;

// A result as reported: 6 significant digits, at least 0.5.
double Reported(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", std::fmax(v, 0.5));
    return std::strtod(text, nullptr);
}

// The pairs 1..kLabPairs: x, y and their replicates, `scatter` the CV of y
// about the line and of the replicates (3.5 % and 3 % where it is 0).
struct LabPairs {
    std::vector<double> x, y, x2, y2;
    explicit LabPairs(double scatter)
        : x(kLabPairs + 1, 0.0), y(kLabPairs + 1, 0.0), x2(kLabPairs + 1, 0.0), y2(kLabPairs + 1, 0.0)
    {
        LabDraws draws;
        const double cvY = scatter > 0 ? scatter : 0.035, cvReplicate = scatter > 0 ? scatter : 0.03;
        for (size_t i = 1; i <= kLabPairs; ++i) {
            const double t = std::exp(std::log(140.0) + 0.35 * draws.Normal());
            const double u = 1.03 * t - 2 + draws.Normal() * cvY * t;
            x[i] = Reported(t);
            y[i] = Reported(u);
            x2[i] = Reported(t + draws.Normal() * cvReplicate * t);
            y2[i] = Reported(u + draws.Normal() * cvReplicate * std::fabs(u));
        }
    }
};

// The number of calculation threads of one benchmark, restored after it.
class LabThreads {
public:
    explicit LabThreads(int threads) : before_(vq::SetCalculationThreads(threads)) {}
    ~LabThreads() { vq::SetCalculationThreads(before_); }

private:
    int before_;
};

template <class Analysis>
void RunAgainstGoal(benchmark::State& state, const Analysis& analyse)
{
    const LabThreads threads(static_cast<int>(state.range(0)));
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const vq::WeightedDemingResult r = analyse();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (r.run.status != vq::RegressionStatus::kOk)
            state.SkipWithError("the analysis stopped");
        benchmark::DoNotOptimize(r.run.fit.seB);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    if (state.range(0) == 2) {
        state.counters["goal_ms"] = kGoalMs;
        state.counters["within_goal"] = median <= kGoalMs ? 1 : 0;
    }
}

// The runs of each analysis: 3.5 % scatter on 2 threads and on 1, 20 % on
// 2; elapsed time, and the processor time of every thread.
void LabRuns(benchmark::internal::Benchmark* b)
{
    b->Args({2, 0})->Args({1, 0})->Args({2, 20})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void WeightedDemingLabSingle(benchmark::State& state)
{
    const LabPairs p(state.range(1) / 100.0);
    RunAgainstGoal(state, [&p]() {
        return vq::AnalyseWeightedDemingSingle(kLabPairs, p.x, p.y, 1, vq::WeightingOptions{}, vq::RegressionOptions{});
    });
}
BENCHMARK(WeightedDemingLabSingle)->Apply(LabRuns);

void WeightedDemingLabDuplicate(benchmark::State& state)
{
    const LabPairs p(state.range(1) / 100.0);
    RunAgainstGoal(state, [&p]() {
        return vq::AnalyseWeightedDemingDuplicate(kLabPairs, p.x, p.x2, p.y, p.y2, vq::WeightingOptions{},
                                                  vq::RegressionOptions{});
    });
}
BENCHMARK(WeightedDemingLabDuplicate)->Apply(LabRuns);

} // namespace
