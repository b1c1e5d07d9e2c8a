// Passing-Bablok at 9,999 pairs as a user runs it, held to the goal of the
// maintainer's guide: at most 200 ms from OK to the windows shown (the
// menu item, residuals ticked, OK; the estimate, the results and the
// residual table written, the charts drawn, the windows painted), on 2
// calculation threads. Three worksheets (ID x y, each value written with 15
// significant digits): creatinine in mg/dL with two decimals (many tied
// slopes and tied keys), creatinine-like full doubles, and CRP-like values
// of seven significant digits over four decades. The goal is the user's
// wait, so the median run's elapsed time is held to it (`elapsed_ms`,
// `within_goal`); the processor time of the whole program beside it
// (`processor_ms`), the measure to compare builds by on a shared machine.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0,1 build-test/bench/vorqel_bench
//   --benchmark_filter=GoalPassingBablokWindows --benchmark_repetitions=3
#include "BenchWindows.h"
#include "LabDraws.h"

#include "app/MainCommands.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "stats/ParallelBlocks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr int kPbWindowsPairs = 9999;
constexpr double kPbWindowsGoalMs = 200;
constexpr int kPbWindowsThreads = 2;

const char* const kPbWindowsShapes[] = {"creatinine mg/dL, two decimals", "full doubles", "seven significant digits"};

// A uniform draw on (0, 1) from a normal one.
double PbUniformOf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

double PbRounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// x and y of pair i (1-based) of a shape:
//  0: x ~ N(1.0, 0.35) in 0.40..3.00, y = 1.02 x - 0.01 + N(0, 0.04) in 0.30..3.20, two decimals;
//  1: x ~ gamma(4, 25), y = 1.03 x - 2 + N(0, 3 + 0.03 x), both at least 0.5;
//  2: x log-uniform over 0.02..300, y = 0.98 x + 0.05 + N(0, 0.06 x), seven significant digits.
void PbPair(int shape, vq::bench::LabDraws& draws, double& x, double& y)
{
    if (shape == 0) {
        x = PbRounded(std::min(3.0, std::max(0.4, 1.0 + 0.35 * draws.Normal())), 2);
        y = PbRounded(std::min(3.2, std::max(0.3, 1.02 * x - 0.01 + 0.04 * draws.Normal())), 2);
        return;
    }
    if (shape == 1) {
        double sum = 0;
        for (int k = 0; k < 4; ++k)
            sum -= std::log(PbUniformOf(draws.Normal()));
        x = std::max(0.5, 25 * sum);
        y = std::max(0.5, 1.03 * x - 2 + (3 + 0.03 * x) * draws.Normal());
        return;
    }
    const auto significant = [](double v) { return QString::number(v, 'g', 7).toDouble(); };
    const double level = std::exp(std::log(0.02) + (std::log(300.0) - std::log(0.02)) * PbUniformOf(draws.Normal()));
    x = significant(std::max(level, 0.005));
    y = significant(std::max(0.98 * level + 0.05 + 0.06 * level * draws.Normal(), 0.005));
}

// The worksheet of a shape, written over whatever stands there.
void PbWriteSheet(int shape)
{
    static const bool started = (vq::bench::StartBenchWindows(), true);
    (void)started;
    vq::VaSpread* ws = vq::Worksheet();
    const char* names[] = {"ID", "x", "y"};
    for (int c = 1; c <= 3; ++c)
        ws->SetCellText(c, 1, QString::fromLatin1(names[c - 1]));
    vq::bench::LabDraws draws(13311 + 97 * shape);
    for (int i = 1; i <= kPbWindowsPairs; ++i) {
        double x = 0, y = 0;
        PbPair(shape, draws, x, y);
        ws->SetCellText(1, i + 1, QStringLiteral("c%1").arg(i, 5, 10, QLatin1Char('0')));
        ws->SetCellText(2, i + 1, QString::number(x, 'g', 15));
        ws->SetCellText(3, i + 1, QString::number(y, 'g', 15));
    }
}

void PbServe()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        vq::Forms::FlushDeletes();
    }
}

double PbProcessMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double PbMedian(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Menu item, residuals ticked, OK, the events that follow served.
void RunPassingBablok()
{
    if (auto* item = qobject_cast<QAction*>(vq::Forms::Load("frmMain")->FindControl("mnuStatPB")))
        item->trigger();
    vq::VbForm* dialog = vq::Forms::Load("ZelmarF5so");
    vq::SetCheckValue(dialog, "CheckResiduals", 1);
    if (auto* ok = qobject_cast<QAbstractButton*>(dialog->FindControl("Command1")))
        ok->click();
    PbServe();
}

void GoalPassingBablokWindows(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    PbWriteSheet(shape);
    PbServe();
    const int before = vq::SetCalculationThreads(kPbWindowsThreads);
    // The first run of a session builds what every later run reuses.
    RunPassingBablok();
    vq::bench::BenchDialogs().ClearShown();
    std::vector<double> elapsed, processor;
    for (auto _ : state) {
        const double cpu = PbProcessMs();
        const auto start = std::chrono::steady_clock::now();
        RunPassingBablok();
        elapsed.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        processor.push_back(PbProcessMs() - cpu);
    }
    vq::SetCalculationThreads(before);
    if (!vq::bench::BenchDialogs().Messages().isEmpty())
        state.SkipWithError(vq::bench::BenchDialogs().Messages().join('|').toStdString().c_str());
    const double median = PbMedian(elapsed);
    state.SetLabel(kPbWindowsShapes[shape]);
    state.counters["goal_ms"] = kPbWindowsGoalMs;
    state.counters["elapsed_ms"] = median;
    state.counters["processor_ms"] = PbMedian(processor);
    state.counters["within_goal"] = median <= kPbWindowsGoalMs ? 1 : 0;
}
BENCHMARK(GoalPassingBablokWindows)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
