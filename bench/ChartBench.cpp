// Drawing a chart of a worksheet's samples: 10000 scatter points, a fitted
// line and two dashed band lines through them, drawn to a 900 x 600 image,
// the chart's view rebuilt from its model each time. Target on one core:
// <= 50 ms (10000 points). 100000 points show how the time grows.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=Chart
#include "platform/chart/Chart2D.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void FillScatterAndLines(vq::Chart2D& c, int n)
{
    vq::ChartGroup& g = c.ChartGroups(1);
    vq::ChartData& d = g.Data();
    d.SetNumSeries(4);
    d.SetNumPoints(1, n);
    for (int p = 1; p <= n; ++p) {
        const double x = 10 + 90.0 * p / n;
        d.SetX(1, p, x);
        d.SetY(1, p, 1.02 * x + 0.3 + ((p * 7919) % 1000 - 500) / 100.0);
    }
    const int patterns[] = {vq::kPatternSolid, vq::kPatternLongDash, vq::kPatternDotted};
    const double offsets[] = {0, 5, -5};
    for (int s = 2; s <= 4; ++s) {
        d.SetNumPoints(s, 2);
        d.SetX(s, 1, 10);
        d.SetY(s, 1, 10.5 + offsets[s - 2]);
        d.SetX(s, 2, 100);
        d.SetY(s, 2, 102.3 + offsets[s - 2]);
        g.Styles(s).Line().SetPattern(patterns[s - 2]);
        g.Styles(s).Symbol().SetShape(vq::kShapeNone);
    }
    g.Styles(1).Line().SetPattern(vq::kPatternNone);
    g.Styles(1).Symbol().SetShape(vq::kShapeCircle);
    c.Axis("X").SetTitle("Method x");
    c.Axis("Y").SetTitle("Method y");
    c.Header().SetText("Scatter plot");
}

void BM_ChartScatterToImage(benchmark::State& state)
{
    vq::Chart2D c;
    FillScatterAndLines(c, static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        // A change of the model: the view is rebuilt, then drawn.
        c.Header().SetText(QStringLiteral("Scatter plot %1").arg(++round));
        const QImage img = c.Render(QSize(900, 600));
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_ChartScatterToImage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
