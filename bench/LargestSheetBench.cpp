// The largest worksheet (500 x 10,000 cells, every cell a number): its
// project opened and saved, the sheet imported from and exported to an
// Excel workbook (also as typed: texts of measurements and identifiers),
// and pasted as tab-separated text; and a workbook of 5
// million distinct texts imported, also with a byte-order mark in its parts
// and without row numbers, and cancelled (how long the reading goes on
// after Cancel: at most 0.5 s). Each runs once, as the program runs it
// (on a thread of its own under a progress scope), timed in real time.
// Counters: the process's resident memory at its peak during the work
// (resident_MB), what the work added to what was resident before it
// (added_MB) and the processor time of all the process's threads
// (processor_s; on a busy machine the figure to compare).
//
// Targets on the machine that runs CI: open <= 2 s and <= 400 MB resident,
// import from .xlsx <= 4 s (also with a byte-order mark and without row
// numbers), Cancel acting within 0.5 s, export <= 6 s with memory that does
// not grow with the sheet, paste <= 1.5 s, save <= 2 s.
//
// VORQEL_BENCH_SHEET_ROWS (10000) rows make the sheet: a smaller number
// gives a brief run (the test suite's run takes 1000). The inputs are made
// once per run, in a temporary folder.
//
// Run: QT_QPA_PLATFORM=offscreen build-test/bench/vorqel_bench --benchmark_filter=LargestSheet
#include "app/WorkbookImport.h"
#include "platform/files/ExcelGrid.h"
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelWrite.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Progress.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr int kLargestCols = 500;

int LargestRows()
{
    const char* rows = std::getenv("VORQEL_BENCH_SHEET_ROWS");
    const int n = rows ? std::atoi(rows) : 10000;
    return n >= 2 && n <= 10000 ? n : 10000;
}

// Resident memory of the process now, in bytes.
double ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 : 0;
}

