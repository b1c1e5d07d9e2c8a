/*
 * Fills the results grid of a method-comparison regression from one `RegressionResult`, laid out
 * by the analysis's `RegressionRows`. `WriteRegressionResults` clears the grid and writes the
 * header. It derives the figures' units once with `RegressionUnitsOf`, then writes each block only
 * when the run reached that block's stage: slope, correlation, the analysis's extra rows, SDyx,
 * runs test, intercept, critical values and outliers. The band and residual tables follow only
 * when the run is complete. Every row number comes from the layout, so a block that is not reached
 * leaves its rows blank rather than shifting later blocks up.
 */
#include "regression/RegressionResultsGrid.h"

#include "windows/ProjectHeader.h"
#include "platform/basic/FigureRounding.h"
#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsListing.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Outliers listed by sample number; the rest only counted.
constexpr int kListedOutliers = 5;

// Literal labels are converted as Latin-1; the `std::string` overload below converts from UTF-8.
void Text(VaSpread& g, int col, int row, const char* text) { WriteResultText(g, col, row, QString::fromLatin1(text)); }
void Text(VaSpread& g, int col, int row, const std::string& text)
{
    WriteResultText(g, col, row, QString::fromStdString(text));
}
// With the default unit a figure is written without one, as for t and r.
void GridNumber(VaSpread& g, int col, int row, const ResultFigure& value, const FigureUnit& unit = {})
{
    WriteResultNumber(g, col, row, value, unit);
}

} // namespace

// Sample 0 is unused, so n is capped by each array's size minus one: run.n 20 with x of size 15
// gives n 14. With fewer than one usable sample, all units stay default.
RegressionUnits RegressionUnitsOf(const RegressionResult& run)
{
    RegressionUnits u;
    const int n = std::min({run.n, int(run.x.size()) - 1, int(run.y.size()) - 1});
    if (n < 1)
        return u;
    const double xSize = LargestSize(run.x.data(), n);
    double ySize = LargestSize(run.y.data(), n);
    // Fitted values widen y's size only when they reach index n.
    if (int(run.fitted.size()) > n)
        ySize = std::max(ySize, LargestSize(run.fitted.data(), n));
    u.x = DataUnit(xSize);
    u.yData = DataUnit(ySize);
    // The line's unit also covers the intercept, which can lie beyond every y.
    u.y = DataUnit(std::max(ySize, std::fabs(run.fit.a)));
    u.slope = PerUnit(u.y, u.x);
    // The residuals whose SD is SDy.x are weighted where the fit weights
    // them: their unit is that of y times the root of the weight (none for
    // a weighting exponent of 2, the root of y's for 1).
    const bool weighted = int(run.fit.w.size()) > n;
    double weightedSize = 0;
    for (int i = 1; i <= n; ++i) {
        const double root = weighted ? std::sqrt(std::fabs(run.fit.w[i])) : 1.0;
        const double fitted = int(run.fitted.size()) > i ? std::fabs(run.fitted[i]) : 0.0;
        // Example: weight 0.25, y 8, fitted 6 gives 0.5 × 8 = 4.
        const double size = root * std::max(std::fabs(run.y[i]), fitted);
        // Non-finite sizes are skipped so that an overflowed value cannot set the unit; if all are
        // skipped, the size stays 0.
        if (std::isfinite(size))
            weightedSize = std::max(weightedSize, size);
    }
    u.sdyx = DataUnit(weightedSize);
    return u;
}

