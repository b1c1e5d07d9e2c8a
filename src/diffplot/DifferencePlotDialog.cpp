/*
 * Options dialog of the difference plots. It collects single (x, y) or duplicate data, the
 * worksheet columns, an outlier limit, the scale of relative differences and whether to list the
 * data. Choosing duplicate data shows the y1 and y2 boxes, relabels x and y, and disables "Suppl.
 * options". Boxes() declares the rules that check columns and limit, and it links the
 * acceptance-limits dialog for single data. OK starts a run in the matching results window, and
 * the run reads Options(). The dialog hides only when results are shown. Cancel unloads it.
 */
#include "diffplot/DifferencePlotDialog.h"

#include "diffplot/AcceptanceLimitsDialog.h"
#include "diffplot/DifferencePlots.h"
#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/Dialogs.h"
#include "stats/Readers.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "diffplot/DiffPlotWindows.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <string>
#include <vector>


namespace vq {

namespace {

// Values and columns have separate refusal texts. A VbError thrown during OK is reported with the
// value text.
const char* const kIncompatibleValue = "Incompatible option value(s)";
const char* const kIncompatibleColumn = "Incompatible column selection(s)";

// Sets a widget's point size and bold in one step and returns the widget, so the call can wrap
// AddLabel or AddFrame.
template <class W>
W* Bold(W* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(true);
    w->setFont(f);
    return w;
}

} // namespace

DifferencePlotDialog::DifferencePlotDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(7335), TwipsToPixels(5055));

    Bold(AddLabel(area, "Label5", "Options for Difference Plots", 120, 120, 5535, 375), 12);
    QGroupBox* frame2 = Bold(AddFrame(area, "Frame2", "Select:", 120, 600, 2535, 1215), 9.75);
    QRadioButton* singleOption = AddOptionButton(frame2, kSingleOption, "Single (x, y)", true, 120, 360, 2295, 255);
    QRadioButton* duplicateOption =
        AddOptionButton(frame2, kDuplicateOption, "Duplicate (x, y)", false, 120, 720, 2295, 255);
    // The click of an option button also comes when its value is set to True.
    OnOptionClick(singleOption, this, [this] { Option1_Click(); });
    OnOptionClick(duplicateOption, this, [this] { Option2_Click(); });

    Bold(AddLabel(area, "Label11", "Data Column No.", 2760, 600, 2295, 255), 9.75);
    AddLabel(area, kIdColumnLabel, "ID:", 2760, 960, 495, 255);
    QLineEdit* idColumnBox = AddTextBox(area, kIdColumnBox, "1", 3360, 960, 615, 285);
    AddLabel(area, kXColumnLabel, "x:", 2760, 1320, 495, 255);
    QLineEdit* xColumnBox = AddTextBox(area, kXColumnBox, "2", 3360, 1320, 615, 285);
    AddLabel(area, kYColumnLabel, "y:", 2760, 1680, 495, 255);
    QLineEdit* yColumnBox = AddTextBox(area, kYColumnBox, "3", 3360, 1680, 615, 285);
    AddLabel(area, kY1ColumnLabel, "y1:", 4320, 1320, 495, 255);
    QLineEdit* y1ColumnBox = AddTextBox(area, kY1ColumnBox, "4", 4920, 1320, 615, 285);
    AddLabel(area, kY2ColumnLabel, "y2:", 4320, 1680, 495, 255);
    QLineEdit* y2ColumnBox = AddTextBox(area, kY2ColumnBox, "5", 4920, 1680, 615, 285);

    AddLabel(area, kOutlierLimitLabel, "Specify number of standard deviations as outlier limit:", 120, 2160, 5055, 255);
    QLineEdit* outlierLimitBox = AddTextBox(area, kOutlierLimitBox, "4", 120, 2460, 735, 285);
    QGroupBox* frame1 = Bold(AddFrame(area, "Frame1", "Rel. Diff. Plot (Default)", 120, 2880, 4335, 1095), 9.75);
    QRadioButton* fractionOption =
        AddOptionButton(frame1, kFractionOption, "Relative difference as fraction", true, 120, 360, 4095, 255);
    QRadioButton* percentageOption =
        AddOptionButton(frame1, kPercentageOption, "Relative difference as percentage", false, 120, 720, 4095, 255);
    // The option buttons keep the dialog's plain font inside their bold frames.
    for (QRadioButton* b : {singleOption, duplicateOption, fractionOption, percentageOption})
        b->setFont(area->font());
    // Starts unchecked (0). Options() compares its value with kChecked.
    QCheckBox* tableCheck = AddCheckBox(area, kTableCheck, "Show x, y and differences", 0, 120, 4200, 3975, 315);

    QPushButton* suppl = AddButton(area, "cmdSupplOpt", "Suppl. options", 4800, 2880, 2295, 375);
    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 4800, 4440, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6000, 4440, 1095, 375);
    connect(suppl, &QPushButton::clicked, this, [this] { cmdSupplOpt_Click(); });
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    const QList<QWidget*> order = {
        singleOption,    duplicateOption, idColumnBox,      xColumnBox, yColumnBox, y1ColumnBox, y2ColumnBox,
        outlierLimitBox, fractionOption,  percentageOption, tableCheck, suppl,      cancel,      ok};
    // Links each control to the next in screen order, ending with Cancel then OK.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Single data is selected at start, so the y1 and y2 boxes start hidden and "Suppl. options"
    // starts enabled.
    ShowDuplicateBoxes(false);
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration DifferencePlotDialog::Boxes()
{
    // Every column box is limited to kReaderMaxColumn and shares both refusal texts.
    const auto column = [](const char* box, const char* label) {
        return ColumnBox(box, label, kReaderMaxColumn).Refusals(kIncompatibleValue, kIncompatibleColumn);
    };
    BoxDeclaration d;
    // The rules follow screen order: x, then y1 beside it, then y, then y2 beside it. The ID
    // column is optional. The y1 and y2 boxes are checked only for duplicate data. The outlier
    // limit must exceed 0.
    d.rules = {column(kIdColumnBox, kIdColumnLabel).Optional().NoneBelowOne(),
               column(kXColumnBox, kXColumnLabel),
               column(kY1ColumnBox, kY1ColumnLabel).When({kDuplicateOption}),
               column(kYColumnBox, kYColumnLabel),
               column(kY2ColumnBox, kY2ColumnLabel).When({kDuplicateOption}),
               NumberBox(kOutlierLimitBox, kOutlierLimitLabel)
                   .Above(0)
                   .Refusals(kIncompatibleValue, kIncompatibleValue)};
    // While single data is selected, the acceptance-limits dialog's boxes are checked too, with
    // their messages prefixed by the text naming the button.
    d.linked = {{AcceptanceLimitsDialog::kWindowName, {{kSingleOption}}, "Behind \"Suppl. options\": "}};
    return d;
}

