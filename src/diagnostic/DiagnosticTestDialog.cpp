#include "diagnostic/DiagnosticTestDialog.h"

#include "windows/SampleColumnsFrame.h"
#include "diagnostic/DiagnosticPlots.h"
#include "diagnostic/DiagnosticReports.h"
#include "diagnostic/DiagnosticRun.h"
#include "windows/WindowSets.h"
#include "diagnostic/calc/CutoffSelection.h"
#include "diagnostic/calc/RocCurve.h"
#include "diagnostic/calc/SensitivitySpecificity.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/RunStop.h"
#include "stats/ColumnCause.h"
#include "stats/LibMessage.h"
#include "stats/PercentileRange.h"
#include "stats/TQuantile.h"
#include "windows/ReaderSources.h"
#include "windows/ResultsWindow.h"
#include "windows/ResultDecimalsBox.h"
#include "windows/WatchedComputation.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <tuple>

namespace vq {

namespace {

const char* const kTooFew = " N in group(s) < 10: No diagnostic test evaluation ";
const char* const kRocFailed = "Error ROC-Curve routine";

const std::pair<const char*, CutoffRule> kRules[] = {
    {DiagnosticTestDialog::kCutoffValueOption, CutoffRule::kValue},
    {DiagnosticTestDialog::kCutoffPercentileOption, CutoffRule::kPercentile},
    {DiagnosticTestDialog::kCutoffMaxSumOption, CutoffRule::kMaxSensitivityPlusSpecificity},
    {DiagnosticTestDialog::kCutoffMaxCorrectOption, CutoffRule::kMaxCorrect},
};

void SortGroup(DiagnosticGroup& g) { std::sort(g.values.begin() + 1, g.values.end()); }

} // namespace

DiagnosticTestDialog::DiagnosticTestDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(10200), TwipsToPixels(5700));
    QLabel* intro = AddLabel(area, "Label1",
                             "The first sample is supposed to constitute the non-diseased group, and the second "
                             "sample is the diseased group (high values).",
                             120, 120, 9960, 495);
    intro->setWordWrap(true);

    AddSampleColumnsFrame(area);
    AddLabel(area, "Label2", "Min. sample size in groups: 10", 120, 2400, 3255, 255);

    AddOptionButton(area, kSensitivitySpecificityOption, "Evaluation of specificity/sensitivity", true, 3600, 780, 5200,
                    285);
    AddOptionButton(area, kRocOption, "ROC Curve", false, 3600, 1100, 5200, 285);
    AddCheckBox(area, kRocSeCheck, "SE of ROC Curve area (time-consuming resampling procedure)", 0, 3840, 1420, 6240,
                285);

    QGroupBox* cutoff = AddFrame(area, "Frame2", "Cut off selection:", 120, 2880, 6420, 1860);
    AddOptionButton(cutoff, kCutoffValueOption, "Cut off value:", false, 240, 300, 3600, 285);
    AddTextBox(cutoff, kCutoffValueBox, "", 4560, 300, 975, 285);
    AddOptionButton(cutoff, kCutoffPercentileOption, "Cut off as percentile of first sample:", true, 240, 660, 3840, 285);
    AddTextBox(cutoff, kCutoffPercentileBox, "90", 4560, 660, 975, 285);
    AddOptionButton(cutoff, kCutoffMaxSumOption, "Cut off as optimal limit (max spec+sens)", false, 240, 1020, 6000,
                    285);
    AddOptionButton(cutoff, kCutoffMaxCorrectOption, "Cut-off as optimal limit (max no of correct classifications)",
                    false, 240, 1380, 6000, 285);

    QGroupBox* classes = AddFrame(area, "Frame3", "Class divisions in plot:", 6720, 2880, 3360, 1860);
    AddOptionButton(classes, kDefaultClassesOption, "Default", true, 240, 300, 2800, 285);
    AddOptionButton(classes, kUserClassesOption, "User-specified:", false, 240, 660, 2800, 285);
    QLabel* classLabel = AddLabel(classes, kClassesLabel,
                                  "No. in non-diseased group: (the same class width is used for the non-diseased "
                                  "group)",
                                  480, 1000, 1900, 780);
    classLabel->setWordWrap(true);
    AddTextBox(classes, kClassesBox, "", 2460, 1000, 615, 285);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 7560, 5040, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 8880, 5040, 1095, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration DiagnosticTestDialog::Boxes()
{
    const char* const error = "Error";
    const char* const cutoffFailed = "Error in Cut-off sub";
    BoxDeclaration d{SampleColumnBoxes(error), {}, {}};
    d.rules.push_back(NumberBox(kCutoffValueBox, kCutoffValueOption)
                          .When({kSensitivitySpecificityOption})
                          .When({kCutoffValueOption})
                          .Refusals(cutoffFailed, cutoffFailed));
    d.rules.push_back(NumberBox(kCutoffPercentileBox, kCutoffPercentileOption)
                          .Above(0)
                          .Below(100)
                          .When({kSensitivitySpecificityOption})
                          .When({kCutoffPercentileOption})
                          .Refusals(cutoffFailed, kPercentileTooExtreme));
    d.rules.push_back(WholeNumberBox(kClassesBox, kClassesLabel, 1, 32767)
                          .Captioned(kDiagnosticClassesCaption)
                          .Optional()
                          .When({kSensitivitySpecificityOption})
                          .When({kUserClassesOption})
                          .Refusals(error, error));
    return d;
}

