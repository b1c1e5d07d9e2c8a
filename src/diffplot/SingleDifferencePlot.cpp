/*
 * Runs the single-data difference-plot analysis for one results window. It reads the x and y
 * worksheet columns chosen in the dialog, passes them to AnalyseSingleDifferences, then writes the
 * grid and asks the chart fillers for the plots. Read failures end through EndDifferenceRead; data
 * and chart stops end through EndDifferenceRun, each with a message naming the cause. The analysis
 * records in `reached` how far it got, and each writer checks that stage, so a run that stopped
 * partway still shows the rows it earned. PresentEstimated handles runs without acceptance limits
 * and PresentAcceptance the rest; both append each filled plot window's name to `filled`, which
 * EndDifferenceRun receives.
 */
#include "diffplot/SingleDifferencePlot.h"

#include "windows/ProjectHeader.h"
#include "windows/ReaderSources.h"
#include "diffplot/DifferenceGrid.h"
#include "diffplot/DifferencePlots.h"
#include "diffplot/calc/SingleDifferences.h"
#include "diffplot/DifferencePlotDialog.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/RunStop.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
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


// Only the first five flagged pairs get rows in an outlier block; finding a sixth adds the single
// "more than 5" line instead.
constexpr int kSingleListed = 5;

QString Latin1Text(const char* s) { return QString::fromLatin1(s); }
QString Latin1Text(const std::string& s) { return QString::fromStdString(s); }
// Writes a fixed label, not bold unless asked; every label in this file goes through here.
void SingleLabel(VaSpread& g, int col, int row, const char* s, bool bold = false) { WriteResultText(g, col, row, Latin1Text(s), bold); }

// The label texts that differ between the two relative scales; the aggregates below fill the
// fields by position, so they must follow this declaration order.
struct Labels {
    // Estimated limits.
    const char* absoluteTTest;
    const char* relativeTitle;
    const char* relativeMean;
    const char* relativeTTest;
    const char* relativeInterval;
    const char* relativeSd;
    const char* relativeCorrelation;
    const char* tableTitle;
    const char* tableHead;
    // Acceptance limits.
    const char* sectionTitle;
    const char* limitsTableTitle;
    const char* limitsTableHead;
};

// Used for every scale other than kPercent, because the selection is `scale == kPercent ?
// kSinglePercent : kSingleFraction`.
const Labels kSingleFraction = {"  t-test for paired absolute Y - X differences:",
                          "Results for relative Y-X difference plot",
                          "  Mean rel. paired Y - X difference and SEM: ",
                          "  t-test for paired relative Y - X differences:",
                          "  95%-interval for rel. differences: ",
                          "  t-95% and SD of differences ",
                          "  Correlation rel. diff. plot: r= ",
                          "Display of x, y, diffs and rel. diffs",
                          "Rel. Y-X",
                          "Relative Y-X difference plot",
                          "Display of x, y, diffs and rel. diffs",
                          "Rel. Y-X"};
const Labels kSinglePercent = {"  t-test for paired Y - X differences:",
                         "Results for percent Y-X difference plot",
                         "  Mean percent paired Y - X difference and SEM: ",
                         "  t-test for paired percent Y - X differences:",
                         "  95%-interval for percent differences: ",
                         "  t-95% and SD of percent differences ",
                         "  Correlation percent diff. plot: r= ",
                         "Display of x, y, diffs and percent diffs",
                         "Percent Y-X",
                         "Percentage Y-X difference plot",
                         "Display of x, y, diffs and perc. diffs",
                         "Perc. Y-X"};

const char* const kLongTitle = "  Results of Difference plots (single)(row 1 - 80)";
const char* const kShortTitle = "  Results of Difference plots (single)";

// Fills rows 5 to 8: the analyte label, then n and the two column numbers in column 2; no analyte
// value is written here.
void WriteHeader(VaSpread& g, const char* title, int n, int16_t colX, int16_t colY)
{
    WriteProjectHeader(g, Latin1Text(title));
    SingleLabel(g, 1, 5, "  Analyte: ");
    SingleLabel(g, 1, 6, "  Number of (x, y) data points");
    WriteResultValue(g, 2, 6, HeldValue::Count(n));
    SingleLabel(g, 1, 7, "  x: Col no.");
    WriteResultValue(g, 2, 7, HeldValue::Count(colX));
    SingleLabel(g, 1, 8, "  y: Col no.");
    WriteResultValue(g, 2, 8, HeldValue::Count(colY));
}

