/*
 * Builds the weighted least-squares options dialog on a fixed design area: the shared data-column
 * controls, a weighting frame with a truncation box and an exponent box, the outlier limit, two
 * critical-value boxes, three display check boxes, and OK and Cancel. The constructor links the
 * tab chain, starts in single-data mode and declares the boxes OK checks, which are the rules of
 * Boxes plus the result-decimals box. Options combines the shared regression options with the
 * checked values of the two weighting boxes. OK hands over to the shared OK routine with the
 * results window's name, and Cancel unloads the dialog.
 */
#include "regression/WeightedLeastSquaresDialog.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Dialogs.h"
#include "platform/basic/Convert.h"
#include "windows/ResultsWindow.h"
#include "regression/RegressionDialogCommon.h"
#include "regression/WeightedLeastSquaresResults.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "regression/RegressionWindows.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <exception>

namespace vq {

namespace {

// The dialog's top edge below the top of the screen, in twips.
constexpr int kWlsDialogTop = 500;


const char* const kWlsCaption = "  Weighted Least-Squares Regression Analysis";

} // namespace

WeightedLeastSquaresDialog::WeightedLeastSquaresDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    // The design area has a fixed size, converted from twips, so the adjustSize call at the end
    // fits the form around the area without resizing the area itself.
    area->setFixedSize(TwipsToPixels(8055), TwipsToPixels(7845));

    WithFont(AddLabel(area, "Label5", "Options for Weighted Least-Squares regression analysis", 120, 120, 7335, 375),
             12, true);

    // These are the shared single/duplicate option buttons and column boxes. Their click callbacks
    // lead back to Option1_Click and Option2_Click, so the column boxes that are shown follow the
    // chosen kind of data.
    const DataColumnControls data =
        AddDataColumnControls(this, area, [this] { Option1_Click(); }, [this] { Option2_Click(); });

    QGroupBox* frame3 = WithFont(AddFrame(area, "Frame3", "Weighting function:", 120, 2520, 7215, 1335), 9.75, true);
    WithFont(AddLabel(frame3, kTruncationLabel, "Lower limit of truncation:", 120, 360, 4695, 255), 8.25, false);
    // The default is 0. The results grid writes its truncation row only for a limit above 0, so by
    // default no truncation is reported.
    QLineEdit* truncationBox = WithFont(AddTextBox(frame3, kTruncationBox, "0", 5040, 360, 735, 285), 8.25, false);
    WithFont(AddLabel(frame3, kExponentLabel, "Weighting exponent (0 - 2): (2 corresponds to proportional weighting)",
                      120, 720, 4695, 495),
             8.25, false);
    // The default is 2, the exponent the results grid labels as a proportional relationship.
    QLineEdit* exponentBox = WithFont(AddTextBox(frame3, kExponentBox, "2", 5040, 720, 735, 285), 8.25, false);

    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 120, 4080, 6375,
             255);
    // The default outlier limit is 4 standard deviations. Boxes accepts only values above 0.
    QLineEdit* outlierLimitBox = AddTextBox(area, kOutlierLimitBox, "4", 120, 4380, 735, 285);

    WithFont(AddLabel(area, "Label4", "Optional:", 120, 4860, 1215, 285), 9.75, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 5220, 2055, 255);
    // Both critical-value boxes start empty. Their rules come from CriticalValueBoxes.
    QLineEdit* criticalX1Box = AddTextBox(area, kCriticalX1Box, "", 2220, 5220, 1095, 285);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 3600, 5220, 2055, 255);
    QLineEdit* criticalX2Box = AddTextBox(area, kCriticalX2Box, "", 5700, 5220, 1095, 285);

    QCheckBox* bandInPlotCheck =
        AddCheckBox(area, kBandInPlotCheck, "Show 95%-confidence bands", 1, 120, 5760, 6375, 315);
    QCheckBox* checkConf = AddCheckBox(
        area, kBandTableCheck, "Display coordinates of 95%-confidence band (at 11 positions)", 0, 120, 6120, 6375, 315);
    QCheckBox* checkRes =
        AddCheckBox(area, kResidualTableCheck, "Display x, y ,estim. y and residuals", 0, 120, 6480, 6375, 315);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5400, 7200, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6600, 7200, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // The tab order starts with the outlier limit and the two buttons, then the critical values,
    // then the data-column controls, and ends with the weighting boxes and the check boxes.
    // ChainTabOrder links the widgets in this list's order, and focus starts on the first one.
    const QList<QWidget*> order = QList<QWidget*>{outlierLimitBox, ok, cancel, criticalX1Box, criticalX2Box}
                                  + data.TabOrder()
                                  + QList<QWidget*>{truncationBox, exponentBox, bandInPlotCheck, checkConf, checkRes};
    ChainTabOrder(this, order);
    outlierLimitBox->setFocus();

    // The dialog starts in single-data mode, the same state Option1_Click produces.
    ShowDataKind(this, false);
    adjustSize();
    // DeclareBoxes receives the rules of Boxes with the result-decimals box added.
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration WeightedLeastSquaresDialog::Boxes()
{
    // The column rules come first, then the option values in screen order, then the critical
    // values.
    BoxDeclaration d{DataColumnBoxes(true), {}, {}};
    d.rules.push_back(
        OptionValueBox(kTruncationBox, kTruncationLabel, "Negative value for Lower limit of truncation not allowed")
            .AtLeast(0));
    d.rules.push_back(
        OptionValueBox(kExponentBox, kExponentLabel, "Weighting exponent should be between zero and 2 incl.")
            .AtLeast(kLowestWeightingExponent)
            .AtMost(kHighestWeightingExponent));
    // Above is strict: an outlier limit of 0 is refused, while 0.1 passes.
    d.rules.push_back(OptionValueBox(kOutlierLimitBox, kOutlierLimitLabel).Above(0));
    for (const BoxRule& rule : CriticalValueBoxes())
        d.rules.push_back(rule);
    return d;
}

void WeightedLeastSquaresDialog::Form_Load()
{
    SetTop(kWlsDialogTop);
    SetCaption(QString::fromLatin1(kWlsCaption));
}

void WeightedLeastSquaresDialog::Option1_Click() { ShowDataKind(this, false); }

void WeightedLeastSquaresDialog::Option2_Click() { ShowDataKind(this, true); }

WeightedLeastSquaresOptions WeightedLeastSquaresDialog::Options() const
{
    WeightedLeastSquaresOptions o;
    // The cast assigns only the RegressionDialogOptions base, so the weighting keeps its defaults
    // until the lines below fill it.
    static_cast<RegressionDialogOptions&>(o) = ReadRegressionDialogOptions(this);
    // The numbers come from CheckedBoxes as parsed values rather than being parsed again from the
    // box text here.
    const BoxValues boxes = CheckedBoxes(this);
    o.weighting.exponent = boxes.Single(kExponentBox);
    o.weighting.truncation = boxes.Single(kTruncationBox);
    // The label's caption and the box's raw text are carried along with the parsed limit.
    o.weighting.truncationCaption = ControlString(this, kTruncationLabel);
    o.weighting.truncationText = ControlString(this, kTruncationBox);
    return o;
}

// kWeightedResultsWindow is the window the shared OK routine runs the analysis in.
void WeightedLeastSquaresDialog::Command1_Click() { RunRegressionDialogOk(this, kWeightedResultsWindow); }

void WeightedLeastSquaresDialog::Command2_Click() { UnloadDialog(this); }

} // namespace vq

#include "moc_WeightedLeastSquaresDialog.cpp"
