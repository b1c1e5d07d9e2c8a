/*
 * Runs the ordinary least-squares analysis through the shared regression pipeline in a fixed
 * order: begin the run, read the dialog's options and samples, compute, then present. The grid
 * layout comes from one static RegressionRows, whose address the presentation holds.
 */
#include "regression/OrdinaryLeastSquaresResults.h"

#include "platform/runtime/Forms.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "regression/RegressionRun.h"
#include "regression/calc/OrdinaryLeastSquares.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"
#include "regression/RegressionWindows.h"

namespace vq {

namespace {


RegressionRows MakeRows()
{
    RegressionRows rows;
    rows.title = "  Results of Ordinary Least-Squares Regression Analysis";
    rows.header = {{1, 4, "  Analyst: "}, {1, 5, "  Analyte: "},
                   {3, 5, "  Date: "}};
    rows.residualColumns = {{"x value", ResidualColumn::kX},
                            {"y value", ResidualColumn::kY},
                            {"Estim. y ", ResidualColumn::kFitted},
                            {"Res. (y-(a0+bx)", ResidualColumn::kE},
                            {"St. res.((y-(a0+bx))/SDy.x)", ResidualColumn::kZ}};
    return rows;
}

RegressionPresentation Presentation()
{
    RegressionPresentation how;
    how.rows = &OrdinaryLeastSquaresRows();
    how.xyCaption = "X-Y plot Ord. least-squares reg. analysis";
    // With this set, a residual plot failure stops the run.
    how.residualFailureStops = true;
    return how;
}

} // namespace

const RegressionRows& OrdinaryLeastSquaresRows()
{
    // Built on the first call and reused afterwards. Its address stays valid for the program's
    // life, which is what lets Presentation store a pointer to it.
    static const RegressionRows rows = MakeRows();
    return rows;
}

bool AnalyseOrdinaryRegression(ResultsWindow& window)
{
    const RegressionPresentation how = Presentation();
    BeginRegressionRun(window, how);
    const auto* dialog = Forms::Get<OrdinaryLeastSquaresDialog>();
    const RegressionDialogOptions options = dialog->Options();
    RegressionSamples samples;
    if (!ReadRegressionSamples(dialog, options.duplicate, samples))
        return StopRun(window, ReadFailureMessage(samples));
    RegressionOptions analysis = options.analysis;
    // The typed values of the samples travel with the options, alongside the n, x and y passed
    // directly.
    analysis.typed = SamplesAsTyped(samples);
    RegressionResult run = AnalyseOrdinaryLeastSquares(samples.n, samples.x, samples.y, analysis);
    NameDataCause(run, samples);
    return PresentRegressionRun(window, how, run, samples.columns, options);
}

} // namespace vq