// The units of a run's figures: its values in double precision.
DifferenceUnits UnitsOf(const SingleDiffAnalysis& s)
{
    // Builds the data, computed and relative units from the x and y extents, so every figure in
    // one run is formatted from the same extents.
    return DifferenceUnitsOf(s.xMin, s.xMax, s.yMin, s.yMax);
}

void WriteDescriptive(VaSpread& g, const SingleDiffAnalysis& s, const DifferenceUnits& u)
{
    // The X block fills rows 11 to 13 and the Y block rows 14 to 16; means and SDs use the
    // computed unit, while the range uses the data unit because its ends are data values.
    const struct {
        int row;
        const char *mean, *sd, *range;
        const PairColumnFigures& f;
    } blocks[] = {{11, "  Mean of X:", "  SD of X:", "  Range of X:", s.xShown},
                  {14, "  Mean of Y:", "  SD of Y:", "  Range of Y:", s.yShown}};
    for (const auto& b : blocks) {
        SingleLabel(g, 1, b.row, b.mean);
        WriteResultNumber(g, 2, b.row, b.f.mean, u.computed);
        SingleLabel(g, 1, b.row + 1, b.sd);
        WriteResultNumber(g, 2, b.row + 1, b.f.sd, u.computed);
        SingleLabel(g, 1, b.row + 2, b.range);
        WriteResultNumber(g, 2, b.row + 2, b.f.minimum, u.data);
        WriteResultNumber(g, 3, b.row + 2, b.f.maximum, u.data);
    }
}

// The t-test block from `row`: mean and SEM; the heading; t and its class;
// the interval; t95 and SD; two rows lower the correlation.
void WriteScale(VaSpread& g, int row, const ScaleFigures<double>& f, const char* mean, const char* tTest,
                const char* interval, const char* sd, const char* correlation, const FigureUnit& unit)
{
    // The block spans row to row + 6 with row + 5 left blank; the absolute block at 18 puts its
    // correlation at 24, and the relative block at 47 puts it at 53.
    SingleLabel(g, 1, row, mean);
    WriteResultNumber(g, 2, row, f.mean, unit);
    WriteResultNumber(g, 3, row, f.se, unit);
    // Differences without spread have no t-test and no correlation.
    if (!f.noSpread) {
        SingleLabel(g, 1, row + 1, tTest);
        SingleLabel(g, 1, row + 2, "  t and P:");
        WriteResultNumber(g, 2, row + 2, f.t);
        WriteResultText(g, 3, row + 2, Latin1Text(f.tClass));
    }
    SingleLabel(g, 1, row + 3, interval);
    // The flag passed is true only when there is spread and the interval lies wholly on one side
    // of zero, for example lower 0.2 and upper 1.1, or lower -3 and upper -0.5.
    WriteResultLimits(g, 2, row + 3, f.lower, f.upper, 0, !f.noSpread && (f.lower > 0 || f.upper < 0), unit);
    SingleLabel(g, 1, row + 4, sd);
    // t95 is written as a derived figure without the scale's unit, unlike the SD beside it.
    WriteResultNumber(g, 2, row + 4, ResultFigure::Derived(f.t95));
    WriteResultNumber(g, 3, row + 4, f.sd, unit);
    if (f.noSpread)
        return;
    SingleLabel(g, 1, row + 6, correlation);
    WriteCorrelation(g, row + 6, 2, 3, f);
}

