/*
 * Runs the difference-plot analysis of duplicate data in a results window: four worksheet columns
 * x1, x2, y1 and y2 are read and reported as an absolute part and a relative part, on the fraction
 * or percent scale. AnalyseDuplicateDifferencePlot takes its options from the dialog, reads the
 * cells and hands them to AnalyseDuplicateDifferences. It then walks the stages the analysis
 * reached, drawing each chart through the shared fillers and writing the header, scale figures,
 * correlation, outliers and optional listing into fixed grid rows. Every exit goes through
 * EndDifferenceRead or EndDifferenceRun, the latter with the list of plot windows filled so far.
 */
#include "diffplot/DuplicateDifferencePlot.h"

#include "windows/ProjectHeader.h"
#include "windows/ReaderSources.h"
#include "diffplot/DifferenceGrid.h"
#include "diffplot/DifferencePlots.h"
#include "diffplot/calc/DuplicateDifferences.h"
#include "diffplot/DifferencePlotDialog.h"
#include "platform/basic/Convert.h"
#include "platform/basic/FigureRounding.h"
#include "platform/basic/VbError.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/RunStop.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "stats/TypedFigures.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsListing.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "diffplot/DiffPlotWindows.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace vq {

namespace {


// At most five flagged samples are listed under an outlier count; a further line says when there
// are more.
constexpr int kListed = 5;

QString Text(const char* s) { return QString::fromLatin1(s); }
void DuplicateLabel(VaSpread& g, int col, int row, const char* s, bool bold = false) { WriteResultText(g, col, row, Text(s), bold); }

// The labels of the relative part, fraction and percent.
struct RelativeLabels {
    const char* plotCaption;
    const char* title;
    const char* mean;
    const char* tTest;
    const char* interval;
    const char* correlation;
    const char* noOutliers;
    const char* outliers;
    const char* tableTitle;
    const char* tableHead;
};

const RelativeLabels kFraction = {
    "Relative Bland-Altman Plot (Rel. y-x differences against mean of x and y)",
    "  Results for relative paired Y - X diff.:",
    "  Mean paired rel. Y - X diff.:",
    "  t-test for paired Y - X diff.: t = ",
    "  95%-interval for rel. differences: ",
    "  Correlation for rel. Y-X diff. plot: r = ",
    "  No outliers for rel. Y-X diff. ",
    "  No. of outliers for rel. Y-X diff.:",
    "Display of x, y, diffs and rel. diffs",
    "Rel. Y-X",
};
const RelativeLabels kPercent = {
    "Percent Bland-Altman Plot (Perc. y-x differences against mean of x and y)",
    "  Results for percent paired Y - X diff.:",
    "  Mean paired perc. Y - X diff.:",
    "  t-test for paired perc. Y - X diff.: t = ",
    "  95%-interval for perc. differences: ",
    "  Correlation for perc. Y-X diff. plot: r = ",
    "  No outliers for perc. Y-X diff. ",
    "  No. of outliers for perc. Y-X diff.:",
    "Display of x, y, diffs and perc. diffs",
    "Perc. Y-X",
};

// The chart of one scale: four series, or five with the flagged samples.
bool DrawScale(bool relative, const DuplicateDiffAnalysis& r, const std::vector<float>& v, const ScaleFigures<float>& f)
{
    // The fillers take double vectors, so the single-precision averages and differences are
    // widened here.
    const std::vector<double> a(r.a.begin(), r.a.end()), d(v.begin(), v.end());
    const OutlierState& o = f.outliers;
    const double mean = f.mean, sd = f.sd, lo = f.minAverage, hi = f.maxAverage;
    // With no outlier the four-series fillers are used even though flags exist; a count of 1 or
    // more draws the flagged samples as a fifth series.
    if (o.outlierCount < 1) {
        return relative ? PlotRelDifferences(r.n, a, d, lo, hi, mean, sd, f.t95)
                        : PlotDifferences(r.n, a, d, lo, hi, mean, sd, f.t95);
    }
    return relative ? PlotRelDifferencesOutliers(r.n, a, d, o.flags, o.outlierCount, lo, hi, mean, sd, f.t95)
                    : PlotDifferencesOutliers(r.n, a, d, o.flags, o.outlierCount, lo, hi, mean, sd, f.t95);
}

// The units of a run's figures: the pair means, held in single precision.
DifferenceUnits UnitsOf(const DuplicateDiffAnalysis& r)
{
    // One set of units, taken from the extents of X and Y, serves the header, the scale rows, the
    // outliers and the listing.
    return DifferenceUnitsOf(r.xMin, r.xMax, r.yMin, r.yMax);
}

void WriteHeader(VaSpread& g, const DuplicateDiffAnalysis& r, const int16_t cols[4], const DifferenceUnits& u)
{
    // The header uses fixed rows: analyte on 5, count on 8, the averaging note on 9, the columns
    // on 11 to 14, X on 16 and 17, Y on 19 and 20; the scale rows start just below, at 22.
    WriteProjectHeader(g, Text("  Results of Difference plots (dupl.)(row 1 - 55)"));
    DuplicateLabel(g, 1, 5, "  Analyte: ");
    DuplicateLabel(g, 1, 8, "  No of (x1 ,x2, y1, y2) obs: ");
    WriteResultText(g, 2, 8, QString::number(r.n));
    DuplicateLabel(g, 1, 9, "  X = (x1+x2)/2 and Y = (y1+y2)/2 ");
    const char* const names[] = {"  x1: Col:", "  x2: Col:", "  y1: Col:", "  y2: Col:"};
    for (int k = 0; k < 4; ++k) {
        DuplicateLabel(g, 1, 11 + k, names[k]);
        WriteResultText(g, 2, 11 + k, QString::number(cols[k]));
    }
    // Mean and SD are written in the computed unit and the range in the data unit.
    const struct {
        int row;
        const char* mean;
        const char* range;
        const PairColumnFigures& f;
    } blocks[] = {{16, "  Mean of X:", "  Range of X (min - max):", r.xShown},
                  {19, "  Mean of Y:", "  Range of Y (min - max):", r.yShown}};
    for (const auto& b : blocks) {
        DuplicateLabel(g, 1, b.row, b.mean);
        WriteResultNumber(g, 2, b.row, b.f.mean, u.computed);
        DuplicateLabel(g, 3, b.row, "  SD:");
        WriteResultNumber(g, 4, b.row, b.f.sd, u.computed);
        DuplicateLabel(g, 1, b.row + 1, b.range);
        WriteResultNumber(g, 2, b.row + 1, b.f.minimum, u.data);
        WriteResultNumber(g, 3, b.row + 1, b.f.maximum, u.data);
    }
}

// The outlier rows from `row`: the count line, the first five flagged
// samples (identifier, X, Y) and the line for more.
void WriteOutliers(VaSpread& g, int row, const DuplicateDiffAnalysis& r, const OutlierState& o, const char* none,
                   const char* some, const FigureUnit& data)
{
    // In the no-outlier line, the limit sits one column left of its place on a line that shows a
    // count.
    const QString limit = QString::fromStdString(SingleText(o.limit));
    if (o.outlierCount == 0) {
        DuplicateLabel(g, 1, row, none);
        DuplicateLabel(g, 2, row, "Outlier limit:");
        WriteResultText(g, 3, row, limit);
        DuplicateLabel(g, 4, row, "SD");
        return;
    }
    DuplicateLabel(g, 1, row, some);
    WriteResultValue(g, 2, row, HeldValue::Count(o.outlierCount));
    DuplicateLabel(g, 3, row, "Outlier limit:");
    WriteResultText(g, 4, row, limit);
    DuplicateLabel(g, 5, row, "SD");
    int k = 0;
    // Samples are walked in order and the walk stops at the fifth flagged one, so the first five
    // by position are listed. For example, flags at 2, 4, 7, 9, 11 and 12 fill rows row+1 to row+5
    // with samples 2 to 11, and the "more" line goes to row+6.
    for (int i = 1; i <= r.n && k < kListed; ++i) {
        if (o.flags[i] != 1)
            continue;
        ++k;
        WriteResultText(g, 1, row + k, QString::fromStdString(r.ids[i]));
        WriteResultNumber(g, 2, row + k, r.shownX[static_cast<size_t>(i)], data);
        WriteResultNumber(g, 3, row + k, r.shownY[static_cast<size_t>(i)], data);
    }
    if (o.outlierCount > kListed)
        DuplicateLabel(g, 1, row + 6, "  More than 5 outliers that are not shown");
}

// Rows 22 to 24 or 39 to 41: mean, SD, SE; t and its class; the interval.
void WriteScale(VaSpread& g, int row, const ScaleFigures<float>& f, const char* mean, const char* tTest,
                const char* interval, const FigureUnit& unit)
{
    DuplicateLabel(g, 1, row, mean);
    WriteResultNumber(g, 2, row, f.mean, unit);
    DuplicateLabel(g, 3, row, "  SD:");
    WriteResultNumber(g, 4, row, f.sd, unit);
    DuplicateLabel(g, 5, row, "  SE:");
    WriteResultNumber(g, 6, row, f.se, unit);
    // Differences without spread have no t-test.
    if (!f.noSpread) {
        DuplicateLabel(g, 1, row + 1, tTest);
        WriteResultNumber(g, 2, row + 1, f.t);
        DuplicateLabel(g, 3, row + 1, "  P:");
        WriteResultText(g, 4, row + 1, QString::fromStdString(f.tClass));
    }
    DuplicateLabel(g, 1, row + 2, interval);
    // The flag passed is true only when there is spread and the interval lies wholly on one side
    // of zero: 0.3 to 1.2 gives true, and -0.1 to 0.8 gives false.
    WriteResultLimits(g, 2, row + 2, f.lower, f.upper, 0, !f.noSpread && (f.lower > 0 || f.upper < 0), unit);
}

void WriteCorrelationRow(VaSpread& g, int row, const char* label, const ScaleFigures<float>& f)
{
    // Nor a correlation.
    if (f.noSpread)
        return;
    DuplicateLabel(g, 1, row, label);
    // The P label is written only when r was computed.
    if (f.rComputed)
        DuplicateLabel(g, 3, row, "  P:");
    WriteCorrelation(g, row, 2, 4, f);
}

void WriteTable(VaSpread& g, const DuplicateDiffAnalysis& r, const RelativeLabels& L, const DifferenceUnits& u)
{
    DuplicateLabel(g, 1, 52, L.tableTitle);
    // The listing starts at row 54 with four columns per block for n samples, and the heads on row
    // 53 are repeated for each block; Col and Row place sample i.
    const ResultsListing listing(54, 4, r.n);
    for (int first : listing.BlockCols()) {
        DuplicateLabel(g, first, 53, "X");
        DuplicateLabel(g, first + 1, 53, "Y");
        DuplicateLabel(g, first + 2, 53, "Y-X");
        DuplicateLabel(g, first + 3, 53, L.tableHead);
    }
    for (int i = 1; i <= r.n; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int col = listing.Col(i), row = listing.Row(i);
        WriteResultNumber(g, col, row, r.shownX[at], u.data);
        WriteResultNumber(g, col + 1, row, r.shownY[at], u.data);
        WriteResultNumber(g, col + 2, row, r.shownD[at], u.data);
        // The relative difference takes no unit, unlike the three data-unit columns before it.
        WriteResultNumber(g, col + 3, row, r.shownQ[at]);
    }
    listing.MarkBlocks(g);
}

void SetPlotCaption(const char* window, const char* caption)
{
    LoadPlotWindow(QString::fromLatin1(window)).SetCaption(QString::fromLatin1(caption));
}

} // namespace

