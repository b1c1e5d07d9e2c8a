#include "methodeval/DetectionLimitDialog.h"

#include "methodeval/EvaluationBoxes.h"
#include "methodeval/calc/DetectionLimitSD.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "stats/Readers.h"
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
// The largest column the detection limit by multiples of the SD reads.
constexpr int kDlMaxColumn = 30;

} // namespace

DetectionLimitDialog::DetectionLimitDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(10740), TwipsToPixels(8985));

    QLabel* title = AddLabel(area, "Label5", "Options for Detection Limit (DL)/LOQ Determination", 240, 120, 6600, 255);
    title->setFont(Sized(title->font(), 9.75, true));
    QRadioButton* a = AddOptionButton(area, kSdProcedureOption, "A. Procedure addressing the type I error aspect:", true, 240,
                                      480, 8400, 375);
    a->setFont(Sized(a->font(), 12, true));

    QGroupBox* dl = AddFrame(area, "Frame1", "Detection Limit (DL):", 240, 960, 5055, 1455);
    dl->setFont(Sized(dl->font(), dl->font().pointSizeF(), true));
    AddLabel(dl, "Label1", QString::fromUtf8(kDlMultipleCaption), 120, 360, 3480, 255);
    AddTextBox(dl, kDlMultipleBox, "3", 3720, 330, 615, 285);
    AddLabel(dl, "Label6", kSdColumnCaption, 120, 780, 3480, 255);
    AddTextBox(dl, kDlColumnBox, "", 3720, 750, 615, 285);
    AddLabel(dl, "Label2", "", 120, 1140, 4800, 255);

    QGroupBox* loq = AddFrame(area, "Frame2", "Lower Limit of Quantitation (LOQ):", 5445, 960, 5055, 1455);
    loq->setFont(dl->font());
    AddLabel(loq, "Label4", QString::fromUtf8(kLoqMultipleCaption), 120, 360, 3480, 255);
    AddTextBox(loq, kLoqMultipleBox, "5", 3720, 330, 615, 285);
    AddLabel(loq, "Label7", kSdColumnCaption, 120, 780, 3480, 255);
    AddTextBox(loq, kLoqColumnBox, "", 3720, 750, 615, 285);

    AddLabel(area, "Label3", kOutlierCaption, 240, 2580, 5400, 255);
    AddTextBox(area, kSdOutlierLimitBox, "4", 5760, 2550, 615, 285);

    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(TwipsToPixels(120), TwipsToPixels(3000), TwipsToPixels(10500), 2);

    QRadioButton* b = AddOptionButton(area, kBlankProcedureOption,
                                      "B. Procedure taking both type I and II errors into account (CLSI EP 17-A): ",
                                      false, 240, 3120, 10200, 375);
    b->setFont(a->font());

    QGroupBox* blank = AddFrame(area, "Frame3", "Blank:", 240, 3600, 5280, 1215);
    blank->setFont(dl->font());
    AddLabel(blank, "Label11", kBlankColumnCaption, 120, 360, 4200, 255);
    AddTextBox(blank, kBlankColumnBox, "", 4440, 330, 615, 285);
    AddLabel(blank, "Label12", kAlphaCaption, 120, 780, 4200, 255);
    AddTextBox(blank, kAlphaBox, "5", 4440, 750, 615, 285);

    QGroupBox* low = AddFrame(area, "Frame4", "Low sample values:", 240, 4920, 5280, 3015);
    low->setFont(dl->font());
    AddLabel(low, "Label13", "Data Column No. (start):", 120, 360, 2400, 255);
    AddTextBox(low, kFirstSampleBox, "", 2640, 330, 615, 285);
    AddLabel(low, "Label14", "to", 3360, 360, 300, 255);
    AddLabel(low, "Label15", "Data Column No. (last):", 120, 780, 2400, 255);
    AddTextBox(low, kLastSampleBox, "", 2640, 750, 615, 285);
    QGroupBox* beta = AddFrame(low, "Frame5", "Type II error:", 120, 1200, 2400, 975);
    AddOptionButton(beta, kBetaFivePercentOption, "5 %", true, 120, 300, 1200, 255);
    AddOptionButton(beta, kBetaOnePercentOption, "1%", false, 120, 600, 1200, 255);
    Wrap(AddLabel(low, "Label18", kOutlierCaption, 120, 2340, 4200, 495));
    AddTextBox(low, kBlankOutlierLimitBox, "4", 4440, 2400, 615, 285);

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
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration DetectionLimitDialog::Boxes()
{
    const auto multiple = [](const char* box, const char* caption) {
        return NumberBox(box, "").Captioned(caption).Above(0).When({kSdProcedureOption}).Refusals(kDetLimError,
                                                                                                   kDetLimError);
    };
    const auto sdColumn = [](const char* box, const char* caption, const char* missing) {
        return EvaluationColumnBox(box, caption, kDlMaxColumn).When({kSdProcedureOption}).IfEmpty(missing);
    };
    const auto lowColumn = [](const char* box, const char* caption, const char* missing) {
        return EvaluationColumnBox(box, caption, kReaderMaxColumn).When({kBlankProcedureOption}).IfEmpty(missing);
    };
    BoxDeclaration d;
    d.rules = {
        multiple(kDlMultipleBox, kDlMultipleCaption),
        multiple(kLoqMultipleBox, kLoqMultipleCaption),
        sdColumn(kDlColumnBox, kDlColumnCaption, "No column no. was selected for DL analysis!"),
        sdColumn(kLoqColumnBox, kLoqColumnCaption, "No column no. was selected for LOQ analysis!"),
        OutlierLimitBox(kSdOutlierLimitBox, kSdOutlierCaption).When({kSdProcedureOption}),
        lowColumn(kBlankColumnBox, kBlankColumnCaption, "No column no. was selected for the blank measurements!"),
        NumberBox(kAlphaBox, "")
            .Captioned(kAlphaCaption)
            .Above(0)
            .Below(100)
            .When({kBlankProcedureOption})
            .Refusals(kDetLimError, kDetLimError),
        lowColumn(kFirstSampleBox, "Data Column No. (start):",
                  "No column start no. was selected for low sample measurements!"),
        lowColumn(kLastSampleBox, "Data Column No. (last):",
                  "No last column no. was selected for low sample measurements!"),
        OutlierLimitBox(kBlankOutlierLimitBox, kSdOutlierCaption).When({kBlankProcedureOption}),
    };
    d.orders = {{kFirstSampleBox, kLastSampleBox}};
    return d;
}

void DetectionLimitDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     Detection Limit(DL)/LOQ Options   "));
    SetControlText(this, kSdOutlierLimitBox, QStringLiteral("4"));
}

DetectionLimitSDOptions DetectionLimitDialog::SDOptions() const
{
    const BoxValues boxes = CheckedBoxes(this);
    DetectionLimitSDOptions o;
    o.dlColumn = boxes.Whole(kDlColumnBox);
    o.dlMultiple = boxes.Single(kDlMultipleBox);
    o.loqColumn = boxes.Whole(kLoqColumnBox);
    o.loqMultiple = boxes.Single(kLoqMultipleBox);
    o.outlierLimit = boxes.Single(kSdOutlierLimitBox);
    return o;
}

LimitOfDetectionOptions DetectionLimitDialog::LoDOptions() const
{
    const BoxValues boxes = CheckedBoxes(this);
    LimitOfDetectionOptions o;
    o.blankColumn = boxes.Whole(kBlankColumnBox);
    o.alpha = boxes.Single(kAlphaBox);
    o.sampleStart = boxes.Whole(kFirstSampleBox);
    o.sampleFinish = boxes.Whole(kLastSampleBox);
    o.outlierLimit = boxes.Single(kBlankOutlierLimitBox);
    o.betaOnePercent = OptionValue(this, kBetaOnePercentOption);
    o.betaFivePercent = OptionValue(this, kBetaFivePercentOption);
    return o;
}

void DetectionLimitDialog::Command2_Click() { UnloadDialog(this); }

void DetectionLimitDialog::Command1_Click()
{
    RunDialogOk(this, [this] {
        if (OptionValue(this, kSdProcedureOption))
            Run(kDetectionLimitResultsWindow,
                {QString::fromLatin1(kProfileSdPlotWindow), QString::fromLatin1(kProfileCvPlotWindow)});
        else if (OptionValue(this, kBlankProcedureOption))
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

#include "moc_DetectionLimitDialog.cpp"
