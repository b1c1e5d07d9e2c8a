#include "methodeval/PrecisionProfileDialog.h"

#include "methodeval/PrecisionProfileAnalysis.h"
#include "methodeval/EvaluationBoxes.h"
#include "methodeval/calc/LevelColumns.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "methodeval/MethodEvalWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

namespace vq {

namespace {

void AddLabelledBox(QWidget* frame, const char* label, const char* caption, const char* box, double top,
               double labelLeft = 240, double labelWidth = 4920)
{
    KeepLabelOnOneLine(AddLabel(frame, label, caption, labelLeft, top + 30, labelWidth, 255), true);
    AddTextBox(frame, box, "", 5280, top, 615, 285);
}

} // namespace

PrecisionProfileDialog::PrecisionProfileDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(7815), TwipsToPixels(5040));
    AddHeading(area, "Label5", "Options for Precision Profile Determination", 120, 120, 6000, 375);

    QRadioButton* pairsOption =
        AddOptionButton(area, kPairsOption, "Precision Profile from (x, SD values)", false, 240, 600, 3600, 255);
    QRadioButton* rawDataOption =
        AddOptionButton(area, kRawDataOption, "Precision Profile from raw data", true, 3960, 600, 3600, 255);

    QGroupBox* frame1 = AddFrame(area, "Frame1", "Precision Profile from paired (x, SD) values:", 120, 960, 7575, 1215);
    AddLabelledBox(frame1, "Label1", kLevelsColumnCaption, kLevelsColumnBox, 330);
    AddLabelledBox(frame1, "Label2", kProfileSdColumnCaption, kSdColumnBox, 750);
    frame1->setVisible(false);

    QGroupBox* frame2 = AddFrame(area, "Frame2", "Precision Profile from raw data:", 120, 960, 7575, 2175);
    AddLabelledBox(frame2, "Label4", "Compute means and SD from       Data Column No.(start):", kFirstColumnBox, 330);
    AddLabel(frame2, "Label11", "To", 6000, 360, 375, 255);
    AddLabelledBox(frame2, "Label7", kPrecisionLastColumnCaption, kLastColumnBox, 750, 2880, 2300);
    AddLabel(frame2, "Label8", "(Mean, SD and CV% are computed for each data column)", 240, 1200, 7000, 255);
    AddLabelledBox(frame2, "Label9", kPrecisionLimitCaption, kOutlierLimitBox, 1650);
    SetControlText(this, kOutlierLimitBox, QStringLiteral("4"));
    frame2->setVisible(false);

    QGroupBox* frame3 = AddFrame(area, "Frame3", "Curve Type:", 120, 3240, 7575, 1095);
    AddOptionButton(frame3, kStraightLinesOption, "Straight lines between curve points", true, 240, 360, 5000, 255);
    AddOptionButton(frame3, kSplineOption, "Smoothed (spline) curve", false, 240, 720, 5000, 255);

    // The click of an option button also comes when its value is set.
    OnOptionClick(pairsOption, this, [this] { Option1_Click(); });
    OnOptionClick(rawDataOption, this, [this] { Option2_Click(); });

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5280, 4500, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6600, 4500, 1095, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration PrecisionProfileDialog::Boxes()
{
    BoxDeclaration d;
    d.rules = {EvaluationColumnBox(kLevelsColumnBox, kLevelsColumnCaption, kLevelColumnsMax).When({kPairsOption}),
               EvaluationColumnBox(kSdColumnBox, kProfileSdColumnCaption, kLevelColumnsMax).When({kPairsOption})};
    AddLevelRangeBoxes(d, kFirstColumnBox, kPrecisionFirstColumnCaption, kLastColumnBox, kOutlierLimitBox,
                       kRawDataOption, kLevelColumnsMax);
    return d;
}

void PrecisionProfileDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     Precision Profile Options   "));
    if (OptionValue(this, kPairsOption))
        qobject_cast<QWidget*>(Control("Frame1"))->setVisible(true);
    if (OptionValue(this, kRawDataOption))
        qobject_cast<QWidget*>(Control("Frame2"))->setVisible(true);
    SetControlText(this, kOutlierLimitBox, QStringLiteral("4"));
}

void PrecisionProfileDialog::Option1_Click()
{
    qobject_cast<QWidget*>(Control("Frame1"))->setVisible(true);
    qobject_cast<QWidget*>(Control("Frame2"))->setVisible(false);
}

void PrecisionProfileDialog::Option2_Click()
{
    qobject_cast<QWidget*>(Control("Frame1"))->setVisible(false);
    auto* frame2 = qobject_cast<QWidget*>(Control("Frame2"));
    frame2->move(frame2->x(), TwipsToPixels(960));
    frame2->setVisible(true);
}

PrecisionProfileOptions PrecisionProfileDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    PrecisionProfileOptions o;
    o.fromPairs = OptionValue(this, kPairsOption);
    if (o.fromPairs) {
        o.levelsColumn = boxes.Whole(kLevelsColumnBox);
        o.sdColumn = boxes.Whole(kSdColumnBox);
    } else {
        o.firstColumn = boxes.Whole(kFirstColumnBox);
        o.lastColumn = boxes.Whole(kLastColumnBox);
        o.outlierLimit = boxes.Single(kOutlierLimitBox);
    }
    o.curve = OptionValue(this, kSplineOption) ? ProfileCurve::kSpline : ProfileCurve::kStraightLines;
    return o;
}

void PrecisionProfileDialog::Command2_Click() { UnloadDialog(this); }

void PrecisionProfileDialog::Command1_Click()
{
    RunDialogOk(this, [this] {
        const PrecisionProfileOptions o = Options();
        // Every OK computes afresh into a fresh results window.
        ResultsWindow* results = BeginRun(QString::fromLatin1(kPrecisionProfileResultsWindow));
        if (!results)
            return QString::fromLatin1(kOptionValueRefusal);
        QStringList drawn;
        results->SetRunFilled(o.fromPairs ? EvaluatePrecisionProfilePairs(*results, o, drawn)
                                          : EvaluatePrecisionProfileRaw(*results, o, drawn));
        if (ShowRunResults(results, drawn))
            Hide();
        return QString();
    });
}

} // namespace vq

#include "moc_PrecisionProfileDialog.cpp"
