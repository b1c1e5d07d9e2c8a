// The diagnostic test options dialogs.
#include "diagnostic/DiagnosticWindows.h"

#include "diagnostic/DiagnosticComparisonDialog.h"
#include "diagnostic/DiagnosticTestDialog.h"
#include "diagnostic/DiagnosticWindowLayouts.h"
#include "platform/basic/Convert.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSetBuilders.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddWindowSets()
{
    {
        const QString single = QString::fromLatin1(DiagnosticTestDialog::kWindowName);
        const QString comparison = QString::fromLatin1(DiagnosticComparisonDialog::kWindowName);
        auto c = WindowSet(kDiagnosticResultsWindow, "  Vorqel   Diagnostic Test Evaluation Display",
                           ResultsLoad::SetsCaption, GridPlace{120, 120, 8415, 8535},
                           SeparateMenus(PrintResultsItems("mnuFilePrintPlot", "P&rint Plot")), {single, comparison},
                           {kFrequencyPolygonPlotWindow}, {ProducingDialog(), kFrequencyPolygonPlotWindow});
        c.systemBackground = true;
        c.extras = kExtraHiddenText1;
        // The marker in the hidden box (DiagnosticRun.h): 1 the single test,
        // else the comparison.
        c.producingDialog = [single, comparison](const ResultsWindow& window) {
            return Val(ControlText(&window, ResultsWindow::kProducerMarkerBox).toStdString()) == 1 ? single
                                                                                                   : comparison;
        };
        c.exitItem = "mnuFileExit";
        c.exitOrder = {ProducingDialog(), kDiagnosticResultsWindow, kFrequencyPolygonPlotWindow};
        c.exitFallback = c.exitOrder;
        AddResultsWindowSet(c);
    }
}

} // namespace

void RegisterDiagnosticWindows()
{
    AddWindowSets();
    AddDiagnosticPlotWindows();
    AddDiagnosticResultsMenus();
    Forms::Register<DiagnosticTestDialog>();
    Forms::Register<DiagnosticComparisonDialog>();
    SetAnalysisWindow(QStringLiteral("mnuStatDia"), QString::fromLatin1(DiagnosticTestDialog::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatDiaComp"), QString::fromLatin1(DiagnosticComparisonDialog::kWindowName));
}

} // namespace vq