// The outlier rows: count at `row`, limit below, the k-th of the first five
// flagged pairs at rows list + 2k and list + 1 + 2k, and the line for more at
// `moreRow`.
void WriteOutliers(VaSpread& g, int row, int list, int moreRow, const SingleDiffAnalysis& s, const OutlierState& o,
                   const FigureUnit& data)
{
    // The absolute call (28, 29, 41) puts pair k at rows 29 + 2k and 30 + 2k, so the fifth pair
    // lands on 39 and 40 with the overflow line at 41. The relative call (55, 58, 72) puts it on
    // 68 and 69.
    if (o.outlierCount > 0) {
        SingleLabel(g, 1, row, "  Number of outliers identified");
        WriteResultValue(g, 2, row, HeldValue::Count(o.outlierCount));
    } else {
        SingleLabel(g, 1, row, "  No outliers identified");
    }
    SingleLabel(g, 1, row + 1, "  Outlier limit: No. of SDs");
    WriteResultValue(g, 2, row + 1, HeldValue::Setting(o.limit));
    int k = 0;
    // The flags are read 1..n; the loop breaks at the sixth flagged pair, so k ends above five
    // only when more than five exist.
    for (int i = 1; i <= s.n; ++i) {
        if (o.flags[i] != 1)
            continue;
        if (++k > kSingleListed)
            break;
        SingleLabel(g, 1, list + 2 * k, "  No.");
        WriteResultValue(g, 2, list + 2 * k, HeldValue::Count(i));
        SingleLabel(g, 1, list + 1 + 2 * k, "  Outlier (x, y)");
        WriteResultNumber(g, 2, list + 1 + 2 * k, ResultFigure::AsHeld(s.X[i]), data);
        WriteResultNumber(g, 3, list + 1 + 2 * k, ResultFigure::AsHeld(s.Y[i]), data);
    }
    if (k > kSingleListed)
        SingleLabel(g, 1, moreRow, "More than 5 outlier pairs which are not displayed ");
}

// The table of X, Y, Y - X and the relative difference: title, labels, and
// the pairs from `firstRow`.
void WriteTable(VaSpread& g, int titleRow, int firstRow, const SingleDiffAnalysis& s, const char* title,
                const char* head, const DifferenceUnits& u)
{
    SingleLabel(g, 1, titleRow, title);
    // Lays the n pairs out four columns per pair; BlockCols gives each block's first column, and
    // Col and Row place pair i.
    const ResultsListing listing(firstRow, 4, s.n);
    for (int first : listing.BlockCols()) {
        SingleLabel(g, first, titleRow + 1, "X");
        SingleLabel(g, first + 1, titleRow + 1, "Y");
        SingleLabel(g, first + 2, titleRow + 1, "Y-X");
        SingleLabel(g, first + 3, titleRow + 1, head);
    }
    for (int i = 1; i <= s.n; ++i) {
        const int col = listing.Col(i), row = listing.Row(i);
        WriteResultNumber(g, col, row, ResultFigure::AsHeld(s.X[i]), u.data);
        WriteResultNumber(g, col + 1, row, ResultFigure::AsHeld(s.Y[i]), u.data);
        // shownD and shownR are indexed 1..n, the same as X and Y.
        WriteResultNumber(g, col + 2, row, s.shownD[static_cast<size_t>(i)], u.data);
        WriteResultNumber(g, col + 3, row, s.shownR[static_cast<size_t>(i)], u.relative);
    }
    listing.MarkBlocks(g);
}

// A null pointer when nothing is flagged makes the chart build four series instead of five.
const std::vector<int16_t>* Flags(const OutlierState& o) { return o.outlierCount < 1 ? nullptr : &o.flags; }

