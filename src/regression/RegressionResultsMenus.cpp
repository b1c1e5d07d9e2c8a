// The File and Help menus of the regression results windows.
#include "regression/RegressionWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"
#include "regression/RegressionWindows.h"

namespace vq {

namespace {

// A regression window: the indexed File menu mnuDeming, its options dialog
// `window` + "o", the x-y and residuals plots printed together.
FileMenuLayout RegressionFileMenu(const QString& window, const QString& title, const QString& saveTitle,
                                  const QString& defaultExt, const QString& sheet)
{
    FileMenuLayout s;
    s.window = window;
    s.pageTitle = title;
    s.printShows = {QString::fromLatin1(kXYPlotWindow), QString::fromLatin1(kResidualPlotWindow)};
    s.saveTitle = saveTitle;
    s.saveDefaultExt = defaultExt;
    s.saveInitDir = false;
    s.exportInitDir = false;
    s.sheetName = sheet;
    s.plotPrints = {{{{QString::fromLatin1(kXYPlotWindow), QStringLiteral("\\ Chart2D1.bmp"), 350},
                      {QString::fromLatin1(kResidualPlotWindow), QStringLiteral("\\ Chart2D1Res.bmp"), 150}},
                     0,
                     s.printShows}};
    s.msgOptions = QStringLiteral("Error");
    const QString dialog = window + QLatin1Char('o');
    s.optionsUnload = {window, QString::fromLatin1(kXYPlotWindow), QString::fromLatin1(kResidualPlotWindow)};
    s.optionsDialog = dialog;
    s.exitOrder = {window, dialog, QString::fromLatin1(kXYPlotWindow), QString::fromLatin1(kResidualPlotWindow)};
    s.items = IndexedItems(QStringLiteral("mnuDeming"), false);
    return s;
}

} // namespace

void AddRegressionResultsMenus()
{
    AddResultsMenuLayout(
        RegressionFileMenu(kOrdinaryResultsWindow, "Ord. Linear regression", "Save as", "vqr", "Sheet 1"));
    AddResultsMenuLayout(RegressionFileMenu(kWeightedResultsWindow, "Weighted Linear Regression", "", "", " Sheet 1"));
    AddResultsMenuLayout(RegressionFileMenu(kDemingResultsWindow, "Deming Regression", "", "", " Sheet 1"));
    {
        // Options brings the weighted Deming dialog back with the entries
        // of the last run: the results window goes without taking it along.
        auto s = RegressionFileMenu(kWeightedDemingResultsWindow, "Weighted Deming Regression", "", "", " Sheet 1");
        s.optionsKeepDialog = true;
        AddResultsMenuLayout(s);
    }
    AddResultsMenuLayout(
        RegressionFileMenu(kPassingBablokResultsWindow, "Passing-Bablok Regression", "", "", " Sheet 1"));
}

} // namespace vq
