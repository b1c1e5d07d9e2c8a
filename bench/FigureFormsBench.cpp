// Speed of deciding the forms of 10000 results figures (a difference
// plot's list of 9999 pairs, data up to 5) as they are written: most of
// them of 0.5 or more, decided at once; every tenth a small one of the
// data's unit (0.0001 to 0.005), which takes the scientific form and whose
// digits are weighed at each decimals up to those at which it shows fixed,
// and one of 3E-06 that shows scientific up to 9 decimals. Target on one
// core: <= 20 ms.
//
// Run: taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=FigureForms
#include "platform/basic/FigureForms.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<double> Figures()
{
    std::vector<double> figures;
    for (int k = 0; k < 10000; ++k)
        figures.push_back((k * 37 % 10007) / 97.0 - 51.5);
    for (int k = 0; k < 10000; k += 10)
        figures[k] /= 10000;
    figures[5000] = 3e-6;
    return figures;
}

void FigureFormsOfTenThousand(benchmark::State& state)
{
    const std::vector<double> figures = Figures();
    for (auto _ : state) {
        for (double x : figures)
            benchmark::DoNotOptimize(vq::FigureFormOf(x, 4, 5.0));
    }
}
BENCHMARK(FigureFormsOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace
