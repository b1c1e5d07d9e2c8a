// Speed of deciding the forms of a results column of 10000 figures (a
// difference plot's list of 9999 pairs): one figure of 3E-06 takes the
// column to the scientific form up to 9 decimals, so that every figure's
// digits are weighed at each of them. Target on one core: <= 20 ms.
//
// Run: taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=ColumnFigureForms
#include "platform/basic/FigureForms.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<vq::ColumnFigure> Column()
{
    std::vector<vq::ColumnFigure> column;
    for (int k = 0; k < 10000; ++k)
        column.push_back({(k * 37 % 10007) / 97.0 - 51.5, 150.0, 4});
    column[5000].value = 3e-6;
    return column;
}

void ColumnFigureFormsOfTenThousand(benchmark::State& state)
{
    const std::vector<vq::ColumnFigure> column = Column();
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::ColumnFigureForms(column, 4));
}
BENCHMARK(ColumnFigureFormsOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace
