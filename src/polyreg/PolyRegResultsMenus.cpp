// The File and Help menus of the polynomial regression's results window.
#include "polyreg/PolyRegWindowLayouts.h"
#include "polyreg/PolynomialRegressionDialog.h"
#include "polyreg/PolyRegWindows.h"

#include "windows/ResultsMenuLayouts.h"

namespace vq {

void AddPolyRegResultsMenus()
{
    // Starts the results window's menu layout and lists its two plot windows with it.
    auto s = SeparateFileMenu(kPolynomialRegressionResultsWindow, "Polynomial regression",
                              {kPolynomialCurvePlotWindow, kPolynomialResidualPlotWindow});
    // Print Plots covers both plot windows, each with its own bitmap file name and a number of its
    // own.
    AddPlotItem(s, "mnuFilePrintPlots",
                {{{kPolynomialCurvePlotWindow, "\\ Chart2D1.bmp", 350},
                  {kPolynomialResidualPlotWindow, "\\ Chart2D1Res.bmp", 150}},
                 0,
                 {kPolynomialCurvePlotWindow, kPolynomialResidualPlotWindow}});
    // Select Options only shows the dialog again.
    s.optionsDialog = PolynomialRegressionDialog::kWindowName;
    s.items.push_back({"mnuFileOpt", ResultsCommand::Options});
    // The generic Help items take the names that the window set's menus in PolyRegWindows.cpp
    // declare.
    for (auto& item : s.items) {
        if (item.name == "mnuHelp_0")
            item.name = "mnuHelpTopics";
        else if (item.name == "mnuHelp_1")
            item.name = "mnuHelpAbout";
    }
    // Tutorial is appended after the renaming, so the loop never sees it.
    s.items.push_back({"mnuHelpTutorial", ResultsCommand::Tutorial});
    AddResultsMenuLayout(s);
}

} // namespace vq
