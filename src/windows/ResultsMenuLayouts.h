#pragma once
// What the File and Help items of a results window do (ResultsMenus.h):
// each analysis declares the layouts of its results windows in its folder's
// registration function (AddResultsMenuLayout), with the builders below.
//
//   FileMenuLayout s = SeparateFileMenu("frmDiaDisplay", "Diagnostic test Evaluation", {"frmDiaPlot"});
//   AddPlotItem(s, "mnuFilePrintPlot", OneChart("frmDiaPlot", {"frmDiaPlot"}));
//   AddResultsMenuLayout(s);
#include "windows/PrintPlots.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vq {

enum class ResultsCommand { Options, Print, SaveAs, Export, PrintPlots, Exit, HelpTopics, Tutorial, About };

// A plot print: its charts in row order, the empty rows left between the
// last picture and the "." row, and the plot windows shown again after it.
struct PlotPrint {
    std::vector<PlotPicture> pictures;
    int dotGap = 0;
    QStringList showAfter;
};

// A menu item and what it does.
struct ResultsItem {
    QString name;
    ResultsCommand command;
    int plotPrint = 0; // which plot print of the window (PrintPlots)
};

struct FileMenuLayout {
    QString window;
    QString pageTitle;
    // Plot windows shown again after the results are printed.
    QStringList printShows;
    // Save As dialog: title (empty: the dialog's own), default extension,
    // whether it opens in the program's (writable) data folder rather than
    // the dialog's default folder; Export's dialog likewise.
    QString saveTitle = QStringLiteral("Save As");
    QString saveDefaultExt;
    bool saveInitDir = true;
    bool exportInitDir = true;
    QString sheetName = QStringLiteral("Sheet 1");
    std::vector<PlotPrint> plotPrints;
    // Failure messages of the items; empty: the item ends silently.
    QString msgOptions;
    QString msgPrint = QStringLiteral("Error");
    QString msgSave = QStringLiteral("Error save as");
    QString msgExport = QStringLiteral("Error in file export");
    QString msgPlots = QStringLiteral("Error");
    QString msgExit = QStringLiteral("Error");
    // Options: the windows unloaded (the results window first), then the
    // dialog shown. keepDialog: the results window goes without closing
    // its set, so the dialog comes back as the run left it.
    QStringList optionsUnload;
    QString optionsDialog;
    bool optionsKeepDialog = false;
    // Exit: the windows unloaded in order; after a failure, the message and
    // then these unloaded once more.
    QStringList exitOrder;
    QStringList exitFallback;
    std::vector<ResultsItem> items;
};

// Declares the layout of a results window's menus. A window declared twice
// is a program fault (std::logic_error).
void AddResultsMenuLayout(const FileMenuLayout& layout);
// The layout of that results window, or nullptr.
const FileMenuLayout* FindFileMenuLayout(const QString& window);

// ---- Builders --------------------------------------------------------------

// The indexed File menu `fileArray`_0.._5 (options, print, save as, export,
// print plots, exit) and the Help array: Help Topics, then About (with
// `tutorial`: Tutorial, About).
std::vector<ResultsItem> IndexedItems(const QString& fileArray, bool tutorial);

// What Exit unloads once more after a failure.
enum class ExitFallback { Nothing, ResultsWindow, WholeSet };

// A window with the indexed File menu mnuDif: its plot windows with their
// picture files, printed at one row height.
FileMenuLayout IndexedFileMenu(const QString& window, const QString& title, const QString& dialog,
                               const std::vector<std::pair<QString, QString>>& plots, double rowHeight,
                               bool printShowsPlots, ExitFallback fallback,
                               const QString& msgPrint = QStringLiteral("Error print"));

// A window with separate File items (print, save as, export, its plot
// prints of one chart each).
FileMenuLayout SeparateFileMenu(const QString& window, const QString& title, const QStringList& printShows);

// Adds a File item that prints plots.
void AddPlotItem(FileMenuLayout& s, const QString& item, const PlotPrint& print);

// A plot print of one chart (" Chart2D1.bmp" at 350).
PlotPrint OneChart(const QString& plot, const QStringList& showAfter);

} // namespace vq
