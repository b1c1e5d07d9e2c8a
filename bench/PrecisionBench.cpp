// Precision from several runs at its largest, without windows: three runs
// of 9999 values described, screened and pooled (target: well under 50 ms);
// the spline curve of a precision profile of 30 levels (target: under 1 ms).
#include "methodeval/calc/PrecisionProfileCurve.h"
#include "methodeval/calc/PrecisionRuns.h"
#include "stats/LibMessage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

void PrecisionThreeRunsOf9999(benchmark::State& state)
{
    vq::LevelColumnValues read;
    read.firstColumn = 2;
    for (int r = 0; r < 3; ++r) {
        std::vector<double> x(1, 0.0);
        for (int i = 1; i <= 9999; ++i)
            x.push_back(10 + 0.3 * r + 0.5 * std::sin(i * 0.37 + r));
        read.columns.push_back(x);
    }
    vq::SetLibraryMessageSink([](const std::string&) {});
    for (auto _ : state) {
        vq::OutlierState o;
        vq::PrecisionRuns r;
        benchmark::DoNotOptimize(vq::ComputePrecisionRuns(read, 4, 4.0f, o, r));
    }
}
BENCHMARK(PrecisionThreeRunsOf9999)->Unit(benchmark::kMillisecond);

void PrecisionProfileSplineOf30Levels(benchmark::State& state)
{
    std::vector<double> level(1, 0.0), sd(1, 0.0);
    for (int i = 1; i <= 30; ++i) {
        level.push_back(31.0 - i);
        sd.push_back(0.1 + 0.02 * (31 - i) + 0.01 * std::sin(i));
    }
    for (auto _ : state) {
        std::vector<vq::ProfilePoint> points;
        benchmark::DoNotOptimize(vq::ProfileCurvePoints(30, level, sd, vq::ProfileCurve::kSpline, points));
    }
}
BENCHMARK(PrecisionProfileSplineOf30Levels)->Unit(benchmark::kMicrosecond);

} // namespace
