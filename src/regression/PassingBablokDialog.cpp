/*
 * Builds the Passing-Bablok options dialog: a grey heading, the shared data-column controls with
 * their single and duplicate handlers, two optional critical value boxes, the residual-table
 * switch, a computation-time warning, and OK and Cancel. It declares the column and critical value
 * rules that OK checks. Options then reads the checked box values and the switches into
 * PassingBablokDialogOptions for the run in kPassingBablokResultsWindow.
 */
#include "regression/PassingBablokDialog.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Dialogs.h"
#include "regression/PassingBablokResults.h"
#include "regression/RegressionDialogCommon.h"
#include "regression/RegressionRun.h"
#include "windows/ResultDecimalsBox.h"
#include "regression/RegressionWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

namespace vq {

namespace {

// The dialog's top edge below the top of the screen, in twips.
constexpr int kPbDialogTop = 2000;


const char* const kPbCaption = "  Nonparametric Regression Analysis (Bablok & Passing)";

} // namespace

PassingBablokDialog::PassingBablokDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    // Only the design area gets a fixed size, and adjustSize at the end fits the form around it.
    area->setFixedSize(TwipsToPixels(7695), TwipsToPixels(6495));

    // Here only the heading has the grey fill, unlike the ordinary least-squares dialog, which
    // greys its whole area.
    QLabel* heading = WithFont(
        AddLabel(area, "Label5", "Options for nonparametric regression analysis", 120, 120, 7335, 375), 12, true);
    heading->setAutoFillBackground(true);
    QPalette grey = heading->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    heading->setPalette(grey);

    // The shared helper creates the option buttons and column boxes and wires their clicks to
    // Option1_Click and Option2_Click. Its widgets lead the tab order.
    const DataColumnControls data =
        AddDataColumnControls(this, area, [this] { Option1_Click(); }, [this] { Option2_Click(); });

    WithFont(AddLabel(area, "Label1", "Optional:", 120, 2520, 1215, 285), 9.75, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 2880, 2055, 255);
    QLineEdit* criticalX1Box = AddTextBox(area, kCriticalX1Box, "", 2220, 2880, 1095, 285);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 3600, 2880, 2055, 255);
    QLineEdit* criticalX2Box = AddTextBox(area, kCriticalX2Box, "", 5700, 2880, 1095, 285);
    QCheckBox* checkRes =
        AddCheckBox(area, kResidualTableCheck, "Display x, y and residuals (y-(a0+bx))", 0, 120, 3360, 6375, 315);
    QLabel* warning = AddLabel(area, "Label2",
                               "Please, notice that the computation time increases exponentially with the sample "
                               "size, implicating a computation time of several minutes or longer for N larger "
                               "than 100",
                               120, 3840, 7335, 735);
    // Word wrap lets the long warning spread over several lines inside its 735-twip-high label.
    warning->setWordWrap(true);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5040, 5880, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6240, 5880, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // The tab order runs through the data controls, then the two critical values, the residual
    // switch, OK and Cancel.
    ChainTabOrder(this, data.TabOrder() + QList<QWidget*>{criticalX1Box, criticalX2Box, checkRes, ok, cancel});
    // The dialog starts in the single-data form, so the duplicate-only boxes are hidden before the
    // first show.
    ShowDataKind(this, false);
    adjustSize();

    // The columns (the ID column below 1 names none) and the critical
    // values.
    DeclareBoxes(WithResultDecimals(Boxes()));
}

void PassingBablokDialog::Form_Load()
{
    SetTop(kPbDialogTop);
    SetCaption(QString::fromLatin1(kPbCaption));
}

BoxDeclaration PassingBablokDialog::Boxes()
{
    // Unlike the ordinary least-squares dialog, there is no outlier limit rule here: only the
    // columns, then the critical values.
    BoxDeclaration d{DataColumnBoxes(false), {}, {}};
    for (const BoxRule& rule : CriticalValueBoxes())
        d.rules.push_back(rule);
    return d;
}

void PassingBablokDialog::Option1_Click() { ShowDataKind(this, false); }

void PassingBablokDialog::Option2_Click() { ShowDataKind(this, true); }

PassingBablokDialogOptions PassingBablokDialog::Options() const
{
    // The critical values are taken from the checked box values through OptionalNumber. The data
    // kind and the residual switch are read straight from their controls.
    const BoxValues boxes = CheckedBoxes(this);
    PassingBablokDialogOptions o;
    o.duplicate = !OptionValue(this, QString::fromLatin1(kSingleDataOption));
    // The residual table is on only at a check value of exactly 1.
    o.residualTable = CheckValue(this, QString::fromLatin1(kResidualTableCheck)) == 1;
    o.analysis.criticalX1 = OptionalNumber(boxes, kCriticalX1Box);
    o.analysis.criticalX2 = OptionalNumber(boxes, kCriticalX2Box);
    return o;
}

void PassingBablokDialog::Command1_Click() { RunRegressionDialogOk(this, kPassingBablokResultsWindow); }

void PassingBablokDialog::Command2_Click() { UnloadDialog(this); }

} // namespace vq

#include "moc_PassingBablokDialog.cpp"
