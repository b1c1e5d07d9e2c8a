// The File and Help menus of the general statistics' results windows.
#include "genstat/GenStatWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"

namespace vq {

void AddGenStatResultsMenus()
{
    {
        auto s = SeparateFileMenu("frmGenStatSevDisplay", "General Statistics Several Samples", {"frmDotDetplot"});
        AddPlotItem(s, "mnuFilePrintPlot", OneChart("frmDotDetplot", {"frmDotDetplot"}));
        AddResultsMenuLayout(s);
    }
    {
        auto s = SeparateFileMenu("frmGenSDisplay", "General Statistics - One sample", {"frmDotplot"});
        const QStringList all = {"frmCumGauss", "frmHistoAbsPlot", "frmHistoPlot", "frmDotplot"};
        AddPlotItem(s, "mnuFilePrintDotPlot", OneChart("frmDotplot", all));
        AddPlotItem(s, "mnuFilePrintHisto", OneChart("frmHistoAbsPlot", all));
        AddPlotItem(s, "mnuFilePrintRelFreqPlot", OneChart("frmHistoPlot", all));
        AddPlotItem(s, "mnuFilePrintCumDistribPlot", OneChart("frmCumGauss", all));
        AddResultsMenuLayout(s);
    }
    {
        auto s = SeparateFileMenu("frmGenDDisplay", "General Statistics - Two Samples", {"frmDotplot"});
        AddPlotItem(s, "mnuFilePrintPlot", OneChart("frmDotplot", {"frmDotplot"}));
        AddResultsMenuLayout(s);
    }
}

} // namespace vq