// Estimated limits: rows and charts as far as the run got; false when a
// chart could not be filled.
bool PresentEstimated(ResultsWindow& window, const SingleDiffAnalysis& s, DiffScale scale, bool table,
                      QStringList& filled)
{
    VaSpread& g = *window.vaSpread1;
    const Labels& L = scale == DiffScale::kPercent ? kSinglePercent : kSingleFraction;
    const auto reached = [&s](SingleStage st) { return static_cast<int>(s.reached) >= static_cast<int>(st); };
    const DifferenceUnits u = UnitsOf(s);
    if (reached(SingleStage::kHeader))
        WriteDescriptive(g, s, u);
    if (reached(SingleStage::kDifferences))
        WriteScale(g, 18, s.absolute, "  Mean paired Y - X difference and SEM: ", L.absoluteTTest,
                   "  95%-interval for differences: ", "  t-95% and SD of differences ",
                   "  Correlation abs. diff. plot: r= ", u.computed);
    int16_t errorFlag = 0;
    if (reached(SingleStage::kAbsolute)) {
        const ScaleFigures<double>& f = s.absolute;
        // The window keeps one outlier state; the relative stage overwrites this one at 241, so a
        // completed run leaves the relative outliers in place.
        window.RunOutliers() = f.outliers;
        WriteOutliers(g, 28, 29, 41, s, f.outliers, u.data);
        // The absolute chart takes the extent in double precision. errorFlag is inspected only
        // after the relative chart, which takes a single-precision extent.
        if (!pairs::PlotEstimatedLimits(DiffScale::kAbsolute, s.n, s.X, s.Y, Flags(f.outliers), s.minAverage,
                                        s.maxAverage, f.mean, f.sd, f.t95, errorFlag))
            return false;
        filled << Latin1Text(kAbsoluteDifferencePlotWindow);
    }
    if (reached(SingleStage::kComplete)) {
        const ScaleFigures<double>& f = s.relative;
        window.RunOutliers() = f.outliers;
        // The relative part fills rows 43 to 75 and beyond: title 43, scale block 47 to 53,
        // outlier block 55 to 72, then the optional table whose title is at 73, labels at 74 and
        // data from 75.
        SingleLabel(g, 1, 43, L.relativeTitle, true);
        WriteScale(g, 47, f, L.relativeMean, L.relativeTTest, L.relativeInterval, L.relativeSd, L.relativeCorrelation,
                   u.relative);
        WriteOutliers(g, 55, 58, 72, s, f.outliers, u.data);
        if (table)
            WriteTable(g, 73, 75, s, L.tableTitle, L.tableHead, u);
        if (!pairs::PlotEstimatedLimits(scale, s.n, s.X, s.Y, Flags(f.outliers), static_cast<float>(s.minAverage),
                                        static_cast<float>(s.maxAverage), f.mean, f.sd, f.t95, errorFlag) ||
            errorFlag == 1)
            return false;
        filled << Latin1Text(kRelativeDifferencePlotWindow);
    }
    return true;
}

// Where the rows of an acceptance-limit member stand; `firstData` is the row
// of the first pair.
struct LimitRows {
    int section, percentLimit, proportion, verdict, table, firstData;
};

// Mixed limits depend on the scale. On the percent scale the result is section 20, percent limit
// 23, proportion 24, verdict 25 and 26, table 27, and data 29. The constant layout's percentLimit
// of 0 is never used, because the constant case writes no percent limit.
LimitRows RowsOf(LimitKind kind, DiffScale scale)
{
    switch (kind) {
    case LimitKind::kConstant:
        return {20, 0, 11, 13, 25, 28};
    case LimitKind::kPercentage:
        return {12, 16, 17, 18, 21, 24};
    case LimitKind::kMixed:
        break;
    }
    return scale == DiffScale::kPercent ? LimitRows{20, 23, 24, 25, 27, 29} : LimitRows{14, 17, 18, 20, 25, 28};
}

// Writes two rows; a verdict other than 0 or 1 writes nothing.
void WriteVerdict(VaSpread& g, int row, int verdict)
{
    if (verdict == 0) {
        SingleLabel(g, 1, row, "  Obs. distribution agrees with null hypothesis");
        SingleLabel(g, 1, row + 1, "  of at least 95% observations within limits");
    } else if (verdict == 1) {
        SingleLabel(g, 1, row, "  Obs. distribution does not agree with null");
        SingleLabel(g, 1, row + 1, "  hypothesis of 95% observations within limits");
    }
}

