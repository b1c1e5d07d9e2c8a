/*
 * Writes an ordinary least-squares run into the results grid of ZelmarF1s and fills the x-y and
 * residual plot windows. AnalyseOrdinaryRegression first clears the plots, then loads the options
 * dialog and reads the samples named in its boxes. It computes with AnalyseOrdinaryLeastSquares
 * and passes the result to WriteOrdinaryResults, which writes each block only for the stages the
 * run reached. The fitted line goes to the x-y plot window's boxes and the outlier state to the
 * shared Outliers(), and then the plots are drawn. Every stop resets the mouse pointer and shows a
 * message box, leaving the rows already written.
 */
#include "regression/OrdinaryRegression.h"

#include "app/AppState.h"
#include "app/ReaderSources.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/Convert.h"
#include "regression/RegressionPlots.h"
#include "regression/calc/OrdinaryLeastSquares.h"
#include "stats/Outlier.h"
#include "stats/Readers.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"

namespace vq {

const char* const kOrdinaryResultsWindow = "ZelmarF1s";
const char* const kOrdinaryOptionsDialog = "ZelmarF1so";

namespace {

// Outliers listed by sample number; the rest only counted.
constexpr int kListedOutliers = 5;
// These are fixed grid rows. The band table has its header at row 42 with its positions below it.
// The residual table has its header at row 55 with one row per sample, and the grid grows to fit
// it.
constexpr int kBandTableRow = 42;
constexpr int kResidualTableRow = 55;

// Compares the stages by their underlying values, so a run counts as having reached every stage
// whose value is at most run.reached.
bool Reached(const OlsAnalysis& run, OlsStage stage)
{
    return static_cast<int>(run.reached) >= static_cast<int>(stage);
}

void Text(VaSpread& g, int col, int row, const QString& text) { WriteResultText(g, col, row, text); }
void Number(VaSpread& g, int col, int row, double value) { WriteResultNumber(g, col, row, value); }

// Writes rows 2 to 16: the title, the project, the analyst, analyte and date captions, the sample
// count, the column numbers and the slope block. Single data uses rows 6 to 8 and leaves 9 and 10
// empty. Duplicate data uses rows 6 to 10, where c.x and c.y hold the x1 and x2 columns.
void WriteHeaderAndSlope(VaSpread& g, const OlsAnalysis& a, const OlsColumns& c)
{
    WriteResultText(g, 1, 2, "  Results of Ordinary Least-Squares Regression Analysis", true);
    Text(g, 1, 3, "  Project:");
    Text(g, 2, 3, State().gProjectTitle);
    Text(g, 1, 4, "  Analyst: ");
    Text(g, 1, 5, "  Analyte: ");
    Text(g, 3, 5, "  Date: ");
    if (!c.duplicate) {
        Text(g, 1, 6, "  Number of (x, y) data points");
        WriteResultValue(g, 2, 6, a.n);
        Text(g, 1, 7, "  x: Col no.");
        WriteResultValue(g, 2, 7, c.x);
        Text(g, 1, 8, "  y: Col no.");
        WriteResultValue(g, 2, 8, c.y);
    } else {
        Text(g, 1, 6, "  Number of (x1, x2, y1, y2) data points");
        WriteResultValue(g, 2, 6, a.n);
        Text(g, 1, 7, "  x1: Col no.");
        WriteResultValue(g, 2, 7, c.x);
        Text(g, 1, 8, "  x2: Col no.");
        WriteResultValue(g, 2, 8, c.y);
        Text(g, 1, 9, "  y1: Col no.");
        WriteResultValue(g, 2, 9, c.y1);
        Text(g, 1, 10, "  y2: Col no.");
        WriteResultValue(g, 2, 10, c.y2);
    }
    Text(g, 1, 11, "  Slope b");
    Number(g, 2, 11, a.fit.b);
    Text(g, 1, 12, "  SE b");
    Number(g, 2, 12, a.fit.seB);
    Text(g, 1, 13, "  95%-Conf. Int.");
    Number(g, 2, 13, a.bLower);
    Number(g, 3, 13, a.bUpper);
    Text(g, 1, 14, "  Test for slope deviation from 1");
    Text(g, 1, 15, "  t  and  P");
    Number(g, 2, 15, a.tb);
    // Row 14 holds only the test's caption; the t value and its class text share row 15.
    Text(g, 3, 15, QString::fromStdString(a.tbClass));
    Text(g, 1, 16, "  Correlation coefficient");
    Number(g, 2, 16, a.r);
    Text(g, 3, 16, QString::fromStdString(a.rClass));
}

void WriteIntercept(VaSpread& g, const OlsAnalysis& a)
{
    Text(g, 1, 19, "  Intercept  a0");
    Number(g, 2, 19, a.fit.a0);
    Text(g, 1, 20, "  SE a0");
    Number(g, 2, 20, a.fit.seA0);
    Text(g, 1, 21, "  95%-Conf. Int.");
    Number(g, 2, 21, a.a0Lower);
    Number(g, 3, 21, a.a0Upper);
    Text(g, 1, 22, "  Test for intercept deviation from 0");
    Text(g, 1, 23, "  t  and  P");
    Number(g, 2, 23, a.ta);
    Text(g, 3, 23, QString::fromStdString(a.taClass));
}

// Each critical value block is written only if that value was given. For example, with only Xc2
// given, rows 24 and 25 stay empty.
void WriteCriticalValues(VaSpread& g, const OlsAnalysis& a)
{
    if (a.xc1Given) {
        Text(g, 1, 24, "  Critical value Xc1");
        Number(g, 2, 24, a.xc1);
        Text(g, 1, 25, "  Difference Yc1 - Xc1 with SE");
        // The difference is formed here from the estimated Yc1 and the given Xc1, while its SE
        // comes from the fit.
        Number(g, 2, 25, a.yc1 - a.xc1);
        Number(g, 3, 25, a.fit.seXc1);
    }
    if (a.xc2Given) {
        Text(g, 1, 26, "  Critical value Xc2");
        Number(g, 2, 26, a.xc2);
        Text(g, 1, 27, "  Difference Yc2 - Xc2 with SE");
        Number(g, 2, 27, a.yc2 - a.xc2);
        Number(g, 3, 27, a.fit.seXc2);
    }
}

// Writes rows 28 to 41: the count or a no-outlier line, then the limit, then up to five outliers
// in two rows each. The k-th outlier takes rows 29+2k and 30+2k, so the first is at rows 31 and 32
// and the fifth at rows 39 and 40. Row 41 notes when there are more.
void WriteOutliers(VaSpread& g, const OlsAnalysis& a)
{
    const OutlierState& o = a.outliers;
    if (o.gOutlierCount > 0) {
        Text(g, 1, 28, "  Number of outliers identified");
        WriteResultValue(g, 2, 28, o.gOutlierCount);
    } else {
        Text(g, 1, 28, "  No outliers identified");
    }
    Text(g, 1, 29, "  Outlier limit: No. of SDs");
    WriteResultValue(g, 2, 29, o.gOutlierLimit);
    int k = 0;
    // Sample indices are 1-based. A flag vector shorter than n+1 counts the missing entries as not
    // outliers, and only a flag of exactly 1 marks an outlier.
    for (int i = 1; i <= a.n; ++i) {
        if (static_cast<size_t>(i) >= o.gOutlierFlags.size() || o.gOutlierFlags[i] != 1)
            continue;
        ++k;
        // Outliers beyond the fifth are still counted, so that row 41 is written when there are
        // six or more.
        if (k > kListedOutliers)
            continue;
        Text(g, 1, 29 + 2 * k, "  No.");
        WriteResultValue(g, 2, 29 + 2 * k, i);
        Text(g, 1, 30 + 2 * k, "  Outlier (x, y)");
        Number(g, 2, 30 + 2 * k, a.x[i]);
        Number(g, 3, 30 + 2 * k, a.y[i]);
    }
    if (k > kListedOutliers)
        Text(g, 1, 41, "More than 5 outlier pairs which are not displayed ");
}

// Writes the header in row 42, then one row for each position from 1 to kBandPositions, reading p
// and the three band arrays from index 1.
void WriteBandTable(VaSpread& g, const OlsAnalysis& a)
{
    Text(g, 1, kBandTableRow, "x value");
    Text(g, 2, kBandTableRow, "Estim y");
    Text(g, 3, kBandTableRow, "Lower 95%-conf. limit");
    Text(g, 4, kBandTableRow, "Upper 95%-conf. limit");
    for (int k = 1; k <= kBandPositions; ++k) {
        Number(g, 1, kBandTableRow + k, a.p[k]);
        Number(g, 2, kBandTableRow + k, a.bandEstimate[k]);
        Number(g, 3, kBandTableRow + k, a.bandLower[k]);
        Number(g, 4, kBandTableRow + k, a.bandUpper[k]);
    }
}

void WriteResidualTable(VaSpread& g, const OlsAnalysis& a)
{
    // Grows the grid so that the last sample's row, 55 + n, exists; for example, 60 samples need
    // 115 rows. The grid is never shrunk here.
    if (g.MaxRows() < kResidualTableRow + a.n)
        g.SetMaxRows(kResidualTableRow + a.n);
    Text(g, 1, kResidualTableRow, "x value");
    Text(g, 2, kResidualTableRow, "y value");
    Text(g, 3, kResidualTableRow, "Estim. y ");
    Text(g, 4, kResidualTableRow, "Res. (y-(a0+bx)");
    Text(g, 5, kResidualTableRow, "St. res.((y-(a0+bx))/SDy.x)");
    for (int i = 1; i <= a.n; ++i) {
        const int row = kResidualTableRow + i;
        Number(g, 1, row, a.x[i]);
        Number(g, 2, row, a.y[i]);
        Number(g, 3, row, a.fitted[i]);
        Number(g, 4, row, a.e[i]);
        Number(g, 5, row, a.z[i]);
    }
}

// Reads the samples named in the dialog; false (after the reader's own
// message, if it has one) when they cannot be read.
bool ReadSamples(const VbForm* dialog, OlsColumns& columns, int16_t& n, std::vector<double>& x,
                 std::vector<double>& y)
{
    const GridCells sheet = WorksheetCells();
    const FormBoxes boxes(dialog);
    std::vector<std::string> ids;
    int16_t errorFlag = 0;
    int16_t c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    // n is reset first, so a failed read does not leave an earlier count behind.
    n = 0;
    if (!columns.duplicate) {
        if (!ReadSingleXY(sheet, boxes, c1, c2, ids, x, y, n, errorFlag))
            return false;
        columns.x = c1;
        columns.y = c2;
        return true;
    }
    std::vector<double> x1, x2, y1, y2;
    if (!ReadDuplicateXY(sheet, boxes, c1, c2, c3, c4, ids, x1, x2, y1, y2, n, errorFlag))
        return false;
    columns.x = c1;
    columns.y = c2;
    columns.y1 = c3;
    columns.y2 = c4;
    // Each x is built from its pair x1, x2 and each y from y1, y2 by PairMeans, so the analysis
    // always sees single (x, y) data.
    x = PairMeans(n, x1, x2);
    y = PairMeans(n, y1, y2);
    return true;
}

// The line runs from xmin to xmax with the run's a0 and b. The band positions, their SEs and t975
// travel with the line, and the band is used only when `band` is set.
RegressionLinePlot LineOf(const OlsAnalysis& a, bool band)
{
    RegressionLinePlot line;
    line.a0 = a.fit.a0;
    line.b = a.fit.b;
    line.xFrom = a.xmin;
    line.xTo = a.xmax;
    line.band = band;
    line.p = a.p;
    line.seP = a.fit.seP;
    line.t = a.t975;
    return line;
}

// The plots of a complete run; false when the run must stop ("Error
// occurred": the residual filler of this analysis does not handle its own
// failure).
bool DrawPlots(const OlsAnalysis& a, bool band)
{
    const OutlierState& o = a.outliers;
    // The band is requested only when the dialog's switch is on and the analysis found the band
    // values finite.
    const RegressionLinePlot line = LineOf(a, band && a.bandFinite);
    // Without outliers, the plain plots are drawn and the residual plot's result decides whether
    // the run goes on. With outliers, both flagged plots are drawn and the function returns true.
    if (o.gOutlierCount == 0) {
        PlotXYRegression(a.n, a.x, a.y, line);
        return PlotResiduals(a.n, a.x, a.z, FillerFailure::kQuiet);
    }
    PlotXYRegressionOutliers(a.n, a.x, a.y, o.gOutlierFlags, o.gOutlierCount, line);
    PlotResidualsOutliers(a.n, a.x, o.gOutlierFlags, o.gOutlierCount, a.z);
    return true;
}

} // namespace

// These are the windows cleared at the start of every run.
QStringList OrdinaryPlotWindows()
{
    return {QString::fromLatin1(kXYPlotWindow), QString::fromLatin1(kResidualPlotWindow)};
}

void WriteOrdinaryResults(VaSpread& grid, const OlsAnalysis& run, const OlsColumns& columns, bool bandTable,
                          bool residualTable)
{
    // A run that never reached the slope leaves the grid untouched, not even cleared.
    if (!Reached(run, OlsStage::kSlope))
        return;
    ClearResultsGrid(grid);
    WriteHeaderAndSlope(grid, run, columns);
    if (Reached(run, OlsStage::kSdyx)) {
        Text(grid, 1, 17, "  SDyx");
        Number(grid, 2, 17, run.sdyx);
    }
    if (Reached(run, OlsStage::kRuns)) {
        Text(grid, 1, 18, "  Test for dev. from linearity");
        Text(grid, 2, 18, QString::fromStdString(run.runsClass));
    }
    if (Reached(run, OlsStage::kIntercept))
        WriteIntercept(grid, run);
    if (Reached(run, OlsStage::kCritical))
        WriteCriticalValues(grid, run);
    if (Reached(run, OlsStage::kOutliers))
        WriteOutliers(grid, run);
    // The band table needs both its stage and the dialog's switch. The residual table needs a
    // complete run as well as its switch.
    if (Reached(run, OlsStage::kBandTable) && bandTable)
        WriteBandTable(grid, run);
    if (Reached(run, OlsStage::kComplete) && residualTable)
        WriteResidualTable(grid, run);
}

bool AnalyseOrdinaryRegression(ResultsWindow& window)
{
    // Pointer 11 is shown while the run works, and every stop and the normal end set it back to 0.
    window.SetMousePointer(11);
    // The title, project and data-description labels run on into the empty
    // cells to their right, whether or not the run goes through.
    window.vaSpread1->SetAllowCellOverflow(true);
    // A run starts with empty plots: nothing of an earlier run stays.
    for (const QString& plot : OrdinaryPlotWindows())
        ClearPlotWindow(plot);

    VbForm* dialog = Forms::Load(QString::fromLatin1(kOrdinaryOptionsDialog));
    OlsColumns columns;
    // Data counts as duplicate whenever Option1 is not selected.
    columns.duplicate = !OptionValue(dialog, "Option1");
    // Every early exit goes through this lambda: it resets the pointer, shows the message box and
    // returns false to the caller.
    const auto stop = [&window](const QString& message) {
        window.SetMousePointer(0);
        MsgBox(message);
        return false;
    };

    int16_t n = 0;
    std::vector<double> x, y;
    if (!ReadSamples(dialog, columns, n, x, y))
        return stop(QStringLiteral("Error occurred"));

    OlsOptions options;
    // The critical values and the outlier limit go to the analysis as the boxes' text, unparsed
    // here.
    options.criticalX1 = ControlText(dialog, "Text7").toStdString();
    options.criticalX2 = ControlText(dialog, "Text8").toStdString();
    options.outlierLimit = ControlText(dialog, "Text3").toStdString();
    // Each table switch counts as on only at a check value of exactly 1.
    const bool bandTable = CheckValue(dialog, "CheckConfPoints") == 1;
    const bool residualTable = CheckValue(dialog, "CheckResiduals") == 1;
    options.bandTable = bandTable;
    const OlsAnalysis run = AnalyseOrdinaryLeastSquares(n, x, y, options);

    VaSpread& grid = *window.vaSpread1;
    WriteOrdinaryResults(grid, run, columns, bandTable, residualTable);
    // The line's a0 and b are copied into the x-y plot window's boxes as soon as the line stage is
    // reached, even if the run stops later.
    if (Reached(run, OlsStage::kLine)) {
        VbForm* xy = Forms::Load(QString::fromLatin1(kXYPlotWindow));
        SetControlText(xy, "Text1", QString::fromStdString(DoubleText(run.fit.a0)));
        SetControlText(xy, "Text2", QString::fromStdString(DoubleText(run.fit.b)));
    }
    // The outlier state is published to the shared Outliers() once it is computed, before any
    // stop.
    if (Reached(run, OlsStage::kOutliers))
        Outliers() = run.outliers;
    // A run short of complete stops here with the analysis's own message, after the rows of the
    // stages it reached are written.
    if (!Reached(run, OlsStage::kComplete))
        return stop(QString::fromStdString(run.message));

    // The caption is set only when the load returns a window.
    if (VbForm* xy = Forms::Load(QString::fromLatin1(kXYPlotWindow)))
        xy->SetCaption(QStringLiteral("X-Y plot Ord. least-squares reg. analysis"));
    // The band-in-plot switch is read only now. A plot failure stops with the generic message
    // after the grid is complete.
    if (!DrawPlots(run, CheckValue(dialog, "Check1") == 1))
        return stop(QStringLiteral("Error occurred"));
    // A failed runs test is reported only now, after everything is written
    // and drawn; the plots are this run's and are shown.
    if (!run.message.empty())
        stop(QString::fromStdString(run.message));
    // The earlier stop's result is ignored, so a run whose runs test failed still returns true;
    // stop has already reset the pointer.
    window.SetMousePointer(0);
    return true;
}

} // namespace vq
