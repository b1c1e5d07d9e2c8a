#pragma once
// The results windows and their window sets.
//
// A window set is a results window with its options dialog(s) and its plot
// windows. Every results window is one ResultsWindow configured from the
// set its analysis declares in its folder's registration function
// (AddResultsWindowSet, with the parts of WindowSetBuilders.h); each name is
// registered with the window registry, so Forms::Load("ZelmarF1s") creates
// that window.
//
// How an analysis uses the frame
// ------------------------------
// 1. A window whose load runs the analysis (the regressions, the difference
//    plots, ...) registers the analysis once, in its folder's registration
//    function, which the start-up call RegisterAllWindows() runs
//    (app/WindowRegistry.h):
//
//      void RegisterRegressionWindows()
//      {
//          ...
//          SetResultsAnalysis("ZelmarF1s", AnalyseOrdinaryRegression);
//      }
//
//    The window's load sets its caption, runs the analysis (which writes
//    w.vaSpread1 through ClearResultsGrid / WriteResultText /
//    WriteResultNumber / WriteResultValue, ResultsGrid.h) and shades the
//    header row. The analysis returns true when it filled the set, false
//    when it stopped with its message.
//    The options dialog's OK then runs:
//
//      ResultsWindow* w = vq::BeginRun("ZelmarF1s");   // analysis runs here
//      if (vq::ShowRunResults(w, {"frmXY1s", "frmRes1s"}))
//          Hide();
//
// 2. A window filled by its dialog (frmRefDisplay, frmGenSDisplay, ...),
//    through FilledRun (below):
//
//      const vq::FilledRun w("frmGenSDisplay");
//      if (!w)
//          return QStringLiteral("Error");
//      bool ok = ...;                                  // writes w->vaSpread1
//      if (w.Show(ok, {"frmDotplot", ...}))
//          Hide();
//
// The windows after a run, for every analysis:
// - BeginRun loads a fresh results window for the run and sets an open
//   earlier one aside as it is. Nothing of the earlier run goes until the
//   run writes its first figure (a number into its grid, or a chart of the
//   set fetched for drawing): then the earlier results window is discarded
//   and the set's charts are cleared and hidden.
// - A run refused, or stopped before its first figure, leaves every earlier
//   results and plot window as it was: ShowRunResults discards the fresh
//   window, puts the earlier one back and returns false, and the dialog
//   stays on screen with its message. With no earlier run no window opens.
// - A run that wrote figures, whether it went through or failed later,
//   shows its results window maximized and those of the plot windows named
//   that hold a chart; the set's other plot windows are hidden, so no plot
//   window shows an empty chart or an earlier run's. Name the windows the
//   run may draw: the File menu's Print Plots prints the ones shown.
// - Shown plot windows are owned by the results window and stay above it.
//
// Closing the results window (close box, Exit, the File menu's options and
// exit items, the main window's closing) unloads its dialog(s) and plot
// windows once each, in the set's order (CloseResults).
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace vq {

class ResultsWindow;

// A menu item: name (objectName; "name_index" for a control-array element),
// caption with its "&", optional shortcut ("Ctrl+Q").
struct ResultsMenuItem {
    QString name;
    QString caption;
    QString shortcut;
};

// A top-level menu with its items.
struct ResultsMenu {
    QString name;
    QString caption;
    std::vector<ResultsMenuItem> items;
};

// Further controls a window carries for its analysis.
enum ResultsExtras : unsigned {
    kExtraNone = 0,
    kExtraRegressionLabel = 1u << 0,  // Label2 "Regression estimates" above the grid
    kExtraOutlierButton = 1u << 1,    // Command2 "Outlier rejection" (the Deming window's command)
    kExtraOutlierButtonHidden = 1u << 2, // the same button, present but not shown
    kExtraDiffPlotsButton = 1u << 3,  // Command1 "Show X2-X1 and Y2-Y1 diff. plots"
    kExtraHiddenText1 = 1u << 4,      // hidden Text1 (the diagnostic dialog that filled the window)
    kExtraHiddenPrecision = 1u << 5,  // hidden TextxSD, Textxm, Picture1, Picture2
};

struct ResultsWindowConfig {
    QString name;
    // The caption; for the regression windows the caption of single data,
    // with captionDuplicate used when the dialog's singleDataOption is not
    // set.
    QString caption;
    QString captionDuplicate;
    QString singleDataOption;
    // True: the window's load runs the analysis (registered with
    // SetResultsAnalysis); false: the load only sets caption and header row.
    bool loadRunsAnalysis = false;
    // Grid place in twips.
    double gridLeft = 0, gridTop = 0, gridWidth = 0, gridHeight = 0;
    // True: the system's window colour; false: light grey &HC0C0C0.
    bool systemBackground = false;
    std::vector<ResultsMenu> menus;
    // Popup mnuMouse: the three captions (Cut, Copy, Paste), and the item
    // names (mnuMouseCut/Copy/Paste, or the array mnuMouseEdit_0..2).
    QStringList popupCaptions;
    QStringList popupItems;
    // A failed popup command shows "Error" (else nothing).
    bool popupReportsFailure = false;
    // Options dialog(s) and plot windows of the set, in the set's order.
    QStringList dialogs;
    QStringList plots;
    // The unload event: the windows it unloads, in order.
    QStringList closeOrder;
    // Exit command that this frame carries out (the windows with separate
    // File items): the windows unloaded in order, and after a failure (with
    // the message "Error") the windows unloaded once more, if any.
    QString exitItem;
    QStringList exitOrder;
    QStringList exitFallback;
    unsigned extras = kExtraNone;
    // A set whose results window two dialogs share (the diagnostic tests):
    // the dialog that produced the results, as the window tells. It stands
    // for ProducingDialog() (WindowSetBuilders.h) in the lists above.
    std::function<QString(const ResultsWindow&)> producingDialog;
};

// The results windows the analyses declared (each in its folder's
// registration function), in the order of their declaration.
const std::deque<ResultsWindowConfig>& ResultsWindowTable();
// Declares a results window and its set, and registers its window name. A
// name declared twice is a program fault (std::logic_error).
void AddResultsWindowSet(const ResultsWindowConfig& config);
// The configuration of that name, or nullptr.
const ResultsWindowConfig* FindResultsConfig(const QString& name);
// Adds (or replaces) a configuration and registers its window name; used for
// windows outside the table (tests). Returns true for static use.
bool RegisterResultsWindow(const ResultsWindowConfig& config);

// Registers the windows of the results frame: the print-plots window (at
// start-up). Each analysis declares its own plot windows (PlotWindow.h),
// those two analyses share stand in shared/SharedPlotWindows.h.
void RegisterResultsFrameWindows();

// The analysis run by the load of a results window. Returns true when the
// run filled the window set.
using ResultsAnalysis = std::function<bool(ResultsWindow&)>;
// Registers the analysis of a window whose load runs it; returns true.
bool SetResultsAnalysis(const QString& windowName, ResultsAnalysis analysis);
const ResultsAnalysis* FindResultsAnalysis(const QString& windowName);

// Starts a run of the set of `resultsName` (see above): loads a fresh
// results window, the earlier one set aside. Returns the fresh window, or
// nullptr for an unknown name.
ResultsWindow* BeginRun(const QString& resultsName);
// The run writes into the grid (ResultsGrid.h) or fetches a plot window's
// chart (PlotWindow.h): the first figure of the run under way, if any,
// takes the earlier results and charts of its set away.
void NoteFigureWritten(const QWidget* grid);
void NotePlotWritten(const QString& plot);

// A plot window that two analyses share (frmDotplot, frmDotDetplot) holds
// the chart of the run that drew it last: that run takes it out of the
// record of every other open set, whose File menu then neither prints nor
// shows another analysis's chart.
void ReleaseSharedPlot(const QString& plot, const QString& resultsName);
// Ends the run: with what it wrote, shows the results window maximized and
// those of the plot windows named that hold a chart (with no names given,
// every plot window of the set) and returns true; before its first figure,
// restores the earlier windows and returns false (the dialog stays).
bool ShowRunResults(ResultsWindow* window, const QStringList& plots);
bool ShowRunResults(ResultsWindow* window);

// Ends a run still under way, as ShowRunResults(window) does: for a dialog
// whose way out after BeginRun (a stop, a failure) passes no ShowRunResults.
void EndUnfinishedRun();

// The run of a dialog that fills its results window (see above, 2.): begins
// the run (BeginRun) and ends it through Show; a way out before Show (a
// stop, an exception) ends it all the same, as ShowRunResults(window) does,
// when the run goes out of scope.
class FilledRun {
public:
    explicit FilledRun(const QString& resultsName) : window_(BeginRun(resultsName)) {}
    ~FilledRun();
    FilledRun(const FilledRun&) = delete;
    FilledRun& operator=(const FilledRun&) = delete;

    // Whether the fresh results window was loaded (false: an unknown name).
    explicit operator bool() const { return window_ != nullptr; }
    ResultsWindow* operator->() const { return window_; }

    // Ends the run, `filled` saying whether it filled the set:
    // ShowRunResults with the plot windows named, or with every plot window
    // of the set.
    bool Show(bool filled, const QStringList& plots) const;
    bool Show(bool filled) const;

private:
    ResultsWindow* window_;
};

// Unloads the results window without closing the rest of its set.
void DiscardResultsWindow(const QString& resultsName);

// Clears the chart of a loaded plot window; a window that is not loaded, or
// has no chart, is left alone.
void ClearPlotWindow(const QString& name);

// The windows the unload event of this results window unloads, in order.
QStringList SetUnloadOrder(const ResultsWindow& window);
// The unload event: unloads the rest of the set. A failed unload shows
// "Error" and ends it; the windows not yet unloaded stay open.
void CloseResults(ResultsWindow& window);
// Unloads the windows of `order` in turn. A failed (or cancelled) unload
// ends it: `message` is shown (unless empty), the windows of `fallback` are
// unloaded once (failures there end nothing and are not reported), and the
// result is false. A name no window was registered under is a program fault
// (ProgramFault), in either list.
bool UnloadWindows(const QStringList& order, const QStringList& fallback = {}, const QString& message = {});
// The Exit command of the windows whose configuration names one: unloads
// exitOrder; after a failure shows "Error" and unloads exitFallback once
// (failures there end nothing and are not reported again).
void ExitResults(ResultsWindow& window);

} // namespace vq