// Runs that stopped before kComplete return true with only the header written. The first chart
// always shows the limit lines on the absolute scale. The second shows only the points under a
// constant limit, and otherwise the limit lines on the chosen scale.
bool PresentAcceptance(VaSpread& g, const SingleDiffAnalysis& s, DiffScale scale, bool table, QStringList& filled)
{
    if (s.reached != SingleStage::kComplete)
        return true;
    const bool percent = scale == DiffScale::kPercent;
    const Labels& L = percent ? kSinglePercent : kSingleFraction;
    const AcceptanceLimits& lim = s.limits;
    const LimitRows rows = RowsOf(lim.kind, scale);
    // The percentage exactly as typed, converted from single precision.
    const QString single = Latin1Text(SingleText(lim.percentage));
    // The fraction's limit shown in percent, in single precision; a limit
    // typed at the edge of single precision (3.4028235e38), whose fraction
    // times 100 lies beyond it, as typed.
    const float percentOfFraction = s.relativeLimit * 100.0f;
    // On the percent scale the typed percentage is shown. On other scales the shown value comes
    // from relativeLimit, so a relativeLimit of 0.05 shows as 5.
    const QString percentLimit =
        percent || !std::isfinite(percentOfFraction) ? single : Latin1Text(SingleText(percentOfFraction));
    switch (lim.kind) {
    case LimitKind::kConstant:
        SingleLabel(g, 1, 10, "  User set limits for differences (y-x)(+/-):");
        WriteResultText(g, 2, 10, Latin1Text(SingleText(lim.constant)));
        break;
    case LimitKind::kPercentage:
        SingleLabel(g, 1, 10, percent ? "  User set limits for differences (y-x)(+/-):"
                                : "  User set limits (percent) for differences (y-x)(+/-):");
        WriteResultText(g, 2, 10, single);
        SingleLabel(g, 1, rows.percentLimit, "  User set percent limits for differences (y-x)(+/-):");
        WriteResultText(g, 2, rows.percentLimit, percentLimit);
        break;
    case LimitKind::kMixed:
        SingleLabel(g, 1, 10, "  User set constant limits for differences (y-x)(+/-):");
        WriteResultText(g, 2, 10, Latin1Text(SingleText(lim.constant)));
        SingleLabel(g, 1, 11, percent ? "  up to division point of:" : " up to division point of:  ");
        WriteResultText(g, 2, 11, Latin1Text(SingleText(lim.divisionPoint)));
        SingleLabel(g, 1, rows.percentLimit, " User set percent limits: ");
        WriteResultText(g, 2, rows.percentLimit, percentLimit);
        break;
    }
    // The kPercentage label has no leading spaces, unlike the other two kinds.
    SingleLabel(g, 1, rows.proportion,
          lim.kind == LimitKind::kPercentage ? "Proportion (%) differences outside the limits: "
                                             : "  Proportion (%) differences outside the limits: ");
    WriteResultNumber(g, 2, rows.proportion, s.percentOutside);
    WriteVerdict(g, rows.verdict, s.verdict);
    SingleLabel(g, 1, rows.section, L.sectionTitle, true);
    if (table)
        WriteTable(g, rows.table, rows.firstData, s, L.limitsTableTitle, L.limitsTableHead, UnitsOf(s));

    int16_t errorFlag = 0;
    if (!pairs::PlotAcceptanceLimits(DiffScale::kAbsolute, lim, s.n, s.X, s.Y, s.minAverage, s.maxAverage,
                                     errorFlag))
        return false;
    filled << Latin1Text(kAbsoluteDifferencePlotWindow);
    const bool drawn = lim.kind == LimitKind::kConstant
                           ? pairs::PlotDifferencePoints(scale, s.n, s.X, s.Y, errorFlag)
                           : pairs::PlotAcceptanceLimits(scale, lim, s.n, s.X, s.Y, s.minAverage, s.maxAverage,
                                                         errorFlag);
    if (!drawn || errorFlag == 1)
        return false;
    filled << Latin1Text(kRelativeDifferencePlotWindow);
    return true;
}

// The long title, marked for rows 1 to 80, is used without acceptance limits, with percentage
// limits, and with a constant limit on the percent scale. Mixed limits, and a constant limit on
// the other scales, get the short title.
const char* TitleOf(const AcceptanceChoice& c, DiffScale scale)
{
    if (!c.chosen || c.limits.kind == LimitKind::kPercentage)
        return kLongTitle;
    if (c.limits.kind == LimitKind::kConstant && scale == DiffScale::kPercent)
        return kLongTitle;
    return kShortTitle;
}

// Unequal columns are reported by the reader; a cell that is no number
// fails it without a message.
class ReaderMessages {
public:
    ReaderMessages()
        : previous_(SetLibraryMessageSink([this](const std::string& text) {
              reported_ = true;
              if (previous_)
                  previous_(text);
          }))
    {
    }
    ~ReaderMessages() { SetLibraryMessageSink(previous_); }
    bool Reported() const { return reported_; }

private:
    bool reported_ = false;
    LibraryMessageSink previous_;
};

