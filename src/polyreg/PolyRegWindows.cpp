// The polynomial regression options dialog.
#include "polyreg/PolyRegWindows.h"

#include "polyreg/PolyRegWindowLayouts.h"
#include "polyreg/PolynomialRegressionDialog.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/WindowSetBuilders.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddPolyRegWindowSets()
{
    {
        // File has six items and Help has three. These are the names AddPolyRegResultsMenus gives
        // commands to, including the two Help items it renames.
        std::vector<ResultsMenu> menus = {{"mnuFile",
                                           "&File",
                                           {{"mnuFileOpt", "Select &Options", {}},
                                            {"mnuFilePrint", "&Print Results", {}},
                                            {"mnuFileSaveAs", "&Save As", {}},
                                            {"mnuFileExport", "E&xport", {}},
                                            {"mnuFilePrintPlots", "P&rint Plots", {}},
                                            {"mnuFileExit", "&Exit", {}}}},
                                          {"mnuHelp",
                                           "&Help",
                                           {{"mnuHelpTopics", "&Help Topics", {}},
                                            {"mnuHelpTutorial", "&Tutorial", {}},
                                            {"mnuHelpAbout", "&About", {}}}}};
        // Closing the window closes its set as its Exit does.
        const char* const dialog = PolynomialRegressionDialog::kWindowName;
        // The set of the results window, which lists the dialog and both plot windows along with
        // it.
        auto c = WindowSet(kPolynomialRegressionResultsWindow, "Polynomial regression", ResultsLoad::SetsCaption,
                           GridPlace{240, 240, 10695, 7815}, menus, {dialog},
                           {kPolynomialCurvePlotWindow, kPolynomialResidualPlotWindow},
                           {kPolynomialCurvePlotWindow, kPolynomialResidualPlotWindow, dialog});
        // The captions of the results window's popup menu.
        c.popupCaptions = {"Cu&t", "&Copy", "&Paste"};
        // The File menu's Exit ends the set, closing windows in the order of exitOrder.
        c.exitItem = "mnuFileExit";
        // Exit closes the results window first, then the two plots, then the dialog.
        c.exitOrder = {kPolynomialRegressionResultsWindow, kPolynomialCurvePlotWindow, kPolynomialResidualPlotWindow,
                       dialog};
        AddResultsWindowSet(c);
    }
}

} // namespace

void RegisterPolyRegWindows()
{
    AddPolyRegWindowSets();
    AddPolyRegPlotWindows();
    AddPolyRegResultsMenus();
    Forms::Register<PolynomialRegressionDialog>();
    // The Statistics item mnuStatPolyn opens the window named by the dialog's kWindowName.
    SetAnalysisWindow(QStringLiteral("mnuStatPolyn"), QString::fromLatin1(PolynomialRegressionDialog::kWindowName));
}

} // namespace vq
