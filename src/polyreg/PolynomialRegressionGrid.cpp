/*
 * Writes a polynomial regression result into a VaSpread grid as labelled rows of text and numbers,
 * with one writer for each block of rows. WritePolynomialRegressionTable clears the grid and then
 * calls the writers in a fixed order. It stops at the first block whose stage the result has not
 * reached, so a partial run shows only its finished blocks. The units of the numbers are worked
 * out once by UnitsOf and passed down to every writer. Italic and bold are set on a cell by
 * selecting its column and row before the text is written.
 */
#include "polyreg/PolynomialRegressionGrid.h"

#include "platform/grid/VaSpread.h"
#include "windows/ProjectHeader.h"
#include "platform/basic/FigureRounding.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsListing.h"


namespace vq {

namespace {

constexpr int kOutlierRow = 31;
// Header row of the value and band columns. Entries start on the row below it, and the italic
// caption sits on the row above.
constexpr int kTableRow = 40;

void PolyGridText(VaSpread& g, int col, int row, const QString& text) { WriteResultText(g, col, row, text); }

// Selecting the cell first makes the italic font apply to this cell, not to whichever cell was
// selected before.
void Italic(VaSpread& g, int col, int row, const QString& text)
{
    g.SetCol(col);
    g.SetRow(row);
    g.SetFontItalic(true);
    WriteResultText(g, col, row, text);
}

void Whole(VaSpread& g, int col, int row, int value) { WriteResultText(g, col, row, QString::number(value)); }

// Bold is only ever switched on here, never off, so a plain call leaves the cell's font as it is.
void Number(VaSpread& g, int col, int row, const ResultFigure& value, const FigureUnit& unit = {},
            bool bold = false)
{
    if (bold) {
        g.SetCol(col);
        g.SetRow(row);
        g.SetFontBold(true);
    }
    WriteResultNumber(g, col, row, value, unit);
}

// The units of the figures: x and y as read, and what the fit computes
// from them in y.
struct PolynomialUnits {
    FigureUnit x, yData, y;
};

// The 1-based arrays need n + 1 entries; with fewer, the largest size is taken as 0.0. yData and y
// come from the same size, so as computed they are always the same unit.
PolynomialUnits UnitsOf(const PolynomialRegressionResult& r)
{
    PolynomialUnits u;
    const double xSize = r.x.size() > size_t(r.n) ? LargestSize(r.x.data(), r.n) : 0.0;
    const double ySize = r.y.size() > size_t(r.n) ? LargestSize(r.y.data(), r.n) : 0.0;
    u.x = DataUnit(xSize);
    u.yData = DataUnit(ySize);
    u.y = DataUnit(ySize);
    return u;
}

// Coefficient rows run from 6 to 6 + degree, so degree 5 fills rows 6 to 11, just above the tests
// block at row 13.
void WriteHeader(VaSpread& g, const PolynomialRegressionResult& r, const PolynomialUnits& u)
{
    g.SetAllowCellOverflow(true);
    WriteResultText(g, 1, 2, QStringLiteral("  Polynomial regression"), true);
    PolyGridText(g, 4, 2, QStringLiteral("  Degree"));
    Whole(g, 5, 2, r.degree);
    WriteProjectLine(g, 3, QStringLiteral("  Project: "), true);
    PolyGridText(g, 1, 4, QStringLiteral("  Number of obs.:"));
    Whole(g, 2, 4, r.n);
    Italic(g, 1, 5, QStringLiteral("  Coefficients:"));
    for (int k = 0; k <= r.degree; ++k) {
        // b_k comes from index k + 1 of the 1-based array: for degree 2, b0, b1 and b2 are
        // shown.coef[1], [2] and [3].
        PolyGridText(g, 1, 6 + k, QStringLiteral("  b%1:").arg(k));
        // In y over x^k, each power's unit its own.
        Number(g, 2, 6 + k, r.shown.coef[static_cast<size_t>(k) + 1], PowerUnit(u.y, u.x, k));
    }
}

// Labels are written whatever the test flags say, but numbers only where the result marks them as
// computed, so a label can stand beside an empty cell.
void WriteTests(VaSpread& g, const PolynomialRegressionResult& r, const PolynomialUnits& u)
{
    const PolynomialFTestsResult& t = r.tests;
    const PolynomialRegressionResult::Shown& s = r.shown;
    Italic(g, 1, 13, QStringLiteral("  Sum of squares and mean squares:"));
    PolyGridText(g, 1, 15, QStringLiteral("  Sum of Squares Regression: "));
    // Sums of n squares of figures in y, and their means (no less).
    const FigureUnit sums = Squared(u.y);
    Number(g, 4, 15, s.SSreg, sums);
    PolyGridText(g, 1, 16, QStringLiteral("  Mean square Regression (m2sq): "));
    Number(g, 4, 16, s.m2sq, sums);
    PolyGridText(g, 5, 16, QStringLiteral("D. f.: "));
    Whole(g, 6, 16, r.degree);
    PolyGridText(g, 1, 17, QStringLiteral("  Sum of Squares Residual: "));
    Number(g, 4, 17, s.SSres, sums);
    PolyGridText(g, 1, 18, QStringLiteral("  Mean square Residuals (m1sq): "));
    Number(g, 4, 18, s.m1sq, sums);
    PolyGridText(g, 5, 18, QStringLiteral("D. f.: "));
    // Residual degrees of freedom are n - d - 1: with n = 10 and degree 2 this is 7.
    Whole(g, 6, 18, r.n - r.degree - 1);
    PolyGridText(g, 1, 19, QStringLiteral("  Residuals SD (SDy.x): "));
    Number(g, 4, 19, s.sdyx, u.y);
    Italic(g, 1, 21, QStringLiteral("  General F-test for the significance of polynomial regression: "));
    PolyGridText(g, 1, 23, QStringLiteral("  F-Ratio: (m2sq/m1sq): "));
    PolyGridText(g, 5, 23, QStringLiteral("  P:"));
    // An exact fit has no F-test: its cells stay empty.
    if (t.generalTestRan) {
        Number(g, 4, 23, s.F);
        Number(g, 6, 23, s.P);
    }
    // The whole supplementary block, labels included, depends on this flag; rows 25 to 27 stay
    // blank when the test did not run.
    if (t.supplementaryTestRan) {
        Italic(g, 1, 25, QStringLiteral("  Supplementary F-test for the significance of the last coefficient:"));
        PolyGridText(g, 1, 27, QStringLiteral("  F-ratio last coef.:"));
        Number(g, 3, 27, s.Flast);
        PolyGridText(g, 4, 27, QStringLiteral("  P:"));
        Number(g, 5, 27, s.Plast);
    }
    // The R label is always written; its value is written only when R2 was computed.
    Italic(g, 1, 29, QStringLiteral("  Correlation coefficient (R):"));
    if (t.r2Computed)
        Number(g, 4, 29, s.r);
}

// With no outliers, the limit label moves left into column 4, where the count would otherwise go.
// The limit k is written to column 7 in both cases.
void WriteOutlierLine(VaSpread& g, const PolynomialRegressionResult& r)
{
    const int count = r.outliers.outlierCount;
    const QString limitLabel = QStringLiteral("Outlier limit (no. of SDs):");
    if (count == 0) {
        PolyGridText(g, 1, kOutlierRow, QStringLiteral("  No outliers identified"));
        PolyGridText(g, 4, kOutlierRow, limitLabel);
    } else {
        PolyGridText(g, 1, kOutlierRow, QStringLiteral(" Number of outliers identified"));
        Whole(g, 4, kOutlierRow, count);
        PolyGridText(g, 5, kOutlierRow, limitLabel);
    }
    WriteResultValue(g, 7, kOutlierRow, HeldValue::Setting(r.k));
}

// Fills rows 34 and 36; the caller invokes this only when an X value was given.
void WriteValueAtX(VaSpread& g, const PolynomialRegressionResult& r, const PolynomialUnits& u)
{
    PolyGridText(g, 1, 34, QStringLiteral("Computed Y-value for entered X-value:"));
    PolyGridText(g, 1, 36, QStringLiteral("Entered X value:"));
    WriteResultValue(g, 2, 36, HeldValue::Setting(r.xValue));
    PolyGridText(g, 3, 36, QStringLiteral("Computed Yest:"));
    Number(g, 4, 36, r.shown.yestAtX, u.y);
}

void WriteTables(VaSpread& g, const PolynomialRegressionResult& r, const PolynomialRegressionOptions& o,
                 const PolynomialUnits& u)
{
    const int n = r.n;
    // The values and the band side by side, seven columns an entry, and the
    // t under them.
    const ResultsListing listing(kTableRow + 1, 7, n, 1);
    // The row after the last entry holds both the t95 figure and the "Outliers in bold" note.
    const int last = listing.RowBelow();
    const PolynomialRegressionResult::Shown& s = r.shown;
    if (o.valueTable) {
        Italic(g, 1, kTableRow - 1, QStringLiteral("Optional output of values:"));
        for (int first : listing.BlockCols()) {
            PolyGridText(g, first, kTableRow, QStringLiteral("X values ordered"));
            PolyGridText(g, first + 1, kTableRow, QStringLiteral("Y values ordered"));
            PolyGridText(g, first + 2, kTableRow, QStringLiteral("Estim. Y values"));
            PolyGridText(g, first + 3, kTableRow, QStringLiteral("(Y-Yest)"));
        }
        for (int i = 1; i <= n; ++i) {
            // A flagged pair gets a bold y and a bold residual, and x and Yest stay plain; those
            // two cells are the only bold ones in the table.
            const bool flagged = r.flags[i] == 1;
            const size_t at = static_cast<size_t>(i);
            const int col = listing.Col(i), row = listing.Row(i);
            Number(g, col, row, ResultFigure::AsHeld(r.x[at]), u.x);
            Number(g, col + 1, row, ResultFigure::AsHeld(r.y[at]), u.yData, flagged);
            Number(g, col + 2, row, s.yest[at], u.y);
            Number(g, col + 3, row, s.residual[at], u.y, flagged);
        }
    }
    if (o.band) {
        for (int first : listing.BlockCols()) {
            // Band columns sit at offsets 5 and 6 of each seven-column block, so offset 4 is left
            // empty between the values and the band.
            PolyGridText(g, first + 5, kTableRow, QStringLiteral("(Yest-t95 SDy.x)"));
            PolyGridText(g, first + 6, kTableRow, QStringLiteral("(Yest+t95 SDy.x)"));
        }
        for (int i = 1; i <= n; ++i) {
            const int col = listing.Col(i), row = listing.Row(i);
            Number(g, col + 5, row, s.bandLow[static_cast<size_t>(i)], u.y);
            Number(g, col + 6, row, s.bandHigh[static_cast<size_t>(i)], u.y);
        }
        PolyGridText(g, 6, last, QStringLiteral("t95:"));
        Number(g, 7, last, s.t95);
    }
    // Blocks are marked once, after both column sets, and only when at least one set was written.
    if (o.valueTable || o.band)
        listing.MarkBlocks(g);
    if (r.outliers.outlierCount > 0)
        PolyGridText(g, 1, last, QStringLiteral("Outliers in bold"));
}

} // namespace

// A result that never fitted returns before the clear, so the grid keeps its previous contents.
// After that, each stage check gates the next block: a run that stopped at kScreened shows the
// header, the tests and the outlier line, and nothing from row 34 down.
void WritePolynomialRegressionTable(VaSpread& grid, const PolynomialRegressionResult& r,
                                    const PolynomialRegressionOptions& options)
{
    if (r.stage < PolynomialStage::kFitted)
        return;
    ClearResultsGrid(grid);
    const PolynomialUnits units = UnitsOf(r);
    WriteHeader(grid, r, units);
    if (r.stage < PolynomialStage::kTested)
        return;
    WriteTests(grid, r, units);
    if (r.stage < PolynomialStage::kScreened)
        return;
    WriteOutlierLine(grid, r);
    if (r.stage < PolynomialStage::kValueAtX)
        return;
    // Reaching kValueAtX does not mean an X was typed; hasXValue decides whether rows 34 and 36
    // are written.
    if (r.hasXValue)
        WriteValueAtX(grid, r, units);
    if (r.stage < PolynomialStage::kTables)
        return;
    WriteTables(grid, r, options, units);
}

} // namespace vq
