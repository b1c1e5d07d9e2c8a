// Analyses at 9,999 rows through their windows, OK to the windows shown,
// each held to the processor time of the release before (commit f428bb39,
// before the values as the worksheet holds them were read beside the
// single-precision values): the goal of each is that release's time on the
// same benchmark, built there. Counters: goal_ms, processor_ms (the median
// run's processor time of the whole program) and within_goal.
//
// Deming on duplicate data runs while the results of a session's other
// analyses stay on the screen (their grids of 9,999 pairs among them) and
// two busy loops share the benchmark's processors: the windows are disabled
// while the computation outlasts its first moment, and must not be
// repainted for it. Its goal is the time of the release before that change
// (dc6988a) under the same load: 120 ms (96 to 114 ms measured with its
// build, two loops on 2 processors).
//
// The duplicate difference plot, the two samples, the diagnostic comparison,
// polynomial regression and Deming with their tables run one after another
// on a worksheet of their own (ID x y x2 y2 v, creatinine-like values
// written with 15 significant digits), as a user runs them, each window
// left open. Their goals hold for them alone in the program (after the
// Deming session's windows, each costs more in both releases).
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c 0,1 build-test/bench/vorqel_bench
//   --benchmark_filter=DemingWindows --benchmark_repetitions=3
// and, in a program of its own, --benchmark_filter=WindowsAtReleaseBefore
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
// The release before's medians, processor ms: this benchmark built at
// f428bb39 and run in turn with this build, 9 rounds on 2 processors under
// a load average of 10 to 18 (docs/maintainer-guide.md).
constexpr double kDuplicatePlotGoalMs = 129;
constexpr double kTwoSamplesGoalMs = 52;
constexpr double kDiagnosticComparisonGoalMs = 85;
constexpr double kPolynomialGoalMs = 125;
constexpr double kDemingTablesGoalMs = 122;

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

void SessionSet(const char* window, const char* control)
{
    vq::VbForm* form = vq::Forms::Load(QString::fromLatin1(window));
    if (QString::fromLatin1(control).startsWith(QLatin1String("Option")))
        vq::SetOptionValue(form, QString::fromLatin1(control), true);
    else
        vq::SetCheckValue(form, QString::fromLatin1(control), 1);
}

void SessionServe()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        vq::Forms::FlushDeletes();
    }
}

// The program's windows, once a process, whichever benchmark runs first.
void StartSessionWindows()
{
    static const bool started = (vq::bench::StartBenchWindows(), true);
    (void)started;
}

// The worksheet each benchmark runs on; a benchmark writes its own where
// another's stands.
enum class SessionSheet { kNone, kDuplicates, kAnalyses };
SessionSheet& SheetShown()
{
    static SessionSheet shown = SessionSheet::kNone;
    return shown;
}

