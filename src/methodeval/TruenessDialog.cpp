/*
 * Builds and runs the trueness profile options dialog. The constructor lays out the raw-data frame
 * with its first-column, last-column and outlier-limit boxes (the limit preset to 4), a notice and
 * OK/Cancel. It also declares the boxes for checking together with the result-decimals box. OK
 * goes through RunDialogOk into Run, which reads the checked boxes, starts the results window,
 * evaluates, records whether the set was filled and shows the results with their plots; Cancel
 * unloads the dialog.
 */
#include "methodeval/TruenessDialog.h"

#include "methodeval/EvaluationBoxes.h"
#include "methodeval/TruenessProfileRun.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/RunStop.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "methodeval/MethodEvalWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <string>

namespace vq {

TruenessDialog::TruenessDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    // Positions and sizes are given in twips and converted to pixels; the design area is 11400 by
    // 3360 twips.
    area->setFixedSize(TwipsToPixels(11400), TwipsToPixels(3360));
    QGroupBox* frame = AddFrame(area, "Frame2", "Trueness Profile from raw data:", 120, 120, 7800, 2415);
    QLabel* start = AddLabel(frame,
                             "Label4",
                             "Read True Value and compute means and SEM of measured values from   Data Column "
                             "No.(start):",
                             240, 300, 5640, 495);
    start->setWordWrap(true);
    AddTextBox(frame, kFirstColumnBox, "", 6000, 480, 615, 285);
    AddLabel(frame, "Label5", "To", 6720, 510, 375, 255);
    KeepLabelOnOneLine(AddLabel(frame, "Label7", "Data Column No. (last):", 3480, 960, 2400, 255), true);
    AddTextBox(frame, kLastColumnBox, "", 6000, 930, 615, 285);
    KeepLabelOnOneLine(
        AddLabel(frame, "Label9", "No. of SD units as outlier rejection limit:", 240, 1680, 5640, 255), true);
    AddTextBox(frame, kOutlierLimitBox, "4", 6000, 1650, 615, 285);
    QLabel* notice = AddLabel(area, "Label11",
                              "Notice:For a given column, the true value constitutes the first numeric variable "
                              "value  (row 1). The measured values constitute the following consecutive series of "
                              "row values (use Demo Linearity data as an example)   ",
                              8160, 240, 3120, 2295);
    notice->setWordWrap(true);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 8880, 2820, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 10080, 2820, 1095, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    // The checks OK applies are declared once here: the range boxes plus the result-decimals box.
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration TruenessDialog::Boxes()
{
    BoxDeclaration d;
    // One level range: the first column, the last column and the outlier limit, with
    // kLevelColumnsMax passed as the column bound.
    AddLevelRangeBoxes(d, kFirstColumnBox,
                       "Read True Value and compute means and SEM of measured values from Data Column No.(start):",
                       kLastColumnBox, kOutlierLimitBox, "", kLevelColumnsMax);
    return d;
}

void TruenessDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     Trueness Options   "));
    // Frame2 is looked up by name; if it is not found, the load goes on without it.
    if (QWidget* frame = findChild<QWidget*>(QStringLiteral("Frame2")))
        frame->setVisible(true);
}

TruenessOptions TruenessDialog::Options() const
{
    // The values come from the checked boxes: the columns as whole numbers and the limit as a
    // single.
    const BoxValues boxes = CheckedBoxes(this);
    TruenessOptions o;
    o.firstColumn = boxes.Whole(kFirstColumnBox);
    o.lastColumn = boxes.Whole(kLastColumnBox);
    o.outlierLimit = boxes.Single(kOutlierLimitBox);
    return o;
}

void TruenessDialog::Command2_Click() { UnloadDialog(this); }

void TruenessDialog::Command1_Click()
{
    RunDialogOk(this, [this] { return Run(); });
}

QString TruenessDialog::Run()
{
    const TruenessOptions options = Options();
    ResultsWindow* results = BeginRun(QString::fromLatin1(kTruenessResultsWindow));
    // Without a results window, the run ends at once with the text "Error" as its result.
    if (!results)
        return QStringLiteral("Error");
    const TruenessRun run = EvaluateTruenessProfileRaw(*results, options);
    // A stop shows its message, but the run goes on: whatever the evaluation filled is still
    // recorded and shown.
    if (!run.stop.empty())
        StopRun(*this, run.stop);
    results->SetRunFilled(run.filled);
    // The trueness profile plot is always shown with the results; the percent plot only when it
    // was drawn.
    QStringList plots{QString::fromLatin1(kTruenessProfilePlotWindow)};
    if (run.percentDrawn)
        plots << QString::fromLatin1(kPercentTruenessPlotWindow);
    // The dialog is hidden, still holding its entries, only when the results were shown.
    if (ShowRunResults(results, plots))
        Hide();
    return {};
}

} // namespace vq

#include "moc_TruenessDialog.cpp"
