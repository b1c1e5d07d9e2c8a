#include "regression/WeightedDemingDialog.h"

#include "platform/basic/Convert.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "regression/RegressionDialogParts.h"
#include "regression/WeightedDemingResults.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

namespace vq {

namespace {


const char* const kCaption = "Options      Weighted Deming Regression Analysis";
constexpr int kDialogTop = 500; // twips below the top of the screen
constexpr double kTitlePoints = 12;
constexpr double kFramePoints = 9.75;
constexpr double kLabelPoints = 8.25;
// The weighting exponent's range.
constexpr float kLowestExponent = 0;
constexpr float kHighestExponent = 2;

std::string Box(const VbForm* form, const char* name)
{
    return ControlText(form, QString::fromLatin1(name)).toStdString();
}

void ShowRatio(VbForm* form, bool show)
{
    for (const char* name : {"Label1", "Text1"})
        if (auto* w = qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name))))
            w->setVisible(show);
}

} // namespace

WeightedDemingDialog::WeightedDemingDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8055), TwipsToPixels(7965));

    WithFont(AddLabel(area, "Label5", "Options for weighted Deming regression analysis", 120, 120, 7000, 375),
             kTitlePoints, true);

    QGroupBox* frame1 = WithFont(AddFrame(area, "Frame1", "Select:", 120, 720, 2355, 1215), kFramePoints, true);
    QRadioButton* option1 =
        WithFont(AddOptionButton(frame1, "Option1", "Single (x, y)", true, 120, 360, 2115, 255), kLabelPoints, true);
    QRadioButton* option2 = WithFont(AddOptionButton(frame1, "Option2", "Duplicate (x, y)", false, 120, 720, 2115, 375),
                                     kLabelPoints, true);
    connect(option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });

    QGroupBox* frame2 =
        WithFont(AddFrame(area, "Frame2", "Select data columns:", 2760, 720, 4695, 1575), kFramePoints, true);
    WithFont(AddLabel(frame2, "Label8", "(Optional) ID.:", 360, 360, 1455, 255), kLabelPoints, true);
    QLineEdit* text9 = AddTextBox(frame2, "Text9", "1", 1920, 360, 495, 285);
    WithFont(AddLabel(frame2, "Label12", "x:", 1320, 720, 495, 255), kLabelPoints, true);
    QLineEdit* text10 = AddTextBox(frame2, "Text10", "2", 1920, 720, 495, 285);
    WithFont(AddLabel(frame2, "Label14", "y1:", 2880, 720, 495, 255), kLabelPoints, true);
    QLineEdit* text12 = AddTextBox(frame2, "Text12", "4", 3480, 720, 495, 285);
    WithFont(AddLabel(frame2, "Label13", "y:", 1320, 1080, 495, 255), kLabelPoints, true);
    QLineEdit* text11 = AddTextBox(frame2, "Text11", "3", 1920, 1080, 495, 285);
    WithFont(AddLabel(frame2, "Label15", "y2:", 2880, 1080, 615, 255), kLabelPoints, true);
    QLineEdit* text13 = AddTextBox(frame2, "Text13", "5", 3480, 1080, 495, 285);
    for (QLineEdit* box : {text9, text10, text11, text12, text13})
        WithFont(box, kLabelPoints, false);

    AddLabel(area, "Label2", "Specify weighting : Lower truncation limit:", 120, 2520, 5400, 285);
    QLineEdit* text2 = AddTextBox(area, "Text2", "0", 6240, 2520, 735, 285);
    AddLabel(area, "Label9", "Weighting exponent  (range 0 - 2)  (default 2: proportional weighting)", 120, 2940,
             6000, 495)
        ->setWordWrap(true);
    QLineEdit* text6 = AddTextBox(area, "Text6", "2", 6240, 3000, 735, 285);
    AddLabel(area, "Label1", "Enter x/y analytical standard deviation ratio (SDax/SDay):", 120, 3540, 6000, 285);
    QLineEdit* text1 = AddTextBox(area, "Text1", "1", 6240, 3540, 735, 285);
    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 120, 3960, 6000,
             285);
    QLineEdit* text3 = AddTextBox(area, "Text3", "4", 6240, 3960, 735, 285);

    WithFont(AddLabel(area, "Label4", "Optional:", 120, 4500, 1215, 285), kFramePoints, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 4860, 2655, 255);
    QLineEdit* text7 = AddTextBox(area, "Text7", "", 2760, 4860, 1095, 285);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 120, 5280, 2655, 255);
    QLineEdit* text8 = AddTextBox(area, "Text8", "", 2760, 5280, 1095, 285);

    QCheckBox* check1 = AddCheckBox(area, "Check1", "Show 95%-confidence bands", 1, 120, 5820, 5000, 315);
    QCheckBox* checkConf = AddCheckBox(area, "CheckConfPoints",
                                       "Display coordinates of  95%-confidence bands  (at 11 positions)", 0, 120,
                                       6180, 6000, 315);
    QCheckBox* checkRes =
        AddCheckBox(area, "CheckResiduals", "Display x, y, estim. y and residuals", 0, 120, 6540, 5000, 315);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5280, 7380, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6600, 7380, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    const QList<QWidget*> order = {option1, option2, text9, text10, text11, text12,    text13,   text2, text6,
                                   text1,   text3,   text7, text8,  check1, checkConf, checkRes, ok,    cancel};
    ChainTabOrder(this, order);
    text2->setFocus();

    ShowDataKind(this, false);
    adjustSize();
}

void WeightedDemingDialog::Form_Load()
{
    try {
        SetTop(kDialogTop);
        SetCaption(QString::fromLatin1(kCaption));
    } catch (const std::exception&) {
        MsgBox("Error");
    }
}

void WeightedDemingDialog::Option1_Click()
{
    ShowDataKind(this, false);
    ShowRatio(this, true);
}

void WeightedDemingDialog::Option2_Click()
{
    ShowDataKind(this, true);
    ShowRatio(this, false);
}

WeightedDemingOptions WeightedDemingDialog::Options() const
{
    WeightedDemingOptions o;
    static_cast<RegressionDialogOptions&>(o) = ReadRegressionDialogOptions(this);
    o.ratio = Box(this, "Text1");
    o.weighting.exponent = Box(this, "Text6");
    o.weighting.truncation = Box(this, "Text2");
    return o;
}

QString WeightedDemingDialog::Refusal() const
{
    const QString columns = ColumnsRefusal(this, true);
    if (!columns.isEmpty())
        return columns;
    const float exponent = CSng(Box(this, "Text6"));
    if (exponent < kLowestExponent || exponent > kHighestExponent)
        return QString::fromLatin1(kIncompatibleOptions);
    if (CSng(Box(this, "Text2")) < 0)
        return QString::fromLatin1(kIncompatibleOptions);
    if (CSng(Box(this, "Text3")) <= 0)
        return QString::fromLatin1(kIncompatibleOptions);
    if (OptionValue(this, QStringLiteral("Option1")) && CSng(Box(this, "Text1")) <= 0)
        return QString::fromLatin1(kIncompatibleOptions);
    return {};
}

void WeightedDemingDialog::Command1_Click()
{
    RunRegressionDialogOk(this, [this] { return Refusal(); }, kWeightedDemingResultsWindow);
}

void WeightedDemingDialog::Command2_Click() { CloseRegressionDialog(this); }

} // namespace vq