// The peak of the resident memory while it lives, sampled every 2 ms.
class ResidentPeak {
public:
    ResidentPeak() : before_(ResidentBytes()), peak_(before_)
    {
        sampler_ = std::thread([this] {
            while (!stop_) {
                const double now = ResidentBytes();
                if (now > peak_)
                    peak_ = now;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~ResidentPeak() { Stop(); }
    void Stop()
    {
        if (sampler_.joinable()) {
            stop_ = true;
            sampler_.join();
        }
    }
    void Count(benchmark::State& state)
    {
        Stop();
        state.counters["resident_MB"] = peak_ / 1e6;
        state.counters["added_MB"] = (peak_ - before_) / 1e6;
    }

private:
    double before_;
    std::atomic<double> peak_;
    std::atomic<bool> stop_{false};
    std::thread sampler_;
};

// r + c / 1000, as a user's measurements might be.
double LargestValue(int col, int row) { return row + col / 1000.0; }

QVariant LargestNumber(int col, int row) { return QVariant(LargestValue(col, row)); }

// Fills `rows` rows of the worksheet, cell (col, row) with valueOf(col, row).
void FillLargest(vq::VaSpread& grid, int rows, QVariant (*valueOf)(int col, int row) = LargestNumber)
{
    grid.SetCellValues([&, col = 0, row = 1](int& c, int& r, QVariant& value) mutable {
        if (++col > kLargestCols) {
            col = 1;
            ++row;
        }
        if (row > rows)
            return false;
        c = col;
        r = row;
        value = valueOf(col, row);
        return true;
    });
}

// How a workbook of texts is written: with a byte-order mark at the start
// of its sheet and shared texts (valid, and some programs write one), with
// its rows numbered or not.
struct TextsForm {
    bool bom = false;
    bool numbered = true;
};

// A workbook of `rows` x 500 distinct shared texts of 30 digits.
bool WriteTextsWorkbook(const QString& path, int rows, TextsForm form = TextsForm())
{
    const char* ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
    const std::string head = form.bom ? "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
    std::string sheet = head + "<worksheet " + ns + "><sheetData>";
    std::string shared = head + "<sst " + ns + ">";
    // Room for every cell made at once: the parts are tens of megabytes,
    // and grown piece by piece they were copied over and over.
    const size_t cells = size_t(rows) * kLargestCols;
    sheet.reserve(sheet.size() + cells * 27 + size_t(rows) * 24 + 64);
    shared.reserve(shared.size() + cells * 49 + 64);
    char buf[64];
    for (int r = 1; r <= rows; ++r) {
        if (form.numbered)
            sheet.append("<row r=\"").append(std::to_string(r)).append("\">");
        else
            sheet.append("<row>");
        for (int c = 1; c <= kLargestCols; ++c) {
            const long index = long(r - 1) * kLargestCols + c - 1;
            sheet.append("<c t=\"s\"><v>").append(std::to_string(index)).append("</v></c>");
            const int n = std::snprintf(buf, sizeof buf, "<si><t>%030ld</t></si>", index);
            shared.append(buf, size_t(n));
        }
        sheet.append("</row>");
    }
    sheet += "</sheetData></worksheet>";
    shared += "</sst>";
    const std::pair<const char*, std::string> parts[] = {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel
                            + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", std::string("<workbook ") + ns + " xmlns:r=\"" + rel
                                + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel
             + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
             + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", std::move(sheet)},
        {"xl/sharedStrings.xml", std::move(shared)},
    };
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const auto& [name, text] : parts) {
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        const zip_int64_t index = source ? zip_file_add(zip, name, source, 0) : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    return zip_close(zip) == 0;
}

// The inputs, made once.
struct LargestInputs {
    QTemporaryDir dir;
    int rows = LargestRows();
    QString project, numbers, texts;
    // The texts' workbook with a byte-order mark, and without row numbers.
    QString textsBom, textsUnnumbered;
    QString block; // rows 2.. as tab-separated text
    bool ok = false;

    LargestInputs()
    {
        vq::ScopedScriptedDialogs dialogs;
        project = dir.path() + "/largest.vqr";
        numbers = dir.path() + "/largest.xlsx";
        texts = dir.path() + "/texts.xlsx";
        textsBom = dir.path() + "/texts_bom.xlsx";
        textsUnnumbered = dir.path() + "/texts_unnumbered.xlsx";
        vq::VaSpread grid;
        FillLargest(grid, rows);
        vq::GridExcelCells cells(grid);
        ok = grid.GridSaveFile(project) && vq::WriteExcelCells(numbers, cells, QStringLiteral("Sheet 1"))
             && WriteTextsWorkbook(texts, rows) && WriteTextsWorkbook(textsBom, rows, {true, true})
             && WriteTextsWorkbook(textsUnnumbered, rows, {false, false});
        block = grid.CopyText(1, 2, kLargestCols, rows);
    }
};

LargestInputs& Inputs()
{
    static LargestInputs inputs;
    return inputs;
}

// Runs `work` once per iteration under a progress scope, as a command does.
template <class Prepare, class Work>
void RunLargest(benchmark::State& state, Prepare prepare, Work work)
{
    if (!Inputs().ok) {
        state.SkipWithError("the inputs could not be made");
        return;
    }
    vq::ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto subject = prepare();
        ResidentPeak peak;
        const std::clock_t processorBefore = std::clock();
        state.ResumeTiming();
        vq::ProgressScope progress(QStringLiteral("Vorqel5"), QStringLiteral("bench"));
        if (!work(*subject, progress)) {
            state.SkipWithError("the work failed");
            return;
        }
        state.PauseTiming();
        state.counters["processor_s"] = double(std::clock() - processorBefore) / CLOCKS_PER_SEC;
        peak.Count(state);
        subject.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(Inputs().rows) * kLargestCols;
}

std::unique_ptr<vq::VaSpread> EmptySheet() { return std::make_unique<vq::VaSpread>(); }

std::unique_ptr<vq::VaSpread> FullSheet()
{
    auto grid = std::make_unique<vq::VaSpread>();
    FillLargest(*grid, Inputs().rows);
    return grid;
}

void LargestSheetOpen(benchmark::State& state)
{
    RunLargest(state, EmptySheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return grid.GridLoadFile(Inputs().project, nullptr, nullptr, {}, &progress);
    });
}
BENCHMARK(LargestSheetOpen)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void LargestSheetSave(benchmark::State& state)
{
    RunLargest(state, FullSheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return grid.GridSaveFile(Inputs().dir.path() + "/saved.vqr", {}, nullptr, &progress);
    });
}
BENCHMARK(LargestSheetSave)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Import as the program imports: the workbook read and its cells put into a
// copy of the worksheet's store on the reading's thread, then the copy
// taken by the worksheet.
bool Import(vq::VaSpread& grid, vq::ProgressScope& progress, const QString& path)
{
    vq::WorkbookImport work;
    progress.Run([&] { vq::ReadWorkbookIntoCopy(path, grid.Store(), work, progress); });
    if (!work.imported)
        return false;
    grid.TakeStore(std::move(*work.imported));
    return true;
}

void LargestSheetImportNumbers(benchmark::State& state)
{
    RunLargest(state, EmptySheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return Import(grid, progress, Inputs().numbers);
    });
}
BENCHMARK(LargestSheetImportNumbers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void LargestSheetImportTexts(benchmark::State& state)
{
    RunLargest(state, EmptySheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return Import(grid, progress, Inputs().texts);
    });
}
BENCHMARK(LargestSheetImportTexts)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void LargestSheetImportTextsBom(benchmark::State& state)
{
    RunLargest(state, EmptySheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return Import(grid, progress, Inputs().textsBom);
    });
}
BENCHMARK(LargestSheetImportTextsBom)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void LargestSheetImportTextsUnnumbered(benchmark::State& state)
{
    RunLargest(state, EmptySheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return Import(grid, progress, Inputs().textsUnnumbered);
    });
}
BENCHMARK(LargestSheetImportTextsUnnumbered)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Cancel during an import: a progress that cancels once a share of the
// work is done, and the time from then until the reading has stopped.
class CancelAt : public vq::WorkProgress {
public:
    explicit CancelAt(double share) : share_(share) {}
    bool Report(qint64 done, qint64 total) override
    {
        if (!cancelled_ && total > 0 && double(done) >= share_ * double(total)) {
            cancelled_ = true;
            at_ = std::chrono::steady_clock::now();
        }
        return !cancelled_;
    }
    bool Cancelled() const { return cancelled_; }
    std::chrono::steady_clock::time_point At() const { return at_; }

private:
    double share_;
    std::atomic<bool> cancelled_{false};
    std::chrono::steady_clock::time_point at_;
};

