/*
 * Builds the frmDiaComp dialog and runs its OK. The four column boxes are checked and read into
 * `groups` in option order. A shared column or a group under 10 values is refused; otherwise the
 * groups go to the paired ROC comparison. Run returns the refusal text to show, or empty when the
 * run finished or a step showed its own message, and EndUnfinishedRun follows every run inside
 * RunDialogOk. A finished OK leaves the results in frmDiaDisplay and the two curves in frmDiaPlot,
 * and hides the dialog.
 */
#include "diagnostic/DiagnosticComparisonDialog.h"

#include "diagnostic/DiagnosticPlots.h"
#include "diagnostic/DiagnosticReports.h"
#include "diagnostic/DiagnosticRun.h"
#include "windows/WindowSets.h"
#include "diagnostic/calc/PairedRocAreas.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/RunStop.h"
#include "stats/ColumnCause.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ReaderSources.h"
#include "windows/ResultsWindow.h"
#include "windows/ResultDecimalsBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

namespace vq {

namespace {

// Message of a refusal for a group below kMinDiagnosticGroup values; WithCause puts the line
// naming the column under it.
const char* const kCompareTooFew = " N in group(s) < 10: No diagnostic test comparison ";

// One test's frame: its two column boxes.
void AddTestFrame(QWidget* area, const char* frame, const char* caption, double top, const char* first,
                  const char* second, const char* firstText, const char* secondText, int labelBase)
{
    // Positions and sizes are in twips. Labels take the numbers labelBase to labelBase + 2, so
    // frame 1 holds Label2 to Label4 and frame 2 holds Label5 to Label7; the sample labels among
    // them are the kColumnLabels the box rules refer to.
    QGroupBox* f = AddFrame(area, frame, caption, 120, top, 4335, 1335);
    AddLabel(f, QStringLiteral("Label%1").arg(labelBase), "Col. No.:", 3240, 240, 975, 255);
    AddLabel(f, QStringLiteral("Label%1").arg(labelBase + 1), "First Sample (non-diseased):", 240, 540, 2900, 255);
    AddTextBox(f, first, firstText, 3240, 510, 735, 285);
    AddLabel(f, QStringLiteral("Label%1").arg(labelBase + 2), "Second Sample (diseased):", 240, 900, 2900, 255);
    AddTextBox(f, second, secondText, 3240, 870, 735, 285);
}

} // namespace

DiagnosticComparisonDialog::DiagnosticComparisonDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8400), TwipsToPixels(4920));
    AddLabel(area, "Label1", "Select data columns:", 120, 120, 4335, 255);
    // Default columns 2 to 5 match the defaults of TestComparisonOptions.
    AddTestFrame(area, "Frame1", "Diagnostic test 1:", 480, kColumnBoxes[0], kColumnBoxes[1], "2", "3", 2);
    AddTestFrame(area, "Frame3", "Diagnostic test 2:", 1920, kColumnBoxes[2], kColumnBoxes[3], "4", "5", 5);
    AddLabel(area, "Label8", "Min. sample size in groups: 10", 120, 3360, 4335, 255);

    AddLabel(area, "Label9", "ROC-curves of test 1 and 2 are displayed", 4680, 480, 3600, 255);
    QLabel* note = AddLabel(area, "Label10",
                            "For both diagnostic tests: The first sample is supposed to constitute the non-diseased "
                            "group, and the second sample is the diseased group (high values).",
                            4680, 900, 3600, 1095);
    note->setWordWrap(true);
    AddCheckBox(area, kPairedSeCheck, "SE of Difference between ROC Curve areas (paired design)", 0, 120, 3720, 6240, 285);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5760, 4320, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 7080, 4320, 1095, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    // Declares the column boxes, with the result-decimals box added, for the check OK runs.
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration DiagnosticComparisonDialog::Boxes()
{
    const auto column = [](const char* box, const char* label) {
        // Each column box accepts 1 to kReaderMaxColumn and refuses any other value with the
        // readers' own range message under "Error".
        return ColumnBox(box, label, kReaderMaxColumn).Refusals("Error", ReaderColumnRangeMessage());
    };
    BoxDeclaration d;
    // Test 2's boxes carry their frame in the caption, since their labels read the same as test
    // 1's.
    d.rules = {column(kColumnBoxes[0], kColumnLabels[0]), column(kColumnBoxes[1], kColumnLabels[1]),
               column(kColumnBoxes[2], kColumnLabels[2]).Captioned("Diagnostic test 2: First Sample (non-diseased):"),
               column(kColumnBoxes[3], kColumnLabels[3]).Captioned("Diagnostic test 2: Second Sample (diseased):")};
    return d;
}

