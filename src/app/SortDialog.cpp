#include "app/SortDialog.h"

#include "windows/ReaderSources.h"
#include "app/WorksheetTools.h"
#include "app/calc/ColumnSort.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/ProgramFault.h"
#include "stats/Readers.h"

#include <QPushButton>
#include <exception>
#include <string>
#include <vector>

namespace vq {

namespace {

const char* const kSortError = "Error occurred in sorting";
const char* const kSampleSizeMessage = " Sample size < 2: No analysis ";

// The column whose number stands in `box`, in double precision. False, with
// its message shown, when the number is outside 1 to 500 or the column
// cannot be read; a box that is not a number throws.
bool ReadSortColumn(const VbForm* form, const QString& box, std::vector<double>& values, int16_t& col, int16_t& n)
{
    col = WholeNumberBox(form, box);
    if (!ColumnInRange(col)) {
        MsgBox(ColumnRangeMessage());
        return false;
    }
    std::string name;
    int16_t errorFlag = 0;
    n = 0;
    if (!ReadWorksheetColumn(WorksheetCells(), col, name, values, n, errorFlag) || errorFlag != 0) {
        MsgBox(QString::fromLatin1(kSortError));
        return false;
    }
    return true;
}

} // namespace

SortDialog::SortDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    SetCaption(QStringLiteral("frmSort"));
    QWidget* area = DesignArea(this);
    AddOptionButton(area, QStringLiteral("Option1"), QStringLiteral("Sort single column (asc.); Col no.:"), true, 0,
                    240, 3375, 495);
    AddTextBox(area, QStringLiteral("Text1"), QString(), 3480, 360, 735, 285);
    AddOptionButton(area, QStringLiteral("Option2"), QStringLiteral("Sort paired data:"), false, 0, 1080, 1695, 375);
    AddLabel(area, QStringLiteral("Label1"), QStringLiteral("Sort key (asc.)col no.:"), 1800, 1080, 1620, 375);
    AddTextBox(area, QStringLiteral("Text2"), QString(), 3480, 1080, 735, 285);
    AddLabel(area, QStringLiteral("Label2"), QStringLiteral("Sec. col no.:"), 1800, 1560, 1620, 375);
    AddTextBox(area, QStringLiteral("Text3"), QString(), 3480, 1560, 735, 285);
    QPushButton* ok = AddButton(area, QStringLiteral("Command1"), QStringLiteral("OK"), 3720, 2280, 855, 375);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(TwipsToPixels(4800), TwipsToPixels(3090));
}

void SortDialog::Command1_Click()
{
    if (OptionValue(this, QStringLiteral("Option1")))
        SortSingleColumn();
    if (OptionValue(this, QStringLiteral("Option2")))
        SortPairedColumns();
    Forms::Unload(this);
}

void SortDialog::SortSingleColumn()
{
    BusyPointer busy(this);
    try {
        std::vector<double> a;
        int16_t col = 0, n = 0;
        if (!ReadSortColumn(this, QStringLiteral("Text1"), a, col, n))
            return;
        if (n < 2) {
            MsgBox(QString::fromLatin1(kSampleSizeMessage));
            return;
        }
        SortAscending(a, n);
        WriteWorksheetColumn(col, a, n);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QString::fromLatin1(kSortError));
    }
}

void SortDialog::SortPairedColumns()
{
    BusyPointer busy(this);
    try {
        std::vector<double> keys, seconds;
        int16_t key = 0, second = 0, n = 0, n2 = 0;
        if (!ReadSortColumn(this, QStringLiteral("Text2"), keys, key, n))
            return;
        if (n < 2) {
            MsgBox(QString::fromLatin1(kSampleSizeMessage));
            return;
        }
        if (!ReadSortColumn(this, QStringLiteral("Text3"), seconds, second, n2))
            return;
        if (n2 != n) {
            MsgBox(QStringLiteral("Unequal numbers of observations in paired cols: no sorting"));
            return;
        }
        SortPairsByKey(keys, seconds, n);
        WriteWorksheetColumn(key, keys, n);
        WriteWorksheetColumn(second, seconds, n);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QString::fromLatin1(kSortError));
    }
}

} // namespace vq
