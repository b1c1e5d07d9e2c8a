/*
 * Builds the two-sample dialog and, on OK, runs the chosen test. Run refuses a column paired with
 * itself, reads both columns and refuses fewer than 3 values in either, or too few Wilcoxon pairs.
 * It then sorts the samples for the unpaired tests and calls the test's calculator. A failure
 * becomes one message, extended by the cause in the columns: unequal counts for a paired test, too
 * small a Mann-Whitney group, or all-equal values. A success goes through the TwoSampleReport
 * writers and a dot plot of the groups or of the paired differences, then the window is shown and
 * the dialog hidden. The samples read stay in the public fields.
 */
#include "genstat/TwoSamplesDialog.h"

#include "platform/basic/FigureRounding.h"

#include "windows/ReaderSources.h"
#include "windows/SampleColumnsFrame.h"
#include "genstat/DotPlots.h"
#include "genstat/TwoSampleReport.h"
#include "genstat/calc/TwoSamples.h"
#include "platform/basic/Convert.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/RunStop.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "genstat/GenStatWindows.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <optional>


namespace vq {

namespace {

// Pairs each option button's name with its test; Options picks the checked one through
// SelectedOption.
const std::pair<const char*, TwoSampleTest> kTests[] = {
    {TwoSamplesDialog::kUnpairedTOption, TwoSampleTest::kUnpairedT},
    {TwoSamplesDialog::kPairedTOption, TwoSampleTest::kPairedT},
    {TwoSamplesDialog::kFTestOption, TwoSampleTest::kFTest},
    {TwoSamplesDialog::kMannWhitneyOption, TwoSampleTest::kMannWhitney},
    {TwoSamplesDialog::kWilcoxonOption, TwoSampleTest::kWilcoxon},
};

// The paired differences' column: second minus first, by their names.
QString PairedName(const QString& first, const QString& second)
{
    // Both names blank give no name; otherwise it is "second - first", e.g. first "Before" and
    // second "After" give "After - Before", and a single blank name still yields the separator.
    if (first.trimmed().isEmpty() && second.trimmed().isEmpty())
        return QString();
    return second + QStringLiteral(" - ") + first;
}

// Reads one column in single precision into `x` (1..n, widened) and as the
// worksheet holds it into `held`. Empty when it was read, else the message
// to show (empty after the reader's own).
std::optional<QString> ReadSample(int16_t column, bool first, int16_t& col, QString& name, std::vector<double>& x,
                                  std::vector<double>& held, int16_t& count)
{
    TypedColumn read;
    // `first` selects the caption under which the reader's messages name this sample.
    const bool ok = ReadTypedColumn(column, first, read, first ? kFirstSampleCaption : kSecondSampleCaption);
    // The column is stored even when the read fails, so the caller knows which column was tried.
    col = read.column;
    // The message is built from "Error" and the reader's failure.
    if (!ok)
        return QString::fromStdString(ReadFailureMessage("Error", read.failure));
    held = std::move(read.held);
    name = read.name;
    count = read.count;
    // `x` gets the values read, widened to double, while `held` takes the worksheet's own values
    // by move.
    x.assign(read.values.begin(), read.values.end());
    return std::nullopt;
}

} // namespace

TwoSamplesDialog::TwoSamplesDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(7800), TwipsToPixels(4440));
    QLabel* intro = AddLabel(area, "Label1",
                             "Comparison of two groups by parametric (t-test) or nonparametric approaches. Unpaired "
                             "and paired options.",
                             120, 120, 7560, 495);
    // Wrapping lets the long introduction take its two lines.
    intro->setWordWrap(true);
    // Options reads the two column boxes of this frame as kFirstSampleBox and kSecondSampleBox.
    AddSampleColumnsFrame(area);

    AddLabel(area, "Label2", "Parametric:", 3720, 720, 3000, 255);
    // Unpaired t starts checked, the same as TwoSampleOptions' default test.
    AddOptionButton(area, kUnpairedTOption, "Unpaired t-test", true, 3960, 1020, 3500, 285);
    AddOptionButton(area, kPairedTOption, "Paired t-test", false, 3960, 1320, 3500, 285);
    AddOptionButton(area, kFTestOption, "F-test", false, 3960, 1620, 3500, 285);
    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    // The separator between the parametric and the nonparametric options is 2 pixels high.
    line->setGeometry(TwipsToPixels(3720), TwipsToPixels(2010), TwipsToPixels(3960), 2);
    AddLabel(area, "Label3", "Nonparametric:", 3720, 2130, 3000, 255);
    AddOptionButton(area, kMannWhitneyOption, "Unpaired (Mann-Whitney)", false, 3960, 2430, 3500, 285);
    AddOptionButton(area, kWilcoxonOption, "Paired (Wilcoxon)", false, 3960, 2730, 3500, 285);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5160, 3840, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6480, 3840, 1095, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();

    // Only the sample column boxes are declared for the check; the option buttons are not checked
    // boxes.
    DeclareBoxes(WithResultDecimals({SampleColumnBoxes("Error"), {}, {}}));
}

