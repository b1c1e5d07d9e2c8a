#include "regression/WeightedDemingResults.h"
#include "regression/RegressionDialogParts.h"
#include "platform/runtime/DeclaredBoxes.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/DemingResults.h"
#include "regression/RegressionRun.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/calc/WeightedDemingAnalysis.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"

namespace vq {

const char* const kWeightedDemingResultsWindow = "ZelmarF4s";

namespace {

// The exponents whose weighting has a name.
constexpr float kSquareRootExponent = 1.0f;
constexpr float kProportionalExponent = 2.0f;
constexpr int kExponentRow = 9;
constexpr int kTruncationRow = 10;
constexpr int kWdRatioRow = 18;

// Rows 6 to 8 of duplicate data: the samples and the four columns in pairs.
void WriteDuplicateColumns(VaSpread& g, const RegressionResult& run, const SampleColumns& c)
{
    WriteResultText(g, 1, 6, QStringLiteral("  Number of (x1,x2,y1,y2) data points"));
    WriteResultValue(g, 2, 6, run.n);
    WriteResultText(g, 1, 7, QStringLiteral("  x1 and x2: Col numbers"));
    WriteResultValue(g, 2, 7, c.col[0]);
    WriteResultValue(g, 3, 7, c.col[1]);
    WriteResultText(g, 1, 8, QStringLiteral("  y1 and y2: Col numbers"));
    WriteResultValue(g, 2, 8, c.col[2]);
    WriteResultValue(g, 3, 8, c.col[3]);
}

// Rows 9 and 10: the weighting as the fit read it; row 18: the SD ratio.
void WriteWeightedDemingRows(VaSpread& g, bool duplicate, const WeightedDemingResult& result)
{
    WriteResultText(g, 1, kExponentRow, QStringLiteral("Weighting exponent = "));
    WriteResultValue(g, 2, kExponentRow, result.exponent);
    if (result.exponent == kSquareRootExponent)
        WriteResultText(g, 3, kExponentRow, QStringLiteral("(square root relationship)"));
    else if (result.exponent == kProportionalExponent)
        WriteResultText(g, 3, kExponentRow, QStringLiteral("(proportional relationship)"));
    if (result.truncationLimit > 0) {
        WriteResultText(g, 1, kTruncationRow, QStringLiteral("Truncation of weighting at lower limit =   "));
        WriteResultValue(g, 2, kTruncationRow, result.truncationLimit);
    }
    WriteResultText(g, 1, kWdRatioRow,
                    duplicate ? QStringLiteral("  Estimated   SDax/SDay") : QStringLiteral("  Assigned   SDax/SDay"));
    WriteResultNumber(g, 2, kWdRatioRow, result.sdRatio);
}

// The re-analysis layout: the title in row 1 (beside it the note of the
// outlier rejection), the header lines below it, nothing bold; band and
// residual tables of three columns.
void SetReanalysisLayout(RegressionRows& rows, bool duplicate)
{
    rows.titleRow = 1;
    rows.title = "  Results of Weighted Deming Regression Analysis";
    rows.titleBold = false;
    rows.projectRow = 2;
    rows.header = {{2, 1, duplicate ? "  after outlier rejection" : "  Re-analysis after outlier rejection"},
                   {1, 3, "  Analyst: "},
                   {1, 4, "  Analyte: "},
                   {1, 5, "  Date: "}};
    rows.bandEstimateHeader = nullptr;
    rows.residualColumns = {{"  x value", ResidualColumn::kX},
                            {"  y value", ResidualColumn::kY},
                            {duplicate ? "  W. residual distances at an angle to the line"
                                       : "  Residual distances at an angle to the line",
                             ResidualColumn::kD}};
}

RegressionRows MakeRows(bool duplicate, WeightedRun kind, const WeightedDemingResult& result,
                        const SampleColumns& columns)
{
    RegressionRows rows;
    rows.title = duplicate ? "  Results of Weighted Deming Regression Analysis (dupl.)"
                           : "  Results of Weighted Deming Regression Analysis (Single)";
    SetDemingRowLayout(rows);
    if (kind == WeightedRun::kReanalysis)
        SetReanalysisLayout(rows, duplicate);
    rows.rLabel = "  W. correlation coefficient";
    rows.sdyxLabel = "SDy.x prop. factor (vertical)";
    rows.extraStage = RegressionStage::kSdyx;
    rows.extraRows = [duplicate, result, columns](VaSpread& g, const RegressionResult& run) {
        if (duplicate)
            WriteDuplicateColumns(g, run, columns);
        WriteWeightedDemingRows(g, duplicate, result);
    };
    return rows;
}

// The window's pairs, on a child object that lives and dies with it.
class PairsHolder : public QObject {
public:
    explicit PairsHolder(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("weightedDemingPairs")); }
    WeightedDemingPairs pairs;
};

PairsHolder* FindPairs(const ResultsWindow& window)
{
    return dynamic_cast<PairsHolder*>(
        window.findChild<QObject*>(QStringLiteral("weightedDemingPairs"), Qt::FindDirectChildrenOnly));
}

WeightedDemingPairs& Pairs(ResultsWindow& window)
{
    PairsHolder* holder = FindPairs(window);
    if (!holder)
        holder = new PairsHolder(&window);
    return holder->pairs;
}

const WeightedDemingDialog* Dialog()
{
    return Forms::Get<WeightedDemingDialog>();
}

// The run of an analysis or re-analysis on `samples`, presented in the
// window; the pairs it kept (analysis) and flagged go to the window.
WeightedDemingResult Run(ResultsWindow& window, WeightedRun kind, const RegressionSamples& samples,
                         const WeightedDemingOptions& options, RegressionPresentation& how, int16_t errorFlag,
                         bool& filled)
{
    const bool duplicate = samples.columns.duplicate;
    WeightedDemingResult result =
        duplicate ? AnalyseWeightedDemingDuplicate(samples.n, samples.x1, samples.x2, samples.y1, samples.y2,
                                                   options.weighting, options.analysis, kind)
                  : AnalyseWeightedDemingSingle(samples.n, samples.x, samples.y, options.ratio, options.weighting,
                                                options.analysis, kind);
    const PairReplicates replicates{&samples.x1, &samples.x2, &samples.y1, &samples.y2};
    StoreWeightedDemingPairs(Pairs(window), result.run, samples.ids, duplicate ? replicates : PairReplicates{},
                             kind == WeightedRun::kAnalysis);
    if (kind == WeightedRun::kAnalysis)
        NameDataCause(result.run, samples);
    // A flag that came set ends a re-analysis that went through as a
    // failed runs test does.
    if (errorFlag == 1 && result.run.status == RegressionStatus::kOk) {
        result.run.status = RegressionStatus::kRunsTestFailed;
        result.run.message = kErrorOccurred;
    }
    // The duplicate columns are written in pairs with the weighting rows.
    SampleColumns columns = samples.columns;
    if (duplicate)
        columns.shown = false;
    const RegressionRows rows = MakeRows(duplicate, kind, result, samples.columns);
    how.rows = &rows;
    filled = PresentRegressionRun(window, how, result.run, columns, options);
    how.rows = nullptr;
    return result;
}

// The pairs kept by the window's last analysis, as the samples of a
// re-analysis, with the columns of the dialog's checked boxes. False when
// they do not pass its check.
bool RetainedSamples(const WeightedDemingPairs& pairs, bool duplicate, const VbForm* dialog,
                     RegressionSamples& s)
{
    const int n = pairs.retainedCount;
    s.columns.duplicate = duplicate;
    const BoxCheck check = CheckBoxes(dialog->DeclaredBoxes(), FormState(dialog));
    if (check.refusal)
        return false;
    for (int k = 0; k < (duplicate ? 4 : 2); ++k)
        s.columns.col[k] = check.values.Whole(kDataColumnBoxes[k]);
    s.n = n;
    s.ids = pairs.retainedIds;
    const auto values = [n](const std::vector<float>& v) {
        std::vector<double> out(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n && static_cast<size_t>(i) < v.size(); ++i)
            out[i] = v[i];
        return out;
    };
    if (duplicate) {
        s.x1 = values(pairs.retainedX1);
        s.x2 = values(pairs.retainedX2);
        s.y1 = values(pairs.retainedY1);
        s.y2 = values(pairs.retainedY2);
    } else {
        s.x = values(pairs.retainedX);
        s.y = values(pairs.retainedY);
    }
    return true;
}

bool Reanalyse(ResultsWindow& window, bool duplicate, int16_t& errorFlag)
{
    const WeightedDemingData other = duplicate ? WeightedDemingData::kSingle : WeightedDemingData::kDuplicate;
    WeightedDemingPairs& pairs = Pairs(window);
    // The kept pairs are those of an analysis of the other kind: refused,
    // nothing changed.
    if (pairs.kind == other) {
        errorFlag = 1;
        return StopRun(kErrorOccurred);
    }
    const WeightedDemingDialog* dialog = Dialog();
    const WeightedDemingOptions options = dialog->Options();
    RegressionPresentation how;
    how.lineStage = RegressionStage::kLine;
    how.lineInSingle = true;
    how.outlierSeries = false;
    how.residualPlotAfterFailedRuns = false;
    how.busyPointer = !duplicate;
    if (how.busyPointer)
        window.SetMousePointer(kHourglassPointer);
    RegressionSamples samples;
    if (!RetainedSamples(pairs, duplicate, dialog, samples)) {
        StopRun(window, QString::fromLatin1(kErrorOccurred));
        errorFlag = 1;
        return false;
    }
    bool filled = false;
    const WeightedDemingResult result = Run(window, WeightedRun::kReanalysis, samples, options, how, errorFlag, filled);
    const bool completed = filled && result.run.status == RegressionStatus::kOk && errorFlag == 0;
    if (!completed)
        errorFlag = 1;
    return completed;
}

} // namespace

