#include "methodeval/ControlChartDialog.h"

#include "methodeval/ControlChartResults.h"
#include "methodeval/EvaluationBoxes.h"
#include "methodeval/MethodEvalRun.h"
#include "platform/basic/MessageLines.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "stats/Readers.h"
#include "windows/ResultDecimalsBox.h"
#include "methodeval/MethodEvalWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace vq {

ControlChartDialog::ControlChartDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8160), TwipsToPixels(3960));

    AddHeading(area, "Label5", "Options for Control Chart (see Demo Control Example)", 120, 120, 7920, 375);

    QGroupBox* frame = AddFrame(area, "Frame1", "Input:", 120, 600, 7920, 1935);
    struct Box {
        const char* label;
        const char* caption;
        const char* box;
        const char* start;
    };
    const Box boxes[] = {
        {kValuesColumnLabel, kControlValuesCaption, kValuesColumnBox, "5"},
        {kMeanColumnLabel, kControlMeanCaption, kMeanColumnBox, "2"},
        {kSdColumnLabel, kControlSdCaption, kSdColumnBox, "3"},
        {kDatesColumnLabel, "Optional date from col no.:", kDatesColumnBox, "4"},
    };
    double top = 360;
    for (const Box& b : boxes) {
        AddLabel(frame, b.label, b.caption, 240, top, 5895, 255);
        AddTextBox(frame, b.box, b.start, 6360, top - 30, 735, 285);
        top += 390;
    }
    AddLabel(area, "Label2", "Missing x values are indicated with negative number, e.g. -1.", 120, 2700, 7920, 255);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5640, 3360, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6840, 3360, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration ControlChartDialog::Boxes()
{
    BoxDeclaration d;
    d.rules = {EvaluationColumnBox(kValuesColumnBox, kControlValuesCaption, kReaderMaxColumn),
               EvaluationColumnBox(kMeanColumnBox, kControlMeanCaption, kReaderMaxColumn),
               EvaluationColumnBox(kSdColumnBox, kControlSdCaption, kReaderMaxColumn),
               EvaluationColumnBox(kDatesColumnBox, "Optional date from col no.:", kReaderMaxColumn)
                   .Optional()
                   .NoneBelowOne()
                   .Refusals("Error occurred in control chart analysis", ColumnRangeRefusal(kReaderMaxColumn))};
    return d;
}

void ControlChartDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     Control Chart Options   "));
}

ControlChartOptions ControlChartDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    ControlChartOptions o;
    o.valuesColumn = boxes.Whole(kValuesColumnBox);
    o.meanColumn = boxes.Whole(kMeanColumnBox);
    o.sdColumn = boxes.Whole(kSdColumnBox);
    o.datesColumn = std::max<int>(0, boxes.WholeOr(kDatesColumnBox, 0));
    return o;
}

void ControlChartDialog::Command1_Click()
{
    RunMethodEvalOk(this, QString::fromLatin1(kControlChartResultsWindow),
                    {QString::fromLatin1(kControlChartPlotWindow)});
}

void ControlChartDialog::Command2_Click() { UnloadDialog(this); }

} // namespace vq

#include "moc_ControlChartDialog.cpp"
