#include "regression/WeightedDemingResults.h"

#include "regression/DemingResults.h"
#include "regression/RegressionRun.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/calc/WeightedDemingAnalysis.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WatchedComputation.h"
#include "platform/runtime/RunStop.h"
#include "regression/RegressionWindows.h"

namespace vq {

namespace {

// The exponents whose weighting has a name.
constexpr float kSquareRootExponent = 1.0f;
constexpr float kProportionalExponent = 2.0f;
constexpr int kExponentRow = 9;
constexpr int kTruncationRow = 10;

// Rows 6 to 8 of duplicate data: the samples and the four columns in pairs.
void WriteDuplicateColumns(VaSpread& g, const RegressionResult& run, const SampleColumns& c)
{
    WriteResultText(g, 1, 6, QStringLiteral("  Number of (x1,x2,y1,y2) data points"));
    WriteResultValue(g, 2, 6, HeldValue::Count(run.n));
    WriteResultText(g, 1, 7, QStringLiteral("  x1 and x2: Col numbers"));
    WriteResultValue(g, 2, 7, HeldValue::Count(c.col[0]));
    WriteResultValue(g, 3, 7, HeldValue::Count(c.col[1]));
    WriteResultText(g, 1, 8, QStringLiteral("  y1 and y2: Col numbers"));
    WriteResultValue(g, 2, 8, HeldValue::Count(c.col[2]));
    WriteResultValue(g, 3, 8, HeldValue::Count(c.col[3]));
}

// Rows 9 and 10: the weighting as the fit read it; row 18: the SD ratio.
void WriteWeightedDemingRows(VaSpread& g, bool duplicate, const WeightedDemingResult& result)
{
    WriteResultText(g, 1, kExponentRow, QStringLiteral("Weighting exponent = "));
    WriteResultValue(g, 2, kExponentRow, HeldValue::Setting(result.exponent));
    if (result.exponent == kSquareRootExponent)
        WriteResultText(g, 3, kExponentRow, QStringLiteral("(square root relationship)"));
    else if (result.exponent == kProportionalExponent)
        WriteResultText(g, 3, kExponentRow, QStringLiteral("(proportional relationship)"));
    if (result.truncationLimit > 0) {
        WriteResultText(g, 1, kTruncationRow, QStringLiteral("Truncation of weighting at lower limit =   "));
        WriteResultValue(g, 2, kTruncationRow, HeldValue::Setting(result.truncationLimit));
    }
    // Estimated: the root of a quotient of sums of squares; assigned: typed.
    WriteSdRatioRow(g, duplicate ? QStringLiteral("  Estimated   SDax/SDay") : QStringLiteral("  Assigned   SDax/SDay"),
                    duplicate ? ResultFigure::Derived(result.sdRatio) : ResultFigure::AsHeld(result.sdRatio));
}

RegressionRows MakeRows(bool duplicate, const WeightedDemingResult& result, const SampleColumns& columns)
{
    RegressionRows rows;
    rows.title = duplicate ? "  Results of Weighted Deming Regression Analysis (dupl.)"
                           : "  Results of Weighted Deming Regression Analysis (Single)";
    SetDemingRowLayout(rows);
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

const WeightedDemingDialog* Dialog()
{
    return Forms::Get<WeightedDemingDialog>();
}

// The run of the analysis on `samples`, presented in the window.
bool Run(ResultsWindow& window, const RegressionSamples& samples, const WeightedDemingOptions& options,
         RegressionPresentation& how)
{
    const bool duplicate = samples.columns.duplicate;
    WeightedDemingResult result;
    RegressionOptions analysis = options.analysis;
    analysis.listed = samples.held;
    // Its n leave-one-out refits take long at large data: a Cancel stops
    // the run before its first figure.
    const bool computed = RunWatchedComputation(QStringLiteral("Computing the Weighted Deming regression..."), [&] {
        result = duplicate ? AnalyseWeightedDemingDuplicate(samples.n, samples.x1, samples.x2, samples.y1, samples.y2,
                                                            options.weighting, analysis)
                           : AnalyseWeightedDemingSingle(samples.n, samples.x, samples.y, options.ratio,
                                                         options.weighting, analysis);
    });
    if (!computed)
        return false;
    NameDataCause(result.run, samples);
    // The duplicate columns are written in pairs with the weighting rows.
    SampleColumns columns = samples.columns;
    if (duplicate)
        columns.shown = false;
    const RegressionRows rows = MakeRows(duplicate, result, samples.columns);
    how.rows = &rows;
    const bool filled = PresentRegressionRun(window, how, result.run, columns, options);
    how.rows = nullptr;
    return filled;
}

} // namespace

bool AnalyseWeightedDemingRegression(ResultsWindow& window)
{
    const WeightedDemingDialog* dialog = Dialog();
    const WeightedDemingOptions options = dialog->Options();
    RegressionPresentation how;
    how.xyCaption = "XY-plot Weighted Deming regression analysis";
    how.lineStage = RegressionStage::kComplete;
    how.lineInSingle = false;
    // Duplicate data leave the pointer as it is.
    how.busyPointer = !options.duplicate;
    BeginRegressionRun(window, how);

    RegressionSamples samples;
    // The replicates, as single data, are read in single precision.
    const bool read = ReadSamplesInSingle(dialog, options.duplicate, samples);
    if (!read)
        return StopRun(window, ReadFailureMessage(samples));
    return Run(window, samples, options, how);
}

} // namespace vq