void TwoSamplesDialog::Form_Load()
{
    SetTop(300);
    SetCaption(QStringLiteral("General Statistics   Two Samples"));
}

TwoSampleOptions TwoSamplesDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    TwoSampleOptions o;
    o.firstColumn = boxes.Whole(kFirstSampleBox);
    o.secondColumn = boxes.Whole(kSecondSampleBox);
    // o.test, the unpaired t-test, is the fallback passed to SelectedOption.
    o.test = SelectedOption(this, kTests, o.test);
    return o;
}

void TwoSamplesDialog::Command2_Click() { UnloadDialog(this); }

void TwoSamplesDialog::Command1_Click()
{
    RunDialogOk(this, [this] { return Run(); });
}

QString TwoSamplesDialog::Run()
{
    const TwoSampleOptions o = Options();
    // Each sample needs at least 3 values before any test is tried.
    const char* const tooFew = " N < 3: No group comparison! ";
    // A column chosen twice is refused before either column is read.
    const std::string same = RepeatedColumnLine({{kFirstSampleCaption, o.firstColumn},
                                                 {kSecondSampleCaption, o.secondColumn}},
                                                "a sample cannot be compared with itself");
    if (!same.empty())
        return QString::fromStdString(WithCause("Error", same));
    std::vector<double> held1, held2;
    // A failed first read stops the run, so the second column is not read.
    if (const auto stop = ReadSample(o.firstColumn, true, col1, name1, x1, held1, count1))
        return *stop;
    // StopRun carries this message, with the column's first gap row, so Run returns an empty
    // string.
    if (count1 < 3) {
        StopRun(*this, WithCause(tooFew, TooFewValuesLine({kFirstSampleCaption, col1}, count1, 3, FirstGapRow(WorksheetCells(), col1))));
        return {};
    }
    if (const auto stop = ReadSample(o.secondColumn, false, col2, name2, x2, held2, count2))
        return *stop;
    if (count2 < 3) {
        StopRun(*this, WithCause(tooFew, TooFewValuesLine({kSecondSampleCaption, col2}, count2, 3, FirstGapRow(WorksheetCells(), col2))));
        return {};
    }
    // Paired samples too few for the Wilcoxon test's band: refused before
    // any figure (unequal sizes are the test's own refusal).
    if (o.test == TwoSampleTest::kWilcoxon && count1 == count2 && count1 < kFewestWilcoxonPairs)
        return QString::fromStdString(
            WithCause(kTooFewWilcoxonPairs, TooFewPairsLine({kFirstSampleCaption, col1}, {kSecondSampleCaption, col2},
                                                            count1, kFewestWilcoxonPairs)));
    // Only the unpaired tests sort; the paired ones need the pairs in worksheet order.
    const bool unpaired = o.test == TwoSampleTest::kUnpairedT || o.test == TwoSampleTest::kFTest ||
                          o.test == TwoSampleTest::kMannWhitney;
    if (unpaired) {
        // Sorting starts at index 1 because the samples are 1-based, and empty vectors are skipped
        // because begin() + 1 would pass end().
        for (std::vector<double>* v : {&x1, &x2, &held1, &held2}) {
            if (!v->empty())
                std::sort(v->begin() + 1, v->end());
        }
    }

    // At most size - 1 values are measured, so a vector shorter than count + 1 is not read past
    // its end; e.g. count 10 and size 11 give 10.
    const TwoSampleColumns columns{col1, col2, name1, name2, LargestSize(x1.data(), std::min<int>(count1, int(x1.size()) - 1)),
                                   LargestSize(x2.data(), std::min<int>(count2, int(x2.size()) - 1))};
    std::string message;
    bool computed = false;
    UnpairedTResult unpairedT;
    PairedTResult pairedT;
    FTestResult f;
    MannWhitneyResult mw;
    WilcoxonResult w;
    // Only the chosen test's result struct is filled, and on failure the test writes its reason
    // into `message`.
    switch (o.test) {
    case TwoSampleTest::kUnpairedT:
        computed = UnpairedTTest(count1, x1, count2, x2, held1, held2, unpairedT, message);
        break;
    case TwoSampleTest::kPairedT:
        computed = PairedTTest(count1, x1, count2, x2, held1, held2, pairedT, message);
        break;
    case TwoSampleTest::kFTest:
        computed = FTestTwoSamples(count1, x1, count2, x2, held1, held2, f, message);
        break;
    case TwoSampleTest::kMannWhitney:
        computed = MannWhitneyTest(count1, x1, count2, x2, held1, held2, mw, message);
        break;
    case TwoSampleTest::kWilcoxon:
        computed = WilcoxonPairedTest(count1, x1, count2, x2, held1, held2, w, message);
        break;
    }
    // One failure, one box: the test's own message names what stopped it;
    // samples of unequal size for a paired test, or two samples whose
    // values are each all equal, by their columns.
    const bool paired = o.test == TwoSampleTest::kPairedT || o.test == TwoSampleTest::kWilcoxon;
    // For a paired test, unequal counts extend the message with both columns' counts and first gap
    // rows.
    if (!computed && paired && count1 != count2)
        message = WithCause(message,
                            UnequalCountsLine({{{kFirstSampleCaption, col1}, count1, FirstGapRow(WorksheetCells(), col1)},
                                               {{kSecondSampleCaption, col2}, count2, FirstGapRow(WorksheetCells(), col2)}}));
    else if (!computed && o.test == TwoSampleTest::kMannWhitney && std::min(count1, count2) < kMannWhitneyLeast) {
        // A group too small for the test: the first such sample.
        const bool first = count1 < kMannWhitneyLeast;
        // The column named is that of the first sample below kMannWhitneyLeast, the first sample
        // being checked first.
        const int col = first ? col1 : col2;
        message = WithCause(message, TooFewValuesLine({first ? kFirstSampleCaption : kSecondSampleCaption, col},
                                                      first ? count1 : count2, kMannWhitneyLeast,
                                                      FirstGapRow(WorksheetCells(), col)));
    } else if (!computed && !message.empty()) {
        // A sample whose values are all equal as held (its variance 0), or
        // both.
        std::vector<ConstantColumn> constant;
        // All-equal values are judged on the held values; the value shown comes from x[1],
        // narrowed to float, and WithCauseInstead replaces the test's cause.
        if (AllValuesEqual(count1, held1))
            constant.push_back({{kFirstSampleCaption, col1}, ValueText(static_cast<float>(x1[1]))});
        if (AllValuesEqual(count2, held2))
            constant.push_back({{kSecondSampleCaption, col2}, ValueText(static_cast<float>(x2[1]))});
        if (!constant.empty())
            message = WithCauseInstead(message, NoDispersionLine(constant));
    }
    if (!computed)
        return QString::fromStdString(message.empty() ? std::string("Error") : message);

    const FilledRun results(QString::fromLatin1(kTwoSamplesResultsWindow));
    // If the results window could not be filled, the run stops with "Error" before anything is
    // written.
    if (!results)
        return QStringLiteral("Error");
    VaSpread& grid = *results->vaSpread1;
    int16_t err = 0;
    // `drawn` stays true for the unpaired tests; the paired plots report whether they drew.
    bool drawn = true;
    switch (o.test) {
    case TwoSampleTest::kUnpairedT:
        WriteUnpairedTTest(grid, columns, count1, count2, unpairedT);
        // The unpaired t-test and the F-test centre their groups on the means, and Mann-Whitney on
        // the medians.
        PlotTwoGroups(count1, x1, unpairedT.first.mean, count2, x2, unpairedT.second.mean, err, name1, name2);
        break;
    case TwoSampleTest::kFTest:
        WriteFTest(grid, columns, count1, count2, f);
        PlotTwoGroups(count1, x1, f.first.mean, count2, x2, f.second.mean, err, name1, name2);
        break;
    case TwoSampleTest::kMannWhitney:
        WriteMannWhitney(grid, columns, count1, count2, mw);
        PlotTwoGroups(count1, x1, mw.median1, count2, x2, mw.median2, err, name1, name2);
        break;
    case TwoSampleTest::kPairedT:
        WritePairedTTest(grid, columns, count1, pairedT);
        // The differences are plotted around their mean, under the name that PairedName gives
        // them.
        drawn = PlotPairedDifferences(count1, pairedT.differences, pairedT.mean, err, PairedName(name1, name2));
        break;
    case TwoSampleTest::kWilcoxon:
        WriteWilcoxon(grid, columns, count1, w);
        // Without a band, the grid has been written but the run returns a message, so nothing is
        // shown or plotted and the dialog stays open.
        if (w.band.empty()) {
            // No band given: the figures without it, and no plot.
            return QString::fromStdString(message.empty() ? std::string("Error") : message);
        }
        drawn = PlotPairedDifferences(count1, w.differences, w.median, err, PairedName(name1, name2));
        break;
    }
    // A plotting error (err 1) stops the run with the test's message.
    if (err == 1) {
        StopRun(message);
        return QStringLiteral("Error");
    }
    // The dot plot window is shown with the results only when something was drawn; otherwise it is
    // unloaded.
    results.Show(true, drawn ? QStringList{kDotPlotWindow} : QStringList());
    if (!drawn)
        Forms::Unload(QString::fromLatin1(kDotPlotWindow));
    // Hiding, not unloading, keeps the dialog's entries for the next run.
    Hide();
    return {};
}

} // namespace vq

#include "moc_TwoSamplesDialog.cpp"
