// The File and Help menus of the diagnostic tests' results window.
#include "diagnostic/DiagnosticWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"
#include "diagnostic/DiagnosticWindows.h"

namespace vq {

void AddDiagnosticResultsMenus()
{
    auto s = SeparateFileMenu(kDiagnosticResultsWindow, "Diagnostic test Evaluation", {kFrequencyPolygonPlotWindow});
    AddPlotItem(s, "mnuFilePrintPlot", OneChart(kFrequencyPolygonPlotWindow, {kFrequencyPolygonPlotWindow}));
    AddResultsMenuLayout(s);
}

} // namespace vq
