#include "app/MainCommands.h"
#include "platform/runtime/Dialogs.h"
#include "platform/print/GridPrint.h"
#include "platform/grid/VaSpread.h"

namespace vq {

namespace {

// Prints the worksheet with the settings it holds. A cancelled job is no
// failure; a job that could not print says why.
void PrintWorksheet(VaSpread& worksheet)
{
    QString error;
    if (PrintSheet(worksheet, &error) == PrintStatus::Failed)
        MsgBox(QStringLiteral("The worksheet could not be printed.") + (error.isEmpty() ? QString() : "\n" + error),
               vbOKOnly + vbExclamation);
}

} // namespace

void mnuFilePrint_Click()
{
    VaSpread* worksheet = Worksheet();
    if (!worksheet)
        return;
    GridPrintSettings settings = TitledPrintSettings(QStringLiteral("Vorqel - Data"));
    settings.flag = true;
    worksheet->PrintSettings() = settings;
    PrintWorksheet(*worksheet);
}

void PrintWorksheetNow()
{
    if (VaSpread* worksheet = Worksheet())
        PrintWorksheet(*worksheet);
}

} // namespace vq
