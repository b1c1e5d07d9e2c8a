#include "regression/PassingBablokResults.h"

#include "platform/basic/Convert.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "regression/PassingBablokDialog.h"
#include "regression/RegressionPlots.h"
#include "regression/RegressionRun.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsListing.h"
#include "windows/ResultsWindow.h"
#include "windows/WatchedComputation.h"
#include "platform/runtime/RunStop.h"
#include "regression/RegressionWindows.h"

#include <algorithm>

namespace vq {

const char* const kPassingBablokNoLimits = "  Confidence limits could not be computed";

namespace {


constexpr int kSlopeRow = 11;
constexpr int kRRow = 16;
constexpr int kRunsRow = 18;
constexpr int kInterceptRow = 20;
constexpr int kCriticalRow = 24;
constexpr int kResidualRow = 30;

const RegressionRows& HeaderRows()
{
    static const RegressionRows rows = [] {
        RegressionRows r;
        r.title = "  Results of (Passing-Bablok) Regression Analysis";
        r.header = {{1, 4, "  Analyst: "}, {3, 4, "  Analyte: "},
                    {3, 5, "  Date: "}};
        return r;
    }();
    return rows;
}

void PbText(VaSpread& g, int col, int row, const char* text) { WriteResultText(g, col, row, QString::fromLatin1(text)); }

// An estimate, its 95% interval and the verdict of its test of `tested`,
// from `row`; without limits the interval and the verdict give way to a
// note.
void WriteCoefficient(VaSpread& g, int row, const char* label, const char* testLabel, const ResultFigure& estimate,
                      bool limits, const ResultFigure& low, const ResultFigure& high, double tested, bool inside,
                      const char* notSignificant, const char* significant, const FigureUnit& unit)
{
    PbText(g, 1, row, label);
    PbText(g, 1, row + 1, "  95%-Conf. Int.:");
    PbText(g, 1, row + 2, testLabel);
    if (!limits) {
        WriteResultNumber(g, 2, row, estimate, unit);
        PbText(g, 2, row + 1, kPassingBablokNoLimits);
        PbText(g, 2, row + 2, kPassingBablokNoLimits);
        return;
    }
    WriteResultEstimateAndLimits(g, {2, row}, estimate, {2, row + 1}, low, high, tested, !inside, unit);
    PbText(g, 2, row + 2, inside ? notSignificant : significant);
}

// A critical value typed and the line's difference from x there.
void WriteCritical(VaSpread& g, int row, const char* valueLabel, const char* differenceLabel, double xc,
                   const ResultFigure& difference, const FigureUnit& x, const FigureUnit& y)
{
    PbText(g, 1, row, valueLabel);
    WriteResultNumber(g, 2, row, ResultFigure::AsHeld(xc), x);
    PbText(g, 1, row + 1, differenceLabel);
    WriteResultNumber(g, 2, row + 1, difference, y);
}

void HandLineToPlotWindow(double a, double b)
{
    PlotWindow* xy = &LoadPlotWindow(QString::fromLatin1(kXYPlotWindow));
    SetControlText(xy, PlotWindow::kInterceptBox, QString::fromStdString(DoubleText(a)));
    SetControlText(xy, PlotWindow::kSlopeBox, QString::fromStdString(DoubleText(b)));
}

} // namespace

void WritePassingBablokResults(VaSpread& g, const PassingBablokResult& run, const SampleColumns& columns,
                               bool residualTable)
{
    if (!run.Reached(PassingBablokStage::kSlope))
        return;
    const PassingBablokEstimate& e = run.estimate;
    const PassingBablokResult::Shown& s = run.shown;
    ClearResultsGrid(g);
    WriteRegressionHeader(g, HeaderRows(), run.n, columns);
    const int n = std::min({run.n, int(run.x.size()) - 1, int(run.y.size()) - 1});
    const double xSize = n > 0 ? LargestSize(run.x.data(), n) : 0.0;
    const double ySize = n > 0 ? LargestSize(run.y.data(), n) : 0.0;
    const FigureUnit x = DataUnit(xSize), yData = DataUnit(ySize);
    const FigureUnit y = DataUnit(std::max(xSize, ySize));
    WriteCoefficient(g, kSlopeRow, "  Slope b:", "  Test for slope deviation from 1:", s.b, e.limits, s.bLow,
                     s.bHigh, 1, run.slopeIsOne, "Slope not significantly different from 1",
                     "Slope significantly different from 1", PerUnit(y, x));
    PbText(g, 1, kRRow, "Rank corr. coefficient:");
    WriteResultNumber(g, 2, kRRow, s.r);
    WriteResultText(g, 3, kRRow, QString::fromStdString(run.rClass));
    if (!run.Reached(PassingBablokStage::kIntercept))
        return;

    PbText(g, 1, kRunsRow, "  Test for dev. from linearity");
    WriteResultText(g, 2, kRunsRow, QString::fromStdString(run.runsClass));
    WriteCoefficient(g, kInterceptRow, "  Intercept  a0", "  Test for intercept deviation from 0:", s.a, e.limits,
                     s.aLow, s.aHigh, 0, run.interceptIsZero, "Intercept not significantly different from zero",
                     "Intercept significantly different from zero", y);
    PbText(g, 1, kInterceptRow + 3, "  ");
    if (run.xc1Given)
        WriteCritical(g, kCriticalRow, "  Critical value Xc1", "  Difference Yc1 - Xc1", run.xc1, s.yc1Difference,
                      x, y);
    if (run.xc2Given)
        WriteCritical(g, kCriticalRow + 2, "  Critical value Xc2", "  Difference Yc2 - Xc2 ", run.xc2,
                      s.yc2Difference, x, y);
    if (!run.Reached(PassingBablokStage::kComplete) || !residualTable)
        return;

    const char* const headers[] = {"  x value", "  y value", "  Estim. y", "  Res.(vertical: y - (a0+bx))",
                                   "  St. res. at an angle to the line"};
    const ResultsListing listing(kResidualRow + 1, 5, run.n);
    for (int first : listing.BlockCols()) {
        for (int c = 0; c < 5; ++c)
            PbText(g, first + c, kResidualRow, headers[c]);
    }
    const FigureUnit units[] = {x, yData, y, y, FigureUnit{}};
    for (int i = 1; i <= run.n; ++i) {
        const size_t at = static_cast<size_t>(i);
        const ResultFigure values[] = {s.x[at], s.y[at], s.fitted[at], s.e[at], s.s[at]};
        for (int c = 0; c < 5; ++c)
            WriteResultNumber(g, listing.Col(i) + c, listing.Row(i), values[c], units[c]);
    }
}

bool AnalysePassingBablokWindow(ResultsWindow& window)
{
    RegressionPresentation how;
    BeginRegressionRun(window, how);
    const auto* dialog = Forms::Get<PassingBablokDialog>();
    if (!dialog)
        return StopRun(window, QString::fromLatin1(kErrorOccurred));
    const PassingBablokDialogOptions options = dialog->Options();
    RegressionSamples samples;
    if (!ReadRegressionSamples(dialog, options.duplicate, samples))
        return StopRun(window, ReadFailureMessage(samples));
    PassingBablokOptions analysis = options.analysis;
    analysis.typed = SamplesAsTyped(samples);
    PassingBablokResult run;
    // Its passes over the n(n - 1)/2 pairs take long at large data: a
    // Cancel stops the run before its first figure.
    const bool computed = RunWatchedComputation(QStringLiteral("Computing the Passing-Bablok regression..."), [&] {
        run = AnalysePassingBablok(samples.n, samples.x, samples.y, analysis);
    });
    if (!computed)
        return false;
    NameDataCause(run, samples);
    WritePassingBablokResults(*window.vaSpread1, run, samples.columns, options.residualTable);
    if (!run.Reached(PassingBablokStage::kComplete))
        return StopRun(window, QString::fromStdString(run.message));

    HandLineToPlotWindow(run.estimate.a, run.estimate.b);
    // A filler that fails shows "Error"; the run goes on.
    PlotXYNonparametric(run.n, run.x, run.y, run.xmin, run.xmax, run.estimate.a, run.estimate.b);
    PlotResidualsNonparametric(run.n, run.x, run.s);
    // A failed runs test is reported after everything is written and drawn;
    // the plots are this run's and are shown.
    window.SetMousePointer(kDefaultPointer);
    if (run.status == RegressionStatus::kRunsTestFailed)
        ShowRunNote(run.message);
    return true;
}

} // namespace vq
