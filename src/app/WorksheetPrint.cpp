#include "app/MainCommands.h"
#include "platform/runtime/Dialogs.h"
#include "platform/print/GridPrint.h"
#include "platform/grid/VaSpread.h"

namespace vq {

namespace {

// The worksheet on paper: a page down the rows repeats the names row at its
// top, and a page across the columns the sample IDs (the first column) at
// its left, where they hold anything.
class WorksheetSheet : public GridSheetSource {
public:
    explicit WorksheetSheet(const VaSpread& worksheet)
        : GridSheetSource(worksheet), names_(HoldsNames(worksheet)), ids_(HoldsIds(worksheet))
    {
    }
    int LabelColumn() const override { return ids_ ? 1 : 0; }
    int TitleRow() const override { return names_ ? 1 : 0; }

private:
    static bool HoldsNames(const VaSpread& worksheet)
    {
        for (int c = 1; c <= worksheet.DataColCnt(); ++c) {
            if (worksheet.CellHasData(c, 1))
                return true;
        }
        return false;
    }
    static bool HoldsIds(const VaSpread& worksheet)
    {
        for (int r = 2; r <= worksheet.DataRowCnt(); ++r) {
            if (worksheet.CellHasData(1, r))
                return true;
        }
        return false;
    }
    bool names_;
    bool ids_;
};

// Prints the worksheet with the settings it holds. A cancelled job is no
// failure; a job that could not print says why.
void PrintWorksheet(VaSpread& worksheet)
{
    QString error;
    if (PrintSheet(WorksheetSheet(worksheet), worksheet.PrintSettings(), &error) == PrintStatus::Failed)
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
