// Speed and memory of the grid on a block of 10000 rows x 20 columns:
// filling it through Value, pasting it as tab-separated text, saving and
// loading it, and asking for the used area. Targets on one core: paste
// <= 150 ms, save <= 150 ms, load <= 200 ms; the block <= 40 MB above the
// empty sheet; an empty 500 x 10000 sheet <= 5 MB.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench
#include "platform/grid/VaSpread.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 20;

double CellNumber(int col, int row)
{
    // Measurement-like values with several decimals.
    return (row * 37 + col * 101) % 100003 / 97.0 + 0.125 * col;
}

void FillByValue(vq::VaSpread& grid)
{
    for (int c = 1; c <= kCols; ++c) {
        grid.SetCol(c);
        for (int r = 1; r <= kRows; ++r) {
            grid.SetRow(r);
            grid.SetValue(CellNumber(c, r));
        }
    }
}

QString BlockText()
{
    vq::VaSpread grid;
    FillByValue(grid);
    return grid.CopyText(1, 1, kCols, kRows);
}

const QString& Tsv()
{
    static const QString text = BlockText();
    return text;
}

QString TempFile(const char* name)
{
    static QTemporaryDir dir;
    return dir.path() + "/" + name;
}

size_t HeapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void BM_FillByValue(benchmark::State& state)
{
    vq::VaSpread grid;
    for (auto _ : state) {
        state.PauseTiming();
        grid.ClearAll();
        state.ResumeTiming();
        FillByValue(grid);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_FillByValue)->Unit(benchmark::kMillisecond);

void BM_PasteTsv(benchmark::State& state)
{
    const QString& text = Tsv();
    vq::VaSpread grid;
    for (auto _ : state) {
        state.PauseTiming();
        grid.ClearAll();
        state.ResumeTiming();
        if (!grid.PasteText(1, 1, text))
            state.SkipWithError("paste failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_PasteTsv)->Unit(benchmark::kMillisecond);

// arg 0: the block filled through Value (numbers); 1: pasted (texts).
void PrepareBlock(vq::VaSpread& grid, int64_t how)
{
    if (how == 0)
        FillByValue(grid);
    else
        grid.PasteText(1, 1, Tsv());
}

void BM_Save(benchmark::State& state)
{
    vq::VaSpread grid;
    PrepareBlock(grid, state.range(0));
    const QString path = TempFile("save.vqr");
    for (auto _ : state) {
        QString error;
        if (!grid.GridSaveFile(path, {{"title", "Bench"}}, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["file_MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state)
{
    const QString path = TempFile(state.range(0) == 0 ? "load0.vqr" : "load1.vqr");
    {
        vq::VaSpread source;
        PrepareBlock(source, state.range(0));
        source.GridSaveFile(path);
    }
    // Open clears the worksheet before it loads: each load starts from an
    // empty sheet.
    vq::VaSpread grid;
    for (auto _ : state) {
        state.PauseTiming();
        grid.ClearAll();
        state.ResumeTiming();
        QString error;
        if (!grid.GridLoadFile(path, nullptr, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DataRowCnt(benchmark::State& state)
{
    vq::VaSpread grid;
    FillByValue(grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.DataRowCnt() + grid.DataColCnt());
}
BENCHMARK(BM_DataRowCnt);

// Heap in use: the empty sheet, and the block on top of it.
void BM_Memory(benchmark::State& state)
{
    double emptyMB = 0, valueMB = 0, pasteMB = 0;
    for (auto _ : state) {
        { vq::VaSpread warm; } // Qt's one-time set-up is no part of a sheet
        const size_t base = HeapInUse();
        auto grid = std::make_unique<vq::VaSpread>();
        const size_t empty = HeapInUse();
        FillByValue(*grid);
        const size_t byValue = HeapInUse();
        grid->ClearAll();
        const size_t cleared = HeapInUse();
        grid->PasteText(1, 1, Tsv());
        const size_t pasted = HeapInUse();
        emptyMB = (static_cast<double>(empty) - base) / 1e6;
        valueMB = (static_cast<double>(byValue) - empty) / 1e6;
        pasteMB = (static_cast<double>(pasted) - cleared) / 1e6;
    }
    state.counters["empty_sheet_MB"] = emptyMB;
    state.counters["block_by_value_MB"] = valueMB;
    state.counters["block_pasted_MB"] = pasteMB;
}
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
