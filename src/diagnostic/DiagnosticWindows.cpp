// The diagnostic test options dialogs.
#include "diagnostic/DiagnosticWindows.h"

#include "diagnostic/DiagnosticComparisonDialog.h"
#include "diagnostic/DiagnosticTestDialog.h"
#include "diagnostic/DiagnosticWindowLayouts.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/WindowSetParts.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddWindowSets()
{
    {
        auto c = WindowSet("frmDiaDisplay", "  Vorqel   Diagnostic Test Evaluation Display", false, 120, 120, 8415,
                           8535, SeparateMenus(PrintResultsItems("mnuFilePrintPlot", "P&rint Plot")),
                           {"frmDia", "frmDiaComp"}, {"frmDiaPlot"}, {DiagnosticDialogOfWindow(), "frmDiaPlot"});
        c.systemBackground = true;
        c.extras = kExtraHiddenText1;
        c.exitItem = "mnuFileExit";
        c.exitOrder = {DiagnosticDialogOfWindow(), "frmDiaDisplay", "frmDiaPlot"};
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
    SetAnalysisWindow(QStringLiteral("mnuStatDia"), QStringLiteral("frmDia"));
    SetAnalysisWindow(QStringLiteral("mnuStatDiaComp"), QStringLiteral("frmDiaComp"));
}

} // namespace vq