namespace {

// Estimate, SE, interval, the test's label and its t: five rows from `row`,
// the estimate, its SE and interval in `unit`, as the run decided them.
void WriteCoefficient(VaSpread& g, int row, const RegressionRows& rows, const char* label, const char* seLabel,
                      const char* testLabel, const ResultFigure& estimate, const ResultFigure& se, double tested,
                      const CoefficientTest& test, const FigureUnit& unit)
{
    // Five rows: label with estimate, SE, interval, test label, then t with its P class in column
    // 3.
    Text(g, 1, row, label);
    Text(g, 1, row + 1, seLabel);
    GridNumber(g, 2, row + 1, se, unit);
    Text(g, 1, row + 2, "  95%-Conf. Int.");
    // The t-test's class and the interval come from one t quantile: the
    // interval excludes the value tested exactly where the class is below 5%.
    WriteResultEstimateAndLimits(g, {2, row}, estimate, {2, row + 2}, test.lower, test.upper, tested,
                                 test.lower > tested || test.upper < tested, unit);
    Text(g, 1, row + 3, testLabel);
    // An empty text is written beside the test label so that column 2 is filled.
    if (rows.blankTestCells)
        Text(g, 2, row + 3, "");
    Text(g, 1, row + 4, "  t  and  P");
    GridNumber(g, 2, row + 4, test.t);
    Text(g, 3, row + 4, test.tClass);
}

// Each critical value's rows are written only when it was given. Xc2 always uses row + 2 and row +
// 3, even when Xc1 is absent.
void WriteCriticalValues(VaSpread& g, int row, const RegressionResult& a, const RegressionUnits& u)
{
    // A difference Yc − Xc takes the unit of x or y, whichever is larger.
    const FigureUnit difference = DataUnit(std::max(u.y.size, u.x.size));
    const RegressionShown& s = a.shown;
    if (a.xc1Given) {
        Text(g, 1, row, "  Critical value Xc1");
        GridNumber(g, 2, row, s.xc1, u.x);
        Text(g, 1, row + 1, "  Difference Yc1 - Xc1 with SE");
        GridNumber(g, 2, row + 1, s.yc1Difference, difference);
        GridNumber(g, 3, row + 1, s.seXc1, u.y);
    }
    if (a.xc2Given) {
        Text(g, 1, row + 2, "  Critical value Xc2");
        GridNumber(g, 2, row + 2, s.xc2, u.x);
        Text(g, 1, row + 3, "  Difference Yc2 - Xc2 with SE");
        GridNumber(g, 2, row + 3, s.yc2Difference, difference);
        GridNumber(g, 3, row + 3, s.seXc2, u.y);
    }
}

// The count row uses `outlierCount`, while the listed pairs come from flags that equal 1 exactly.
void WriteOutliers(VaSpread& g, const RegressionRows& rows, const RegressionResult& a, const RegressionUnits& u)
{
    const OutlierState& o = a.outliers;
    if (o.outlierCount > 0) {
        Text(g, 1, rows.outlierRow, "  Number of outliers identified");
        WriteResultValue(g, 2, rows.outlierRow, HeldValue::Count(o.outlierCount));
    } else {
        Text(g, 1, rows.outlierRow, "  No outliers identified");
    }
    Text(g, 1, rows.outlierRow + 1, "  Outlier limit: No. of SDs");
    WriteResultValue(g, 2, rows.outlierRow + 1, HeldValue::Setting(o.limit));
    int k = 0;
    for (int i = 1; i <= a.n; ++i) {
        // Flags are 1-based; samples past their end are treated as not flagged.
        if (static_cast<size_t>(i) >= o.flags.size() || o.flags[i] != 1)
            continue;
        // The sixth flagged sample raises k to 6 and ends the loop, which triggers the "More than
        // 5" line below.
        if (++k > kListedOutliers)
            break;
        // The k-th pair starts two rows per pair below `firstPairRow`: k = 1 writes rows
        // firstPairRow + 2 and + 3.
        const int row = rows.firstPairRow + 2 * k;
        Text(g, 1, row, "  No.");
        WriteResultValue(g, 2, row, HeldValue::Count(i));
        Text(g, 1, row + 1, "  Outlier (x, y)");
        GridNumber(g, 2, row + 1, a.shown.x[static_cast<size_t>(i)], u.x);
        GridNumber(g, 3, row + 1, a.shown.y[static_cast<size_t>(i)], u.yData);
    }
    if (k > kListedOutliers)
        Text(g, 1, rows.moreRow, "More than 5 outlier pairs which are not displayed ");
}

// One header row at `bandRow`, then band positions 1 to `kBandPositions` in the rows below it,
// each with its estimate and limits in y's unit.
void WriteBandTable(VaSpread& g, const RegressionRows& rows, const RegressionResult& a, const RegressionUnits& u)
{
    const int top = rows.bandRow;
    int col = 1;
    Text(g, col++, top, "x value");
    Text(g, col++, top, rows.bandEstimateHeader);
    Text(g, col++, top, "Lower 95%-conf. limit");
    Text(g, col, top, "Upper 95%-conf. limit");
    const RegressionShown& s = a.shown;
    for (int k = 1; k <= kBandPositions; ++k) {
        const size_t at = static_cast<size_t>(k);
        col = 1;
        GridNumber(g, col++, top + k, s.positions[at], u.x);
        GridNumber(g, col++, top + k, s.bandEstimate[at], u.y);
        GridNumber(g, col++, top + k, s.bandLower[at], u.y);
        GridNumber(g, col, top + k, s.bandUpper[at], u.y);
    }
}

// The unit of a column of the residual table: a standardized residual has
// none.
FigureUnit ResidualUnit(ResidualColumn column, const RegressionUnits& u)
{
    switch (column) {
    case ResidualColumn::kX:
        return u.x;
    case ResidualColumn::kY:
        return u.yData;
    case ResidualColumn::kFitted:
    case ResidualColumn::kE:
        return u.y;
    case ResidualColumn::kZ:
        break;
    }
    return FigureUnit{};
}

// `kZ` falls through to the standardized residual after the switch.
const ResultFigure& ResidualValue(const RegressionResult& a, ResidualColumn column, int i)
{
    const RegressionShown& s = a.shown;
    const size_t at = static_cast<size_t>(i);
    switch (column) {
    case ResidualColumn::kX:
        return s.x[at];
    case ResidualColumn::kY:
        return s.y[at];
    case ResidualColumn::kFitted:
        return s.fitted[at];
    case ResidualColumn::kE:
        return s.e[at];
    case ResidualColumn::kZ:
        break;
    }
    return s.z[at];
}

// `ResultsListing` spreads the n rows over blocks of columns below the header row, and the headers
// are repeated over each block.
void WriteResidualTable(VaSpread& g, const RegressionRows& rows, const RegressionResult& a, const RegressionUnits& u)
{
    const int width = static_cast<int>(rows.residualColumns.size());
    const ResultsListing listing(rows.residualRow + 1, width, a.n);
    for (int first : listing.BlockCols()) {
        int col = first;
        for (const ResidualTableColumn& c : rows.residualColumns)
            Text(g, col++, rows.residualRow, c.header);
    }
    // Units are looked up once per column, in the same order as the columns, and indexed by k
    // below.
    std::vector<FigureUnit> units;
    for (const ResidualTableColumn& c : rows.residualColumns)
        units.push_back(ResidualUnit(c.value, u));
    for (int i = 1; i <= a.n; ++i) {
        int k = 0;
        for (const ResidualTableColumn& c : rows.residualColumns) {
            GridNumber(g, listing.Col(i) + k, listing.Row(i), ResidualValue(a, c.value, i), units[size_t(k)]);
            ++k;
        }
    }
}

} // namespace

