// The File and Help menus of the general statistics' results windows.
#include "genstat/GenStatWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"
#include "genstat/GenStatWindows.h"
#include "shared/SharedPlotWindows.h"

namespace vq {

void AddGenStatResultsMenus()
{
    {
        auto s = SeparateFileMenu(kSeveralSamplesResultsWindow, "General Statistics Several Samples",
                                  {kDetectionDotPlotWindow});
        AddPlotItem(s, "mnuFilePrintPlot", OneChart(kDetectionDotPlotWindow, {kDetectionDotPlotWindow}));
        AddResultsMenuLayout(s);
    }
    {
        auto s = SeparateFileMenu(kOneSampleResultsWindow, "General Statistics - One sample", {kDotPlotWindow});
        const QStringList all = {kCumulativeGaussPlotWindow, kHistogramPlotWindow, kRelativeFrequencyPlotWindow,
                                 kDotPlotWindow};
        AddPlotItem(s, "mnuFilePrintDotPlot", OneChart(kDotPlotWindow, all));
        AddPlotItem(s, "mnuFilePrintHisto", OneChart(kHistogramPlotWindow, all));
        AddPlotItem(s, "mnuFilePrintRelFreqPlot", OneChart(kRelativeFrequencyPlotWindow, all));
        AddPlotItem(s, "mnuFilePrintCumDistribPlot", OneChart(kCumulativeGaussPlotWindow, all));
        AddResultsMenuLayout(s);
    }
    {
        auto s = SeparateFileMenu(kTwoSamplesResultsWindow, "General Statistics - Two Samples", {kDotPlotWindow});
        AddPlotItem(s, "mnuFilePrintPlot", OneChart(kDotPlotWindow, {kDotPlotWindow}));
        AddResultsMenuLayout(s);
    }
}

} // namespace vq
