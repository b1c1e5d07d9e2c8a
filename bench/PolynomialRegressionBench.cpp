// The polynomial regression's computation at its largest: 9999 pairs of the
// fifth degree with the band (the fit, the F-tests with the fit of one
// degree less, the outlier screen, the tables' figures, the curve and the
// standardized residuals). Target: well under the 1 s of the whole run from
// OK to results and plots (bench/polyreg-end-to-end.sh).
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=Polynomial
#include "polyreg/calc/PolynomialRegression.h"
#include "stats/LibMessage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

void PolynomialRegressionFifthDegree(benchmark::State& state)
{
    const int n = 9999;
    std::vector<double> x(n + 1, 0.0), y(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        x[i] = 1 + 99.0 * i / n;
        y[i] = 0.5 + 0.8 * x[i] - 0.004 * x[i] * x[i] + ((i * 7919) % 1000 - 500) / 100.0;
    }
    vq::SetLibraryMessageSink([](const std::string&) {});
    vq::PolynomialRegressionOptions o;
    o.degree = 5;
    o.valueTable = true;
    o.band = true;
    o.xValue = 50;
    for (auto _ : state) {
        const auto r = vq::AnalysePolynomialRegression(n, x, y, o);
        benchmark::DoNotOptimize(r.stdres.data());
    }
}
BENCHMARK(PolynomialRegressionFifthDegree)->Unit(benchmark::kMillisecond);

} // namespace
