#include "app/SortDialog.h"

#include "windows/ReaderSources.h"
#include "app/WorksheetTools.h"
#include "app/calc/ColumnSort.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"

#include <QPushButton>
#include <string>
#include <vector>

namespace vq {

namespace {

const char* const kSortError = "Error occurred in sorting";
const char* const kSampleSizeMessage = " Sample size < 2: No analysis ";

// How many values a column holds, for a cause line.
std::string HoldsLine(int col, int n)
{
    return "Column " + std::to_string(col) + " holds " + std::to_string(n) + (n == 1 ? " value." : " values.");
}

// The column `col`, in double precision: the values that order its cells.
// False with `stop` set when a cell is not a number.
bool ReadSortColumn(int16_t col, std::vector<double>& values, int16_t& n, QString& stop)
{
    std::string name;
    int16_t errorFlag = 0;
    n = 0;
    ReadFailure failure;
    failure.anyDouble = true; // sorting takes any number
    if (!ReadWorksheetColumn(WorksheetCells(), col, name, values, n, errorFlag, &failure) || errorFlag != 0) {
        stop = QString::fromStdString(WithCause(kSortError, ReadFailureLine(failure)));
        return false;
    }
    return true;
}

} // namespace

SortDialog::SortDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    SetCaption(QStringLiteral("Sort"));
    QWidget* area = DesignArea(this);
    AddOptionButton(area, QString::fromLatin1(kSingleOption), QStringLiteral("Sort single column (asc.); Col no.:"),
                    true, 0, 240, 3375, 495);
    AddTextBox(area, QString::fromLatin1(kColumnBox), QString(), 3480, 360, 735, 285);
    AddOptionButton(area, QString::fromLatin1(kPairedOption), QStringLiteral("Sort paired data:"), false, 0, 1080, 1695,
                    375);
    AddLabel(area, kKeyColumnLabel, QStringLiteral("Sort key (asc.)col no.:"), 1800, 1080, 1620, 375);
    AddTextBox(area, QString::fromLatin1(kKeyColumnBox), QString(), 3480, 1080, 735, 285);
    AddLabel(area, kSecondColumnLabel, QStringLiteral("Sec. col no.:"), 1800, 1560, 1620, 375);
    AddTextBox(area, QString::fromLatin1(kSecondColumnBox), QString(), 3480, 1560, 735, 285);
    QPushButton* ok = AddButton(area, QStringLiteral("Command1"), QStringLiteral("OK"), 3720, 2280, 855, 375);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(TwipsToPixels(4800), TwipsToPixels(3090));
    DeclareBoxes(Boxes());
}

BoxDeclaration SortDialog::Boxes()
{
    const auto column = [](const char* box, const char* caption, const char* option) {
        return ColumnBox(box, caption, kReaderMaxColumn)
            .When({option})
            .Refusals(kSortError, ColumnRangeStop(kReaderMaxColumn));
    };
    BoxDeclaration d;
    d.rules = {column(kColumnBox, kSingleOption, kSingleOption), column(kKeyColumnBox, kKeyColumnLabel, kPairedOption),
               column(kSecondColumnBox, kSecondColumnLabel, kPairedOption)};
    return d;
}

void SortDialog::Command1_Click()
{
    bool done = false;
    RunDialogOk(this, [this, &done] {
        QString stop;
        if (OptionValue(this, QString::fromLatin1(kSingleOption)))
            stop = SortSingleColumn();
        else if (OptionValue(this, QString::fromLatin1(kPairedOption)))
            stop = SortPairedColumns();
        done = stop.isEmpty();
        return stop;
    });
    if (done)
        Forms::Unload(this);
}

QString SortDialog::SortSingleColumn()
{
    std::vector<double> a;
    const int16_t col = CheckedBoxes(this).Whole(kColumnBox);
    int16_t n = 0;
    QString stop;
    if (!ReadSortColumn(col, a, n, stop))
        return stop;
    if (n < 2)
        return QString::fromStdString(WithCause(kSampleSizeMessage, HoldsLine(col, n)));
    ReorderWorksheetColumn(col, AscendingOrder(a, n));
    return {};
}

QString SortDialog::SortPairedColumns()
{
    std::vector<double> keys, seconds;
    const BoxValues boxes = CheckedBoxes(this);
    const int16_t key = boxes.Whole(kKeyColumnBox), second = boxes.Whole(kSecondColumnBox);
    int16_t n = 0, n2 = 0;
    QString stop;
    if (!ReadSortColumn(key, keys, n, stop))
        return stop;
    if (n < 2)
        return QString::fromStdString(WithCause(kSampleSizeMessage, HoldsLine(key, n)));
    if (!ReadSortColumn(second, seconds, n2, stop))
        return stop;
    if (n2 != n)
        return QString::fromStdString(WithCause("Unequal numbers of observations in paired cols: no sorting",
                                                HoldsLine(key, n) + " " + HoldsLine(second, n2)));
    // Both columns move by the key's order; one column named twice is
    // sorted once.
    const std::vector<int> order = AscendingOrder(keys, n);
    ReorderWorksheetColumn(key, order);
    if (second != key)
        ReorderWorksheetColumn(second, order);
    return {};
}

} // namespace vq

#include "moc_SortDialog.cpp"
