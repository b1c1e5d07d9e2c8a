#include "regression/WeightedDemingDialog.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Dialogs.h"
#include "regression/RegressionDialogCommon.h"
#include "regression/WeightedDemingResults.h"
#include "windows/ResultDecimalsBox.h"
#include "regression/RegressionWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

namespace vq {

namespace {


const char* const kWdCaption = "Options      Weighted Deming Regression Analysis";
constexpr int kWdDialogTop = 500; // twips below the top of the screen
constexpr double kWdTitlePoints = 12;
constexpr double kWdFramePoints = 9.75;

void WdShowRatio(VbForm* form, bool show)
{
    for (const char* name : {WeightedDemingDialog::kSdRatioLabel, WeightedDemingDialog::kSdRatioBox})
        if (auto* w = qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name))))
            w->setVisible(show);
}

} // namespace

WeightedDemingDialog::WeightedDemingDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8055), TwipsToPixels(7965));

    WithFont(AddLabel(area, "Label5", "Options for weighted Deming regression analysis", 120, 120, 7000, 375),
             kWdTitlePoints, true);

    DataColumnLayout columns;
    columns.frame1Width = 2355;
    columns.optionWidth = 2115;
    columns.frame2Left = 2760;
    columns.idCaption = "(Optional) ID.:";
    const DataColumnControls data = AddDataColumnControls(
        this, area, [this] { Option1_Click(); }, [this] { Option2_Click(); }, columns);

    AddLabel(area, kTruncationLabel, "Specify weighting : Lower truncation limit:", 120, 2520, 5400, 285);
    QLineEdit* truncationBox = AddTextBox(area, kTruncationBox, "0", 6240, 2520, 735, 285);
    AddLabel(area, kExponentLabel, "Weighting exponent  (range 0 - 2)  (default 2: proportional weighting)", 120, 2940,
             6000, 495)
        ->setWordWrap(true);
    QLineEdit* exponentBox = AddTextBox(area, kExponentBox, "2", 6240, 3000, 735, 285);
    AddLabel(area, kSdRatioLabel, "Enter x/y analytical standard deviation ratio (SDax/SDay):", 120, 3540, 6000, 285);
    QLineEdit* sdRatioBox = AddTextBox(area, kSdRatioBox, "1", 6240, 3540, 735, 285);
    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 120, 3960, 6000,
             285);
    QLineEdit* outlierLimitBox = AddTextBox(area, kOutlierLimitBox, "4", 6240, 3960, 735, 285);

    WithFont(AddLabel(area, "Label4", "Optional:", 120, 4500, 1215, 285), kWdFramePoints, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 4860, 2655, 255);
    QLineEdit* criticalX1Box = AddTextBox(area, kCriticalX1Box, "", 2760, 4860, 1095, 285);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 120, 5280, 2655, 255);
    QLineEdit* criticalX2Box = AddTextBox(area, kCriticalX2Box, "", 2760, 5280, 1095, 285);

    QCheckBox* bandInPlotCheck =
        AddCheckBox(area, kBandInPlotCheck, "Show 95%-confidence bands", 1, 120, 5820, 5000, 315);
    QCheckBox* checkConf =
        AddCheckBox(area, kBandTableCheck, "Display coordinates of  95%-confidence bands  (at 11 positions)", 0, 120,
                    6180, 6000, 315);
    QCheckBox* checkRes =
        AddCheckBox(area, kResidualTableCheck, "Display x, y, estim. y and residuals", 0, 120, 6540, 5000, 315);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5280, 7380, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6600, 7380, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    const QList<QWidget*> order =
        data.TabOrder() + QList<QWidget*>{truncationBox, exponentBox,     sdRatioBox, outlierLimitBox, criticalX1Box,
                                          criticalX2Box, bandInPlotCheck, checkConf,  checkRes,        ok,
                                          cancel};
    ChainTabOrder(this, order);
    truncationBox->setFocus();

    ShowDataKind(this, false);
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration WeightedDemingDialog::Boxes()
{
    BoxDeclaration d{DataColumnBoxes(true), {}, {}};
    d.rules.push_back(OptionValueBox(kTruncationBox, kTruncationLabel).AtLeast(0));
    d.rules.push_back(OptionValueBox(kExponentBox, kExponentLabel)
                          .AtLeast(kLowestWeightingExponent)
                          .AtMost(kHighestWeightingExponent));
    d.rules.push_back(OptionValueBox(kSdRatioBox, kSdRatioLabel).Above(0).When({kSingleDataOption}));
    d.rules.push_back(OptionValueBox(kOutlierLimitBox, kOutlierLimitLabel).Above(0));
    for (const BoxRule& rule : CriticalValueBoxes())
        d.rules.push_back(rule);
    return d;
}

void WeightedDemingDialog::Form_Load()
{
    SetTop(kWdDialogTop);
    SetCaption(QString::fromLatin1(kWdCaption));
}

void WeightedDemingDialog::Option1_Click()
{
    ShowDataKind(this, false);
    WdShowRatio(this, true);
}

void WeightedDemingDialog::Option2_Click()
{
    ShowDataKind(this, true);
    WdShowRatio(this, false);
}

WeightedDemingOptions WeightedDemingDialog::Options() const
{
    WeightedDemingOptions o;
    static_cast<RegressionDialogOptions&>(o) = ReadRegressionDialogOptions(this);
    const BoxValues boxes = CheckedBoxes(this);
    if (boxes.Holds(kSdRatioBox))
        o.ratio = boxes.Single(kSdRatioBox);
    o.weighting.exponent = boxes.Single(kExponentBox);
    o.weighting.truncation = boxes.Single(kTruncationBox);
    o.weighting.truncationCaption = ControlString(this, kTruncationLabel);
    o.weighting.truncationText = ControlString(this, kTruncationBox);
    return o;
}

void WeightedDemingDialog::Command1_Click() { RunRegressionDialogOk(this, kWeightedDemingResultsWindow); }

void WeightedDemingDialog::Command2_Click() { UnloadDialog(this); }

} // namespace vq

#include "moc_WeightedDemingDialog.cpp"
