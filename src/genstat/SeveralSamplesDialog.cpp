/*
 * Builds the several-groups options dialog from controls placed in twips, declares the check of
 * its three entry boxes, and on OK opens the results window whose load runs the analysis. Boxes()
 * supplies the rules that DeclareBoxes installs at construction, and Options() reads the values
 * back through the same check, so the box names in the header tie layout, rules and reading
 * together. Cancel unloads the dialog, while a run that shows its results only hides it.
 */
#include "genstat/SeveralSamplesDialog.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "genstat/GenStatWindows.h"
#include "shared/SharedPlotWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <string>


namespace vq {

SeveralSamplesDialog::SeveralSamplesDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    // The design area is fixed at 8400 by 3240 twips, converted to pixels, before any control is
    // placed in it.
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8400), TwipsToPixels(3240));
    QGroupBox* frame = AddFrame(area, "Frame2", "Select data columns:", 120, 120, 8160, 2295);
    // The long first label, its run of blanks included, is kept on one line.
    KeepLabelOnOneLine(
        AddLabel(frame, kFirstColumnLabel, "Compute means and SD from       Data Column No.(start):", 240, 360, 4920,
                 255),
        true);
    AddTextBox(frame, kFirstColumnBox, "", 5280, 330, 615, 285);
    AddLabel(frame, "Label11", "To", 6000, 360, 375, 255);
    KeepLabelOnOneLine(AddLabel(frame, kLastColumnLabel, "Data Column No. (last):", 2880, 780, 2300, 255), true);
    AddTextBox(frame, kLastColumnBox, "", 5280, 750, 615, 285);
    AddLabel(frame, "Label8", "(Each data column corresponds to one group)", 240, 1200, 7000, 255);
    AddLabel(frame, kOutlierLimitLabel, "No. of SD units as outlier rejection limit:", 240, 1740, 4900, 255);
    // The limit box starts at "4", the same as the default of SeveralSamplesOptions::outlierLimit.
    AddTextBox(frame, kOutlierLimitBox, "4", 5280, 1710, 615, 285);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5760, 2640, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 7080, 2640, 1095, 375);
    // OK and Cancel reach Command1_Click and Command2_Click only through WireOkCancel.
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    // The declared boxes are those of Boxes() together with what WithResultDecimals adds.
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration SeveralSamplesDialog::Boxes()
{
    const char* const incompatible = "Incompatible option value(s)";
    // Both column boxes share one rule: a column up to kReaderMaxColumn, refused with the same
    // message and the ColumnRangeRefusal of that bound.
    const auto column = [incompatible](const char* box, const char* label) {
        return ColumnBox(box, label, kReaderMaxColumn).Refusals(incompatible, ColumnRangeRefusal(kReaderMaxColumn));
    };
    BoxDeclaration d;
    // Only the first column box gets a caption of its own; the limit must be above 0.
    d.rules = {column(kFirstColumnBox, kFirstColumnLabel).Captioned("Data Column No.(start):"),
               column(kLastColumnBox, kLastColumnLabel),
               NumberBox(kOutlierLimitBox, kOutlierLimitLabel).Above(0).Refusals(incompatible, incompatible)};
    // This pairs the first and last column boxes, so a last column before the first is refused.
    d.orders = {{kFirstColumnBox, kLastColumnBox}};
    return d;
}

void SeveralSamplesDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     General Statistics Several Groups   "));
    // Every load writes "4" into the limit box again, whatever was entered before.
    SetControlText(this, kOutlierLimitBox, QStringLiteral("4"));
}

SeveralSamplesOptions SeveralSamplesDialog::Options() const
{
    // Values come only from the checked boxes: whole numbers for the two columns and a
    // single-precision number for the limit.
    const BoxValues boxes = CheckedBoxes(this);
    SeveralSamplesOptions o;
    o.startColumn = boxes.Whole(kFirstColumnBox);
    o.lastColumn = boxes.Whole(kLastColumnBox);
    o.outlierLimit = boxes.Single(kOutlierLimitBox);
    return o;
}

void SeveralSamplesDialog::Command2_Click() { UnloadDialog(this); }

void SeveralSamplesDialog::Command1_Click()
{
    // The lambda's empty string tells RunDialogOk that there is no message to show.
    RunDialogOk(this, [this] {
        // The results window's load runs the analysis, afresh on every OK.
        ResultsWindow* results = BeginRun(QString::fromLatin1(kSeveralSamplesResultsWindow));
        // The dialog is hidden only when the results and the dot plot window were shown; otherwise
        // it stays open.
        if (ShowRunResults(results, {kDetectionDotPlotWindow}))
            Hide();
        return QString();
    });
}

} // namespace vq

#include "moc_SeveralSamplesDialog.cpp"
