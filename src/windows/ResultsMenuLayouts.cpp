/*
 * Holds a registry of the menu layouts of results windows, one layout per window name, and the
 * builders that analyses use to fill those layouts. AddResultsMenuLayout refuses a window that is
 * already declared. FindFileMenuLayout hands out pointers into a deque, which push_back does not
 * move, so a found layout stays valid while more are added. The builders fill a FileMenuLayout's
 * item list, plot prints and unload orders from a few arguments.
 */
#include "windows/ResultsMenuLayouts.h"

#include <deque>
#include <stdexcept>

namespace vq {

namespace {

// The declared layouts; a deque, so that the layouts found stay in place
// as windows are added.
std::deque<FileMenuLayout>& DeclaredMenuLayouts()
{
    // A function-local static, built on the first call, before any layout is added.
    static std::deque<FileMenuLayout> layouts;
    return layouts;
}

} // namespace

void AddResultsMenuLayout(const FileMenuLayout& layout)
{
    // The check comes before the push, so a duplicate leaves the registry unchanged.
    if (FindFileMenuLayout(layout.window))
        throw std::logic_error("results menus declared twice: " + layout.window.toStdString());
    DeclaredMenuLayouts().push_back(layout);
}

const FileMenuLayout* FindFileMenuLayout(const QString& window)
{
    // A linear scan by window name; at most one layout matches, since duplicates are refused.
    for (const auto& s : DeclaredMenuLayouts()) {
        if (s.window == window)
            return &s;
    }
    return nullptr;
}

std::vector<ResultsItem> IndexedItems(const QString& fileArray, bool tutorial)
{
    const ResultsCommand file[] = {ResultsCommand::Options, ResultsCommand::Print,      ResultsCommand::SaveAs,
                                   ResultsCommand::Export,  ResultsCommand::PrintPlots, ResultsCommand::Exit};
    std::vector<ResultsItem> items;
    // Index i pairs with file[i]: "mnuDif_3", for one, is Export.
    for (int i = 0; i < 6; ++i)
        items.push_back({fileArray + QLatin1Char('_') + QString::number(i), file[i]});
    // With `tutorial`, About moves from mnuHelp_1 to mnuHelp_2.
    items.push_back({QStringLiteral("mnuHelp_0"), ResultsCommand::HelpTopics});
    if (tutorial) {
        items.push_back({QStringLiteral("mnuHelp_1"), ResultsCommand::Tutorial});
        items.push_back({QStringLiteral("mnuHelp_2"), ResultsCommand::About});
    } else {
        items.push_back({QStringLiteral("mnuHelp_1"), ResultsCommand::About});
    }
    return items;
}

FileMenuLayout IndexedFileMenu(const QString& window, const QString& title, const QString& dialog,
                               const std::vector<std::pair<QString, QString>>& plots, double rowHeight,
                               bool printShowsPlots, ExitFallback fallback, const QString& msgPrint)
{
    FileMenuLayout s;
    s.window = window;
    s.pageTitle = title;
    PlotPrint print;
    QStringList names;
    // Each pair is a plot window and its picture file; all pictures take the same row height, and
    // dotGap stays 0.
    for (const auto& [plot, bitmap] : plots) {
        print.pictures.push_back({plot, bitmap, rowHeight});
        names << plot;
    }
    print.showAfter = names;
    s.plotPrints = {print};
    if (printShowsPlots)
        s.printShows = names;
    s.msgPrint = msgPrint;
    // The results window is unloaded first, then its plot windows; Exit also unloads the dialog,
    // right after the window.
    s.optionsUnload = QStringList{window} + names;
    s.optionsDialog = dialog;
    s.exitOrder = QStringList{window, dialog} + names;
    switch (fallback) {
    case ExitFallback::Nothing: break;
    case ExitFallback::ResultsWindow: s.exitFallback = {window}; break;
    // WholeSet unloads the exitOrder list once more.
    case ExitFallback::WholeSet: s.exitFallback = s.exitOrder; break;
    }
    // The items are always mnuDif's, without a tutorial, whatever the window.
    s.items = IndexedItems(QStringLiteral("mnuDif"), false);
    return s;
}

FileMenuLayout SeparateFileMenu(const QString& window, const QString& title, const QStringList& printShows)
{
    FileMenuLayout s;
    s.window = window;
    s.pageTitle = title;
    s.printShows = printShows;
    s.items = {{QStringLiteral("mnuFilePrint"), ResultsCommand::Print},
               {QStringLiteral("mnuFileSaveAs"), ResultsCommand::SaveAs},
               {QStringLiteral("mnuFileExport"), ResultsCommand::Export},
               {QStringLiteral("mnuHelp_0"), ResultsCommand::HelpTopics},
               {QStringLiteral("mnuHelp_1"), ResultsCommand::About}};
    return s;
}

void AddPlotItem(FileMenuLayout& s, const QString& item, const PlotPrint& print)
{
    // The index is the plot-print count before the push, so the item points to the print appended
    // on the next line.
    s.items.push_back({item, ResultsCommand::PrintPlots, static_cast<int>(s.plotPrints.size())});
    s.plotPrints.push_back(print);
}

PlotPrint OneChart(const QString& plot, const QStringList& showAfter)
{
    // A single picture at height 350, with no gap before the "." row.
    return {{{plot, QStringLiteral("\\ Chart2D1.bmp"), 350}}, 0, showAfter};
}

} // namespace vq
