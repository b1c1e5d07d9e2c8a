// Speed and memory of the Passing-Bablok estimate (slope, its confidence
// limits, the intercept and its limits) at 9,999 pairs (as the end-to-end
// timings), about 50 million pairwise slopes, on one thread and on all the
// calculation threads. Target on one core: <= 1 s and <= 500 MB. Four kinds
// of data (each benchmark's label names its kind): measurement-like values
// with two decimals (many equal x values and equal slopes), continuous
// values, whole numbers 40 to 160 as laboratories report them (large blocks
// of equal slopes, the slope and its limits among them), and the same whole
// numbers each moved by at most 0.004, which breaks every tie; and
// creatinine in mg/dL with two decimals, whose slopes tie at -1 and at the
// slope. Tied whole numbers cost at most about twice their untied twins;
// every kind takes one pass over the pairs.
//
// Memory is the peak resident size of a child process that runs one
// estimate on one thread, less that of a child that runs none.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=PassingBablok
#include "regression/calc/PassingBablok.h"
#include "stats/LibMessage.h"
#include "stats/ParallelBlocks.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPassingBablokPairs = 9999;

const char* const kPassingBablokKinds[] = {"two decimals", "continuous", "whole numbers 40-160, tied",
                                           "whole numbers 40-160, untied", "creatinine mg/dL, two decimals"};

// x ~ N(85, 22) in 40..160, y = 0.98 x + 2 + N(0, 6), both whole; with
// `jitter` each moved by at most 0.004.
void WholeNumbers(bool jitter, std::vector<double>& x, std::vector<double>& y)
{
    std::mt19937_64 gen(20261216);
    std::normal_distribution<double> level(85, 22), noise(0, 6);
    std::uniform_real_distribution<double> move(-0.004, 0.004);
    x.assign(1, 0);
    y.assign(1, 0);
    while (static_cast<int>(x.size()) <= kPassingBablokPairs) {
        const double xi = std::round(level(gen));
        if (xi < 40 || xi > 160)
            continue;
        const double yi = std::round(0.98 * xi + 2 + noise(gen));
        const double dx = move(gen), dy = move(gen);
        x.push_back(jitter ? xi + dx : xi);
        y.push_back(jitter ? yi + dy : yi);
    }
}

// Creatinine in mg/dL with two decimals, 0.40 to 3.00: x ~ N(1.0, 0.35),
// y = 1.02 x - 0.01 + N(0, 0.04). Many slopes tie at -1 (equal sums) and
// at the slope; the first estimate's counts must settle those ties to need
// one pass.
void Creatinine(std::vector<double>& x, std::vector<double>& y)
{
    std::mt19937_64 gen(20261217);
    std::normal_distribution<double> noise(0, 1);
    const auto two = [](double v) { return std::round(v * 100) / 100; };
    x.assign(1, 0);
    y.assign(1, 0);
    for (int i = 1; i <= kPassingBablokPairs; ++i) {
        const double xi = two(std::min(3.0, std::max(0.4, 1.0 + 0.35 * noise(gen))));
        x.push_back(xi);
        y.push_back(two(std::min(3.2, std::max(0.3, 1.02 * xi - 0.01 + 0.04 * noise(gen)))));
    }
}

void Data(int kind, std::vector<double>& x, std::vector<double>& y)
{
    if (kind == 4) {
        Creatinine(x, y);
        return;
    }
    if (kind >= 2) {
        WholeNumbers(kind == 3, x, y);
        return;
    }
    std::mt19937_64 gen(20261214);
    std::normal_distribution<double> noise(0, 1);
    std::uniform_real_distribution<double> level(2, 40);
    x.assign(1, 0);
    y.assign(1, 0);
    for (int i = 1; i <= kPassingBablokPairs; ++i) {
        const double truth = level(gen);
        if (kind == 0) {
            x.push_back(std::round((truth + 0.3 * noise(gen)) * 100) / 100);
            y.push_back(std::round((1.05 * truth + 0.2 + 0.4 * noise(gen)) * 100) / 100);
        } else {
            x.push_back(truth * std::exp(0.05 * noise(gen)));
            y.push_back(1.05 * truth * std::exp(0.05 * noise(gen)));
        }
    }
}

bool Estimate(const std::vector<double>& x, const std::vector<double>& y, vq::PassingBablokEstimate& e)
{
    int16_t flag = 0;
    return vq::EstimatePassingBablokSlope(kPassingBablokPairs, x, y, e, flag);
}

// Peak resident kilobytes of a child that runs `work`.
long ChildPeakKb(bool work, const std::vector<double>& x, const std::vector<double>& y)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The child has none of the parent's shared threads: it computes on
        // its own thread.
        vq::SetCalculationThreads(1);
        if (work) {
            vq::PassingBablokEstimate e;
            Estimate(x, y, e);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

void BM_PassingBablok(benchmark::State& state)
{
    vq::SetLibraryMessageSink([](const std::string&) {});
    std::vector<double> x, y;
    Data(static_cast<int>(state.range(0)), x, y);
    vq::PassingBablokEstimate e;
    bool ok = false;
    const int before = vq::SetCalculationThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        ok = Estimate(x, y, e);
        benchmark::DoNotOptimize(e.b);
    }
    vq::SetCalculationThreads(before);
    state.SetLabel(kPassingBablokKinds[state.range(0)]);
    state.counters["ok"] = ok && e.limits;
    state.counters["passes"] = e.passes;
    state.counters["slopes_M"] = static_cast<double>(e.N) / 1e6;
    state.counters["peak_MB"] = (ChildPeakKb(true, x, y) - ChildPeakKb(false, x, y)) / 1024.0;
}
// Arguments: the kind of data, the calculation threads (0: all).
BENCHMARK(BM_PassingBablok)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