void DiagnosticComparisonDialog::Form_Load()
{
    SetTop(300);
    SetCaption(QStringLiteral("Diagnostic test Evaluation: Comparison of ROC-Curves of two tests"));
}

TestComparisonOptions DiagnosticComparisonDialog::Options() const
{
    // The box values as the check accepted them; Whole gives each column number.
    const BoxValues boxes = CheckedBoxes(this);
    TestComparisonOptions o;
    for (int i = 0; i < 4; ++i)
        o.columns[i] = boxes.Whole(kColumnBoxes[i]);
    o.pairedSe = CheckValue(this, kPairedSeCheck) == kChecked;
    return o;
}

void DiagnosticComparisonDialog::Command2_Click() { UnloadDialog(this); }

void DiagnosticComparisonDialog::Command1_Click()
{
    RunDialogOk(this, [this] {
        const QString refusal = Run();
        // A stop after the run began shows what it wrote.
        EndUnfinishedRun();
        return refusal;
    });
}

QString DiagnosticComparisonDialog::Run()
{
    const TestComparisonOptions o = Options();
    QString stop;
    // All four boxes are compared before any column is read, so two boxes naming one column stop
    // the run with nothing read.
    if (!DistinctGroupColumns({{o.columns[0], "First Sample (non-diseased)"},
                               {o.columns[1], "Second Sample (diseased)"},
                               {o.columns[2], "Diagnostic test 2: First Sample (non-diseased)"},
                               {o.columns[3], "Diagnostic test 2: Second Sample (diseased)"}},
                              stop))
        return stop;
    for (int i = 0; i < 4; ++i) {
        // Even indices are the non-diseased groups, matching the option order: 0 and 1 are test 1,
        // 2 and 3 are test 2.
        const bool nonDiseased = i % 2 == 0;
        // Each column named by its box's caption, the second test's as such.
        const std::string caption = std::string(i < 2 ? "" : "Diagnostic test 2: ") +
                                    (nonDiseased ? "First Sample (non-diseased):" : "Second Sample (diseased):");
        // Groups go into the member array, so a later failure leaves the earlier ones read.
        if (!ReadDiagnosticGroup(o.columns[i], nonDiseased, groups[i], stop, caption.c_str()))
            return stop;
        // The cause line names the column, its count against the minimum of 10, and the first gap
        // row of that worksheet column.
        if (groups[i].count < kMinDiagnosticGroup)
            return QString::fromStdString(WithCause(
                kCompareTooFew, TooFewValuesLine({caption, groups[i].column}, groups[i].count, kMinDiagnosticGroup, FirstGapRow(WorksheetCells(), groups[i].column))));
    }
    ResultsWindow* results = CompareRocCurves(o);
    if (!results)
        return {}; // the comparison has shown what stopped it: one box
    ShowDiagnosticResults(results, true);
    Hide();
    return {};
}

ResultsWindow* DiagnosticComparisonDialog::CompareRocCurves(const TestComparisonOptions& o)
{
    const char* const failed = "Error ROC-Curve comparison routine";
    PairedTests tests;
    // Pointers in the order of `groups`, so index i fills the matching part of the paired tests.
    TestGroup* parts[4] = {&tests.healthy1, &tests.diseased1, &tests.healthy2, &tests.diseased2};
    // Each column's values as the worksheet holds them come from the one
    // read of its cells: whether they vary, and test 2's beside test 1's.
    for (int i = 0; i < 4; ++i)
        *parts[i] = TestGroup{groups[i].count, groups[i].values, groups[i].variesAsHeld, groups[i].held};
    RocComparison comparison;
    // On false the comparison has already shown its message, so null goes back with no second one.
    if (!CompareRocAreas(tests, o.pairedSe, comparison))
        return nullptr;
    // The results window is marked "2"; if it cannot be opened, the run stops under the routine's
    // error text.
    ResultsWindow* results = BeginDiagnosticRun(QStringLiteral("2"));
    if (!results) {
        StopRun(failed);
        return nullptr;
    }
    // The grid is written before the plot, both from the same comparison.
    WriteComparisonResults(*results->vaSpread1, groups, comparison);
    PlotRocComparison(comparison.curve1, comparison.curve2);
    return results;
}

} // namespace vq

#include "moc_DiagnosticComparisonDialog.cpp"