void DiagnosticTestDialog::Form_Load()
{
    SetTop(300);
    SetCaption(QStringLiteral("Diagnostic test Evaluation: Two Samples"));
}

DiagnosticTestOptions DiagnosticTestDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    DiagnosticTestOptions o;
    o.firstColumn = boxes.Whole(kFirstSampleBox);
    o.secondColumn = boxes.Whole(kSecondSampleBox);
    o.roc = OptionValue(this, kRocOption);
    o.cutoff.rule = SelectedOption(this, kRules, o.cutoff.rule);
    if (boxes.Holds(kCutoffValueBox))
        o.cutoff.value = boxes.Single(kCutoffValueBox);
    if (boxes.Holds(kCutoffPercentileBox))
        o.cutoff.percentile = boxes.Single(kCutoffPercentileBox);
    o.classes.defaultClasses = OptionValue(this, kDefaultClassesOption);
    if (boxes.Holds(kClassesBox)) {
        o.classes.classes = boxes.Whole(kClassesBox);
        o.classes.classesText = ControlText(this, QString::fromLatin1(kClassesBox)).trimmed().toStdString();
    }
    o.rocSe = CheckValue(this, kRocSeCheck) == kChecked;
    return o;
}

void DiagnosticTestDialog::Command2_Click() { UnloadDialog(this); }

void DiagnosticTestDialog::Command1_Click()
{
    RunDialogOk(this, [this] {
        const QString refusal = Run();
        // A stop after the run began shows what it wrote.
        EndUnfinishedRun();
        return refusal;
    });
}

QString DiagnosticTestDialog::Run()
{
    const DiagnosticTestOptions o = Options();
    QString stop;
    const char* const first = kFirstSampleCaption;
    const char* const second = kSecondSampleCaption;
    const auto tooFew = [](const char* caption, const DiagnosticGroup& g) {
        return QString::fromStdString(
            WithCause(kTooFew, TooFewValuesLine({caption, g.column}, g.count, kMinDiagnosticGroup, FirstGapRow(WorksheetCells(), g.column))));
    };
    if (!DistinctGroupColumns({{o.firstColumn, first}, {o.secondColumn, second}}, stop))
        return stop;
    if (!ReadDiagnosticGroup(o.firstColumn, true, healthy, stop, first))
        return stop;
    if (healthy.count < kMinDiagnosticGroup)
        return tooFew(first, healthy);
    SortGroup(healthy);
    if (!ReadDiagnosticGroup(o.secondColumn, false, diseased, stop, second))
        return stop;
    SortGroup(diseased);
    if (diseased.count < kMinDiagnosticGroup)
        return tooFew(second, diseased);

    // A cut-off as a percentile the non-diseased group's ranks cannot give.
    if (!o.roc && o.cutoff.rule == CutoffRule::kPercentile) {
        double cutoff = 0;
        if (!PercentileCutoff(o.cutoff.percentile, healthy.count, healthy.values, cutoff)) {
            const NamedColumn column{first, healthy.column};
            return QString::fromStdString(WithCause(
                kPercentileTooExtreme,
                PercentileOutsideLine(ControlText(this, kCutoffPercentileOption).toStdString(),
                                      ControlText(this, kCutoffPercentileBox).toStdString(), healthy.count, &column)));
        }
    }
    bool drawn = true;
    ResultsWindow* results = o.roc ? EvaluateRoc(o) : EvaluateSensitivitySpecificity(o, drawn);
    if (!results)
        return {}; // the evaluation has shown what stopped it: one box
    ShowDiagnosticResults(results, drawn);
    Hide();
    return {};
}

