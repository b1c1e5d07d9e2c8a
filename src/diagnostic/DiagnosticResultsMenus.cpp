// The File and Help menus of the diagnostic tests' results window.
#include "diagnostic/DiagnosticWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"

namespace vq {

void AddDiagnosticResultsMenus()
{
    auto s = SeparateFileMenu("frmDiaDisplay", "Diagnostic test Evaluation", {"frmDiaPlot"});
    AddPlotItem(s, "mnuFilePrintPlot", OneChart("frmDiaPlot", {"frmDiaPlot"}));
    AddResultsMenuLayout(s);
}

} // namespace vq
