#pragma once
// The builders with which each analysis declares its window sets (in its
// folder's registration function, with AddResultsWindowSet): the menus the
// results windows share and the common shapes of a set.
//
//   AddResultsWindowSet(WindowSet("frmMethTrueness", "Trueness Profile", ResultsLoad::SetsCaption,
//                                 GridPlace{120, 120, 7815, 8175},
//                                 ExplMenus(ExplHelp::NextToFile, "&Select Options for Trueness Profile"),
//                                 {"frmMethTruenessOpt"}, {"frmMethTruenessPlot1a", "frmMethTruenessPlot2"},
//                                 closeOrder));
#include "windows/WindowSets.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vq {

// ---- Menus ---------------------------------------------------------------

// The control array `name`_0, _1, ... with these captions.
std::vector<ResultsMenuItem> Array(const QString& name, const QStringList& captions);
// The Help menu `menuName`: the array mnuHelp.
ResultsMenu HelpArray(const QString& menuName, const QStringList& captions = {"&Help Topics", "&About"});
// Where the Help menu stands in the menu array mnuExpl: element 1, next to
// File, or element 2 with no element 1 (the precision and control-chart
// windows).
enum class ExplHelp { NextToFile = 1, AfterGap = 2 };
// The windows with the indexed File menu mnuDif under mnuExpl; Exit has Ctrl+Q.
std::vector<ResultsMenu> ExplMenus(ExplHelp help, const QString& options, const QString& print = "&Print",
                                   const QString& printPlots = "P&rint Plots");
// The windows with separately named File items under the array mnu.
std::vector<ResultsMenu> SeparateMenus(const std::vector<ResultsMenuItem>& file);
// Print Results, Save As, Export, the print item of the plot, Exit.
std::vector<ResultsMenuItem> PrintResultsItems(const QString& printPlotName, const QString& printPlotCaption);

// ---- Sets ------------------------------------------------------------------

// What the results window's load does: set its caption and header row (the
// dialog fills the grid), or also run the analysis registered for it.
enum class ResultsLoad { SetsCaption, RunsAnalysis };

// The results grid's place in its window, in twips.
struct GridPlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A window set as given.
ResultsWindowConfig WindowSet(const QString& name, const QString& caption, ResultsLoad load, const GridPlace& grid,
                              std::vector<ResultsMenu> menus, QStringList dialogs, QStringList plots,
                              QStringList closeOrder);
// The general-statistics windows of one dialog and one plot window, with an
// Exit that repeats its unloads once after a failure; the grid stands at
// the window's usual place (120, 240 twips), `width` by `height` twips.
ResultsWindowConfig OneDialogOnePlot(const QString& name, const QString& caption, ResultsLoad load, double width,
                                     double height, const QString& dialog, const QString& plot);

// In a set's lists of windows: the dialog that produced the results, which
// the set's producingDialog names.
QString ProducingDialog();

} // namespace vq
