#include "regression/RegressionRun.h"

#include "windows/ReaderSources.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Dialogs.h"
#include "regression/RegressionDialogCommon.h"
#include "regression/RegressionPlots.h"

#include <type_traits>
#include "stats/DescriptiveDetail.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"
#include "regression/RegressionWindows.h"

#include <exception>

namespace vq {

bool Ticked(const VbForm* form, const char* name)
{
    return CheckValue(form, QString::fromLatin1(name)) == kChecked;
}

std::optional<double> OptionalNumber(const BoxValues& boxes, const char* box)
{
    return boxes.Holds(box) ? std::optional<double>(boxes.Number(box)) : std::nullopt;
}

RegressionDialogOptions ReadRegressionDialogOptions(const VbForm* dialog)
{
    const BoxValues boxes = CheckedBoxes(dialog);
    RegressionDialogOptions o;
    o.duplicate = !OptionValue(dialog, QString::fromLatin1(kSingleDataOption));
    o.bandInPlot = Ticked(dialog, kBandInPlotCheck);
    o.residualTable = Ticked(dialog, kResidualTableCheck);
    o.analysis.criticalX1 = OptionalNumber(boxes, kCriticalX1Box);
    o.analysis.criticalX2 = OptionalNumber(boxes, kCriticalX2Box);
    o.analysis.outlierLimit = boxes.Single(kOutlierLimitBox);
    o.analysis.bandTable = Ticked(dialog, kBandTableCheck);
    return o;
}

QStringList RegressionPlotWindows()
{
    return {QString::fromLatin1(kXYPlotWindow), QString::fromLatin1(kResidualPlotWindow)};
}

namespace {

// The singles of values read both ways, widened; their values as held
// into `held`.
std::vector<double> AsDouble(const std::vector<HeldSingle>& v, std::vector<double>& held)
{
    std::vector<double> single(v.size(), 0.0);
    held.assign(v.size(), 0.0);
    for (std::size_t i = 1; i < v.size(); ++i) {
        single[i] = v[i].single;
        held[i] = v[i].held;
    }
    return single;
}
std::vector<double> AsDouble(const std::vector<double>& v, std::vector<double>&) { return v; }

// The readers' failures show their own messages and set the flag; a column
// box or cell that is not a number is a run-time error of the run.
template <class T>
bool ReadSamples(const VbForm* dialog, bool duplicate, RegressionSamples& s)
{
    std::vector<std::string> ids;
    int16_t errorFlag = 0, n = 0;
    int16_t col[4] = {0, 0, 0, 0};
    const BoxValues boxes = CheckedBoxes(dialog);
    for (int i = 0; i < (duplicate ? 4 : 2); ++i)
        col[i] = boxes.Whole(kDataColumnBoxes[i]);
    const int16_t idCol = boxes.WholeOr(kIdColumnBox, 0);
    s.columns.duplicate = duplicate;
    ReadFailure& failure = s.failure;
    // A read in single precision keeps the same cells as the worksheet
    // holds them, for the listing: x, y (x1, x2, y1, y2).
    std::vector<double> held[4];
    try {
        if (!duplicate) {
            std::vector<T> x, y;
            if (!ReadSingleXY(WorksheetCells(), col[0], col[1], idCol, ids, x, y, n, errorFlag, &failure))
                return false;
            s.x = AsDouble(x, held[0]);
            s.y = AsDouble(y, held[1]);
        } else {
            std::vector<T> x1, x2, y1, y2;
            if (!ReadDuplicateXY(WorksheetCells(), col[0], col[1], col[2], col[3], idCol, ids, x1, x2, y1, y2, n,
                                 errorFlag, &failure))
                return false;
            s.x1 = AsDouble(x1, held[0]);
            s.x2 = AsDouble(x2, held[1]);
            s.y1 = AsDouble(y1, held[2]);
            s.y2 = AsDouble(y2, held[3]);
            s.x = PairMeans(n, s.x1, s.x2);
            s.y = PairMeans(n, s.y1, s.y2);
        }
    } catch (const VbError&) {
        return false;
    }
    for (int k = 0; k < 4; ++k)
        s.columns.col[k] = col[k];
    s.ids = std::move(ids);
    s.n = n;
    if (errorFlag == 1)
        return false;
    if constexpr (std::is_same_v<T, HeldSingle>) {
        HeldPoints points = duplicate ? HeldPointsOf(n, held[0], held[1], held[2], held[3])
                                      : HeldPointsOf(n, held[0], held[1]);
        s.held = {std::move(points.x), std::move(points.y)};
    }
    return true;
}

} // namespace

bool ReadRegressionSamples(const VbForm* dialog, bool duplicate, RegressionSamples& samples)
{
    return ReadSamples<double>(dialog, duplicate, samples);
}

TypedPoints SamplesAsTyped(const RegressionSamples& samples)
{
    if (!samples.columns.duplicate)
        return {};
    return TypedPairMeans(samples.n, samples.x1, samples.x2, samples.y1, samples.y2, samples.singlePrecision);
}

bool ReadSamplesInSingle(const VbForm* dialog, bool duplicate, RegressionSamples& samples)
{
    samples.singlePrecision = true;
    return ReadSamples<HeldSingle>(dialog, duplicate, samples);
}

namespace {

// A data column of the samples, named by its role, with its values.
struct SampleColumn {
    NamedColumn named;
    const std::vector<double>* values;
};

// The data columns in the order of their boxes: x and y, or x1, x2, y1 and
// y2 (the x columns the first half).
std::vector<SampleColumn> NamedSampleColumns(const RegressionSamples& samples)
{
    const SampleColumns& c = samples.columns;
    if (c.duplicate)
        return {{{"x1", c.col[0]}, &samples.x1},
                {{"x2", c.col[1]}, &samples.x2},
                {{"y1", c.col[2]}, &samples.y1},
                {{"y2", c.col[3]}, &samples.y2}};
    return {{{"x", c.col[0]}, &samples.x}, {{"y", c.col[1]}, &samples.y}};
}

// The line that names a step that overflowed with the value farthest from 0
// of the columns it works on: those of the variable its name tells (the x
// columns alone when `inX`), else all.
std::string OverflowCause(const RegressionSamples& samples, const OverflowStep& overflow, bool inX)
{
    const std::vector<SampleColumn> columns = NamedSampleColumns(samples);
    const char variable = inX ? 'x' : StepVariable(overflow.step);
    const std::size_t half = columns.size() / 2;
    const std::size_t first = variable == 'y' ? half : 0;
    const std::size_t last = variable == 'x' ? half : columns.size();
    ColumnValue farthest;
    for (std::size_t k = first; k < last; ++k)
        KeepFarthestFromZero(columns[k].named, samples.n, *columns[k].values, farthest);
    // A single-precision step holds the value as single precision does.
    farthest.single = farthest.single || overflow.single;
    return OverflowLine(farthest, overflow);
}

// The cell of sample i that is below 0, else one of 0: "x: column 19, row
// 4 holds -1E+300, not above 0."
std::string NonPositiveCause(const RegressionSamples& samples, int i)
{
    const std::vector<SampleColumn> columns = NamedSampleColumns(samples);
    for (const bool negative : {true, false}) {
        for (const SampleColumn& column : columns) {
            const std::vector<double>& v = *column.values;
            if (i < 1 || static_cast<std::size_t>(i) >= v.size())
                continue;
            const double value = v[static_cast<std::size_t>(i)];
            if (negative ? value < 0 : value <= 0)
                return NotAboveZeroLine({column.named, i, value, samples.singlePrecision});
        }
    }
    return {};
}

// The line naming the cell of a point that a weighted fit projected onto
// its line at 0 or below, as typed, with the fit and its round: "x: column
// 2, row 17 holds 1e-39; in the jackknife's refit without row 6, round 2 of
// the weighting projects this point onto the line at x = -0.000337045, not
// above 0, where it cannot be weighted." (Single data: the point is the
// sample's x and y.) Of duplicate data the point is the sample's pair
// means, named by the two replicates of the coordinate that fell: "x1:
// column 2, row 4 holds 11.30, x2: column 3 holds 11.50; ... projects the
// mean of this pair onto the line at x = ...".
std::string ProjectedPointCause(const RegressionSamples& samples, const ProjectedPoint& point)
{
    const std::vector<SampleColumn> columns = NamedSampleColumns(samples);
    const int row = point.sample;
    // The worksheet's grid holds the names in its row 1: value i in grid row i + 1.
    const auto typed = [row](const SampleColumn& column) {
        std::string text = WorksheetCells().CellText(column.named.column, row + 1);
        return text.empty() ? ValueText(static_cast<float>((*column.values)[static_cast<std::size_t>(row)])) : text;
    };
    const std::string fit = point.leftOut == 0
                                ? std::string("in the fit on all rows")
                                : "in the jackknife's refit without row " + std::to_string(point.leftOut);
    std::string cells, what = "this point";
    if (samples.columns.duplicate) {
        const SampleColumn& first = columns[point.inX ? 0 : 2];
        const SampleColumn& second = columns[point.inX ? 1 : 3];
        cells = ColumnLineStart(first.named) + ", row " + std::to_string(row) + " holds " + typed(first) + ", " +
                ColumnLineStart(second.named) + " holds " + typed(second);
        what = "the mean of this pair";
    } else {
        const SampleColumn& column = columns[point.inX ? 0 : 1];
        cells = ColumnLineStart(column.named) + ", row " + std::to_string(row) + " holds " + typed(column);
    }
    return cells + "; " + fit + ", round " + std::to_string(point.round) + " of the weighting projects " + what +
           " onto the line at " + (point.inX ? "x" : "y") + " = " + ValueText(static_cast<float>(point.projected)) +
           ", not above 0, where it cannot be weighted.";
}

// Whether v(1..n) are one number in single precision (values read in
// double that differ only beyond it).
bool AllEqualInSingle(int n, const std::vector<double>& v)
{
    for (int i = 2; i <= n; ++i) {
        if (static_cast<float>(v[static_cast<std::size_t>(i)]) != static_cast<float>(v[1]))
            return false;
    }
    return true;
}

// The line naming the x (`which` 0) or y (1) of samples whose values, or
// whose replicates' means, are all values[1] (`inSingle`: all one number in
// single precision, differing beyond it). Values held in single precision
// as one that differ as the worksheet holds them are not called equal.
std::string ConstantSamplesLine(std::vector<NamedColumn> columns, const RegressionSamples& samples,
                                const std::vector<double>& values, int which, bool inSingle = false)
{
    const double v = values[1];
    const std::string value = inSingle || samples.singlePrecision ? ValueText(static_cast<float>(v)) : ValueText(v);
    if (samples.columns.duplicate) {
        // x1, x2, y1, y2: the replicates of one variable
        columns = {columns[2 * static_cast<std::size_t>(which)], columns[2 * static_cast<std::size_t>(which) + 1]};
        return EqualMeansLine(columns, value, inSingle);
    }
    const NamedColumn& column = columns[static_cast<std::size_t>(which)];
    const bool singleOnly =
        inSingle || (samples.singlePrecision && ColumnVariesAsHeld(static_cast<int16_t>(column.column), samples.n));
    return NoDispersionLine({ConstantColumn{column, value, singleOnly}});
}

} // namespace

void NameDataCause(std::string& message, RegressionStatus status, int needed, const RegressionSamples& samples,
                   const RunCauses& causes)
{
    if (causes.overflow.Named()) {
        message = WithCause(message, OverflowCause(samples, causes.overflow, causes.overflowInX));
        return;
    }
    if (status == RegressionStatus::kNonPositive) {
        message = WithCause(message, NonPositiveCause(samples, causes.refusedSample));
        return;
    }
    if (causes.projected.Named() && causes.projected.sample >= 1 && causes.projected.sample <= samples.n) {
        message = WithCause(message, ProjectedPointCause(samples, causes.projected));
        return;
    }
    std::vector<NamedColumn> columns;
    for (const SampleColumn& column : NamedSampleColumns(samples))
        columns.push_back(column.named);
    std::string cause;
    if (status == RegressionStatus::kTooFewPairs) {
        const GridCells sheet = WorksheetCells();
        std::vector<int> gapRows;
        for (const NamedColumn& column : columns)
            gapRows.push_back(FirstGapRow(sheet, column.column));
        cause = TooFewValuesLine(columns, samples.n, needed, gapRows);
    } else if (status == RegressionStatus::kNoDispersion && samples.n >= 1) {
        cause = ConstantSamplesLine(columns, samples, samples.x, 0);
    } else if ((status == RegressionStatus::kNotComputed || status == RegressionStatus::kErrorOccurred) &&
               samples.n >= 1 && samples.y.size() > static_cast<std::size_t>(samples.n) &&
               AllEqual(samples.n, samples.y)) {
        // Every y the same: the fit, or the test of its slope, fails on it.
        message = WithCauseInstead(message, ConstantSamplesLine(columns, samples, samples.y, 1));
        return;
    } else if ((status == RegressionStatus::kNotComputed || status == RegressionStatus::kErrorOccurred) &&
               samples.n >= 1 && !samples.singlePrecision) {
        // Values read in double that single precision holds as one number:
        // the estimate fails on differences beyond it.
        for (int which : {0, 1}) {
            const std::vector<double>& v = which == 0 ? samples.x : samples.y;
            if (v.size() > static_cast<std::size_t>(samples.n) && AllEqualInSingle(samples.n, v)) {
                message = WithCauseInstead(message, ConstantSamplesLine(columns, samples, v, which, true));
                return;
            }
        }
    }
    message = WithCause(message, cause);
}

QString ReadFailureMessage(const RegressionSamples& samples)
{
    return QString::fromStdString(ReadFailureMessage(kErrorOccurred, samples.failure));
}

void BeginRegressionRun(ResultsWindow& window, const RegressionPresentation& how)
{
    if (how.busyPointer)
        window.SetMousePointer(kHourglassPointer);
    // The title, project and data-description labels run on into the empty
    // cells to their right, whether or not the run goes through.
    window.vaSpread1->SetAllowCellOverflow(true);
}

namespace {

// The fitted line and its band as the x-y plot draws them.
RegressionLinePlot LinePlotOf(const RegressionResult& a, bool band)
{
    RegressionLinePlot line;
    line.a0 = a.fit.a;
    line.b = a.fit.b;
    line.xFrom = a.xmin;
    line.xTo = a.xmax;
    line.band = band && a.band.finite; // a band that overflowed is not drawn
    line.p = a.positions;
    line.seP = a.fit.seBand;
    line.t = a.t975;
    return line;
}

// The plots of a complete run; false when the run must stop.
bool DrawPlots(const RegressionPresentation& how, const RegressionResult& a, bool band)
{
    const RegressionLinePlot line = LinePlotOf(a, band);
    // A filler that fails shows "Error" and the run keeps what it drew,
    // except where the analysis stops on its residual plot.
    const OutlierState& o = a.outliers;
    if (o.outlierCount > 0) {
        PlotXYRegressionOutliers(a.n, a.x, a.y, o.flags, o.outlierCount, line);
        PlotResidualsOutliers(a.n, a.resX, o.flags, o.outlierCount, a.z, how.residualSymbols);
        return true;
    }
    PlotXYRegression(a.n, a.x, a.y, line);
    if (how.residualFailureStops)
        return PlotResiduals(a.n, a.resX, a.z, FillerFailure::kQuiet);
    PlotResiduals(a.n, a.resX, a.z);
    return true;
}

void HandLineToPlotWindow(const RegressionPresentation& how, const RegressionResult& run)
{
    PlotWindow* xy = &LoadPlotWindow(QString::fromLatin1(kXYPlotWindow));
    const auto text = [&how](double v) {
        return QString::fromStdString(how.lineInSingle ? SingleText(static_cast<float>(v)) : DoubleText(v));
    };
    SetControlText(xy, PlotWindow::kInterceptBox, text(run.fit.a));
    SetControlText(xy, PlotWindow::kSlopeBox, text(run.fit.b));
}

} // namespace

bool PresentRegressionRun(ResultsWindow& window, const RegressionPresentation& how, const RegressionResult& run,
                          const SampleColumns& columns, const RegressionDialogOptions& options)
{
    WriteRegressionResults(*window.vaSpread1, *how.rows, run, columns, options.analysis.bandTable,
                           options.residualTable);
    if (run.Reached(how.lineStage))
        HandLineToPlotWindow(how, run);
    if (run.Reached(RegressionStage::kOutliers))
        window.RunOutliers() = run.outliers;
    if (!run.Reached(RegressionStage::kComplete))
        return StopRun(window, QString::fromStdString(run.message));

    if (how.xyCaption)
        LoadPlotWindow(QString::fromLatin1(kXYPlotWindow)).SetCaption(QString::fromLatin1(how.xyCaption));
    if (!DrawPlots(how, run, options.bandInPlot))
        return StopRun(window, QString::fromLatin1(kErrorOccurred));
    // A failed runs test is reported only now, after everything is written
    // and drawn; the plots are this run's and are shown.
    window.SetMousePointer(kDefaultPointer);
    if (run.status == RegressionStatus::kRunsTestFailed)
        ShowRunNote(run.message);
    return true;
}

} // namespace vq
