// The File and Help menus of the method evaluation's results windows.
#include "methodeval/MethodEvalWindowLayouts.h"
#include "methodeval/TruenessDialog.h"
#include "methodeval/PrecisionProfileDialog.h"
#include "methodeval/PrecisionDialog.h"
#include "methodeval/LinearityDialog.h"
#include "methodeval/DetectionLimitDialog.h"
#include "methodeval/ControlChartDialog.h"
#include "methodeval/MethodEvalWindows.h"
#include "shared/SharedPlotWindows.h"

#include "windows/ResultsMenuLayouts.h"

namespace vq {

void AddMethodEvalResultsMenus()
{
    const QString bmp = QStringLiteral("\\ Chart2D1.bmp");
    const QString bmpRes = QStringLiteral("\\ Chart2D1Res.bmp");
    AddResultsMenuLayout(IndexedFileMenu(kControlChartResultsWindow, "Precision Results",
                                         ControlChartDialog::kWindowName, {{kControlChartPlotWindow, bmp}}, 250, false,
                                         ExitFallback::ResultsWindow));
    AddResultsMenuLayout(IndexedFileMenu(
        kPrecisionProfileResultsWindow, "Precision Profile", PrecisionProfileDialog::kWindowName,
        {{kProfileSdPlotWindow, bmp}, {kProfileCvPlotWindow, bmpRes}}, 250, true, ExitFallback::WholeSet));
    AddResultsMenuLayout(IndexedFileMenu(kTruenessResultsWindow, "Trueness Results", TruenessDialog::kWindowName,
                                         {{kTruenessProfilePlotWindow, bmp}, {kPercentTruenessPlotWindow, bmpRes}}, 250,
                                         true, ExitFallback::ResultsWindow));
    {
        auto s = IndexedFileMenu(kLimitOfDetectionResultsWindow, "Detection Limit", DetectionLimitDialog::kWindowName,
                                 {{kDetectionDotPlotWindow, bmp}}, 300, true, ExitFallback::WholeSet);
        s.plotPrints[0].dotGap = 1; // row 2 stays empty, "." in row 3
        AddResultsMenuLayout(s);
    }
    AddResultsMenuLayout(IndexedFileMenu(kLinearityResultsWindow, "Linearity Results", LinearityDialog::kWindowName,
                                         {{kLinearityPlotWindow, "\\ Chart2D1Plot1.bmp"},
                                          {kResidualsWithinSetsPlotWindow, "\\ Chart2D1Plot2.bmp"},
                                          {kResidualsOfMeansPlotWindow, "\\ Chart2D1Plot3.bmp"}},
                                         180, true, ExitFallback::WholeSet));
    {
        auto s =
            IndexedFileMenu(kPolynomialLinearityResultsWindow, "Linearity Results", LinearityDialog::kWindowName,
                            {{kPolynomialLinearityPlotWindow, bmp}, {kPolynomialLinearityDifferencePlotWindow, bmpRes}},
                            250, true, ExitFallback::Nothing, "Printing Error ");
        // The dialog stays as the run left it; Exit closes the set itself.
        s.optionsKeepDialog = true;
        s.exitOrder = {kPolynomialLinearityResultsWindow, kPolynomialLinearityDifferencePlotWindow,
                       kPolynomialLinearityPlotWindow, LinearityDialog::kWindowName};
        s.items = IndexedItems(QStringLiteral("mnuFile"), true);
        AddResultsMenuLayout(s);
    }
    AddResultsMenuLayout(IndexedFileMenu(
        kDetectionLimitResultsWindow, "Detection Limit", DetectionLimitDialog::kWindowName,
        {{kProfileSdPlotWindow, bmp}, {kProfileCvPlotWindow, bmpRes}}, 250, true, ExitFallback::WholeSet));
    // The second chart only when the run drew it (several runs).
    AddResultsMenuLayout(IndexedFileMenu(kPrecisionResultsWindow, "Precision Results", PrecisionDialog::kWindowName,
                                         {{kSampleValuesPlotWindow, bmp}, {kRunMeansPlotWindow, "\\ Chart2D1M.bmp"}},
                                         250, false, ExitFallback::ResultsWindow));
}

} // namespace vq
