#include "regression/DemingDialog.h"

#include "platform/basic/Convert.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "regression/DemingResults.h"
#include "regression/RegressionDialogParts.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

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

const bool kRegistered [[maybe_unused]] = Forms::RegisterFactory(
    QString::fromLatin1(DemingDialog::kWindowName), [] { return static_cast<VbForm*>(new DemingDialog); });

const char* const kCaption = "  Deming Regression Analysis";
// The dialog's top edge below the top of the screen, in twips.
constexpr int kDialogTop = 2000;
// Font sizes of the captions, in points.
constexpr double kTitlePoints = 12;
constexpr double kFramePoints = 9.75;
constexpr double kLabelPoints = 8.25;

std::string Box(const VbForm* form, const char* name)
{
    return ControlText(form, QString::fromLatin1(name)).toStdString();
}

} // namespace

DemingDialog::DemingDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(9975), TwipsToPixels(5550));

    WithFont(AddLabel(area, "Label5", "Options for Deming regression analysis", 120, 120, 6975, 375), kTitlePoints,
             true);

    QGroupBox* frame1 = WithFont(AddFrame(area, "Frame1", "Select:", 120, 720, 2355, 1215), kFramePoints, true);
    QRadioButton* option1 =
        WithFont(AddOptionButton(frame1, "Option1", "Single (x, y)", true, 120, 360, 2115, 255), kLabelPoints, true);
    QRadioButton* option2 = WithFont(AddOptionButton(frame1, "Option2", "Duplicate (x, y)", false, 120, 720, 2115, 375),
                                     kLabelPoints, true);
    // The click of an option button also comes when its value is set to True.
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
    WithFont(AddLabel(frame2, "Label8", "(Optional)  ID.:", 360, 360, 1455, 255), kLabelPoints, true);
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
        WithFont(box, kLabelPoints, false); // the boxes keep the dialog's plain font

    AddLabel(area, "Label1", "Enter x/y analytical standard deviation ratio (lSDax/SDay):", 120, 2460, 2535, 735)
        ->setWordWrap(true);
    QLineEdit* text1 = AddTextBox(area, "Text1", "1", 2760, 2700, 735, 285);
    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 3840, 2460, 3495,
             735)
        ->setWordWrap(true);
    QLineEdit* text3 = AddTextBox(area, "Text3", "4", 7440, 2700, 735, 285);

    WithFont(AddLabel(area, "Label2", "Optional:", 120, 3300, 1215, 285), kFramePoints, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 3660, 2655, 255);
    QLineEdit* text7 = AddTextBox(area, "Text7", "", 2760, 3660, 1095, 285);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 4200, 3660, 2655, 255);
    QLineEdit* text8 = AddTextBox(area, "Text8", "", 6840, 3660, 1095, 285);

    QCheckBox* check1 = AddCheckBox(area, "Check1", "Show 95%-confidence region on plot", 1, 120, 4140, 3735, 315);
    QCheckBox* checkConf = AddCheckBox(area, "CheckConfPoints",
                                       "Display coordinates of  95%-confidence bands  (at 11 positions)", 0, 3900,
                                       4140, 5955, 315);
    QCheckBox* checkRes =
        AddCheckBox(area, "CheckResiduals", "Display x, y, estim. y and residuals", 0, 120, 4680, 3855, 315);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 7200, 4980, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 8520, 4980, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    const QList<QWidget*> order = {text1,  text3,  ok,     cancel, text7,  text8,  option1,   option2,
                                   text9,  text10, text11, text12, text13, check1, checkConf, checkRes};
    ChainTabOrder(this, order);
    text1->setFocus();

    ShowDataKind(this, false);
    adjustSize();
}

void DemingDialog::Form_Load()
{
    try {
        SetTop(kDialogTop);
        SetCaption(QString::fromLatin1(kCaption));
    } catch (const std::exception&) {
        MsgBox("Error");
    }
}

namespace {

void ShowRatio(VbForm* form, bool show)
{
    for (const char* name : {"Label1", "Text1"})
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
    o.ratio = Box(this, "Text1");
    return o;
}

QString DemingDialog::Refusal() const
{
    const QString columns = ColumnsRefusal(this, true);
    if (!columns.isEmpty())
        return columns;
    if (OptionValue(this, QStringLiteral("Option1")) && CSng(Box(this, "Text1")) <= 0)
        return QString::fromLatin1(kIncompatibleOptions);
    if (CSng(Box(this, "Text3")) <= 0)
        return QString::fromLatin1(kIncompatibleOptions);
    return {};
}

void DemingDialog::Command1_Click()
{
    RunRegressionDialogOk(this, [this] { return Refusal(); }, kDemingResultsWindow);
}

void DemingDialog::Command2_Click() { CloseRegressionDialog(this); }

} // namespace vq
