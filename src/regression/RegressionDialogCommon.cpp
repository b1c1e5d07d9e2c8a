#include "regression/RegressionDialogCommon.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Forms.h"
#include "regression/RegressionRun.h"
#include "stats/Readers.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QGroupBox>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <string>
#include <vector>

namespace vq {

const char* const kColumnRefused = "Selected column no. not allowed!";
const char* const kIncompatibleOptions = "Incompatible option value(s)";

DataColumnControls AddDataColumnControls(VbForm* form, QWidget* area, const std::function<void()>& onSingle,
                                         const std::function<void()>& onDuplicate, const DataColumnLayout& layout)
{
    DataColumnControls c{};
    QGroupBox* frame1 = WithFont(AddFrame(area, "Frame1", "Select:", 120, 720, layout.frame1Width, 1215), 9.75, true);
    c.singleData =
        WithFont(AddOptionButton(frame1, kSingleDataOption, "Single (x, y)", true, 120, 360, layout.optionWidth, 255),
                 8.25, true);
    c.duplicateData = WithFont(
        AddOptionButton(frame1, kDuplicateDataOption, "Duplicate (x, y)", false, 120, 720, layout.optionWidth, 375),
        8.25, true);
    // The click of an option button also comes when its value is set to True.
    OnOptionClick(c.singleData, form, onSingle);
    OnOptionClick(c.duplicateData, form, onDuplicate);

    QGroupBox* frame2 =
        WithFont(AddFrame(area, "Frame2", "Select data columns:", layout.frame2Left, 720, 4695, 1575), 9.75, true);
    WithFont(AddLabel(frame2, "Label8", layout.idCaption, 360, 360, 1455, 255), 8.25, true);
    c.idColumn = AddTextBox(frame2, kIdColumnBox, "1", 1920, 360, 495, 285);
    WithFont(AddLabel(frame2, "Label12", "x:", 1320, 720, 495, 255), 8.25, true);
    c.columns[0] = AddTextBox(frame2, kDataColumnBoxes[0], "2", 1920, 720, 495, 285);
    WithFont(AddLabel(frame2, "Label13", "y:", 1320, 1080, 495, 255), 8.25, true);
    c.columns[1] = AddTextBox(frame2, kDataColumnBoxes[1], "3", 1920, 1080, 495, 285);
    WithFont(AddLabel(frame2, "Label14", "y1:", 2880, 720, 495, 255), 8.25, true);
    c.columns[2] = AddTextBox(frame2, kDataColumnBoxes[2], "4", 3480, 720, 495, 285);
    WithFont(AddLabel(frame2, "Label15", "y2:", 2880, 1080, 615, 255), 8.25, true);
    c.columns[3] = AddTextBox(frame2, kDataColumnBoxes[3], "5", 3480, 1080, 495, 285);
    // The boxes keep the dialog's plain font.
    for (QLineEdit* box : {c.idColumn, c.columns[0], c.columns[1], c.columns[2], c.columns[3]})
        WithFont(box, 8.25, false);
    return c;
}

QList<QWidget*> DataColumnControls::TabOrder() const
{
    return {singleData, duplicateData, idColumn, columns[0], columns[1], columns[2], columns[3]};
}

void ShowDataKind(VbForm* form, bool duplicate)
{
    SetControlText(form, kDataColumnLabels[0], duplicate ? QStringLiteral("x1:") : QStringLiteral("x:"));
    SetControlText(form, kDataColumnLabels[1], duplicate ? QStringLiteral("x2:") : QStringLiteral("y:"));
    for (const char* name : {kDataColumnLabels[2], kDataColumnBoxes[2], kDataColumnLabels[3], kDataColumnBoxes[3]})
        if (auto* w = qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name))))
            w->setVisible(duplicate);
}

void ChainTabOrder(VbForm* form, const QList<QWidget*>& order)
{
    for (int i = 0; i + 1 < order.size(); ++i)
        form->setTabOrder(order[i], order[i + 1]);
}

std::vector<BoxRule> DataColumnBoxes(bool idFromOne)
{
    const auto column = [](const char* box, const char* label) {
        return ColumnBox(box, label, kReaderMaxColumn).Refusals(kIncompatibleOptions, kColumnRefused);
    };
    const BoxRule id = column(kIdColumnBox, kIdColumnLabel).Optional();
    // In screen order: x1 beside y1, x2 beside y2.
    return {idFromOne ? id : id.NoneBelowOne(), column(kDataColumnBoxes[0], kDataColumnLabels[0]),
            column(kDataColumnBoxes[2], kDataColumnLabels[2]).When({kDuplicateDataOption}),
            column(kDataColumnBoxes[1], kDataColumnLabels[1]),
            column(kDataColumnBoxes[3], kDataColumnLabels[3]).When({kDuplicateDataOption})};
}

std::vector<BoxRule> CriticalValueBoxes()
{
    // The analysis's message for a critical value that is no number.
    const char* const error = "Error occurred";
    return {NumberBox(kCriticalX1Box, kCriticalX1Label).Optional().Refusals(error, error),
            NumberBox(kCriticalX2Box, kCriticalX2Label).Optional().Refusals(error, error)};
}

BoxRule OptionValueBox(const char* box, const char* label, const char* outside)
{
    return NumberBox(box, label).Refusals(kIncompatibleOptions, outside ? outside : kIncompatibleOptions);
}

void RunRegressionDialogOk(VbForm* dialog, const char* resultsWindow)
{
    RunDialogOk(dialog, [dialog, resultsWindow]() -> QString {
        try {
            // Every OK computes afresh: the run replaces an open results window.
            ResultsWindow* results = BeginRun(QString::fromLatin1(resultsWindow));
            if (ShowRunResults(results, RegressionPlotWindows()))
                dialog->Hide();
        } catch (const VbError&) {
            return QString::fromLatin1(kIncompatibleOptions);
        }
        return QString();
    });
}

} // namespace vq
