#include "app/NumberFormatDialog.h"

#include "windows/ReaderSources.h"
#include "app/WorksheetTools.h"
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

// The decimal places a number cell can show.
constexpr int kMaxDecimals = 15;

} // namespace

NumberFormatDialog::NumberFormatDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    AddLabel(area, QStringLiteral("Label2"), QStringLiteral("Select col no.:"), 120, 240, 2415, 375);
    AddTextBox(area, QStringLiteral("Text2"), QString(), 2640, 240, 735, 285);
    AddLabel(area, QStringLiteral("Label1"), QStringLiteral("Number of decimal places:"), 120, 720, 2415, 375);
    AddTextBox(area, QStringLiteral("Text1"), QStringLiteral("4"), 2640, 720, 735, 285);
    QPushButton* ok = AddButton(area, QStringLiteral("Command1"), QStringLiteral("OK"), 3720, 1320, 855, 375);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(TwipsToPixels(4800), TwipsToPixels(2130));
}

void NumberFormatDialog::Form_Load() { SetCaption(QStringLiteral("Format numbers")); }

void NumberFormatDialog::Command1_Click()
{
    SetColumnDecimals();
    Forms::Unload(this);
}

// Every input is checked before the first cell changes: a number of
// decimal places the grid cannot show leaves the column as it was.
void NumberFormatDialog::SetColumnDecimals()
{
    BusyPointer busy(this);
    const QString error = QStringLiteral("Error occurred");
    try {
        const int16_t d = WholeNumberBox(this, QStringLiteral("Text1"));
        const int16_t col = WholeNumberBox(this, QStringLiteral("Text2"));
        if (!ColumnInRange(col)) {
            MsgBox(ColumnRangeMessage());
            return;
        }
        std::string name;
        std::vector<double> values;
        int16_t n = 0, errorFlag = 0;
        if (!ReadWorksheetColumn(WorksheetCells(), col, name, values, n, errorFlag) || errorFlag != 0) {
            MsgBox(error);
            return;
        }
        if (d < 0 || d > kMaxDecimals) {
            MsgBox(error);
            return;
        }
        WriteWorksheetColumn(col, values, n, d);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(error);
    }
}

} // namespace vq