ResultsWindow* DiagnosticTestDialog::EvaluateSensitivitySpecificity(const DiagnosticTestOptions& o, bool& drawn)
{
    SensitivitySpecificityFigures figures;
    if (!EvaluateSensitivitySpecificityFigures(o.cutoff, healthy.count, healthy.values, diseased.count, diseased.values,
                                 figures))
        return nullptr;
    // The classes of the frequency polygons before the first figure: a
    // number typed that these data cannot take, where a smaller one would
    // do, is refused with the most they allow.
    FrequencyPolygonPair polygons;
    std::string held;
    {
        const HeldLibraryMessages messages;
        drawn = BuildFrequencyPolygons(healthy.count, healthy.values, diseased.count, diseased.values, o.classes,
                                       polygons);
        if (!messages.Messages().empty())
            held = messages.Messages().front();
    }
    if (!drawn && polygons.mostClasses > 0) {
        StopRun(held);
        return nullptr;
    }
    ResultsWindow* results = BeginDiagnosticRun(QStringLiteral("1"));
    if (!results) {
        StopRun("Error in Specificity/Sensitivity routine");
        return nullptr;
    }
    WriteSensitivitySpecificityResults(*results->vaSpread1, healthy, diseased, figures);
    // A plot that cannot be drawn shows its message; the results still show.
    // Non-diseased values that are all equal leave the classes no width:
    // the message names their column.
    if (drawn)
        PlotFrequencyPolygons(polygons, figures.cutoff.cutoff);
    if (!held.empty() && AllValuesEqual(healthy.count, healthy.values)) {
        // The run goes on without the plot: a note.
        std::string cause = NoDispersionLine(NamedColumn{kFirstSampleCaption, healthy.column}, healthy.values[1],
                                             ColumnVariesAsHeld(healthy.column, healthy.count));
        cause.back() = ':'; // "... is 5: the classes have no width."
        ShowRunNote(RunNote("the frequency polygons", cause + " the classes have no width."));
    } else if (!held.empty() && held.find(kDiagnosticClassesCaption) != std::string::npos) {
        // No number of classes keeps the diseased group within 32767 (a
        // smaller one is refused at OK): the run goes on without the plot,
        // the box named in the note.
        const std::size_t line = held.find('\n');
        ShowRunNote(RunNote("the frequency polygons", line == std::string::npos ? std::string() : held.substr(line + 1)));
    } else if (!held.empty()) {
        // The run goes on without the plot: a note, its cause in the group's
        // column.
        const std::size_t line = held.find('\n');
        std::string cause = line == std::string::npos ? std::string() : held.substr(line + 1);
        if (!cause.empty() && cause.find("olumn ") == std::string::npos) {
            const bool diseasedGroup = cause.find("diseased group") != std::string::npos &&
                                       cause.find("non-diseased group") == std::string::npos;
            const NamedColumn column = diseasedGroup ? NamedColumn{kSecondSampleCaption, diseased.column}
                                                     : NamedColumn{kFirstSampleCaption, healthy.column};
            cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
            cause = ColumnLineStart(column) + ": " + cause;
        }
        ShowRunNote(RunNote("the frequency polygons", cause));
    }
    return results;
}

ResultsWindow* DiagnosticTestDialog::EvaluateRoc(const DiagnosticTestOptions& o)
{
    RocCurve curve;
    if (!BuildRocCurve(healthy.count, healthy.values, diseased.count, diseased.values, curve)) {
        StopRun(kRocFailed);
        return nullptr;
    }
    std::optional<RocAreaSe> se;
    if (o.rocSe) {
        RocAreaSe s;
        // Its resamples take long at large data: a Cancel stops the run
        // before its first figure.
        bool resampled = false;
        if (!RunWatchedComputation(QStringLiteral("Computing the SE of the ROC curve area..."), [&] {
                resampled = BootstrapSeRocArea(healthy.count, healthy.values, diseased.count, diseased.values, s.se);
            }))
            return nullptr;
        if (!resampled || !TQuantile975(healthy.count + diseased.count - 2, s.t)) {
            StopRun(kRocFailed);
            return nullptr;
        }
        s.lower = std::max(0.0, curve.area - s.t * s.se);
        s.upper = std::min(1.0, curve.area + s.t * s.se);
        se = s;
    }
    ResultsWindow* results = BeginDiagnosticRun(QStringLiteral("1"));
    if (!results) {
        StopRun(kRocFailed);
        return nullptr;
    }
    WriteRocResults(*results->vaSpread1, healthy, diseased, curve.area, se);
    PlotRocCurve(curve);
    // A group whose values differ in the worksheet but are all equal as
    // single precision holds them (values far from 0 with more digits than
    // it keeps) gives the curve no step among them: the run says so. Values
    // that are equal as typed leave nothing out.
    for (const auto& [group, caption, leftOut] :
         {std::tuple{&healthy, kFirstSampleCaption,
                     "the order among the values of the first sample, which differ only beyond single precision"},
          std::tuple{&diseased, kSecondSampleCaption,
                     "the order among the values of the second sample, which differ only beyond single precision"}}) {
        if (AllValuesEqual(group->count, group->values) && ColumnVariesAsHeld(group->column, group->count)) {
            ShowRunNote(RunNote(leftOut, NoDispersionLine({caption, group->column}, group->values[1], true)));
            break;
        }
    }
    return results;
}

} // namespace vq

#include "moc_DiagnosticTestDialog.cpp"
