// Deming on duplicate data at 9,999 pairs through its windows, OK to the
// windows shown, while the results of a session's other analyses stay on
// the screen (their grids of 9,999 pairs among them) and two busy loops
// share the benchmark's processors: the windows are disabled while the
// computation outlasts its first moment, and must not be repainted for it.
// The goal is the release before's time under the same load: 120 ms of
// processor time (96 to 114 ms measured with its build, two loops on 2
// processors). Counters: goal_ms, processor_ms (the median run's processor
// time of the whole program, the loops apart) and within_goal.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0,1 build-test/bench/vorqel_bench
//   --benchmark_filter=DemingWindows --benchmark_repetitions=3
#include "BenchWindows.h"
#include "LabDraws.h"

#include "app/MainCommands.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDuplicatePairs = 9999;
constexpr double kDemingWindowsGoalMs = 120;

// Results of 7 significant digits, x lognormal about 140, y = 1.03 x with a
// CV of 3.5 %, the replicates 3 % apart.

QString ReportedText(double v) { return QString::number(std::fmax(v, 0.5), 'g', 7); }

void SessionClick(const char* window, const char* control)
{
    vq::VbForm* form = vq::Forms::Load(QString::fromLatin1(window));
    if (auto* button = qobject_cast<QAbstractButton*>(form->FindControl(QString::fromLatin1(control))))
        button->click();
}

void SessionMenu(const char* item)
{
    if (auto* action = qobject_cast<QAction*>(vq::Forms::Load("frmMain")->FindControl(QString::fromLatin1(item))))
        action->trigger();
}

void SessionCheck(const char* window, const char* control)
{
    vq::SetCheckValue(vq::Forms::Load(QString::fromLatin1(window)), QString::fromLatin1(control), 1);
}

void SessionServe()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        vq::Forms::FlushDeletes();
    }
}

// The worksheet (ID, x1, x2, y1, y2) and the other analyses' results shown:
// least squares with its tables, Passing-Bablok with its residuals, the
// difference plot, the reference interval and the sample statistics.
void PrepareSession()
{
    static const bool ready = [] {
        vq::bench::StartBenchWindows();
        vq::VaSpread* ws = vq::Worksheet();
        const char* names[] = {"ID", "x1", "x2", "y1", "y2"};
        for (int c = 1; c <= 5; ++c)
            ws->SetCellText(c, 1, QString::fromLatin1(names[c - 1]));
        vq::bench::LabDraws draws(4711);
        for (int i = 1; i <= kDuplicatePairs; ++i) {
            const double t = std::exp(std::log(140.0) + 0.8 * draws.Normal());
            const double u = 1.03 * t + draws.Normal() * 0.035 * t;
            ws->SetCellText(1, i + 1, QStringLiteral("p%1").arg(i));
            ws->SetCellText(2, i + 1, ReportedText(t));
            ws->SetCellText(3, i + 1, ReportedText(t + draws.Normal() * 0.03 * t));
            ws->SetCellText(4, i + 1, ReportedText(u));
            ws->SetCellText(5, i + 1, ReportedText(u + draws.Normal() * 0.03 * u));
        }
        SessionMenu("mnuStatOLR");
        SessionCheck("ZelmarF1so", "CheckConfPoints");
        SessionCheck("ZelmarF1so", "CheckResiduals");
        SessionClick("ZelmarF1so", "Command1");
        SessionMenu("mnuStatWLR");
        SessionCheck("ZelmarF2so", "CheckResiduals");
        SessionClick("ZelmarF2so", "Command1");
        SessionMenu("mnuStatPB");
        SessionCheck("ZelmarF5so", "CheckResiduals");
        SessionClick("ZelmarF5so", "Command1");
        SessionMenu("mnuStatDiff");
        SessionCheck("frmBAOpt", "Check1");
        SessionClick("frmBAOpt", "Command1");
        SessionMenu("mnuStatRef");
        SessionClick("frmRefO", "Command1");
        SessionMenu("mnuStatGeneral");
        SessionClick("frmGenStatS", "Command1");
        SessionServe();
        // Their notes are theirs: the benchmark reads Deming's.
        vq::bench::BenchDialogs().ClearShown();
        return true;
    }();
    (void)ready;
}

double SessionProcessMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Two busy loops on the processors this program may use, ended with it.
class SessionBusyLoops {
public:
    SessionBusyLoops()
    {
        for (int i = 0; i < 2; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                for (volatile uint64_t k = 0;; k = k + 1) {
                }
            }
            if (pid > 0)
                loops_.push_back(pid);
        }
    }
    ~SessionBusyLoops()
    {
        for (const pid_t pid : loops_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    SessionBusyLoops(const SessionBusyLoops&) = delete;
    SessionBusyLoops& operator=(const SessionBusyLoops&) = delete;

private:
    std::vector<pid_t> loops_;
};

void DemingWindowsDuplicateUnderLoad(benchmark::State& state)
{
    PrepareSession();
    const SessionBusyLoops loops;
    std::vector<double> processor;
    for (auto _ : state) {
        const double before = SessionProcessMs();
        SessionMenu("mnuStatDeming");
        vq::SetOptionValue(vq::Forms::Load("ZelmarF3so"), "Option2", true);
        SessionClick("ZelmarF3so", "Command1");
        SessionServe();
        processor.push_back(SessionProcessMs() - before);
    }
    if (!vq::bench::BenchDialogs().Messages().isEmpty())
        state.SkipWithError(vq::bench::BenchDialogs().Messages().join('|').toStdString().c_str());
    std::sort(processor.begin(), processor.end());
    const double median = processor.empty() ? 0 : processor[processor.size() / 2];
    state.counters["goal_ms"] = kDemingWindowsGoalMs;
    state.counters["processor_ms"] = median;
    state.counters["within_goal"] = median <= kDemingWindowsGoalMs ? 1 : 0;
}
BENCHMARK(DemingWindowsDuplicateUnderLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

} // namespace
