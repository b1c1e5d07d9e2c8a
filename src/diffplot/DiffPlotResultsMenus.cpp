// The File and Help menus of the difference plots' results windows.
#include "diffplot/DiffPlotWindowLayouts.h"

#include "diffplot/AcceptanceLimitsDialog.h"
#include "diffplot/DifferencePlotDialog.h"
#include "windows/ResultsMenuLayouts.h"
#include "diffplot/DiffPlotWindows.h"

namespace vq {

void AddDiffPlotResultsMenus()
{
    // Both results windows offer the same two pictures, each paired with its plot window.
    const std::vector<std::pair<QString, QString>> baPlots = {{kAbsoluteDifferencePlotWindow, "\\ Chart2D1.bmp"},
                                                              {kRelativeDifferencePlotWindow, "\\ Chart2D1Rel.bmp"}};
    const char* const options = DifferencePlotDialog::kWindowName;
    const char* const limits = AcceptanceLimitsDialog::kWindowName;
    {
        auto s = IndexedFileMenu(kDuplicateDifferenceResultsWindow, "Difference Plot", options, baPlots, 200, true,
                                 ExitFallback::Nothing, "Error");
        // Here the options dialog closes first and nothing is the exit fallback. The single window
        // closes itself first and falls back to the results window. The acceptance-limits dialog
        // closes last in both.
        s.exitOrder = {options, kDuplicateDifferenceResultsWindow, kAbsoluteDifferencePlotWindow,
                       kRelativeDifferencePlotWindow, limits};
        AddResultsMenuLayout(s);
    }
    {
        auto s = IndexedFileMenu(kSingleDifferenceResultsWindow, "Difference Plot", options, baPlots, 200, true,
                                 ExitFallback::ResultsWindow, "Error");
        s.exitOrder = {kSingleDifferenceResultsWindow, options, kAbsoluteDifferencePlotWindow,
                       kRelativeDifferencePlotWindow, limits};
        AddResultsMenuLayout(s);
    }
}

} // namespace vq