// The texts' workbook (0: as written, 1: with a byte-order mark, 2: without
// row numbers), cancelled at 10 % (in the shared texts) or 60 % (in the
// sheet): cancel_ms, how long the reading went on after Cancel.
void LargestSheetImportCancel(benchmark::State& state)
{
    if (!Inputs().ok) {
        state.SkipWithError("the inputs could not be made");
        return;
    }
    const QString paths[] = {Inputs().texts, Inputs().textsBom, Inputs().textsUnnumbered};
    const QString path = paths[state.range(0)];
    const double share = state.range(1) / 100.0;
    double worst = 0;
    for (auto _ : state) {
        CancelAt cancel(share);
        vq::ExcelSheet sheet;
        vq::ExcelReadError error;
        const bool read = vq::ReadExcelFirstSheet(path, sheet, &error, vq::ExcelLimits(), &cancel);
        const auto end = std::chrono::steady_clock::now();
        if (read || !cancel.Cancelled()) {
            state.SkipWithError("the import was not cancelled");
            return;
        }
        worst = std::max(worst, std::chrono::duration<double, std::milli>(end - cancel.At()).count());
    }
    state.counters["cancel_ms"] = worst;
}
BENCHMARK(LargestSheetImportCancel)
    ->ArgsProduct({{0, 1, 2}, {10, 60}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Export: the workbook written on its thread.
bool Export(vq::VaSpread& grid, vq::ProgressScope& progress, const QString& name)
{
    bool ok = false;
    progress.Run([&] {
        vq::GridExcelCells cells(grid);
        ok = vq::WriteExcelCells(Inputs().dir.path() + "/" + name, cells, QStringLiteral("Sheet 1"), nullptr,
                                 &progress);
    });
    return ok;
}

void LargestSheetExport(benchmark::State& state)
{
    RunLargest(state, FullSheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return Export(grid, progress, QStringLiteral("exported.xlsx"));
    });
}
BENCHMARK(LargestSheetExport)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The largest worksheet as typed into cells of no type: texts, in every
// other column a measurement ("10.250") and a sample's identifier
// ("S_0001234").
std::unique_ptr<vq::VaSpread> TypedSheet()
{
    auto grid = std::make_unique<vq::VaSpread>();
    FillLargest(*grid, Inputs().rows, [](int col, int row) {
        return QVariant(col % 2 ? QString::number(LargestValue(col, row), 'f', 3)
                                : QStringLiteral("S_%1").arg(row * kLargestCols + col, 7, 10, QLatin1Char('0')));
    });
    return grid;
}

void LargestSheetExportTyped(benchmark::State& state)
{
    RunLargest(state, TypedSheet, [](vq::VaSpread& grid, vq::ProgressScope& progress) {
        return Export(grid, progress, QStringLiteral("exported-typed.xlsx"));
    });
}
BENCHMARK(LargestSheetExportTyped)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void LargestSheetPaste(benchmark::State& state)
{
    RunLargest(state, EmptySheet, [](vq::VaSpread& grid, vq::ProgressScope&) {
        return grid.PasteText(1, 2, Inputs().block);
    });
}
BENCHMARK(LargestSheetPaste)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
