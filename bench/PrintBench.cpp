// Speed of the worksheet print on long texts: a cell of 10,000 and of 30,000
// characters without a blank (a note pasted from another program, a run of
// instrument codes) printed to a PDF file, as File > Print does (the layout,
// the painting, the file written); the wrap of such a text alone into a
// column of the default width; and the same for a running text of as many
// characters with a figure in every few words ("K+ 5.8 mmol/L ..."), and
// for a list of three-digit results apart by blanks, which reads as one
// figure grouped in thousands and wraps at its blanks. Goal:
// the time grows in proportion to the text's length, 30,000 characters
// taking about three times what 10,000 take (the release before this goal
// took 19.6 s of processor time to print 30,000 characters without a blank,
// 2.3 s for 10,000), so that a print of such a cell takes moments and its
// Cancel acts within moments.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=Print
#include "platform/print/FigureLines.h"
#include "platform/print/GridPrint.h"
#include "platform/print/PrintTarget.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <utility>

namespace {

// `length` characters without a blank: letters and digits, as an
// instrument's code runs on.
QString UnbrokenText(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += i % 7 == 3 ? QChar(u'0' + i % 10) : QChar(u'a' + i % 26);
    return text;
}

// `length` characters of running text, a figure with its unit in every few
// words, names that end in a sign or a digit before them.
QString RunningText(int length)
{
    static const QString kWords[] = {QStringLiteral("K+ 5.8 mmol/L hemolysed,"), QStringLiteral("T4 >= 12.5 pmol/L"),
                                     QStringLiteral("repeated after dilution"), QStringLiteral("25(OH)D3 78.5 nmol/L;")};
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += kWords[i % 4] + QLatin1Char(' ');
    text.truncate(length);
    return text;
}

// `length` characters of three-digit results apart by blanks ("250 262
// 248 ..."): one figure grouped in thousands, wider than any line.
QString ListOfResults(int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QString::number(200 + i * 37 % 100) + QLatin1Char(' ');
    text.truncate(length);
    return text.trimmed();
}

class OneCell : public vq::PrintSheetSource {
public:
    explicit OneCell(QString text) : text_(std::move(text)) {}
    int Cols() const override { return 1; }
    int Rows() const override { return 1; }
    QString Text(int, int) const override { return text_; }

private:
    QString text_;
};

// The print runs on a thread of its own: timed by the clock, and the
// processor time of every thread.
void Print(benchmark::State& state, const QString& text)
{
    vq::ScopedScriptedDialogs dialogs;
    QTemporaryDir folder;
    vq::SetPrintToFile(folder.path() + QStringLiteral("/long.pdf"));
    const OneCell sheet(text);
    for (auto _ : state) {
        if (vq::PrintSheet(sheet, vq::TitledPrintSettings(QStringLiteral("Vorqel - Data"))) != vq::PrintStatus::Printed)
            state.SkipWithError("not printed");
    }
    vq::SetPrintToFile(QString());
    state.SetComplexityN(text.size());
}

void Wrap(benchmark::State& state, const QString& text)
{
    QFont font(vq::App::FontFamily());
    font.setPointSizeF(10);
    const QFontMetricsF metrics(font);
    // A column of the default width (8.43 characters), and what a line may
    // be shrunk from.
    const double width = 8.43 * metrics.horizontalAdvance(QLatin1Char('0'));
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::WrapKeepingFigures(text, metrics, width, 2 * width));
    state.SetComplexityN(text.size());
}

// Each at 10,000 and 30,000 characters.
void Lengths(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void PrintUnbrokenCell(benchmark::State& state) { Print(state, UnbrokenText(static_cast<int>(state.range(0)))); }
BENCHMARK(PrintUnbrokenCell)->Apply(Lengths)->MeasureProcessCPUTime()->UseRealTime();

void PrintRunningTextCell(benchmark::State& state) { Print(state, RunningText(static_cast<int>(state.range(0)))); }
BENCHMARK(PrintRunningTextCell)->Apply(Lengths)->MeasureProcessCPUTime()->UseRealTime();

void PrintWrapUnbroken(benchmark::State& state) { Wrap(state, UnbrokenText(static_cast<int>(state.range(0)))); }
BENCHMARK(PrintWrapUnbroken)->Apply(Lengths);

void PrintWrapRunningText(benchmark::State& state) { Wrap(state, RunningText(static_cast<int>(state.range(0)))); }
BENCHMARK(PrintWrapRunningText)->Apply(Lengths);

void PrintListOfResultsCell(benchmark::State& state) { Print(state, ListOfResults(static_cast<int>(state.range(0)))); }
BENCHMARK(PrintListOfResultsCell)->Apply(Lengths)->MeasureProcessCPUTime()->UseRealTime();

void PrintWrapListOfResults(benchmark::State& state) { Wrap(state, ListOfResults(static_cast<int>(state.range(0)))); }
BENCHMARK(PrintWrapListOfResults)->Apply(Lengths);

} // namespace
