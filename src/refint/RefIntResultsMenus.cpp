// The File and Help menus of the reference interval's results window.
#include "refint/RefIntWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"

namespace vq {

void AddRefIntResultsMenus()
{
    // The charts of whichever procedure the run drew, each at 350; the
    // windows come back with frmRefHisto in front.
    auto s = SeparateFileMenu("frmRefDisplay", "Reference Interval", {});
    AddPlotItem(s, "mnuFilePrintPlots",
                {{{"frmRefHisto", "\\ Chart2D1.bmp", 350},
                  {"frmRefCum", "\\ Chart2D1Cum.bmp", 350},
                  {"frmRefHistoTrans", "\\ Chart2D1Trans.bmp", 350},
                  {"frmRefCumTrans", "\\ Chart2D1CumTrans.bmp", 350}},
                 0,
                 {"frmRefCumTrans", "frmRefCum", "frmRefHistoTrans", "frmRefHisto"}});
    AddResultsMenuLayout(s);
}

} // namespace vq
