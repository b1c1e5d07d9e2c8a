// The linearity evaluation at its largest: thirty levels of 1000 replicates
// (30000 values), from OK in the options dialog to the written results
// window and filled plots, for each method: lack of fit after ordinary and
// after weighted least squares, second- and third-degree polynomial
// (target: about a second each, on one core).
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0 build-test/bench/vorqel_bench --benchmark_filter=Linearity
#include "BenchWindows.h"

#include "app/MainCommands.h"
#include "methodeval/LinearityDialog.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kLevels = 30;
constexpr int kReplicates = 1000;

// The program's windows with boxes that never block, and the series on the
// worksheet: level i at x = i, y = 1.01 x + 0.002 x^2 with a spread of about 1 %.
void Prepare()
{
    static const bool ready = [] {
        vq::bench::StartBenchWindows();
        vq::VaSpread* ws = vq::Worksheet();
        for (int i = 1; i <= kLevels; ++i) {
            ws->SetCellText(i, 1, QStringLiteral("Level %1").arg(i));
            ws->SetCellText(i, 2, QString::number(i));
            for (int j = 1; j <= kReplicates; ++j) {
                const double y = 1.01 * i + 0.002 * i * i + 0.01 * i * std::sin(j * 0.7 + i);
                ws->SetCellText(i, j + 2, QString::number(y, 'f', 4));
            }
        }
        return true;
    }();
    (void)ready;
}

void LinearityThirtyLevels(benchmark::State& state)
{
    Prepare();
    const QString option = QStringLiteral("Option%1").arg(state.range(0));
    for (auto _ : state) {
        auto* d = vq::Forms::Get<vq::LinearityDialog>(QString::fromLatin1(vq::LinearityDialog::kWindowName));
        vq::SetControlText(d, "Text4", "1");
        vq::SetControlText(d, "Text2", QString::number(kLevels));
        vq::SetOptionValue(d, option, true);
        d->Command1_Click();
        QApplication::processEvents();
    }
    // A run that stopped with a message measured nothing worth knowing.
    if (!vq::bench::BenchDialogs().Messages().isEmpty())
        state.SkipWithError(vq::bench::BenchDialogs().Messages().join('|').toStdString().c_str());
}
// Option1 OLR, Option2 WLR, Option3 second degree, Option4 third degree.
BENCHMARK(LinearityThirtyLevels)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