bool AnalyseWeightedDemingRegression(ResultsWindow& window)
{
    const WeightedDemingDialog* dialog = Dialog();
    const WeightedDemingOptions options = dialog->Options();
    BeginWeightedDemingPairs(Pairs(window),
                             options.duplicate ? WeightedDemingData::kDuplicate : WeightedDemingData::kSingle);
    RegressionPresentation how;
    how.xyCaption = "XY-plot Weighted Deming regression analysis";
    how.lineStage = RegressionStage::kComplete;
    how.lineInSingle = true;
    // Duplicate data leave the pointer as it is.
    how.busyPointer = !options.duplicate;
    BeginRegressionRun(window, how);

    RegressionSamples samples;
    // The replicates, as single data, are read in single precision.
    const bool read = ReadSamplesInSingle(dialog, options.duplicate, samples);
    if (!read)
        return StopRun(window, ReadFailureMessage(samples));
    bool filled = false;
    Run(window, WeightedRun::kAnalysis, samples, options, how, 0, filled);
    return filled;
}

const WeightedDemingPairs& WeightedDemingPairsOf(const ResultsWindow& window)
{
    static const WeightedDemingPairs kNoPairs;
    const PairsHolder* holder = FindPairs(window);
    return holder ? holder->pairs : kNoPairs;
}

bool WeightedDemingReanalysisSingle(ResultsWindow& window, int16_t& errorFlag)
{
    return Reanalyse(window, false, errorFlag);
}

bool WeightedDemingReanalysisDuplicate(ResultsWindow& window, int16_t& errorFlag)
{
    return Reanalyse(window, true, errorFlag);
}

} // namespace vq
