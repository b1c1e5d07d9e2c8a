// The detection limit at its largest: 9999 blanks and five low-sample
// columns of 9999 values each, through the limit of blank with its
// bootstrap SE, the pooled SD and LoD with the outlier screening, and the
// dot-plot positions of all six columns (target: well under 1 s); and the
// procedure by multiples of the SD on two columns of 9999.
#include "methodeval/calc/DetectionDotPlot.h"
#include "methodeval/calc/DetectionLimitSD.h"
#include "methodeval/calc/LimitOfBlank.h"
#include "methodeval/calc/LimitOfDetection.h"
#include "stats/LibMessage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kN = 9999;

std::vector<double> ValuesAbout(double level, double phase)
{
    std::vector<double> x(kN + 1, 0.0);
    for (int i = 1; i <= kN; ++i)
        x[i] = std::round(1000 * (level + 0.5 * std::sin(i * 0.37 + phase))) / 1000;
    return x;
}

void LimitOfDetectionLargest(benchmark::State& state)
{
    const std::vector<double> blanks = ValuesAbout(1, 0);
    std::vector<vq::LowSample> samples;
    for (int j = 1; j <= 5; ++j)
        samples.push_back(vq::LowSample{false, kN, ValuesAbout(3, j)});
    vq::SetLibraryMessageSink([](const std::string&) {});
    for (auto _ : state) {
        std::vector<double> sorted = blanks;
        vq::ResultFigure lob, se;
        std::string message;
        benchmark::DoNotOptimize(vq::ComputeLimitOfBlank(kN, sorted, 5.0f, lob, se, message));
        vq::OutlierState o;
        vq::LimitOfDetectionFigures f;
        std::string refusal;
        benchmark::DoNotOptimize(vq::ComputeLimitOfDetection(samples, lob, se, false, 4.0f, o, f, refusal));
        vq::DetectionDotPlot plot;
        int16_t err = 0;
        const std::vector<int> counts = {0, kN, kN, kN, kN, kN};
        benchmark::DoNotOptimize(vq::PlaceDetectionDots(3, 7, kN, sorted, lob, f.allValues, counts, plot, err));
    }
}
BENCHMARK(LimitOfDetectionLargest)->Unit(benchmark::kMillisecond);

void DetectionLimitSDLargest(benchmark::State& state)
{
    const std::vector<double> dl = ValuesAbout(1, 0), loq = ValuesAbout(3, 1);
    vq::SetLibraryMessageSink([](const std::string&) {});
    const vq::DetectionLimitChoice dlBoxes{3, "Multiple", 4, {}};
    const vq::DetectionLimitChoice loqBoxes{5, "Multiple", 4, {}};
    for (auto _ : state) {
        vq::OutlierState o;
        vq::DetectionLimitSection s;
        std::string refusal;
        benchmark::DoNotOptimize(vq::ComputeDetectionLimitSD(kN, dl, dlBoxes, o, s, refusal));
        benchmark::DoNotOptimize(vq::ComputeDetectionLimitSD(kN, loq, loqBoxes, o, s, refusal));
    }
}
BENCHMARK(DetectionLimitSDLargest)->Unit(benchmark::kMillisecond);

} // namespace
