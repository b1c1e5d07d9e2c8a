#include "app/AppState.h"
#include "app/MainCommands.h"
#include "app/ProjectFiles.h"
#include "app/ApplicationWindow.h"
#include "app/WorkbookImport.h"
#include "platform/runtime/Dialogs.h"
#include "platform/basic/MemoryRelease.h"
#include "platform/files/ExcelGrid.h"
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelWrite.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/runtime/Progress.h"
#include "windows/WorkbookName.h"

#include <QFileInfo>

#include <exception>
#include <utility>

namespace vq {

void mnuFileExportExcel_Click()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Export");
    options.filter = QStringLiteral("Excel file (*.xlsx)|*.xlsx");
    options.defaultExt = QStringLiteral("xlsx");
    options.fileName = State().projectTitle;
    QString note;
    const QString name = ExportWorkbookName(ShowSaveDialog(options), &note);
    if (name.isEmpty())
        return;
    VaSpread* grid = Worksheet();
    if (!grid)
        return;
    // Written as the writer asks for the cells, under a progress dialog
    // when it takes long; Cancel there leaves any file of that name as it
    // was and shows nothing.
    ProgressScope progress(AppTitle(), QStringLiteral("Exporting the worksheet to %1...").arg(QFileInfo(name).fileName()));
    bool ok = false;
    QString error;
    progress.Run([&] {
        GridExcelCells cells(*grid);
        ok = WriteExcelCells(name, cells, QStringLiteral("Sheet 1"), &error, &progress);
    });
    if (progress.Cancelled())
        return;
    MsgBox(ok ? WithReason(QStringLiteral("Export complete."), note)
              : WithReason(QStringLiteral("Export did not succeed."), error),
           vbOKOnly, QStringLiteral("Result"));
}

// The workbook is chosen and read whole before the worksheet changes: a
// cancelled dialog, a file that is no workbook, a damaged or too large
// sheet, a reading cancelled in its progress dialog leave worksheet and
// project as they were.
void mnuFileImportExcel_Click()
{
    try {
        const QString name = ConfirmAndChooseFile(QStringLiteral("Import file (*.xls;*.xlsx)|*.xls;*.xlsx"));
        if (name.isEmpty())
            return;

        VaSpread* grid = Worksheet();
        if (!grid)
            return;
        // Read on a thread of its own, under a progress dialog when it takes
        // long, and the cells put into a copy of the worksheet cleared there
        // too; Cancel there leaves worksheet and project as they were and
        // shows nothing.
        WorkbookImport work;
        ProgressScope progress(AppTitle(), QStringLiteral("Importing %1...").arg(QFileInfo(name).fileName()));
        progress.Run([&] { ReadWorkbookIntoCopy(name, grid->Store(), work, progress); });
        ReturnFreedMemory();
        if (progress.Cancelled())
            return;
        if (!work.read && work.error.kind == ExcelReadError::NotWorkbook) {
            MsgBox(WithReason(QStringLiteral("File is not an Excel file or is locked and cannot be imported."),
                              work.error.text),
                   vbOKOnly, QStringLiteral("Invalid File Type or Locked"));
            return;
        }
        MsgBox(QStringLiteral("File is an Excel file."), vbOKOnly, QStringLiteral("File Type"));
        if (!work.read && work.error.kind == ExcelReadError::NoSheetList) {
            MsgBox(WithReason(QStringLiteral("Cannot return information for Excel file."), work.error.text), vbOKOnly,
                   QStringLiteral("Result"));
            return;
        }
        MsgBox(QStringLiteral("Got sheet list."), vbOKOnly, QStringLiteral("Status"));
        if (!work.read) {
            MsgBox(WithReason(QStringLiteral("Import did not succeed."), work.error.text), vbOKOnly,
                   QStringLiteral("Result"));
            return;
        }

        // Only a cancel leaves no copy, and a cancel has returned above;
        // the worksheet is never changed without one.
        if (!work.imported)
            return;
        ResetProject();
        grid->TakeStore(std::move(*work.imported));
        work.imported.reset();
        ShadeNamesRow(grid);
        // The cells are the worksheet's now; what the worksheet before held
        // goes back to the system.
        ReturnFreedMemory();
        // Cells whose formulas had no stored value were left empty, and a
        // hidden sheet was read: said under the outcome, so that a short
        // column is not taken for all the data, nor a sheet the user does
        // not see for the one shown.
        MsgBox(WithReason(QStringLiteral("Import complete."), ExcelSheetNotesText(work.sheet)), vbOKOnly,
               QStringLiteral("Result"));
        ResetWorksheetDisplay(grid);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Error in Excel file import"));
    }
}

} // namespace vq