// The worksheet (ID, x1, x2, y1, y2) and the other analyses' results shown:
// least squares with its tables, Passing-Bablok with its residuals, the
// difference plot, the reference interval and the sample statistics.
void PrepareSession()
{
    static const bool ready = [] {
        StartSessionWindows();
        SheetShown() = SessionSheet::kDuplicates;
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
        SessionSet("ZelmarF1so", "CheckConfPoints");
        SessionSet("ZelmarF1so", "CheckResiduals");
        SessionClick("ZelmarF1so", "Command1");
        SessionMenu("mnuStatWLR");
        SessionSet("ZelmarF2so", "CheckResiduals");
        SessionClick("ZelmarF2so", "Command1");
        SessionMenu("mnuStatPB");
        SessionSet("ZelmarF5so", "CheckResiduals");
        SessionClick("ZelmarF5so", "Command1");
        SessionMenu("mnuStatDiff");
        SessionSet("frmBAOpt", "Check1");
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

// The median run's processor time against the goal.
void ReportAgainstGoal(benchmark::State& state, std::vector<double> processor, double goalMs)
{
    if (!vq::bench::BenchDialogs().Messages().isEmpty())
        state.SkipWithError(vq::bench::BenchDialogs().Messages().join('|').toStdString().c_str());
    std::sort(processor.begin(), processor.end());
    const double median = processor.empty() ? 0 : processor[processor.size() / 2];
    state.counters["goal_ms"] = goalMs;
    state.counters["processor_ms"] = median;
    state.counters["within_goal"] = median <= goalMs ? 1 : 0;
}

void DemingWindowsDuplicateUnderLoad(benchmark::State& state)
{
    PrepareSession();
    if (SheetShown() != SessionSheet::kDuplicates)
        state.SkipWithError("the worksheet of another benchmark stands");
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
    ReportAgainstGoal(state, std::move(processor), kDemingWindowsGoalMs);
}
BENCHMARK(DemingWindowsDuplicateUnderLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// An analysis as a user runs it: its menu item, the options set, OK.
struct SessionAnalysis {
    const char* name;
    const char* menu;
    const char* window;
    std::vector<const char*> set; // options and check boxes set to 1
    const char* ok;
    double goalMs; // the release before's median processor time, this benchmark built there
};

const SessionAnalysis kReleaseBeforeAnalyses[] = {
    {"duplicate difference plot", "mnuStatDiff", "frmBAOpt", {"Option2", "Check1"}, "Command1", kDuplicatePlotGoalMs},
    {"two samples", "mnuStatGeneralTwo", "frmGenStatD", {}, "Command1", kTwoSamplesGoalMs},
    {"diagnostic comparison", "mnuStatDiaComp", "frmDiaComp", {}, "Command1", kDiagnosticComparisonGoalMs},
    {"polynomial regression, tables", "mnuStatPolyn", "frmPolynRegO", {"Option3", "Check1", "Check2"}, "cmdOK",
     kPolynomialGoalMs},
    {"Deming, tables", "mnuStatDeming", "ZelmarF3so", {"CheckConfPoints", "CheckResiduals"}, "Command1",
     kDemingTablesGoalMs},
};

// ID, x, y, x2, y2, v: x lognormal about 100, y = 1.03 x - 2 with a scatter
// of 3 + 0.03 x, replicates 2.5 % apart, v a control series about 100.
void PrepareAnalysesSheet()
{
    if (SheetShown() == SessionSheet::kAnalyses)
        return;
    StartSessionWindows();
    SheetShown() = SessionSheet::kAnalyses;
    vq::VaSpread* ws = vq::Worksheet();
    const char* names[] = {"ID", "x", "y", "x2", "y2", "v"};
    for (int c = 1; c <= 6; ++c)
        ws->SetCellText(c, 1, QString::fromLatin1(names[c - 1]));
    vq::bench::LabDraws draws(13311);
    const auto full = [](double v) { return QString::number(std::fmax(v, 0.5), 'g', 15); };
    for (int i = 1; i <= kDuplicatePairs; ++i) {
        const double x = std::exp(std::log(100.0) + 0.5 * draws.Normal());
        const double y = 1.03 * x - 2 + draws.Normal() * (3 + 0.03 * x);
        ws->SetCellText(1, i + 1, QStringLiteral("c%1").arg(i));
        ws->SetCellText(2, i + 1, full(x));
        ws->SetCellText(3, i + 1, full(y));
        ws->SetCellText(4, i + 1, full(x * (1 + 0.025 * draws.Normal())));
        ws->SetCellText(5, i + 1, full(y * (1 + 0.025 * draws.Normal())));
        ws->SetCellText(6, i + 1, full(100 + 3 * draws.Normal() + (i > 5000 ? 4 : 0)));
    }
    SessionServe();
}

void WindowsAtReleaseBeforeCost(benchmark::State& state)
{
    const SessionAnalysis& analysis = kReleaseBeforeAnalyses[state.range(0)];
    PrepareAnalysesSheet();
    vq::bench::BenchDialogs().ClearShown();
    std::vector<double> processor;
    for (auto _ : state) {
        const double before = SessionProcessMs();
        SessionMenu(analysis.menu);
        for (const char* control : analysis.set)
            SessionSet(analysis.window, control);
        SessionClick(analysis.window, analysis.ok);
        SessionServe();
        processor.push_back(SessionProcessMs() - before);
    }
    state.SetLabel(analysis.name);
    ReportAgainstGoal(state, std::move(processor), analysis.goalMs);
}
BENCHMARK(WindowsAtReleaseBeforeCost)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
