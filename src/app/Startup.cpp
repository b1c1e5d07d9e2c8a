#include "app/Startup.h"

#include "app/ApplicationWindow.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/RunStop.h"
#include "stats/ColumnCause.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ReaderSources.h"

namespace vq {

void InstallLibraryMessageSink()
{
    SetLibraryMessageSink([](const std::string& text) {
        ShowLibraryMessage(QString::fromStdString(text), QString::fromStdString(LibraryFailureNote(text)));
    });
}

void InstallTypedCellSource()
{
    SetTypedCellSource([](int column, int shownRow) {
        const GridCells sheet = WorksheetCells();
        const int row = shownRow + 1; // the names row is shown as row 0
        if (column < 1 || column > sheet.MaxCols() || row < 1 || row > sheet.MaxRows())
            return std::string();
        return sheet.CellText(column, row);
    });
}

void InstallColumnGapSource()
{
    SetColumnGapSource([](int column) { return FirstGapRow(WorksheetCells(), column); });
}

VbForm* StartMainWindow()
{
    InstallTypedCellSource();
    InstallColumnGapSource();
    VbForm* main = Forms::Load(QString::fromLatin1(ApplicationWindow::kWindowName));
    if (main && !main->isVisible())
        main->Show();
    return main;
}

} // namespace vq
