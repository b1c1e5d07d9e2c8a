// How long an import takes to refuse a hostile workbook (rich text nested
// 100,000 deep, a text of 5 million characters) and the large ones the
// tests make (a text of 200 million characters, one cell 40 million times,
// unpacking to 0.9 GB; 100 million elements opened, a document type
// declaration of 300 MB, 63.8 million empty shared texts, shared texts that
// say 1,000 bytes and unpack to 600 MB): each should be refused within a
// second or two on one core, never after unpacking what it holds. Counter:
// the process's peak resident memory so far (resident_MB; the cases run in
// order, so that a case that takes more than those before shows).
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=ImportRefusal
#include "platform/files/ExcelRead.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const char* const kWorkbooks[] = {
    VORQEL_BENCH_TEST_DATA "/import/deep_runs.xlsx",
    VORQEL_BENCH_TEST_DATA "/import/long_text_5M.xlsx",
    VORQEL_BENCH_LARGE_TEST_DATA "/text_200M.xlsx",
    VORQEL_BENCH_LARGE_TEST_DATA "/dup_cells_40M.xlsx",
    VORQEL_BENCH_LARGE_TEST_DATA "/nested_100M.xlsx",
    VORQEL_BENCH_LARGE_TEST_DATA "/dtd_300MB.xlsx",
    VORQEL_BENCH_LARGE_TEST_DATA "/sst_63M_empty.xlsx",
    VORQEL_BENCH_LARGE_TEST_DATA "/sst_says_1000.xlsx",
};

void ImportRefusal(benchmark::State& state)
{
    const QString path = QString::fromUtf8(kWorkbooks[state.range(0)]);
    state.SetLabel(path.section(QLatin1Char('/'), -1).toStdString());
    if (!QFile::exists(path)) {
        state.SkipWithError("the workbook was not made (tests/data/import/make_large_workbooks.py)");
        return;
    }
    for (auto _ : state) {
        vq::ExcelSheet sheet;
        vq::ExcelReadError error;
        if (vq::ReadExcelFirstSheet(path, sheet, &error)) {
            state.SkipWithError("the workbook was read, not refused");
            return;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["resident_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(ImportRefusal)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace
