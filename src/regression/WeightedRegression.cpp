/*
 * Runs the weighted least-squares analysis for the ZelmarF2so dialog and writes every stage the
 * analysis reached into the results grid. AnalyseWeightedRegression reads single or duplicate
 * worksheet columns, combining duplicate pairs into x and y. ReanalyseWeightedRegression takes
 * pairs already read. Both call AnalyseWeightedLeastSquares and hand the WlsAnalysis to Present.
 * Present writes each block only up to r.reached, so a run that stops part way still shows what it
 * computed, then reports r.message. The pointer is set to 11 at the start and set back to 0 on the
 * paths through Present and Stop.
 */
#include "regression/WeightedRegression.h"

#include "app/AppState.h"
#include "app/ReaderSources.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/Convert.h"
#include "regression/RegressionPlots.h"
#include "regression/ZelmarF2so.h"
#include "regression/calc/OrdinaryLeastSquares.h"
#include "regression/calc/WeightedLeastSquares.h"
#include "stats/Readers.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

namespace vq {

namespace {

// Stop compares messages with this exact text to decide when the pointer is reset. The read
// failure passes this text.
const char* const kErrorOccurred = "Error occurred";

// What the grid says about the data: the columns read (single: x, y;
// duplicate: x1, x2, y1, y2), or none for a re-analysis.
struct DataDescription {
    bool single = true;
    bool columns = true;
    // The readers fill these through references: single data uses col[0] and col[1], duplicate
    // data all four.
    int16_t col[4] = {0, 0, 0, 0};
};

// Literal labels are taken as Latin-1, and std::string texts (messages, class texts) through
// fromStdString.
QString Text(const char* s) { return QString::fromLatin1(s); }
QString Text(const std::string& s) { return QString::fromStdString(s); }

void WriteHeader(VaSpread& g, WlsRun run)
{
    // The analysis puts the title on row 2, the project on row 3, and Analyst and Analyte side by
    // side on row 4.
    if (run == WlsRun::kAnalysis) {
        WriteResultText(g, 1, 2, Text("  Results of Weighted Least-Squares Regression Analysis"), true);
        WriteResultText(g, 1, 3, Text("  Project:"));
        WriteResultText(g, 2, 3, State().gProjectTitle);
        WriteResultText(g, 1, 4, Text("  Analyst: "));
        WriteResultText(g, 3, 4, Text("  Analyte: "));
        WriteResultText(g, 1, 5, Text("  Date: "));
    } else {
        // The re-analysis moves the title up to row 1 and the project to row 2, and gives Analyst,
        // Analyte and Date a row each, rows 3 to 5, all in column 1.
        WriteResultText(g, 1, 1,
                        Text("  Results of Weighted Least-Squares Regression Analysis (Re-analysis after outlier "
                             "rejection)"));
        WriteResultText(g, 1, 2, Text("  Project:"));
        WriteResultText(g, 2, 2, State().gProjectTitle);
        WriteResultText(g, 1, 3, Text("  Analyst: "));
        WriteResultText(g, 1, 4, Text("  Analyte: "));
        WriteResultText(g, 1, 5, Text("  Date: "));
    }
}

void WriteData(VaSpread& g, int n, const DataDescription& d)
{
    static const char* const kSingle[] = {"  x: Col no.", "  y: Col no."};
    static const char* const kDuplicate[] = {"  x1: Col no.", "  x2: Col no.", "  y1: Col no.", "  y2: Col no."};
    WriteResultText(g, 1, 6,
                    Text(d.single ? "  Number of (x, y) data points" : "  Number of (x1, x2, y1, y2) data points"));
    WriteResultValue(g, 2, 6, n);
    // A re-analysis has no worksheet columns, so it ends after the count on row 6.
    if (!d.columns)
        return;
    // Single data fills rows 7 and 8, duplicate data rows 7 to 10. Both stop before the weighting
    // rows that start at 11.
    const int count = d.single ? 2 : 4;
    for (int k = 0; k < count; ++k) {
        WriteResultText(g, 1, 7 + k, Text(d.single ? kSingle[k] : kDuplicate[k]));
        // The int16_t column number is widened to int for the grid.
        WriteResultValue(g, 2, 7 + k, static_cast<int>(d.col[k]));
    }
}

// Rows 11 to 21: weighting, slope block, weighted r, SDy.x factor, runs test.
void WriteSlopeRows(VaSpread& g, const WlsAnalysis& r)
{
    WriteResultText(g, 1, 11, Text("  Display of weighting parameters"));
    WriteResultText(g, 1, 12, Text("  Weighting exponent = "));
    WriteResultNumber(g, 2, 12, r.exponent);
    // The comparisons are exact, so only an exponent of exactly 1 or 2 gets its name.
    if (r.exponent == 1.0f)
        WriteResultText(g, 3, 12, Text("  (square root relationship)"));
    else if (r.exponent == 2.0f)
        WriteResultText(g, 3, 12, Text("  (proportional relationship)"));
    // With a limit of 0, row 13 stays empty.
    if (r.truncation > 0) {
        WriteResultText(g, 1, 13, Text("  Truncation of weighting at lower limit = "));
        WriteResultNumber(g, 2, 13, r.truncation);
    }
    WriteResultText(g, 1, 14, Text("  Slope b"));
    WriteResultNumber(g, 2, 14, r.fit.b);
    WriteResultText(g, 1, 15, Text("  SE b"));
    WriteResultNumber(g, 2, 15, r.fit.seB);
    WriteResultText(g, 1, 16, Text("  95%-Conf. Int."));
    WriteResultNumber(g, 2, 16, r.bLower);
    WriteResultNumber(g, 3, 16, r.bUpper);
    WriteResultText(g, 1, 17, Text("  Test for slope deviation from 1"));
    WriteResultText(g, 1, 18, Text("  t  and  P"));
    WriteResultNumber(g, 2, 18, r.tB);
    // The class text for t goes in column 3, next to the value.
    WriteResultText(g, 3, 18, Text(r.tBClass));
    WriteResultText(g, 1, 19, Text("  Weighted correlation coefficient"));
    WriteResultNumber(g, 2, 19, r.fit.r);
    WriteResultText(g, 3, 19, Text(r.rClass));
    WriteResultText(g, 1, 20, Text("  SDy.x prop. factor"));
    WriteResultNumber(g, 2, 20, r.sdyxFactor);
    WriteResultText(g, 1, 21, Text("  Test for dev. from linearity"));
    WriteResultText(g, 2, 21, Text(r.runsClass));
}

void WriteInterceptRows(VaSpread& g, const WlsAnalysis& r)
{
    WriteResultText(g, 1, 23, Text("  Intercept  a0"));
    WriteResultNumber(g, 2, 23, r.fit.a);
    WriteResultText(g, 1, 24, Text("  SE a0"));
    WriteResultNumber(g, 2, 24, r.fit.seA);
    WriteResultText(g, 1, 25, Text("  95%-Conf. Int."));
    WriteResultNumber(g, 2, 25, r.aLower);
    WriteResultNumber(g, 3, 25, r.aUpper);
    WriteResultText(g, 1, 26, Text("  Test for intercept deviation from 0"));
    WriteResultText(g, 1, 27, Text("  t  and  P"));
    WriteResultNumber(g, 2, 27, r.tA);
    WriteResultText(g, 3, 27, Text(r.tAClass));
}

void WriteCriticalRows(VaSpread& g, const WlsAnalysis& r)
{
    // Each critical value writes its two rows only when it was given. The difference is taken here
    // from r.yc1 and r.xc1, and its SE comes from the fit.
    if (r.xc1Given) {
        WriteResultText(g, 1, 29, Text("  Critical value Xc1"));
        WriteResultNumber(g, 2, 29, r.xc1);
        WriteResultText(g, 1, 30, Text("  Difference Yc1 - Xc1 with SE"));
        WriteResultNumber(g, 2, 30, r.yc1 - r.xc1);
        WriteResultNumber(g, 3, 30, r.fit.seXc1);
    }
    if (r.xc2Given) {
        WriteResultText(g, 1, 31, Text("  Critical value Xc2"));
        WriteResultNumber(g, 2, 31, r.xc2);
        WriteResultText(g, 1, 32, Text("  Difference Yc2 - Xc2 with SE"));
        WriteResultNumber(g, 2, 32, r.yc2 - r.xc2);
        WriteResultNumber(g, 3, 32, r.fit.seXc2);
    }
}

// Rows 34 to 50: the count, the limit and the first five flagged pairs.
void WriteOutlierRows(VaSpread& g, const WlsAnalysis& r)
{
    const OutlierState& o = r.outliers;
    if (o.gOutlierCount > 0) {
        WriteResultText(g, 1, 34, Text("  Number of outliers identified"));
        WriteResultValue(g, 2, 34, o.gOutlierCount);
    } else {
        WriteResultText(g, 1, 34, Text("  No outliers identified"));
    }
    WriteResultText(g, 1, 35, Text("  Outlier limit: No. of SDs"));
    WriteResultValue(g, 2, 35, o.gOutlierLimit);
    // c counts flagged pairs, and each listed pair takes two rows. c = 1 writes rows 39 and 40,
    // and c = 5 writes rows 47 and 48.
    int c = 0;
    // The flags and the x and y arrays are read from index 1 to n.
    for (int i = 1; i <= r.n; ++i) {
        // Only a flag of exactly 1 counts as an outlier.
        if (o.gOutlierFlags[i] != 1)
            continue;
        // c is increased before the check, so it reaches 6 only when a sixth flagged pair exists.
        // That value of c then triggers the note on row 50.
        if (++c > 5)
            break;
        WriteResultText(g, 1, 37 + 2 * c, Text("  No."));
        WriteResultValue(g, 2, 37 + 2 * c, i);
        WriteResultText(g, 1, 38 + 2 * c, Text("  Outlier (x, y)"));
        WriteResultNumber(g, 2, 38 + 2 * c, r.x[i]);
        WriteResultNumber(g, 3, 38 + 2 * c, r.y[i]);
    }
    if (c > 5)
        WriteResultText(g, 1, 50, Text("More than 5 outlier pairs which are not displayed "));
}

void WriteBandTable(VaSpread& g, const WlsAnalysis& r, WlsRun run)
{
    // The estimate column appears only in the analysis. In a re-analysis the two limits move one
    // column left, using columns 1 to 3 instead of 1 to 4.
    const bool estimate = run == WlsRun::kAnalysis;
    int col = 1;
    WriteResultText(g, col++, 52, Text("x value"));
    if (estimate)
        WriteResultText(g, col++, 52, Text("Estim. y value"));
    WriteResultText(g, col++, 52, Text("Lower 95%-conf. limit"));
    WriteResultText(g, col, 52, Text("Upper 95%-conf. limit"));
    // Band positions are read from index 1 to kBandPositions and written from row 53 on.
    for (int k = 1; k <= kBandPositions; ++k) {
        col = 1;
        WriteResultNumber(g, col++, 52 + k, r.positions[k]);
        if (estimate)
            WriteResultNumber(g, col++, 52 + k, r.bandEstimate[k]);
        WriteResultNumber(g, col++, 52 + k, r.bandLower[k]);
        WriteResultNumber(g, col, 52 + k, r.bandUpper[k]);
    }
}

void WriteResidualTable(VaSpread& g, const WlsAnalysis& r, WlsRun run)
{
    // The grid grows when the n rows after the header on row 64 would pass its end. For example, n
    // = 100 needs 164 rows.
    if (64 + r.n > g.MaxRows())
        g.SetMaxRows(64 + r.n);
    if (run == WlsRun::kAnalysis) {
        WriteResultText(g, 1, 64, Text("x value"));
        WriteResultText(g, 2, 64, Text("y value"));
        WriteResultText(g, 3, 64, Text("Estim. y"));
        WriteResultText(g, 4, 64, Text("Residuals: (y-(a0+bx)"));
        WriteResultText(g, 5, 64, Text("St. residuals"));
        for (int i = 1; i <= r.n; ++i) {
            WriteResultNumber(g, 1, 64 + i, r.x[i]);
            WriteResultNumber(g, 2, 64 + i, r.y[i]);
            WriteResultNumber(g, 3, 64 + i, r.fitted[i]);
            WriteResultNumber(g, 4, 64 + i, r.e[i]);
            WriteResultNumber(g, 5, 64 + i, r.stres[i]);
        }
    } else {
        WriteResultText(g, 1, 64, Text("x value"));
        WriteResultText(g, 2, 64, Text("y value"));
        WriteResultText(g, 3, 64, Text("Residuals: sqr(w)(y-(a0+bx)"));
        for (int i = 1; i <= r.n; ++i) {
            WriteResultNumber(g, 1, 64 + i, r.x[i]);
            WriteResultNumber(g, 2, 64 + i, r.y[i]);
            WriteResultNumber(g, 3, 64 + i, r.u[i]);
        }
    }
}

// The plots; without outliers (or in a re-analysis) the plain fillers.
void DrawPlots(const WlsAnalysis& r, bool band, bool outlierSeries)
{
    RegressionLinePlot line;
    line.a0 = r.fit.a;
    line.b = r.fit.b;
    line.xFrom = r.xmin;
    line.xTo = r.xmax;
    // The band is drawn only when it was asked for and the analysis marked it finite.
    line.band = band && r.bandFinite; // a band that overflowed is not drawn
    line.p = r.positions;
    line.seP = r.fit.sePositions;
    line.t = r.t975;
    const OutlierState& o = r.outliers;
    // The outlier series is drawn only when it was asked for and at least one pair is flagged;
    // otherwise the plain fillers are used.
    if (outlierSeries && o.gOutlierCount > 0) {
        (void)PlotXYRegressionOutliers(r.n, r.x, r.y, o.gOutlierFlags, o.gOutlierCount, line);
        (void)PlotResidualsOutliers(r.n, r.x, o.gOutlierFlags, o.gOutlierCount, r.stres);
    } else {
        (void)PlotXYRegression(r.n, r.x, r.y, line);
        (void)PlotResiduals(r.n, r.x, r.stres);
    }
}

// Shows the run's stop message; the hourglass goes before "Error occurred"
// and after the analysis's own refusals.
void Stop(ResultsWindow& window, const std::string& message)
{
    const bool errorOccurred = message == kErrorOccurred;
    if (errorOccurred)
        window.SetMousePointer(0);
    MsgBox(Text(message));
    // The pointer is also reset after the box for every message, so every path ends at 0; for
    // "Error occurred" it is reset twice.
    window.SetMousePointer(0);
}

// Writes what the run reached and draws its plots; returns true when it drew
// them (a run that went through, or one whose runs test failed after
// everything was written and drawn: its plots are this run's and are shown).
bool Present(ResultsWindow& window, ZelmarF2so& dialog, const WlsAnalysis& r, const DataDescription& data,
             WlsRun run)
{
    // The properties are set only when the analysis reached the weighting. An earlier stop leaves
    // whatever the window held before.
    if (r.weightingRead) {
        window.setProperty("mWeightExponent", r.exponent);
        window.setProperty("mTruncationLimit", r.truncation);
    }
    VaSpread& g = *window.vaSpread1;
    // The grid is cleared only once the slope stage was reached, so a run that stops earlier
    // leaves the previous contents in place.
    if (r.reached >= WlsStage::kSlope) {
        ClearResultsGrid(g);
        WriteHeader(g, run);
        WriteData(g, r.n, data);
        WriteSlopeRows(g, r);
    }
    if (r.reached >= WlsStage::kIntercept)
        WriteInterceptRows(g, r);
    if (r.reached >= WlsStage::kCritical)
        WriteCriticalRows(g, r);
    if (r.reached >= WlsStage::kLine) {
        // Once the line stage is reached, the intercept and slope go into the x-y plot window's
        // boxes Text1 and Text2, even if a later stage fails.
        PlotWindow* xy = LoadPlotWindow(QString::fromLatin1(kXYPlotWindow));
        SetControlText(xy, "Text1", QString::fromStdString(DoubleText(r.fit.a)));
        SetControlText(xy, "Text2", QString::fromStdString(DoubleText(r.fit.b)));
    }
    if (r.reached >= WlsStage::kOutliers) {
        // The shared Outliers() state is overwritten with this run's outlier state.
        Outliers() = r.outliers;
        WriteOutlierRows(g, r);
    }
    if (r.reached >= WlsStage::kComplete) {
        // Only a check value of exactly 1 counts as checked.
        const bool band = CheckValue(&dialog, "Check1") == 1;
        // A re-analysis draws before writing the tables, without the outlier series. The analysis
        // draws after them, once the plot caption is set.
        if (run == WlsRun::kReanalysis)
            DrawPlots(r, band, false);
        if (CheckValue(&dialog, "CheckConfPoints") == 1)
            WriteBandTable(g, r, run);
        if (CheckValue(&dialog, "CheckResiduals") == 1)
            WriteResidualTable(g, r, run);
        if (run == WlsRun::kAnalysis) {
            LoadPlotWindow(QString::fromLatin1(kXYPlotWindow))
                ->SetCaption(QStringLiteral("X-Y plot Weighted least-squares reg. analysis"));
            DrawPlots(r, band, true);
        }
    }
    if (!r.message.empty()) {
        Stop(window, r.message);
        // Any message makes the result depend on the stage: true only for a completed run, false
        // for every earlier stop.
        return r.reached == WlsStage::kComplete;
    }
    window.SetMousePointer(0);
    return true;
}

} // namespace

bool AnalyseWeightedRegression(ResultsWindow& window)
{
    // Pointer 11 is set before anything is read. The error path through Stop and every path
    // through Present reset it to 0.
    window.SetMousePointer(11);
    // The title, project and data-description labels run on into the empty
    // cells to their right, whether or not the run goes through.
    window.vaSpread1->SetAllowCellOverflow(true);
    ZelmarF2so* dialog = Forms::Get<ZelmarF2so>();
    DataDescription data;
    data.single = dialog->SingleData();
    // The readers fill n and errorFlag through references.
    int16_t n = 0, errorFlag = 0;
    std::vector<std::string> ids;
    std::vector<double> x, y;
    // A std::exception thrown while building the box reader or reading counts as errorFlag 1, the
    // same as a reader's own failure.
    try {
        const FormBoxes boxes(dialog);
        if (data.single) {
            (void)ReadSingleXY(WorksheetCells(), boxes, data.col[0], data.col[1], ids, x, y, n, errorFlag);
        } else {
            std::vector<double> x1, x2, y1, y2;
            if (ReadDuplicateXY(WorksheetCells(), boxes, data.col[0], data.col[1], data.col[2], data.col[3], ids,
                                x1, x2, y1, y2, n, errorFlag)) {
                // The pairs are combined only when the duplicate reader reports success. PairMeans
                // turns the four columns into the x and y the fit takes.
                x = PairMeans(n, x1, x2);
                y = PairMeans(n, y1, y2);
            }
        }
    } catch (const std::exception&) {
        errorFlag = 1;
    }
    // Only errorFlag == 1 stops the run; any other value goes on to the analysis.
    if (errorFlag == 1) {
        Stop(window, kErrorOccurred);
        return false;
    }
    // The dialog's options are read only after the columns.
    const WlsAnalysis r = AnalyseWeightedLeastSquares(n, x, y, dialog->Options());
    return Present(window, *dialog, r, data, WlsRun::kAnalysis);
}

bool ReanalyseWeightedRegression(ResultsWindow& window, int n, const std::vector<std::string>& ids,
                                 const std::vector<double>& x, const std::vector<double>& y, int16_t& errorFlag)
{
    (void)ids; // outliers are listed by their position among the pairs
    // errorFlag is reset first, so the caller sees 0 unless the test below sets it.
    errorFlag = 0;
    window.SetMousePointer(11);
    ZelmarF2so* dialog = Forms::Get<ZelmarF2so>();
    DataDescription data;
    // No column rows are written, since these pairs do not come from named columns.
    data.columns = false;
    const WlsAnalysis r = AnalyseWeightedLeastSquares(n, x, y, dialog->Options(), WlsRun::kReanalysis);
    // errorFlag becomes 1 for this exact message, with its spaces, or for any message after a
    // complete run. Other messages leave it at 0 but still make the result false.
    if (r.message == "  Weighted l-s regression analysis could not be computed " ||
        (r.reached == WlsStage::kComplete && !r.message.empty()))
        errorFlag = 1;
    // The result is true only when Present drew and the run had no message at all, which is
    // stricter than Present's own result.
    return Present(window, *dialog, r, data, WlsRun::kReanalysis) && r.message.empty();
}

} // namespace vq
