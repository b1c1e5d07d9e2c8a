// The difference-plot options dialogs and the analyses of their results
// windows.
#include "diffplot/DiffPlotWindows.h"

#include "diffplot/DiffPlotWindowLayouts.h"
#include "diffplot/DuplicateDifferencePlot.h"
#include "diffplot/SingleDifferencePlot.h"
#include "diffplot/DifferencePlotDialog.h"
#include "diffplot/AcceptanceLimitsDialog.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/WindowSets.h"
#include "windows/WindowSetBuilders.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddDiffPlotWindowSets()
{
    const char* const options = DifferencePlotDialog::kWindowName;
    const char* const limits = AcceptanceLimitsDialog::kWindowName;
    const QStringList baDialogs = {options, limits};
    const QStringList baPlots = {kAbsoluteDifferencePlotWindow, kRelativeDifferencePlotWindow};
    // The close list names both dialogs and both plot windows, but not the results window itself.
    const QStringList baClose = {options, kAbsoluteDifferencePlotWindow, kRelativeDifferencePlotWindow, limits};
    {
        // Each results window runs its analysis when it loads (RunsAnalysis).
        auto c = WindowSet(kDuplicateDifferenceResultsWindow,
                           "Vorqel   Difference Plot Section      Duplicate data (id, x1, x2, y1, y2) ",
                           ResultsLoad::RunsAnalysis, GridPlace{240, 120, 9735, 7215},
                           ExplMenus(ExplHelp::NextToFile, "Select &options for difference plots"), baDialogs, baPlots,
                           baClose);
        // Only the duplicate-data set gets this extra button.
        c.extras = kExtraDiffPlotsButton;
        AddResultsWindowSet(c);
    }
    // The single-data set adds a Print entry to its menus and uses a taller grid (8055 twips
    // against 7215).
    AddResultsWindowSet(WindowSet(kSingleDifferenceResultsWindow, "Difference Plots      Single (x, y) data set",
                                  ResultsLoad::RunsAnalysis, GridPlace{120, 360, 9735, 8055},
                                  ExplMenus(ExplHelp::NextToFile, "Select &Options for Difference Plot", "&Print "),
                                  baDialogs, baPlots, baClose));
}

} // namespace

void RegisterDiffPlotWindows()
{
    AddDiffPlotWindowSets();
    AddDiffPlotPlotWindows();
    AddDiffPlotResultsMenus();
    Forms::Register<DifferencePlotDialog>();
    Forms::Register<AcceptanceLimitsDialog>();
    // Each results window gets its analysis under its own name, the same names used by the window
    // sets above.
    SetResultsAnalysis(QString::fromLatin1(kDuplicateDifferenceResultsWindow), AnalyseDuplicateDifferencePlot);
    SetResultsAnalysis(QString::fromLatin1(kSingleDifferenceResultsWindow), AnalyseSingleDifferencePlot);
    // The Statistics command shows the options dialog only when Load returns it. It then loads the
    // acceptance-limits dialog, which stays hidden.
    SetAnalysisCommand(QStringLiteral("mnuStatDiff"), [] {
        // The acceptance-limit dialog exists, hidden, for the difference-plot
        // dialog's own button.
        if (VbForm* options = Forms::Load(QString::fromLatin1(DifferencePlotDialog::kWindowName)))
            options->Show();
        Forms::Load(QString::fromLatin1(AcceptanceLimitsDialog::kWindowName));
    });
}

} // namespace vq
