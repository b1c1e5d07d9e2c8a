#include "methodeval/DetectionLimitDialog.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "methodeval/MethodEvalWindows.h"
#include "shared/SharedPlotWindows.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vq {

namespace {

QFont Sized(QFont font, double points, bool bold)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void Wrap(QLabel* label) { label->setWordWrap(true); }

constexpr const char* kOutlierCaption = kSdOutlierCaption;

} // namespace

DetectionLimitDialog::DetectionLimitDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(10740), TwipsToPixels(8985));

    QLabel* title = AddLabel(area, "Label5", "Options for Detection Limit (DL)/LOQ Determination", 240, 120, 6600, 255);
    title->setFont(Sized(title->font(), 9.75, true));
    QRadioButton* a = AddOptionButton(area, "Option1", "A. Procedure addressing the type I error aspect:", true, 240,
                                      480, 8400, 375);
    a->setFont(Sized(a->font(), 12, true));

    QGroupBox* dl = AddFrame(area, "Frame1", "Detection Limit (DL):", 240, 960, 5055, 1455);
    dl->setFont(Sized(dl->font(), dl->font().pointSizeF(), true));
    AddLabel(dl, "Label1", QString::fromUtf8(kDlMultipleCaption), 120, 360, 3480, 255);
    AddTextBox(dl, "Text2", "3", 3720, 330, 615, 285);
    AddLabel(dl, "Label6", kSdColumnCaption, 120, 780, 3480, 255);
    AddTextBox(dl, "Text4", "", 3720, 750, 615, 285);
    AddLabel(dl, "Label2", "", 120, 1140, 4800, 255);

    QGroupBox* loq = AddFrame(area, "Frame2", "Lower Limit of Quantitation (LOQ):", 5445, 960, 5055, 1455);
    loq->setFont(dl->font());
    AddLabel(loq, "Label4", QString::fromUtf8(kLoqMultipleCaption), 120, 360, 3480, 255);
    AddTextBox(loq, "Text5", "5", 3720, 330, 615, 285);
    AddLabel(loq, "Label7", kSdColumnCaption, 120, 780, 3480, 255);
    AddTextBox(loq, "Text7", "", 3720, 750, 615, 285);

    AddLabel(area, "Label3", kOutlierCaption, 240, 2580, 5400, 255);
    AddTextBox(area, "Text3", "4", 5760, 2550, 615, 285);

    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(TwipsToPixels(120), TwipsToPixels(3000), TwipsToPixels(10500), 2);

    QRadioButton* b = AddOptionButton(area, "Option2",
                                      "B. Procedure taking both type I and II errors into account (CLSI EP 17-A): ",
                                      false, 240, 3120, 10200, 375);
    b->setFont(a->font());

    QGroupBox* blank = AddFrame(area, "Frame3", "Blank:", 240, 3600, 5280, 1215);
    blank->setFont(dl->font());
    AddLabel(blank, "Label11", "Blank measurements from Data Column No.:", 120, 360, 4200, 255);
    AddTextBox(blank, "TextBlankColNo", "", 4440, 330, 615, 285);
    AddLabel(blank, "Label12", "Type I error (alpha, %): (LoB = Perc(1-alpha)", 120, 780, 4200, 255);
    AddTextBox(blank, "TextAlpha", "5", 4440, 750, 615, 285);

    QGroupBox* low = AddFrame(area, "Frame4", "Low sample values:", 240, 4920, 5280, 3015);
    low->setFont(dl->font());
    AddLabel(low, "Label13", "Data Column No. (start):", 120, 360, 2400, 255);
    AddTextBox(low, "TextSampleColStart", "", 2640, 330, 615, 285);
    AddLabel(low, "Label14", "to", 3360, 360, 300, 255);
    AddLabel(low, "Label15", "Data Column No. (last):", 120, 780, 2400, 255);
    AddTextBox(low, "TextSampleColFinish", "", 2640, 750, 615, 285);
    QGroupBox* beta = AddFrame(low, "Frame5", "Type II error:", 120, 1200, 2400, 975);
    AddOptionButton(beta, "Option5perc", "5 %", true, 120, 300, 1200, 255);
    AddOptionButton(beta, "Option1perc", "1%", false, 120, 600, 1200, 255);
    Wrap(AddLabel(low, "Label18", kOutlierCaption, 120, 2340, 4200, 495));
    AddTextBox(low, "TextOutlier", "4", 4440, 2400, 615, 285);

    Wrap(AddLabel(area, "Label10",
                  "This procedure estimates the (1-alpha percentile (default 95) of the blanks using a "
                  "nonparametric principle. This is the Limit of Blank (LoB). The pooled SD estimate of "
                  "measurements of several samples with a low amount of analyte is estimated. The Limit of "
                  "Detection (LoD) is obtained:                           LoD = LoB + 1.65 SD (given beta = 5%; a "
                  "correction for degrees of freedom is performed by the program).  For further details, see Ref. "
                  "27 in Help or the Reference Manual.",
                  5640, 3600, 4860, 2535));
    Wrap(AddLabel(area, "Label16",
                  "Measurements from each sample in separate adjacent columns; Minimum one sample. Minimum two "
                  "measurements of each sample.",
                  5640, 6240, 4860, 735));
    Wrap(AddLabel(area, "Label17", "The pooled SD of the low sample measurements is computed.", 5640, 7080, 4860,
                  495));

    // The frames' captions are bold, their controls keep the dialog's font.
    const QFont plain = Sized(area->font(), area->font().pointSizeF(), false);
    for (QGroupBox* frame : {dl, loq, blank, low})
        for (QWidget* control : frame->findChildren<QWidget*>())
            control->setFont(plain);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 7920, 8400, 1215, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 9240, 8400, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    DeclareBoxes(WithResultDecimals(DetectionLimitDialogBoxes()));
}

void DetectionLimitDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     Detection Limit(DL)/LOQ Options   "));
    SetControlText(this, "Text3", QStringLiteral("4"));
}

DetectionLimitSDOptions DetectionLimitDialog::SDOptions() const
{
    DetectionLimitSDOptions o;
    o.dlColumn = ControlString(this, "Text4");
    o.dlMultiple = ControlString(this, "Text2");
    o.loqColumn = ControlString(this, "Text7");
    o.loqMultiple = ControlString(this, "Text5");
    o.outlierLimit = ControlString(this, "Text3");
    return o;
}

LimitOfDetectionOptions DetectionLimitDialog::LoDOptions() const
{
    LimitOfDetectionOptions o;
    o.blankColumn = ControlString(this, "TextBlankColNo");
    o.alpha = ControlString(this, "TextAlpha");
    o.sampleStart = ControlString(this, "TextSampleColStart");
    o.sampleFinish = ControlString(this, "TextSampleColFinish");
    o.outlierLimit = ControlString(this, "TextOutlier");
    o.betaOnePercent = OptionValue(this, "Option1perc");
    o.betaFivePercent = OptionValue(this, "Option5perc");
    return o;
}

void DetectionLimitDialog::Command2_Click() { UnloadDialog(this); }

void DetectionLimitDialog::Command1_Click()
{
    RunDialogOk(this, [this] {
        if (OptionValue(this, "Option1"))
            Run(kDetectionLimitResultsWindow,
                {QString::fromLatin1(kProfileSdPlotWindow), QString::fromLatin1(kProfileCvPlotWindow)});
        else if (OptionValue(this, "Option2"))
            Run(kLimitOfDetectionResultsWindow, {QString::fromLatin1(kDetectionDotPlotWindow)});
        return QString();
    });
}

void DetectionLimitDialog::Run(const char* results, const QStringList& plots)
{
    // The results window's load runs the analysis, afresh on every OK.
    ResultsWindow* window = BeginRun(QString::fromLatin1(results));
    if (ShowRunResults(window, plots))
        Hide();
}

const DetectionLimitDialog* LoadedDetectionLimitDialog()
{
    return qobject_cast<const DetectionLimitDialog*>(Forms::Find(QString::fromLatin1(DetectionLimitDialog::kWindowName)));
}

} // namespace vq
