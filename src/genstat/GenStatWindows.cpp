// The general statistics options dialogs and the analysis of the several
// samples' results window.
#include "genstat/GenStatWindows.h"

#include "genstat/SeveralSamplesAnalysis.h"
#include "genstat/frmGenStatD.h"
#include "genstat/frmGenStatS.h"
#include "genstat/frmGenstatSev.h"
#include "platform/runtime/Forms.h"
#include "windows/WindowSets.h"
#include "windows/WindowSetParts.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddGenStatWindowSets()
{
    {
        auto c = WindowSet("frmGenSDisplay", "  Vorqel   General Statistics One sample", false, 120, 240, 10335, 8655,
                           SeparateMenus({{"mnuFilePrint", "&Print Results", {}},
                                          {"mnuFileSaveAs", "&Save As", {}},
                                          {"mnuFileExport", "E&xport", {}},
                                          {"mnuFilePrintDotPlot", "P&rint Dot Plot", {}},
                                          {"mnuFilePrintHisto", "Print Histogram", {}},
                                          {"mnuFilePrintRelFreqPlot", "Print Rel. Frequency Plot", {}},
                                          {"mnuFilePrintCumDistribPlot", "Print Cum. Distrib. Plot", {}},
                                          {"mnuFileExit", "&Exit", {}}}),
                           {"frmGenStatS"}, {"frmDotplot", "frmHistoAbsPlot", "frmHistoPlot", "frmCumGauss"},
                           {"frmGenStatS", "frmCumGauss", "frmHistoAbsPlot", "frmHistoPlot", "frmDotplot"});
        c.systemBackground = true;
        c.exitItem = "mnuFileExit";
        c.exitOrder = {"frmGenStatS", "frmGenSDisplay", "frmHistoAbsPlot", "frmHistoPlot", "frmDotplot"};
        c.exitFallback = {"frmCumGauss", "frmGenStatS", "frmGenSDisplay", "frmHistoPlot", "frmDotplot"};
        AddResultsWindowSet(c);
    }
    AddResultsWindowSet(OneDialogOnePlot("frmGenDDisplay", "  Vorqel   General Statistics Two samples", false, 10695,
                                         8535, "frmGenStatD", "frmDotplot"));
    AddResultsWindowSet(OneDialogOnePlot("frmGenStatSevDisplay", "  Vorqel   General Statistics Several Samples", true,
                                         10695, 8535, "frmGenstatSev", "frmDotDetplot"));
}

} // namespace

void RegisterGenStatWindows()
{
    AddGenStatWindowSets();
    Forms::Register<frmGenStatD>(QStringLiteral("frmGenStatD"));
    Forms::Register<frmGenStatS>(QStringLiteral("frmGenStatS"));
    Forms::Register<frmGenstatSev>(QStringLiteral("frmGenstatSev"));
    SetResultsAnalysis(QStringLiteral("frmGenStatSevDisplay"), SeveralGroupsAnalysis);
}

} // namespace vq
