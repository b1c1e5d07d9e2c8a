/*
 * Builds the Format numbers dialog: a column box, a decimal-places box preset to 4, and an OK
 * button. OK checks both boxes against the rules Boxes declares, reads the whole worksheet column,
 * and writes it back with the chosen decimals only after that read succeeds. Any refusal keeps the
 * dialog open with what was typed.
 */
#include "app/NumberFormatDialog.h"

#include "windows/ReaderSources.h"
#include "app/WorksheetTools.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"

#include <QPushButton>
#include <string>
#include <vector>

namespace vq {

namespace {

// The decimal places a number cell can show.
constexpr int kMaxDecimals = 15;
// The one message for every refusal; a failed column read adds its cause after it.
const char* const kFormatError = "Error occurred";

} // namespace

NumberFormatDialog::NumberFormatDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    AddLabel(area, kColumnLabel, QStringLiteral("Select col no.:"), 120, 240, 2415, 375);
    AddTextBox(area, QString::fromLatin1(kColumnBox), QString(), 2640, 240, 735, 285);
    AddLabel(area, kDecimalsLabel, QStringLiteral("Number of decimal places:"), 120, 720, 2415, 375);
    AddTextBox(area, QString::fromLatin1(kDecimalsBox), QStringLiteral("4"), 2640, 720, 735, 285);
    QPushButton* ok = AddButton(area, QStringLiteral("Command1"), QStringLiteral("OK"), 3720, 1320, 855, 375);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(TwipsToPixels(4800), TwipsToPixels(2130));
    DeclareBoxes(Boxes());
}

BoxDeclaration NumberFormatDialog::Boxes()
{
    BoxDeclaration d;
    // The column box is bounded by kReaderMaxColumn and stops with the ColumnRangeStop message;
    // the decimals box takes whole numbers from 0 to 15, so 16 is refused with kFormatError.
    d.rules = {ColumnBox(kColumnBox, kColumnLabel, kReaderMaxColumn)
                   .Refusals(kFormatError, ColumnRangeStop(kReaderMaxColumn)),
               WholeNumberBox(kDecimalsBox, kDecimalsLabel, 0, kMaxDecimals).Refusals(kFormatError, kFormatError)};
    return d;
}

void NumberFormatDialog::Form_Load() { SetCaption(QStringLiteral("Format numbers")); }

void NumberFormatDialog::Command1_Click()
{
    bool done = false;
    // done is set only when SetColumnDecimals returns an empty message, so the dialog unloads only
    // after the column was written.
    RunDialogOk(this, [this, &done] {
        const QString stop = SetColumnDecimals();
        done = stop.isEmpty();
        return stop;
    });
    if (done)
        Forms::Unload(this);
}

// The boxes are checked at OK: the column changes only when it is read
// whole.
QString NumberFormatDialog::SetColumnDecimals()
{
    const BoxValues boxes = CheckedBoxes(this);
    const int16_t d = boxes.Whole(kDecimalsBox);
    const int16_t col = boxes.Whole(kColumnBox);
    std::string name;
    std::vector<double> values;
    int16_t n = 0, errorFlag = 0;
    ReadFailure failure;
    failure.anyDouble = true; // formatting takes any number
    // A failed read or a nonzero error flag returns before WriteWorksheetColumn, so the column is
    // left untouched.
    if (!ReadWorksheetColumn(WorksheetCells(), col, name, values, n, errorFlag, &failure) || errorFlag != 0)
        return QString::fromStdString(WithCause(kFormatError, ReadFailureLine(failure)));
    WriteWorksheetColumn(col, values, n, d);
    return {};
}

} // namespace vq

#include "moc_NumberFormatDialog.cpp"
