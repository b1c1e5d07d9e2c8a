#include "windows/WindowSetBuilders.h"

#include "platform/runtime/Controls.h"

namespace vq {

// ---- Menus ---------------------------------------------------------------

std::vector<ResultsMenuItem> Array(const QString& name, const QStringList& captions)
{
    std::vector<ResultsMenuItem> items;
    for (int i = 0; i < captions.size(); ++i)
        items.push_back({ArrayName(name, i), captions[i], {}});
    return items;
}

ResultsMenu HelpArray(const QString& menuName, const QStringList& captions)
{
    return {menuName, "&Help", Array("mnuHelp", captions)};
}

// The windows with the indexed File menu mnuDif under mnuExpl; Exit has Ctrl+Q.
std::vector<ResultsMenu> ExplMenus(ExplHelp help, const QString& options, const QString& print,
                                   const QString& printPlots)
{
    std::vector<ResultsMenuItem> file = Array("mnuDif", {options, print, "&Save As", "E&xport", printPlots, "&Exit"});
    file.back().shortcut = "Ctrl+Q";
    return {{"mnuExpl_0", "&File", file}, HelpArray(ArrayName("mnuExpl", static_cast<int>(help)))};
}

// The windows with separately named File items under the array mnu.
std::vector<ResultsMenu> SeparateMenus(const std::vector<ResultsMenuItem>& file)
{
    return {{"mnu_0", "&File", file}, HelpArray("mnu_1")};
}

std::vector<ResultsMenuItem> PrintResultsItems(const QString& printPlotName, const QString& printPlotCaption)
{
    return {{"mnuFilePrint", "&Print Results", {}},
            {"mnuFileSaveAs", "&Save As", {}},
            {"mnuFileExport", "E&xport", {}},
            {printPlotName, printPlotCaption, {}},
            {"mnuFileExit", "&Exit", {}}};
}

// ---- Sets ------------------------------------------------------------------

ResultsWindowConfig WindowSet(const QString& name, const QString& caption, ResultsLoad load, const GridPlace& grid,
                              std::vector<ResultsMenu> menus, QStringList dialogs, QStringList plots,
                              QStringList closeOrder)
{
    ResultsWindowConfig c;
    c.name = name;
    c.caption = caption;
    c.loadRunsAnalysis = load == ResultsLoad::RunsAnalysis;
    c.gridLeft = grid.left;
    c.gridTop = grid.top;
    c.gridWidth = grid.width;
    c.gridHeight = grid.height;
    c.menus = std::move(menus);
    c.dialogs = std::move(dialogs);
    c.plots = std::move(plots);
    c.closeOrder = std::move(closeOrder);
    return c;
}

ResultsWindowConfig OneDialogOnePlot(const QString& name, const QString& caption, ResultsLoad load, double width,
                                     double height, const QString& dialog, const QString& plot)
{
    auto c = WindowSet(name, caption, load, GridPlace{120, 240, width, height},
                       SeparateMenus(PrintResultsItems("mnuFilePrintPlot", "P&rint Plot")), {dialog}, {plot},
                       {dialog, plot});
    c.systemBackground = true;
    c.exitItem = "mnuFileExit";
    c.exitOrder = {dialog, name, plot};
    c.exitFallback = c.exitOrder;
    return c;
}

QString ProducingDialog() { return QStringLiteral("?producing dialog"); }

} // namespace vq
