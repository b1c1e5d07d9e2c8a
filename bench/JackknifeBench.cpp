// Speed of the Deming and weighted Deming analyses of the largest worksheet,
// 9999 pairs, from the read columns to the last figure, beside ordinary least
// squares on the same pairs (no jackknife). Deming's leave-one-out lines
// follow from the moments of all pairs, O(1) each; weighted Deming's refits
// are made in steps from the line on all pairs, their first round from the
// weighted moments, then one pass over the pairs a step
// (regression/calc/WeightedDeming.h). Goals on 2 processors (argument 2):
// Deming within 0.2 s, weighted Deming within 0.5 s (WeightedDemingBench.cpp
// holds it against data like a laboratory's).
//
// The argument is the number of calculation threads (0: all the
// processor's); the CPU column counts the time of every thread. Run: QT_QPA_PLATFORM=offscreen build-test/bench/vorqel_bench
// --benchmark_filter=Jackknife (and under taskset -c 0 for one core).
#include "regression/calc/Deming.h"
#include "regression/calc/OrdinaryLeastSquares.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include "stats/ParallelBlocks.h"

#include "ComparisonValues.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kJackknifePairs = 9999;

std::vector<double> JackknifeValues(int salt, double slope, double offset)
{
    return vq::bench::ComparisonValues(kJackknifePairs, salt, slope, offset);
}

// The number of calculation threads of one benchmark, restored after it.
class JackknifeThreads {
public:
    explicit JackknifeThreads(const benchmark::State& state)
        : before_(vq::SetCalculationThreads(static_cast<int>(state.range(0))))
    {
    }
    ~JackknifeThreads() { vq::SetCalculationThreads(before_); }

private:
    int before_;
};

void CheckJackknifeRun(benchmark::State& state, const vq::RegressionResult& r)
{
    if (r.status != vq::RegressionStatus::kOk)
        state.SkipWithError("the analysis stopped");
    benchmark::DoNotOptimize(r.fit.seB);
}

void JackknifeDemingSingle(benchmark::State& state)
{
    const JackknifeThreads threads(state);
    const std::vector<double> x = JackknifeValues(1, 1, 0), y = JackknifeValues(2, 1.02, 0.1);
    for (auto _ : state)
        CheckJackknifeRun(state, vq::AnalyseDemingSingle(kJackknifePairs, x, y, 1, {}));
}
BENCHMARK(JackknifeDemingSingle)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void JackknifeDemingDuplicate(benchmark::State& state)
{
    const JackknifeThreads threads(state);
    const std::vector<double> x1 = JackknifeValues(1, 1, 0), x2 = JackknifeValues(3, 1, 0);
    const std::vector<double> y1 = JackknifeValues(2, 1.02, 0.1), y2 = JackknifeValues(4, 1.02, 0.1);
    for (auto _ : state)
        CheckJackknifeRun(state, vq::AnalyseDemingDuplicate(kJackknifePairs, x1, x2, y1, y2, {}));
}
BENCHMARK(JackknifeDemingDuplicate)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void JackknifeWeightedDemingSingle(benchmark::State& state)
{
    const JackknifeThreads threads(state);
    const std::vector<double> x = JackknifeValues(1, 1, 0), y = JackknifeValues(2, 1.02, 0.1);
    for (auto _ : state)
        CheckJackknifeRun(state, vq::AnalyseWeightedDemingSingle(kJackknifePairs, x, y, 1, {}, {}).run);
}
BENCHMARK(JackknifeWeightedDemingSingle)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void JackknifeWeightedDemingDuplicate(benchmark::State& state)
{
    const JackknifeThreads threads(state);
    const std::vector<double> x1 = JackknifeValues(1, 1, 0), x2 = JackknifeValues(3, 1, 0);
    const std::vector<double> y1 = JackknifeValues(2, 1.02, 0.1), y2 = JackknifeValues(4, 1.02, 0.1);
    for (auto _ : state)
        CheckJackknifeRun(state, vq::AnalyseWeightedDemingDuplicate(kJackknifePairs, x1, x2, y1, y2, {}, {}).run);
}
BENCHMARK(JackknifeWeightedDemingDuplicate)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void JackknifeBesideOrdinaryLeastSquares(benchmark::State& state)
{
    const JackknifeThreads threads(state);
    const std::vector<double> x = JackknifeValues(1, 1, 0), y = JackknifeValues(2, 1.02, 0.1);
    for (auto _ : state)
        CheckJackknifeRun(state, vq::AnalyseOrdinaryLeastSquares(kJackknifePairs, x, y, {}));
}
BENCHMARK(JackknifeBesideOrdinaryLeastSquares)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
