// The File and Help menus of the difference plots' results windows.
#include "diffplot/DiffPlotWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"

namespace vq {

void AddDiffPlotResultsMenus()
{
    const std::vector<std::pair<QString, QString>> baPlots = {{"frmBAPlot", "\\ Chart2D1.bmp"},
                                                              {"frmBARelPlot", "\\ Chart2D1Rel.bmp"}};
    {
        auto s = IndexedFileMenu("frmBAd", "Difference Plot", "frmBAOpt", baPlots, 200, true, ExitFallback::Nothing,
                                 "Error");
        s.exitOrder = {"frmBAOpt", "frmBAd", "frmBAPlot", "frmBARelPlot", "frmBASupplOpt"};
        AddResultsMenuLayout(s);
    }
    {
        auto s = IndexedFileMenu("frmBAs", "Difference Plot", "frmBAOpt", baPlots, 200, true,
                                 ExitFallback::ResultsWindow, "Error");
        s.exitOrder = {"frmBAs", "frmBAOpt", "frmBAPlot", "frmBARelPlot", "frmBASupplOpt"};
        AddResultsMenuLayout(s);
    }
}

} // namespace vq
