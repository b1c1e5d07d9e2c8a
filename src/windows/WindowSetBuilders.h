#pragma once
// The builders with which each analysis declares its window sets (in its
// folder's registration function, with AddResultsWindowSet): the menus the
// results windows share and the common shapes of a set.
//
//   AddResultsWindowSet(WindowSet("frmMethTrueness", "Trueness Profile", false, 120, 120, 7815, 8175,
//                                 ExplMenus(1, "&Select Options for Trueness Profile"), {"frmMethTruenessOpt"},
//                                 {"frmMethTruenessPlot1a", "frmMethTruenessPlot2"}, closeOrder));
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
// The windows with the indexed File menu mnuDif under mnuExpl; Exit has Ctrl+Q.
std::vector<ResultsMenu> ExplMenus(int helpIndex, const QString& options, const QString& print = "&Print",
                                   const QString& printPlots = "P&rint Plots");
// The windows with separately named File items under the array mnu.
std::vector<ResultsMenu> SeparateMenus(const std::vector<ResultsMenuItem>& file);
// Print Results, Save As, Export, the print item of the plot, Exit.
std::vector<ResultsMenuItem> PrintResultsItems(const QString& printPlotName, const QString& printPlotCaption);

// ---- Sets ------------------------------------------------------------------

// A window set as given.
ResultsWindowConfig WindowSet(const QString& name, const QString& caption, bool loadRunsAnalysis, double left,
                              double top, double width, double height, std::vector<ResultsMenu> menus,
                              QStringList dialogs, QStringList plots, QStringList closeOrder);
// The general-statistics windows of one dialog and one plot window, with an
// Exit that repeats its unloads once after a failure.
ResultsWindowConfig OneDialogOnePlot(const QString& name, const QString& caption, bool loadRunsAnalysis,
                                     double width, double height, const QString& dialog, const QString& plot);

// In a set's lists of windows: the dialog that produced the results, which
// the set's producingDialog names.
QString ProducingDialog();

} // namespace vq
