// A control chart of 9999 results, every one beyond the rejection limits
// (assigned SD small): the chart computed, filled with its 9999 point styles
// and drawn to a 900 x 600 image. Target on one core: well under 1 s for the
// whole OK (bench/control-chart-end-to-end.sh measures that); the chart
// part here <= 100 ms.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=ControlChart
#include "methodeval/ControlChartResults.h"
#include "methodeval/calc/ControlChart.h"
#include "platform/chart/Chart2D.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

std::vector<double> Results(int n)
{
    std::vector<double> x(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        x[static_cast<size_t>(i)] = i % 2 ? 9.0 + (i % 7) * 0.01 : 11.0 - (i % 5) * 0.01;
    return x;
}

void BM_ControlChartFillAndDraw(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Results(n);
    for (auto _ : state) {
        const vq::ControlChart c = vq::ComputeControlChart(n, x, "10", "0.01");
        vq::Chart2D chart;
        vq::PlotControlChart(chart, c);
        const QImage img = chart.Render(QSize(900, 600));
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_ControlChartFillAndDraw)->Arg(9999)->Unit(benchmark::kMillisecond);

} // namespace
