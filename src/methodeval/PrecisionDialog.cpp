#include "methodeval/PrecisionDialog.h"

#include "methodeval/EvaluationBoxes.h"
#include "methodeval/MethodEvalRun.h"
#include "methodeval/calc/LevelColumns.h"
#include "methodeval/PrecisionResults.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "stats/Readers.h"
#include "windows/ResultDecimalsBox.h"
#include "methodeval/MethodEvalWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vq {

namespace {

// Top edge of Frame1, where Frame2 moves when it is chosen (twips).
constexpr double kFrameTop = 960;

QGroupBox* Frame(const VbForm* form, const char* name) { return qobject_cast<QGroupBox*>(form->Control(name)); }

} // namespace

PrecisionDialog::PrecisionDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8520), TwipsToPixels(5520));

    AddHeading(area, "Label5", "Options for Precision  Determination", 120, 120, 8175, 375);
    QRadioButton* singleRunOption = AddOptionButton(
        area, kSingleRunOption, "Precision from single run (mean, SD and CV%)", true, 120, 540, 4095, 285);
    QRadioButton* severalRunsOption =
        AddOptionButton(area, kSeveralRunsOption, "Precision from several runs ", false, 4920, 540, 3375, 285);

    QGroupBox* frame1 = AddFrame(area, "Frame1", "Precision from single run:", 120, kFrameTop, 8175, 1215);
    AddLabel(frame1, "Label1", kPrecisionColumnCaption, 240, 360, 5400, 255);
    AddTextBox(frame1, kColumnBox, "2", 6000, 330, 735, 285);
    AddLabel(frame1, "Label2", kPrecisionLimitCaption, 240, 780, 5400, 255);
    AddTextBox(frame1, kLimitBox, "4", 6000, 750, 735, 285);
    frame1->setVisible(false);

    QGroupBox* frame2 = AddFrame(area, "Frame2", "Precision from several runs:", 120, 2640, 8175, 2175);
    AddLabel(frame2, "Label4", "Compute means and SD from       Data Column No.(start):", 240, 360, 5400, 255);
    AddTextBox(frame2, kFirstColumnBox, "", 6000, 330, 735, 285);
    AddLabel(frame2, "Label11", "To", 240, 720, 375, 255);
    AddLabel(frame2, "Label7", kPrecisionLastColumnCaption, 720, 720, 4920, 255);
    AddTextBox(frame2, kLastColumnBox, "", 6000, 690, 735, 285);
    AddLabel(frame2, "Label8", "(Each data column corresponds to one run)", 240, 1080, 5400, 255);
    AddLabel(frame2, "Label9", kPrecisionLimitCaption, 240, 1440, 5400, 255);
    AddTextBox(frame2, kRunsLimitBox, "4", 6000, 1410, 735, 285);
    AddCheckBox(frame2, kShowMeansCheck, "Display mean values", 1, 240, 1800, 5400, 255);
    frame2->setVisible(false);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5880, 4980, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 7080, 4980, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // The click of an option button also comes when its value is set.
    OnOptionClick(singleRunOption, this, [this] { Option1_Click(); });
    OnOptionClick(severalRunsOption, this, [this] { Option2_Click(); });
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration PrecisionDialog::Boxes()
{
    BoxDeclaration d;
    d.rules = {EvaluationColumnBox(kColumnBox, kPrecisionColumnCaption, kReaderMaxColumn).When({kSingleRunOption}),
               OutlierLimitBox(kLimitBox, kPrecisionLimitCaption).When({kSingleRunOption})};
    AddLevelRangeBoxes(d, kFirstColumnBox, kPrecisionFirstColumnCaption, kLastColumnBox, kRunsLimitBox,
                       kSeveralRunsOption, kLevelColumnsMax);
    return d;
}

void PrecisionDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     Precision Options   "));
    if (OptionValue(this, kSingleRunOption))
        Frame(this, "Frame1")->setVisible(true);
    if (OptionValue(this, kSeveralRunsOption))
        Frame(this, "Frame2")->setVisible(true);
}

void PrecisionDialog::Option1_Click()
{
    Frame(this, "Frame1")->setVisible(true);
    Frame(this, "Frame2")->setVisible(false);
}

void PrecisionDialog::Option2_Click()
{
    Frame(this, "Frame1")->setVisible(false);
    QGroupBox* frame2 = Frame(this, "Frame2");
    frame2->setVisible(true);
    frame2->move(frame2->x(), TwipsToPixels(kFrameTop));
}

PrecisionOptions PrecisionDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    PrecisionOptions o;
    o.singleRun = OptionValue(this, kSingleRunOption);
    if (o.singleRun) {
        o.column = boxes.Whole(kColumnBox);
        o.limit = boxes.Single(kLimitBox);
    } else {
        o.firstColumn = boxes.Whole(kFirstColumnBox);
        o.lastColumn = boxes.Whole(kLastColumnBox);
        o.runsLimit = boxes.Single(kRunsLimitBox);
    }
    o.showMeans = CheckValue(this, kShowMeansCheck) == kChecked;
    return o;
}

void PrecisionDialog::Command1_Click()
{
    const bool singleRun = OptionValue(this, kSingleRunOption);
    QStringList plots{QString::fromLatin1(kSampleValuesPlotWindow)};
    if (!singleRun)
        plots << QString::fromLatin1(kRunMeansPlotWindow);
    RunMethodEvalOk(this, QString::fromLatin1(kPrecisionResultsWindow), plots);
}

void PrecisionDialog::Command2_Click() { UnloadDialog(this); }

} // namespace vq

#include "moc_PrecisionDialog.cpp"
