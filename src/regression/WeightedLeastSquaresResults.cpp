/*
 * Fills the weighted least-squares results window through the shared regression presentation.
 * AnalyseWeightedRegression begins the run, takes the dialog's options and reads the worksheet
 * samples, and stops with a message when reading fails. Otherwise Run stores the weighting on the
 * window, builds a row layout that fixes where each block of the grid goes and adds the weighting
 * rows through a callback. It then computes the fit and hands fit and layout to
 * PresentRegressionRun. The layout and the presentation that points to it are both locals of Run,
 * so the pointer never outlives the rows.
 */
#include "regression/WeightedLeastSquaresResults.h"

#include "platform/basic/DecimalRounding.h"
#include "regression/RegressionResultsGrid.h"
#include "regression/RegressionRun.h"
#include "regression/WeightedLeastSquaresDialog.h"
#include "regression/calc/WeightedLeastSquares.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"
#include "regression/RegressionWindows.h"

namespace vq {

namespace {

// The exponents whose weighting has a name.
constexpr float kWlsSquareRootExponent = 1.0f;
constexpr float kWlsProportionalExponent = 2.0f;

// Row 13: the truncation limit, a value of x.
constexpr int kWlsTruncationRow = 13;

// Rows 11 to 13: the weighting as the fit read it, the truncation limit in
// the unit of x (`x`).
void WriteWeightingRows(VaSpread& g, const WeightingOptions& w, const FigureUnit& x)
{
    WriteResultText(g, 1, 11, QStringLiteral("  Display of weighting parameters"));
    WriteResultText(g, 1, 12, QStringLiteral("  Weighting exponent = "));
    // The values typed, not the singles the fit took (0.7, not 0.69999999).
    WriteResultNumber(g, 2, 12, ResultFigure::AsHeld(SingleDecimalValue(w.exponent)));
    // The test uses the single as the fit read it, while the value written above is its decimal
    // form.
    if (w.exponent == kWlsSquareRootExponent)
        WriteResultText(g, 3, 12, QStringLiteral("  (square root relationship)"));
    else if (w.exponent == kWlsProportionalExponent)
        WriteResultText(g, 3, 12, QStringLiteral("  (proportional relationship)"));
    // A limit of 0, the dialog's default, leaves row 13 empty.
    if (w.truncation > 0) {
        WriteResultText(g, 1, kWlsTruncationRow, QStringLiteral("  Truncation of weighting at lower limit = "));
        // The limit is written with the unit of x that RegressionUnitsOf gives for the run.
        WriteResultNumber(g, 2, kWlsTruncationRow, ResultFigure::AsHeld(SingleDecimalValue(w.truncation)), x);
    }
}

RegressionRows MakeRows(const WeightingOptions& weighting)
{
    RegressionRows rows;
    rows.title = "  Results of Weighted Least-Squares Regression Analysis";
    // Analyst and Analyte share row 4, in columns 1 and 3; Date sits alone on row 5.
    rows.header = {{1, 4, "  Analyst: "}, {3, 4, "  Analyte: "},
                   {1, 5, "  Date: "}};
    rows.slopeStage = RegressionStage::kRuns; // the slope block comes with the runs test
    // The slope block starts on row 14, right after the weighting rows 11 to 13 that extraRows
    // writes.
    rows.slopeRow = 14;
    rows.rRow = 19;
    rows.rLabel = "  Weighted correlation coefficient";
    rows.sdyxRow = 20;
    rows.sdyxLabel = "  SDy.x prop. factor";
    rows.runsRow = 21;
    rows.interceptRow = 23;
    rows.criticalRow = 29;
    rows.outlierRow = 34;
    // Outliers are listed from this row on, and moreRow holds the note for pairs beyond those
    // listed.
    rows.firstPairRow = 37;
    rows.moreRow = 50;
    rows.bandRow = 52;
    rows.bandEstimateHeader = "Estim. y value";
    rows.residualRow = 64;
    rows.residualColumns = {{"x value", ResidualColumn::kX},
                            {"y value", ResidualColumn::kY},
                            {"Estim. y", ResidualColumn::kFitted},
                            {"Residuals: (y-(a0+bx)", ResidualColumn::kE},
                            {"St. residuals", ResidualColumn::kZ}};
    // The lambda captures the weighting by value, so it stays valid after MakeRows returns.
    rows.extraRows = [weighting](VaSpread& g, const RegressionResult& run) {
        WriteWeightingRows(g, weighting, RegressionUnitsOf(run).x);
    };
    return rows;
}

bool Run(ResultsWindow& window, const RegressionSamples& samples, const WeightedLeastSquaresOptions& options)
{
    // The weighting of the fit stays on the window.
    const WeightingOptions& weighting = options.weighting;
    // These are set before the fit runs, so the window holds them even when the run stops later.
    window.setProperty("mWeightExponent", weighting.exponent);
    window.setProperty("mTruncationLimit", weighting.truncation);
    const RegressionRows rows = MakeRows(weighting);
    RegressionPresentation how;
    // The pointer is to the local rows and is only used by the PresentRegressionRun call below,
    // inside this function.
    how.rows = &rows;
    how.xyCaption = "X-Y plot Weighted least-squares reg. analysis";
    RegressionOptions analysis = options.analysis;
    analysis.typed = SamplesAsTyped(samples);
    RegressionResult run = AnalyseWeightedLeastSquares(samples.n, samples.x, samples.y, analysis, options.weighting);
    NameDataCause(run, samples);
    // The result of PresentRegressionRun is this run's result.
    return PresentRegressionRun(window, how, run, samples.columns, options);
}

WeightedLeastSquaresDialog* WlsDialog()
{
    return Forms::Get<WeightedLeastSquaresDialog>();
}

} // namespace

bool AnalyseWeightedRegression(ResultsWindow& window)
{
    RegressionPresentation how;
    // The run is begun with a default presentation before the dialog is read. Run builds its own
    // presentation, with rows and caption, for the results.
    BeginRegressionRun(window, how);
    const WeightedLeastSquaresDialog* dialog = WlsDialog();
    const WeightedLeastSquaresOptions options = dialog->Options();
    RegressionSamples samples;
    // A read failure ends the run here with the samples' message. The options are already read by
    // then, but nothing is computed.
    if (!ReadRegressionSamples(dialog, options.duplicate, samples))
        return StopRun(window, ReadFailureMessage(samples));
    return Run(window, samples, options);
}

} // namespace vq
