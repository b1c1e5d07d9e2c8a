#include "windows/WindowSets.h"

#include "windows/PlotPlacement.h"
#include "windows/PlotWindow.h"
#include "windows/PrintPlotsWindow.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/basic/Convert.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/ProgramFault.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSetBuilders.h"

#include <QHash>
#include <QPointer>
#include <deque>
#include <exception>
#include <map>
#include <stdexcept>

namespace vq {

namespace {

// Functions rather than constants: other files register windows while the
// program's statics are being initialized.
QStringList PopupCaptions() { return {"Cut", "Copy", "Paste"}; }
QStringList PopupItems() { return {"mnuMouseCut", "mnuMouseCopy", "mnuMousePaste"}; }

// The window sets the analyses declared, in the order of their registration.
std::deque<ResultsWindowConfig>& DeclaredSets()
{
    static std::deque<ResultsWindowConfig> sets;
    return sets;
}

std::map<QString, ResultsWindowConfig>& ExtraConfigs()
{
    static std::map<QString, ResultsWindowConfig> extra;
    return extra;
}

ResultsWindowConfig WithPopupDefaults(ResultsWindowConfig c)
{
    if (c.popupCaptions.isEmpty())
        c.popupCaptions = PopupCaptions();
    if (c.popupItems.isEmpty())
        c.popupItems = PopupItems();
    return c;
}

QHash<QString, ResultsAnalysis>& Analyses()
{
    static QHash<QString, ResultsAnalysis> analyses;
    return analyses;
}

void RegisterFactoryFor(const QString& name)
{
    Forms::RegisterFactory(name, [name]() -> VbForm* {
        const ResultsWindowConfig* config = FindResultsConfig(name);
        return config ? new ResultsWindow(*config) : nullptr;
    });
}

QString ResolveName(const ResultsWindow& window, const QString& name)
{
    if (name == ProducingDialog() && window.Config().producingDialog)
        return window.Config().producingDialog(window);
    return name;
}

QStringList ResolveNames(const ResultsWindow& window, const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << ResolveName(window, n);
    return out;
}

// Unloads a window by name; false when its unload failed or was cancelled.
// A name that no window was registered under is a fault of the set's
// declaration (ProgramFault), never a window to skip.
bool UnloadChecked(const QString& name)
{
    if (!Forms::HasFactory(name))
        throw ProgramFault(QStringLiteral("no window is registered as \"%1\" to unload").arg(name));
    try {
        return Forms::Unload(name);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        return false;
    }
}

} // namespace

const std::deque<ResultsWindowConfig>& ResultsWindowTable() { return DeclaredSets(); }

void AddResultsWindowSet(const ResultsWindowConfig& config)
{
    if (FindResultsConfig(config.name))
        throw std::logic_error("results window declared twice: " + config.name.toStdString());
    DeclaredSets().push_back(WithPopupDefaults(config));
    RegisterFactoryFor(config.name);
}

const ResultsWindowConfig* FindResultsConfig(const QString& name)
{
    for (const auto& c : ResultsWindowTable()) {
        if (c.name == name)
            return &c;
    }
    auto it = ExtraConfigs().find(name);
    return it == ExtraConfigs().end() ? nullptr : &it->second;
}

bool RegisterResultsWindow(const ResultsWindowConfig& config)
{
    const ResultsWindowConfig c = WithPopupDefaults(config);
    ExtraConfigs()[c.name] = c;
    RegisterFactoryFor(c.name);
    return true;
}

bool SetResultsAnalysis(const QString& windowName, ResultsAnalysis analysis)
{
    Analyses().insert(windowName, std::move(analysis));
    return true;
}

const ResultsAnalysis* FindResultsAnalysis(const QString& windowName)
{
    auto it = Analyses().constFind(windowName);
    return it == Analyses().constEnd() || !*it ? nullptr : &*it;
}

void DiscardResultsWindow(const QString& resultsName)
{
    auto* window = qobject_cast<ResultsWindow*>(Forms::Find(resultsName));
    if (!window)
        return;
    window->SetDiscarding(true);
    if (!Forms::Unload(window))
        window->SetDiscarding(false);
}

void ReleaseSharedPlot(const QString& plot, const QString& resultsName)
{
    for (const ResultsWindowConfig& other : ResultsWindowTable()) {
        if (other.name == resultsName || !other.plots.contains(plot))
            continue;
        auto* window = qobject_cast<ResultsWindow*>(Forms::Find(other.name));
        if (!window)
            continue;
        QStringList kept = window->RunPlotsKnown() ? window->RunPlots() : other.plots;
        if (kept.removeAll(plot) > 0)
            window->SetRunPlots(kept);
    }
}

namespace {

// The run under way: from BeginRun to ShowRunResults. The earlier results
// window of the set is set aside untouched; it and the set's charts give way
// only when the run writes its first figure (StartWriting).
struct ResultsRun {
    QString name;
    QPointer<ResultsWindow> fresh;
    QPointer<ResultsWindow> earlier;
    int earlierPlace = -1;
    bool active = false;
    bool writing = false;
};

ResultsRun& CurrentRun()
{
    static ResultsRun run;
    return run;
}

void StartWriting()
{
    ResultsRun& run = CurrentRun();
    if (!run.active || run.writing)
        return;
    run.writing = true;
    if (const ResultsWindowConfig* config = FindResultsConfig(run.name)) {
        for (const QString& plot : config->plots) {
            ClearPlotWindow(plot);
            if (VbForm* form = Forms::Find(plot))
                form->Hide();
            ReleaseSharedPlot(plot, run.name);
        }
    }
    // The earlier window is out of the registry: nothing of its set is
    // unloaded with it.
    if (ResultsWindow* earlier = run.earlier.data()) {
        earlier->hide();
        earlier->deleteLater();
    }
    run.earlier = nullptr;
}

// Ends the run. Before its first figure: its window goes, and the earlier
// one is back as it was; returns false. Otherwise true.
bool EndRun(ResultsWindow* fresh)
{
    ResultsRun& run = CurrentRun();
    if (!run.active)
        return fresh != nullptr;
    // A run that went through has written, even if only texts.
    const bool wrote = run.writing || (fresh && fresh->RunFilled());
    if (wrote)
        StartWriting();
    run.active = false;
    if (!wrote) {
        if (fresh) {
            fresh->SetDiscarding(true);
            if (!Forms::Unload(fresh))
                fresh->SetDiscarding(false);
        }
        if (run.earlier)
            Forms::PutBack(run.earlier.data(), run.earlierPlace);
    }
    run = ResultsRun();
    return wrote;
}

} // namespace

void NoteFigureWritten(const QWidget* grid)
{
    const ResultsRun& run = CurrentRun();
    if (run.active && !run.writing && grid && grid->window()->objectName() == run.name
        && grid->window() != run.earlier.data())
        StartWriting();
}

void NotePlotWritten(const QString& plot)
{
    const ResultsRun& run = CurrentRun();
    if (!run.active || run.writing)
        return;
    const ResultsWindowConfig* config = FindResultsConfig(run.name);
    if (config && config->plots.contains(plot))
        StartWriting();
}

ResultsWindow* BeginRun(const QString& resultsName)
{
    const ResultsWindowConfig* config = FindResultsConfig(resultsName);
    if (!config)
        return nullptr;
    // A run left unfinished (its caller failed) ends as it stands.
    if (CurrentRun().active)
        EndRun(CurrentRun().fresh.data());
    ResultsRun& run = CurrentRun();
    run.name = resultsName;
    run.earlier = qobject_cast<ResultsWindow*>(Forms::Find(resultsName));
    run.earlierPlace = run.earlier ? Forms::SetAside(run.earlier.data()) : -1;
    run.active = true;
    auto* fresh = qobject_cast<ResultsWindow*>(Forms::Load(resultsName));
    if (CurrentRun().active)
        CurrentRun().fresh = fresh;
    return fresh;
}

void EndUnfinishedRun()
{
    const ResultsRun& run = CurrentRun();
    if (run.active)
        ShowRunResults(run.fresh.data());
}

FilledRun::~FilledRun()
{
    if (window_ && CurrentRun().fresh == window_)
        EndUnfinishedRun();
}

bool FilledRun::Show(bool filled, const QStringList& plots) const
{
    window_->SetRunFilled(filled);
    return ShowRunResults(window_, plots);
}

bool FilledRun::Show(bool filled) const
{
    window_->SetRunFilled(filled);
    return ShowRunResults(window_);
}

bool ShowRunResults(ResultsWindow* window, const QStringList& plots)
{
    if (!EndRun(window) || !window)
        return false;
    // A label runs on into the empty cells to its right rather than widening
    // its column: the figures beside it stay close, and in view beside the
    // plot windows.
    window->vaSpread1->SetAllowCellOverflow(true);
    FitResultsColumns(*window->vaSpread1);
    window->Show();
    window->SetWindowState(2);
    // What the run completed, for the File menu's prints: a failed run
    // shows what it wrote and every chart it drew.
    QStringList drawn;
    for (const QString& plot : plots) {
        if (PlotWindowHasData(plot))
            drawn << plot;
    }
    window->SetRunPlots(drawn);
    // A plot window of the set that this run did not draw shows neither an
    // earlier run's chart nor an empty one.
    for (const QString& plot : window->Config().plots) {
        if (drawn.contains(plot))
            continue;
        if (VbForm* form = Forms::Find(plot))
            form->Hide();
    }
    QList<VbForm*> shown;
    for (const QString& plot : drawn) {
        if (VbForm* form = Forms::Load(plot)) {
            form->SetOwner(window);
            form->Show();
            shown << form;
        }
    }
    PlacePlotWindows(*window, shown);
    return true;
}

bool ShowRunResults(ResultsWindow* window)
{
    return ShowRunResults(window, window ? window->Config().plots : QStringList());
}

QStringList SetUnloadOrder(const ResultsWindow& window)
{
    return ResolveNames(window, window.Config().closeOrder);
}

void CloseResults(ResultsWindow& window) { UnloadWindows(SetUnloadOrder(window), {}, "Error"); }

bool UnloadWindows(const QStringList& order, const QStringList& fallback, const QString& message)
{
    for (const QString& name : order) {
        if (!UnloadChecked(name)) {
            if (!message.isEmpty())
                MsgBox(message);
            // The fallback runs once; its own failures end nothing.
            for (const QString& again : fallback)
                UnloadChecked(again);
            return false;
        }
    }
    return true;
}

void ExitResults(ResultsWindow& window)
{
    // Names first: the window is gone once it is unloaded.
    const QStringList order = ResolveNames(window, window.Config().exitOrder);
    const QStringList fallback = ResolveNames(window, window.Config().exitFallback);
    UnloadWindows(order, fallback, "Error");
}

void RegisterResultsFrameWindows() { Forms::Register<PrintPlotsWindow>(); }

} // namespace vq
