// The File and Help menus of the reference interval's results window.
#include "refint/RefIntWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"
#include "refint/RefIntWindows.h"

namespace vq {

void AddRefIntResultsMenus()
{
    // The charts of whichever procedure the run drew, each at 350; the
    // windows come back with frmRefHisto in front.
    auto s = SeparateFileMenu(kReferenceIntervalResultsWindow, "Reference Interval", {});
    AddPlotItem(s, "mnuFilePrintPlots",
                {{{kReferenceHistogramWindow, "\\ Chart2D1.bmp", 350},
                  {kReferenceCumulativeWindow, "\\ Chart2D1Cum.bmp", 350},
                  {kTransformedHistogramWindow, "\\ Chart2D1Trans.bmp", 350},
                  {kTransformedCumulativeWindow, "\\ Chart2D1CumTrans.bmp", 350}},
                 0,
                 {kTransformedCumulativeWindow, kReferenceCumulativeWindow, kTransformedHistogramWindow,
                  kReferenceHistogramWindow}});
    AddResultsMenuLayout(s);
}

} // namespace vq
