/*
 * Carries out a results window's File and Help menu items from the layout declared for that
 * window. ResultsMenuCommand looks up the layout by window name and the item by name, and Run
 * dispatches on the item's command. An undeclared window or an unknown item does nothing. Each
 * command catches std::exception, logs it and shows the layout's message for that item, and an
 * empty message keeps the failure silent. Print and plot print show the run's plot windows again,
 * but only when the status is Printed.
 */
#include "windows/ResultsMenus.h"

#include "windows/ApplicationContext.h"
#include "windows/ProjectFields.h"

#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/print/GridPrint.h"
#include "platform/runtime/HelpViewer.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/ProgramFault.h"
#include "windows/PlotWindow.h"
#include "windows/PrintPlots.h"
#include "windows/PrintPlotsWindow.h"
#include "windows/ResultsFile.h"
#include "windows/ResultsMenuLayouts.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/WorkbookName.h"

#include <QFileInfo>
#include <exception>
#include <vector>

namespace vq {

namespace {

// The first item of that name, or nullptr.
const ResultsItem* FindItem(const FileMenuLayout& menus, const QString& item)
{
    for (const auto& i : menus.items) {
        if (i.name == item)
            return &i;
    }
    return nullptr;
}

// ---- Helpers -------------------------------------------------------------

// The failure's message, with the reason the program knows under it.
void Report(const QString& message, const QString& reason = {})
{
    // With an empty message nothing is shown, even when a reason is known.
    if (!message.isEmpty())
        MsgBox(WithReason(message, reason));
}

// A plot window that the run drew and that is still open: the File menu
// neither prints nor brings back an empty chart, nor one that a failed run
// left cleared. Where no run recorded its plot windows, every open one.
bool DrawnByRun(const ResultsWindow& window, const QString& plot)
{
    // A plot window that is not loaded is never counted, whatever the run recorded.
    if (!Forms::IsLoaded(plot))
        return false;
    // Without a recorded list, any loaded plot window counts.
    return !window.RunPlotsKnown() || window.RunPlots().contains(plot);
}

void ShowAgain(const ResultsWindow& window, const QStringList& plots)
{
    QStringList shown;
    for (const QString& plot : plots) {
        if (DrawnByRun(window, plot))
            shown << plot;
    }
    for (const QString& plot : shown) {
        // A name with no form found is skipped.
        if (VbForm* form = Forms::Find(plot))
            form->Show();
    }
}

// The default file name of Save As and Export: "Results  " and the title.
QString DefaultResultsName() { return QStringLiteral("Results  ") + Application().ProjectTitle(); }

// Save over an existing file only when the user says so.
bool MayReplace(const QString& path)
{
    // No file at the path means nothing to ask.
    if (!QFileInfo::exists(path))
        return true;
    const QString text = QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?");
    // Only a Yes answer allows the replace.
    return MsgBox(text, vbYesNo + vbExclamation) == vbYes;
}

// ---- The commands ----------------------------------------------------------

void RunPrint(ResultsWindow& window, const FileMenuLayout& menus)
{
    try {
        VaSpread& grid = *window.vaSpread1;
        // The grid's print settings are replaced at each print with those titled by the layout's
        // page title.
        GridPrintSettings settings = TitledPrintSettings(menus.pageTitle);
        settings.flag = true;
        grid.PrintSettings() = settings;
        QString error;
        const PrintStatus status = PrintSheet(grid, &error);
        // Failed reports its reason. Any status other than Printed ends without bringing plots
        // back.
        if (status == PrintStatus::Failed) {
            Report(menus.msgPrint, error);
            return;
        }
        if (status == PrintStatus::Printed)
            ShowAgain(window, menus.printShows);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        Report(menus.msgPrint);
    }
}

void RunSaveAs(ResultsWindow& window, const FileMenuLayout& menus)
{
    try {
        FileDialogOptions dialog;
        dialog.title = menus.saveTitle;
        dialog.filter = QStringLiteral("Vorqel Results File (.vqr)|*.vqr");
        if (menus.saveInitDir)
            dialog.initDir = App::DataPath();
        dialog.defaultExt = menus.saveDefaultExt;
        dialog.fileName = DefaultResultsName();
        dialog.confirmOverwrite = false; // asked below, once the name is final
        // An empty name ends the command without saving.
        QString name = ShowSaveDialog(dialog);
        if (name.isEmpty())
            return;
        // The extension a dialog with a default extension adds to a name
        // typed without one.
        if (!menus.saveDefaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QLatin1Char('.') + menus.saveDefaultExt;
        // Asked after the extension is added, so the question is about the final name: "Run1" with
        // the extension "vqr" asks about "Run1.vqr".
        if (!MayReplace(name))
            return;
        QString error;
        // Failure shows the layout's save message with the reason from SaveResultsFile.
        if (!SaveResultsFile(*window.vaSpread1, name, &error))
            Report(menus.msgSave, error);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        Report(menus.msgSave);
    }
}

void RunExport(ResultsWindow& window, const FileMenuLayout& menus)
{
    try {
        FileDialogOptions dialog;
        dialog.title = QStringLiteral("Export");
        dialog.filter = QStringLiteral("Excel file (*.xlsx)|*.xlsx");
        if (menus.exportInitDir)
            dialog.initDir = App::DataPath();
        dialog.fileName = DefaultResultsName();
        // A workbook without an extension is one the import dialog never
        // lists: it gets ".xlsx", as the worksheet's export does.
        QString note;
        const QString name = ExportWorkbookName(ShowSaveDialog(dialog), &note);
        // An empty name ends the command without exporting.
        if (name.isEmpty())
            return;
        QString error;
        const bool ok = ExportResultsFile(*window.vaSpread1, name, menus.sheetName, &error);
        // Success and failure both end in a "Result" box: success with the note from the name,
        // failure with the export's reason.
        MsgBox(ok ? WithReason(QStringLiteral("Export complete."), note)
                  : WithReason(QStringLiteral("Export did not succeed."), error),
               vbOKOnly, QStringLiteral("Result"));
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        Report(menus.msgExport);
    }
}

void RunPrintPlots(ResultsWindow& window, const FileMenuLayout& menus, int which)
{
    // An index outside the layout's plot prints does nothing.
    if (which < 0 || which >= static_cast<int>(menus.plotPrints.size()))
        return;
    const PlotPrint& print = menus.plotPrints[static_cast<size_t>(which)];
    try {
        std::vector<PlotPicture> pictures;
        for (const PlotPicture& p : print.pictures) {
            // A cleared chart (its run stopped, or another run cleared a
            // shared window) is not printed.
            if (DrawnByRun(window, p.window) && PlotWindowHasData(p.window))
                pictures.push_back(p);
        }
        if (pictures.empty()) {
            MsgBox(QStringLiteral("There is no plot to print."));
            return;
        }
        // Two pictures with dotGap 0 put the "." row at row 3.
        const int dotRow = static_cast<int>(pictures.size()) + 1 + print.dotGap;
        QString error;
        const PrintStatus status = PrintPlotPictures(pictures, dotRow, &error);
        if (status == PrintStatus::Failed) {
            Report(menus.msgPlots, error);
            return;
        }
        if (status == PrintStatus::Printed)
            ShowAgain(window, print.showAfter);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        // After an exception the print-plots window is unloaded before the message.
        Forms::Unload(QString::fromLatin1(PrintPlotsWindow::kWindowName));
        Report(menus.msgPlots);
    }
}

void RunOptions(ResultsWindow& window, const FileMenuLayout& menus)
{
    // The window may go in the first step: names only from here on.
    const QString self = window.Name();
    QStringList unload = menus.optionsUnload;
    const QString dialog = menus.optionsDialog;
    try {
        // With optionsKeepDialog, a window listed among the unloads is taken off the list and
        // discarded instead, so its set, and the dialog in it, stays as the run left it.
        if (menus.optionsKeepDialog && unload.removeAll(self) > 0)
            DiscardResultsWindow(self);
        // When the unload fails, the dialog is not shown; the empty second list means nothing is
        // unloaded once more.
        if (!UnloadWindows(unload, {}, menus.msgOptions))
            return;
        if (!dialog.isEmpty()) {
            if (VbForm* form = Forms::Load(dialog))
                form->Show();
        }
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        Report(menus.msgOptions);
    }
}

// Exit has no catch of its own; its fallback list and its message both go to UnloadWindows.
void RunExit(const FileMenuLayout& menus) { UnloadWindows(menus.exitOrder, menus.exitFallback, menus.msgExit); }

void RunHelp(const QString& file, const QString& message)
{
    try {
        // The help file is looked for in the program folder. A false result or an exception both
        // end in the message below.
        if (ShowHelp(Application().ProgramFolder() + QLatin1Char('/') + file, kHelpFinder))
            return;
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
    }
    MsgBox(message);
}

void RunAbout()
{
    // When the About window cannot be loaded, nothing is shown.
    if (VbForm* about = Forms::Load(Application().AboutWindowName()))
        about->Show();
}

void Run(ResultsWindow& window, const FileMenuLayout& menus, const ResultsItem& item)
{
    switch (item.command) {
    case ResultsCommand::Options: RunOptions(window, menus); break;
    case ResultsCommand::Print: RunPrint(window, menus); break;
    case ResultsCommand::SaveAs: RunSaveAs(window, menus); break;
    case ResultsCommand::Export: RunExport(window, menus); break;
    case ResultsCommand::PrintPlots: RunPrintPlots(window, menus, item.plotPrint); break;
    case ResultsCommand::Exit: RunExit(menus); break;
    case ResultsCommand::HelpTopics: RunHelp(QLatin1String(kAppHelpFile), QStringLiteral("Error in help")); break;
    case ResultsCommand::Tutorial: RunHelp(QLatin1String(kTutorialHelpFile), QStringLiteral("Error in Tutorial")); break;
    case ResultsCommand::About: RunAbout(); break;
    }
}

} // namespace

void ResultsMenuCommand(ResultsWindow& window, const QString& item)
{
    // A window without a declared layout ignores every menu item.
    const FileMenuLayout* menus = FindFileMenuLayout(window.Name());
    if (!menus)
        return;
    if (const ResultsItem* entry = FindItem(*menus, item))
        Run(window, *menus, *entry);
}

} // namespace vq