// The line under a stop that names its cell or its step that overflowed.
void NameCause(SingleDiffAnalysis& s, const NamedColumn& xColumn, const NamedColumn& yColumn,
               const std::vector<double>& x, const std::vector<double>& y)
{
    if (s.refusedPair > 0) {
        const int i = s.refusedPair;
        const bool inX = x[static_cast<std::size_t>(i)] <= 0;
        s.message = WithCause(s.message, NotAboveZeroLine({inX ? xColumn : yColumn, i, (inX ? x : y)[static_cast<std::size_t>(i)]}));
    } else if (s.overflow.Named() && !s.message.empty()) {
        ColumnValue farthest;
        if (s.overflowData != DiffData::kY)
            KeepFarthestFromZero(xColumn, s.n, x, farthest);
        if (s.overflowData != DiffData::kX)
            KeepFarthestFromZero(yColumn, s.n, y, farthest);
        s.message = WithCause(s.message, OverflowLine(farthest, s.overflow));
    }
}

} // namespace

// Steps in order: read, check the stop causes, write the header, present, then end the run; every
// early return still goes through EndDifferenceRead or EndDifferenceRun.
bool AnalyseSingleDifferencePlot(ResultsWindow& window)
{
    StartDifferenceRun(window);
    window.vaSpread1->SetAllowCellOverflow(true);
    DifferencePlotDialog* dialog = Forms::Get<DifferencePlotDialog>();
    const DifferencePlotOptions options = dialog->Options();
    const DiffScale scale = options.diff.relativeScale;
    int16_t n = 0, errorFlag = 0, colX = 0, colY = 0;
    std::vector<std::string> ids;
    std::vector<double> x, y;
    bool silentFailure = false;
    ReadFailure failure;
    {
        ReaderMessages messages;
        try {
            colX = options.columns[0];
            colY = options.columns[1];
            // A false return counts as silent only if no library message was reported during the
            // call; a reported failure goes on to the errorFlag check.
            if (!ReadSingleXY(WorksheetCells(), colX, colY, options.idColumn, ids, x, y, n, errorFlag, &failure))
                silentFailure = !messages.Reported();
        } catch (const VbError&) {
            silentFailure = true;
        }
    }
    if (silentFailure)
        return EndDifferenceRead(window, ReadFailureMessage(kDiffPlotError, failure));
    // Columns of unequal length: the reader's message names the failure, and
    // the run stops with no second box.
    if (errorFlag == 1)
        return EndDifferenceRead(window, std::string());

    SingleDiffAnalysis s = AnalyseSingleDifferences(n, x, y, options.diff, options.acceptance);
    NameCause(s, {"x", colX}, {"y", colY}, x, y);
    if (s.dataCause == DataCause::kTooFewValues)
        return EndDifferenceRun(window, WithCause(s.message, TooFewValuesLine({{"x", colX}, {"y", colY}}, n, 3)), {});
    if (s.dataCause == DataCause::kNoDispersion)
        return EndDifferenceRun(window, WithCause(s.message, NoDispersionLine({"x", colX}, x[1])), {});
    VaSpread& g = *window.vaSpread1;
    QStringList filled;
    // The grid is cleared and the header written only once the header stage was reached; otherwise
    // the grid is not touched here.
    if (s.reached >= SingleStage::kHeader) {
        ClearResultsGrid(g);
        WriteHeader(g, TitleOf(options.acceptance, scale), s.n, colX, colY);
    }
    const bool drawn = options.acceptance.chosen ? PresentAcceptance(g, s, scale, options.diff.table, filled)
                                                 : PresentEstimated(window, s, scale, options.diff.table, filled);
    // A chart that could not be drawn ends with the generic plot error, but windows already filled
    // are still passed on.
    if (!drawn)
        return EndDifferenceRun(window, kDiffPlotError, filled);
    // The note appears only when the run has no stop message.
    if (s.message.empty() && !s.note.empty())
        ShowRunNote(s.note);
    return EndDifferenceRun(window, s.message, filled);
}

} // namespace vq
