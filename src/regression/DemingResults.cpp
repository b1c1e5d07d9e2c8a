#include "regression/DemingResults.h"

#include "platform/basic/DecimalRounding.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/DemingDialog.h"
#include "regression/RegressionRun.h"
#include "regression/calc/Deming.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WatchedComputation.h"
#include "platform/runtime/RunStop.h"
#include "regression/RegressionWindows.h"

#include <cmath>

namespace vq {

namespace {

// The row of the SD ratio, assigned (single data) or estimated (duplicate).
constexpr int kRatioRow = 18;

RegressionRows MakeRows(bool duplicate, double assignedRatio)
{
    RegressionRows rows;
    rows.title = duplicate ? "  Results of Deming Regression Analysis (duplicate option)"
                           : "  Results of Deming Regression Analysis (single option)";
    rows.titleBold = !duplicate;
    SetDemingRowLayout(rows);
    rows.sdyxLabel = "  SDyx (vertical)";
    rows.extraStage = RegressionStage::kSdyx;
    rows.extraRows = [duplicate, assignedRatio](VaSpread& g, const RegressionResult& run) {
        if (duplicate)
            WriteSdRatioRow(g, QStringLiteral("  Estimated SDax/SDay"), ResultFigure::Derived(std::sqrt(run.fit.lambda)));
        else
            WriteSdRatioRow(g, QStringLiteral("  Assigned   SDax/SDay"), ResultFigure::AsHeld(assignedRatio));
    };
    return rows;
}

} // namespace

void WriteSdRatioRow(VaSpread& g, const QString& label, const ResultFigure& ratio)
{
    WriteResultText(g, 1, kRatioRow, label);
    WriteResultNumber(g, 2, kRatioRow, ratio);
}

void SetDemingRowLayout(RegressionRows& rows)
{
    rows.header = {{1, 4, "  Analyst: "}, {3, 4, "  Analyte: "},
                   {1, 5, "  Date: "}};
    rows.blankTestCells = true;
    rows.runsRow = 19;
    rows.interceptRow = 20;
    rows.criticalRow = 25;
    rows.outlierRow = 29;
    rows.firstPairRow = 31;
    rows.moreRow = 43;
    rows.bandRow = 44;
    rows.bandEstimateHeader = "Estim. y";
    rows.residualRow = 57;
    rows.residualColumns = {{"  x value", ResidualColumn::kX},
                            {"  y value", ResidualColumn::kY},
                            {"  Estim. y", ResidualColumn::kFitted},
                            {"  Res. (vertical: y - (a0+bx))", ResidualColumn::kE},
                            {"  St. res. at an angle to the line", ResidualColumn::kZ}};
}

bool AnalyseDemingRegression(ResultsWindow& window)
{
    const auto* dialog = Forms::Get<DemingDialog>();
    const DemingOptions options = dialog->Options();
    // The ratio the fit took, shown as typed (1.3, not 1.29999995).
    const RegressionRows rows = MakeRows(options.duplicate, SingleDecimalValue(options.ratio));
    RegressionPresentation how;
    how.rows = &rows;
    how.xyCaption = "XY-plot Deming regression analysis";
    how.lineStage = RegressionStage::kComplete;
    how.lineInSingle = !options.duplicate;
    how.residualSymbols = true;
    // Duplicate data leave the pointer as it is.
    how.busyPointer = !options.duplicate;
    BeginRegressionRun(window, how);

    RegressionSamples samples;
    const bool read = options.duplicate ? ReadRegressionSamples(dialog, true, samples)
                                        : ReadSamplesInSingle(dialog, false, samples);
    if (!read)
        return StopRun(window, ReadFailureMessage(samples));
    RegressionResult run;
    RegressionOptions analysis = options.analysis;
    analysis.listed = samples.held;
    // Its jackknife of n refits takes long at large data: a Cancel stops
    // the run before its first figure.
    const bool computed = RunWatchedComputation(QStringLiteral("Computing the Deming regression..."), [&] {
        run = options.duplicate ? AnalyseDemingDuplicate(samples.n, samples.x1, samples.x2, samples.y1, samples.y2,
                                                         analysis)
                                : AnalyseDemingSingle(samples.n, samples.x, samples.y, options.ratio, analysis);
    });
    if (!computed)
        return false;
    NameDataCause(run, samples);
    return PresentRegressionRun(window, how, run, samples.columns, options);
}

} // namespace vq