bool AnalyseDuplicateDifferencePlot(ResultsWindow& window)
{
    StartDifferenceRun(window);
    window.vaSpread1->SetAllowCellOverflow(true);
    // The dialog stays loaded and hidden after OK, so this reads the entries it last accepted.
    DifferencePlotDialog* dialog = Forms::Get<DifferencePlotDialog>();
    const DifferencePlotOptions options = dialog->Options();
    int16_t n = 0, errorFlag = 0;
    int16_t cols[4] = {0, 0, 0, 0};
    std::vector<std::string> ids;
    std::vector<float> x1, x2, y1, y2;
    // The same cells as the worksheet holds them, from the same reading,
    // for the listing of the averages and for what a refusal says of them.
    std::vector<double> held1, held2, held3, held4;
    ReadFailure failure;
    // A VbError while reading is turned into errorFlag 1, so a refused read and a thrown error
    // both leave through EndDifferenceRead with the failure collected so far.
    try {
        for (int i = 0; i < 4; ++i)
            cols[i] = options.columns[i];
        std::vector<HeldSingle> r1, r2, r3, r4;
        (void)ReadDuplicateXY(WorksheetCells(), cols[0], cols[1], cols[2], cols[3], options.idColumn, ids, r1, r2, r3,
                              r4, n, errorFlag, &failure);
        // Each column's reading is split into the single-precision values the analysis uses and
        // the held doubles kept for messages and the listing.
        SplitHeld(r1, x1, held1);
        SplitHeld(r2, x2, held2);
        SplitHeld(r3, y1, held3);
        SplitHeld(r4, y2, held4);
    } catch (const VbError&) {
        errorFlag = 1;
    }
    if (errorFlag == 1)
        return EndDifferenceRead(window, ReadFailureMessage(kDiffPlotError, failure));

    // The replicate farthest from 0 of the variable a step works on (x1
    // and x2 for a step on x, y1 and y2 on y, else all four) names a step
    // that overflows.
    const auto farthestOf = [&](char variable) {
        ColumnValue farthest;
        const std::vector<float>* replicates[] = {&x1, &x2, &y1, &y2};
        static const char* const kRoles[] = {"x1", "x2", "y1", "y2"};
        for (int k = 0; k < 4; ++k) {
            // A variable of 0 matches every role; otherwise the first letter of the role, x or y,
            // selects that variable's two replicates.
            if (variable == 0 || kRoles[k][0] == variable)
                KeepFarthestFromZero({kRoles[k], cols[k]}, n, *replicates[k], farthest);
        }
        return farthest;
    };
    // held is read again below for the no-dispersion message, so it must stay alive after the
    // analysis call.
    HeldPoints heldPoints = HeldPointsOf(n, held1, held2, held3, held4);
    const TypedPairs held{std::move(heldPoints.x), std::move(heldPoints.y)};
    DuplicateDiffAnalysis r =
        AnalyseDuplicateDifferences(n, ids, x1, x2, y1, y2, options.diff, farthestOf(0), &held);
    // Only a named overflow that already has a message gets the cause line.
    if (r.overflow.Named() && !r.message.empty())
        r.message = WithCause(r.message, OverflowLine(farthestOf(StepVariable(r.overflow.step)), r.overflow));
    // The run ends with an empty window list; the cause line names all four columns together with
    // n.
    if (r.dataCause == DataCause::kTooFewValues)
        return EndDifferenceRun(
            window,
            WithCause(r.message, TooFewValuesLine({{"x1", cols[0]}, {"x2", cols[1]}, {"y1", cols[2]}, {"y2", cols[3]}},
                                                  n, 3)),
            {});
    // Only x1 and x2 are named, with the first X. The last argument says whether the typed X
    // values vary, and it is false unless held.X reaches index n.
    if (r.dataCause == DataCause::kNoDispersion)
        return EndDifferenceRun(window,
                                WithCause(r.message, EqualMeansLine({{"x1", cols[0]}, {"x2", cols[1]}}, ValueText(r.X[1]),
                                                                    held.X.size() > static_cast<size_t>(n) &&
                                                                        VariesAsTyped(n, held.X))),
                                {});
    // reached compares the enum values, so every stage up to r.reached counts as reached.
    const auto reached = [&r](DuplicateStage s) { return static_cast<int>(r.reached) >= static_cast<int>(s); };
    VaSpread& g = *window.vaSpread1;
    QStringList filled;
    if (reached(DuplicateStage::kAbsoluteChart)) {
        // If the relative chart is reached, its outliers overwrite these, so the window keeps the
        // outliers of the last chart drawn.
        window.RunOutliers() = r.absolute.outliers;
        SetPlotCaption(kAbsoluteDifferencePlotWindow, "Bland-Altman Plot (y-x differences against mean of x and y)");
        // A failure on the absolute chart ends the run with no window in the list.
        if (!DrawScale(false, r, r.d, r.absolute))
            return EndDifferenceRun(window, kDiffPlotError, {});
        filled << QString::fromLatin1(kAbsoluteDifferencePlotWindow);
    }
    const DifferenceUnits u = UnitsOf(r);
    if (reached(DuplicateStage::kAbsoluteHeader)) {
        // The grid is cleared right before the header is written.
        ClearResultsGrid(g);
        WriteHeader(g, r, cols, u);
    }
    if (reached(DuplicateStage::kAbsolute)) {
        WriteScale(g, 22, r.absolute, "  Mean paired Y - X diff.:", "  t-test for paired Y - X diff.: t = ",
                   "  95%-interval for differences: ", u.computed);
        WriteCorrelationRow(g, 25, "  Correlation for abs. Y-X diff. plot: r = ", r.absolute);
        WriteOutliers(g, 27, r, r.absolute.outliers, "  No outliers identified for Y-X diff. ",
                      "  No. of outliers identified for Y-X diff.:", u.data);
    }
    // Row 35 gets this note when the relative part was skipped; a relative title written later
    // goes to the same cell.
    if (r.relativeSkipped)
        DuplicateLabel(g, 1, 35, "  Relative differences not computed: values of 0 or below");
    // Any scale other than percent uses the fraction labels.
    const RelativeLabels& L = options.diff.relativeScale == DiffScale::kPercent ? kPercent : kFraction;
    if (reached(DuplicateStage::kRelativeChart)) {
        window.RunOutliers() = r.relative.outliers;
        SetPlotCaption(kRelativeDifferencePlotWindow, L.plotCaption);
        if (!DrawScale(true, r, r.q, r.relative))
            return EndDifferenceRun(window, kDiffPlotError, filled);
        filled << QString::fromLatin1(kRelativeDifferencePlotWindow);
        DuplicateLabel(g, 1, 35, L.title, true);
    }
    if (reached(DuplicateStage::kComplete)) {
        // The relative figures use u.relative, while the outlier rows below still show X and Y in
        // the data unit.
        WriteScale(g, 39, r.relative, L.mean, L.tTest, L.interval, u.relative);
        WriteCorrelationRow(g, 42, L.correlation, r.relative);
        WriteOutliers(g, 44, r, r.relative.outliers, L.noOutliers, L.outliers, u.data);
        // The listing is written only on a complete run with the table option, from row 52 down.
        if (options.diff.table)
            WriteTable(g, r, L, u);
    }
    // A note is shown only when the run has no message; EndDifferenceRun then closes the run with
    // the message, if any, and the filled windows.
    if (r.message.empty() && !r.note.empty())
        ShowRunNote(r.note);
    return EndDifferenceRun(window, r.message, filled);
}

} // namespace vq