// Title in row 2, project in row 3, point count in row 6, then the 2 or 4 column numbers in rows 7
// onward.
void WriteRegressionHeader(VaSpread& g, const RegressionRows& rows, int n, const SampleColumns& c)
{
    WriteResultText(g, 1, 2, QString::fromLatin1(rows.title), rows.titleBold);
    WriteProjectLine(g, 3, QStringLiteral("  Project:"));
    for (const HeaderCell& cell : rows.header)
        Text(g, cell.col, cell.row, cell.text);
    static const char* const kSingle[] = {"  x: Col no.", "  y: Col no."};
    static const char* const kDuplicate[] = {"  x1: Col no.", "  x2: Col no.", "  y1: Col no.", "  y2: Col no."};
    constexpr int kCountRow = 6;
    Text(g, 1, kCountRow, c.duplicate ? "  Number of (x1, x2, y1, y2) data points" : "  Number of (x, y) data points");
    WriteResultValue(g, 2, kCountRow, HeldValue::Count(n));
    // When the analysis writes its own column rows, only the count is written.
    if (!c.shown)
        return;
    const int count = c.duplicate ? 4 : 2;
    for (int k = 0; k < count; ++k) {
        Text(g, 1, kCountRow + 1 + k, c.duplicate ? kDuplicate[k] : kSingle[k]);
        WriteResultValue(g, 2, kCountRow + 1 + k, HeldValue::Count(c.col[k]));
    }
}

void WriteRegressionResults(VaSpread& grid, const RegressionRows& rows, const RegressionResult& run,
                            const SampleColumns& columns, bool bandTable, bool residualTable)
{
    // A run that did not reach the slope stage leaves the grid untouched, not even cleared.
    if (!run.Reached(rows.slopeStage))
        return;
    ClearResultsGrid(grid);
    WriteRegressionHeader(grid, rows, run.n, columns);
    const RegressionUnits units = RegressionUnitsOf(run);
    const RegressionShown& shown = run.shown;
    WriteCoefficient(grid, rows.slopeRow, rows, "  Slope b", "  SE b", "  Test for slope deviation from 1", shown.b,
                     shown.seB, 1, run.slope, units.slope);
    Text(grid, 1, rows.rRow, rows.rLabel);
    GridNumber(grid, 2, rows.rRow, shown.r);
    Text(grid, 3, rows.rRow, run.rClass);
    // The extra rows are optional and are written only once their own stage is reached.
    if (rows.extraRows && run.Reached(rows.extraStage))
        rows.extraRows(grid, run);
    if (run.Reached(RegressionStage::kSdyx)) {
        Text(grid, 1, rows.sdyxRow, rows.sdyxLabel);
        GridNumber(grid, 2, rows.sdyxRow, shown.sdyx, units.sdyx);
    }
    if (run.Reached(RegressionStage::kRuns)) {
        Text(grid, 1, rows.runsRow, "  Test for dev. from linearity");
        Text(grid, 2, rows.runsRow, run.runsClass);
    }
    if (run.Reached(RegressionStage::kIntercept))
        WriteCoefficient(grid, rows.interceptRow, rows, "  Intercept  a0", "  SE a0",
                         "  Test for intercept deviation from 0", shown.a, shown.seA, 0, run.intercept, units.y);
    if (run.Reached(RegressionStage::kCritical))
        WriteCriticalValues(grid, rows.criticalRow, run, units);
    if (run.Reached(RegressionStage::kOutliers))
        WriteOutliers(grid, rows, run, units);
    // The two tables need the complete run, and each is written only when requested.
    if (!run.Reached(RegressionStage::kComplete))
        return;
    if (bandTable)
        WriteBandTable(grid, rows, run, units);
    if (residualTable)
        WriteResidualTable(grid, rows, run, units);
}

} // namespace vq