void DifferencePlotDialog::Form_Load()
{
    SetTop(500);
    SetCaption(QStringLiteral("Vorqel     Difference plots   "));
    // Each load resets the outlier limit to 4, the constructor's starting text.
    SetControlText(this, kOutlierLimitBox, "4");
}

void DifferencePlotDialog::ShowDuplicateBoxes(bool duplicate)
{
    // Shows or hides the y1 and y2 labels and boxes together; a control that is not found is
    // skipped.
    for (const char* name : {kY1ColumnLabel, kY2ColumnLabel, kY1ColumnBox, kY2ColumnBox}) {
        if (auto* w = qobject_cast<QWidget*>(Control(QString::fromLatin1(name))))
            w->setVisible(duplicate);
    }
    // Acceptance limits apply to single data only (Options() reads them just then), so the button
    // is disabled for duplicate data.
    if (auto* w = qobject_cast<QWidget*>(Control(QStringLiteral("cmdSupplOpt"))))
        w->setEnabled(!duplicate);
}

void DifferencePlotDialog::Option1_Click()
{
    SetControlText(this, kXColumnLabel, "x:");
    SetControlText(this, kYColumnLabel, "y:");
    ShowDuplicateBoxes(false);
}

void DifferencePlotDialog::Option2_Click()
{
    // For duplicate data, the first two boxes hold x1 and x2.
    SetControlText(this, kXColumnLabel, "x1:");
    SetControlText(this, kYColumnLabel, "x2:");
    ShowDuplicateBoxes(true);
}

void DifferencePlotDialog::cmdSupplOpt_Click()
{
    // It stays above this dialog and opens beside it, whichever window the
    // window system has made active meanwhile.
    if (VbForm* suppl = Forms::Load(QString::fromLatin1(AcceptanceLimitsDialog::kWindowName))) {
        // Owning the window keeps it above this dialog.
        suppl->SetOwner(this);
        suppl->Show();
    }
}

DifferencePlotOptions DifferencePlotDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    DifferencePlotOptions o;
    o.single = OptionValue(this, kSingleOption);
    // An empty ID box gives 0.
    o.idColumn = boxes.WholeOr(kIdColumnBox, 0);
    const char* const columns[] = {kXColumnBox, kYColumnBox, kY1ColumnBox, kY2ColumnBox};
    // Single data reads columns[0..1] from x and y. Duplicate data also reads y1 and y2 into
    // columns[2..3].
    for (int i = 0; i < (o.single ? 2 : 4); ++i)
        o.columns[i] = boxes.Whole(columns[i]);
    // Fraction when its option is set, otherwise percent.
    o.diff.relativeScale = OptionValue(this, kFractionOption) ? DiffScale::kFraction : DiffScale::kPercent;
    o.diff.outlierLimit = boxes.Single(kOutlierLimitBox);
    o.diff.table = CheckValue(this, kTableCheck) == kChecked;
    // Single data read the acceptance limits, which creates their dialog,
    // hidden and empty, when it does not exist.
    if (o.single) {
        if (auto* suppl = Forms::Get<AcceptanceLimitsDialog>())
            o.acceptance = suppl->Choice();
    }
    return o;
}

void DifferencePlotDialog::Command1_Click()
{
    RunDialogOk(this, [this]() -> QString {
        try {
            // Every OK computes afresh: the run replaces an open results window.
            const bool single = OptionValue(this, kSingleOption);
            // The selected data kind picks the results window. If BeginRun returns null, an empty
            // plot list is passed on.
            ResultsWindow* results = BeginRun(single ? QString::fromLatin1(kSingleDifferenceResultsWindow)
                                                     : QString::fromLatin1(kDuplicateDifferenceResultsWindow));
            // The dialog hides only when ShowRunResults succeeds, so it stays open after a run
            // that showed nothing.
            if (ShowRunResults(results,
                               results ? results->property(kRunPlotsProperty).toStringList() : QStringList()))
                Hide();
        } catch (const VbError&) {
            // RunDialogOk receives this refusal text; an empty string means the OK went through.
            return QString::fromLatin1(kIncompatibleValue);
        }
        return QString();
    });
}

void DifferencePlotDialog::Command2_Click()
{
    UnloadDialog(this);
}

} // namespace vq

#include "moc_DifferencePlotDialog.cpp"
