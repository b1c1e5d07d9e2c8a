// The File and Help menus of the regression results windows.
#include "regression/RegressionWindowLayouts.h"

#include "windows/ResultsMenuLayouts.h"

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
    s.printShows = {QStringLiteral("frmXY1s"), QStringLiteral("frmRes1s")};
    s.saveTitle = saveTitle;
    s.saveDefaultExt = defaultExt;
    s.saveInitDir = false;
    s.exportInitDir = false;
    s.sheetName = sheet;
    s.plotPrints = {{{{QStringLiteral("frmXY1s"), QStringLiteral("\\ Chart2D1.bmp"), 350},
                      {QStringLiteral("frmRes1s"), QStringLiteral("\\ Chart2D1Res.bmp"), 150}},
                     0,
                     s.printShows}};
    s.msgOptions = QStringLiteral("Error");
    const QString dialog = window + QLatin1Char('o');
    s.optionsUnload = {window, QStringLiteral("frmXY1s"), QStringLiteral("frmRes1s")};
    s.optionsDialog = dialog;
    s.exitOrder = {window, dialog, QStringLiteral("frmXY1s"), QStringLiteral("frmRes1s")};
    s.items = IndexedItems(QStringLiteral("mnuDeming"), false);
    return s;
}

} // namespace

void AddRegressionResultsMenus()
{
    AddResultsMenuLayout(RegressionFileMenu("ZelmarF1s", "Ord. Linear regression", "Save as", "vqr", "Sheet 1"));
    AddResultsMenuLayout(RegressionFileMenu("ZelmarF2s", "Weighted Linear Regression", "", "", " Sheet 1"));
    AddResultsMenuLayout(RegressionFileMenu("ZelmarF3s", "Deming Regression", "", "", " Sheet 1"));
    {
        // Options brings the weighted Deming dialog back with the entries
        // of the last run: the results window goes without taking it along.
        auto s = RegressionFileMenu("ZelmarF4s", "Weighted Deming Regression", "", "", " Sheet 1");
        s.optionsKeepDialog = true;
        AddResultsMenuLayout(s);
    }
    AddResultsMenuLayout(RegressionFileMenu("ZelmarF5s", "Passing-Bablok Regression", "", "", " Sheet 1"));
}

} // namespace vq
