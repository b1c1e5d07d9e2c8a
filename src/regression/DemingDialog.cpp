#include "regression/DemingDialog.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Dialogs.h"
#include "regression/DemingResults.h"
#include "regression/RegressionDialogCommon.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "regression/RegressionWindows.h"

#include <QCheckBox>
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


const char* const kDemingCaption = "  Deming Regression Analysis";
// The dialog's top edge below the top of the screen, in twips.
constexpr int kDialogTop = 2000;
// Font sizes of the captions, in points.
constexpr double kTitlePoints = 12;
constexpr double kFramePoints = 9.75;

} // namespace

DemingDialog::DemingDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    setFixedSize(TwipsToPixels(8055), TwipsToPixels(5550));

    WithFont(AddLabel(area, "Label5", "Options for Deming regression analysis", 120, 120, 6975, 375), kTitlePoints,
             true);

    DataColumnLayout columns;
    columns.frame1Width = 2355;
    columns.optionWidth = 2115;
    columns.frame2Left = 2760;
    columns.idCaption = "(Optional)  ID.:";
    const DataColumnControls data = AddDataColumnControls(
        this, area, [this] { Option1_Click(); }, [this] { Option2_Click(); }, columns);

    AddLabel(area, kSdRatioLabel, "Enter x/y analytical standard deviation ratio (lSDax/SDay):", 120, 2460, 2535, 735)
        ->setWordWrap(true);
    QLineEdit* sdRatioBox = AddTextBox(area, kSdRatioBox, "1", 2760, 2700, 735, 285);
    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 3840, 2460, 3495,
             735)
        ->setWordWrap(true);
    QLineEdit* outlierLimitBox = AddTextBox(area, kOutlierLimitBox, "4", 7440, 2700, 735, 285);

    WithFont(AddLabel(area, "Label2", "Optional:", 120, 3300, 1215, 285), kFramePoints, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 3660, 2655, 255);
    QLineEdit* criticalX1Box = AddTextBox(area, kCriticalX1Box, "", 2760, 3660, 1095, 285);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 4200, 3660, 2655, 255);
    QLineEdit* criticalX2Box = AddTextBox(area, kCriticalX2Box, "", 6840, 3660, 1095, 285);

    QCheckBox* bandInPlotCheck =
        AddCheckBox(area, kBandInPlotCheck, "Show 95%-confidence region on plot", 1, 120, 4140, 3735, 315);
    QCheckBox* checkConf =
        AddCheckBox(area, kBandTableCheck, "Display coordinates of  95%-confidence bands  (at 11 positions)", 0, 3900,
                    4140, 5955, 315);
    QCheckBox* checkRes =
        AddCheckBox(area, kResidualTableCheck, "Display x, y, estim. y and residuals", 0, 120, 4680, 3855, 315);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 7200, 4980, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 8520, 4980, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    const QList<QWidget*> order = QList<QWidget*>{sdRatioBox, outlierLimitBox, ok, cancel, criticalX1Box, criticalX2Box}
                                  + data.TabOrder() + QList<QWidget*>{bandInPlotCheck, checkConf, checkRes};
    ChainTabOrder(this, order);
    sdRatioBox->setFocus();

    ShowDataKind(this, false);
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration DemingDialog::Boxes()
{
    BoxDeclaration d{DataColumnBoxes(true), {}, {}};
    d.rules.push_back(OptionValueBox(kSdRatioBox, kSdRatioLabel).Above(0).When({kSingleDataOption}));
    d.rules.push_back(OptionValueBox(kOutlierLimitBox, kOutlierLimitLabel).Above(0));
    for (const BoxRule& rule : CriticalValueBoxes())
        d.rules.push_back(rule);
    return d;
}

void DemingDialog::Form_Load()
{
    SetTop(kDialogTop);
    SetCaption(QString::fromLatin1(kDemingCaption));
}

namespace {

void ShowRatio(VbForm* form, bool show)
{
    for (const char* name : {DemingDialog::kSdRatioLabel, DemingDialog::kSdRatioBox})
        if (auto* w = qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name))))
            w->setVisible(show);
}

} // namespace

void DemingDialog::Option1_Click()
{
    ShowDataKind(this, false);
    ShowRatio(this, true);
}

void DemingDialog::Option2_Click()
{
    ShowDataKind(this, true);
    ShowRatio(this, false);
}

DemingOptions DemingDialog::Options() const
{
    DemingOptions o;
    static_cast<RegressionDialogOptions&>(o) = ReadRegressionDialogOptions(this);
    const BoxValues boxes = CheckedBoxes(this);
    if (boxes.Holds(kSdRatioBox))
        o.ratio = boxes.Single(kSdRatioBox);
    return o;
}

void DemingDialog::Command1_Click() { RunRegressionDialogOk(this, kDemingResultsWindow); }

void DemingDialog::Command2_Click() { UnloadDialog(this); }

} // namespace vq

#include "moc_DemingDialog.cpp"
