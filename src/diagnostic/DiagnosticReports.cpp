/*
 * Writes the results grid of the diagnostic procedures: one-test sensitivity and specificity, the
 * one-test ROC area, and the two-test ROC comparison. Each writer clears the grid and writes the
 * header rows before filling fixed rows, with labels in column 1 and figures in columns 2 and 3.
 * Counts and column numbers go in as text. Figures go through WriteResultNumber with a
 * ResultFigure that says how the value arose, and an optional unit.
 */
#include "diagnostic/DiagnosticReports.h"

#include "diagnostic/calc/PairedRocAreas.h"
#include "diagnostic/calc/SensitivitySpecificity.h"
#include "platform/grid/VaSpread.h"
#include "windows/ProjectHeader.h"
#include "windows/ResultsGrid.h"

namespace vq {

namespace {

// Title, project, analyst and date rows (2 to 4), after clearing the grid.
void WriteHeader(VaSpread& grid, const QString& title)
{
    ClearResultsGrid(grid);
    // Lets long texts in column 1 spill over empty cells to their right.
    grid.SetAllowCellOverflow(true);
    WriteProjectHeader(grid, title);
}

// A whole number as a text cell.
void WriteCount(VaSpread& grid, int row, const QString& label, int value)
{
    WriteResultText(grid, 1, row, label);
    // Written as text, so a column number such as 2 shows as "2" and not as a formatted figure.
    WriteResultText(grid, 2, row, QString::number(value));
}

// The column's name beside its label, or a single blank when it has none.
void WriteName(VaSpread& grid, int row, const QString& label, const QString& name)
{
    // With no name the label is left out too and column 2 gets one blank, so the row reads empty.
    if (name.isEmpty()) {
        WriteResultText(grid, 2, row, QStringLiteral(" "));
        return;
    }
    WriteResultText(grid, 1, row, label);
    WriteResultText(grid, 2, row, name);
}

void WriteNumbers(VaSpread& grid, int row, const QString& label, const ResultFigure& first,
                  std::optional<ResultFigure> second = {}, const FigureUnit& unit = {})
{
    WriteResultText(grid, 1, row, label);
    WriteResultNumber(grid, 2, row, first, unit);
    // Column 3 gets the second figure (an SE or an upper limit) only when one is given; both
    // figures share one unit.
    if (second)
        WriteResultNumber(grid, 3, row, *second, unit);
}

// A difference of two areas under curves (at most 1): two equal areas
// differ by 0 (CompareRocAreas decides it).
FigureUnit AreaDifferenceUnit() { return FigureUnit{}; }

// A share of counts, its SE and limits, and an area under a curve: formed
// from counts by quotients, products and sums of terms that are not below
// 0, each 0 exactly where its counts are.
ResultFigure FromCounts(double value) { return ResultFigure::Derived(value); }

// The group rows shared by the one-test tables (rows 6 to 11).
void WriteOneTestGroups(VaSpread& grid, const DiagnosticGroup& healthy, const DiagnosticGroup& diseased,
                        const QString& firstLabel, const QString& secondLabel)
{
    // Rows 6 to 8 are the first group (column, name, count), and rows 9 to 11 are the second group
    // in the same order.
    WriteCount(grid, 6, firstLabel, healthy.column);
    WriteName(grid, 7, QStringLiteral("  Variable name for first group:"), healthy.name);
    WriteCount(grid, 8, QStringLiteral("  Number of observations for first group: "), healthy.count);
    WriteCount(grid, 9, secondLabel, diseased.column);
    WriteName(grid, 10, QStringLiteral("  Variable name for second group:"), diseased.name);
    WriteCount(grid, 11, QStringLiteral("  Number of observations for second group: "), diseased.count);
}

} // namespace

void WriteSensitivitySpecificityResults(VaSpread& grid, const DiagnosticGroup& healthy, const DiagnosticGroup& diseased,
                          const SensitivitySpecificityFigures& f)
{
    WriteHeader(grid, QStringLiteral(" Specificity and sensitivity of diagnostic test"));
    WriteOneTestGroups(grid, healthy, diseased, QStringLiteral("  First sample (Non-diseased group, blue): Col: "),
                       QStringLiteral("  Second sample (Diseased group, red): Col: "));
    // The cut-off as the procedure places it (a value, a midpoint of two in
    // single precision, a value typed).
    WriteNumbers(grid, 12, QStringLiteral("  Cut-Off value(dotted line): "), ResultFigure::AsHeld(f.cutoff.cutoff), {},
                 DataUnit(f.cutoff.cutoff));
    // Row 13 holds the procedure's own text line for the cut-off, with no figure.
    WriteResultText(grid, 1, 13, QString::fromStdString(f.cutoff.label));
    // Each share goes in column 2 with its SE in column 3; rows 15 and 17 put the lower limit in
    // column 2 and the upper limit in column 3.
    WriteNumbers(grid, 14, QStringLiteral("  Specificity with SE: "), FromCounts(f.specificity.p),
                 FromCounts(f.specificity.se));
    WriteNumbers(grid, 15, QStringLiteral("  95%-conf. limits: "), FromCounts(f.specificity.lower),
                 FromCounts(f.specificity.upper));
    WriteNumbers(grid, 16, QStringLiteral("  Sensitivity with SE: "), FromCounts(f.sensitivity.p),
                 FromCounts(f.sensitivity.se));
    WriteNumbers(grid, 17, QStringLiteral("  95%-conf. limits: "), FromCounts(f.sensitivity.lower),
                 FromCounts(f.sensitivity.upper));
}

void WriteRocResults(VaSpread& grid, const DiagnosticGroup& healthy, const DiagnosticGroup& diseased, float area,
                     const std::optional<RocAreaSe>& se)
{
    WriteHeader(grid, QStringLiteral("  ROC-Curve results for diagnostic test"));
    // Row 5 holds only the label; no analyte value follows it.
    WriteResultText(grid, 1, 5, QStringLiteral("  Analyte: "));
    WriteOneTestGroups(grid, healthy, diseased, QStringLiteral("  First sample (Non-diseased group): Col: "),
                       QStringLiteral("  Second sample (Diseased group): Col: "));
    WriteNumbers(grid, 12, QStringLiteral("  Area under ROC-Curve:  "), FromCounts(area));
    // Without an SE, rows 13 and 14 stay as the clearing left them.
    if (se) {
        WriteNumbers(grid, 13, QStringLiteral("  SE of Area:  "), ResultFigure::Derived(se->se));
        WriteNumbers(grid, 14, QStringLiteral("  0.95-Confidence limits: "), ResultFigure::Derived(se->lower),
                     ResultFigure::Derived(se->upper));
    }
}

void WriteComparisonResults(VaSpread& grid, const DiagnosticGroup (&g)[4], const RocComparison& c)
{
    WriteHeader(grid, QStringLiteral("  ROC-Curve results for two diagnostic tests"));
    const QString healthyCol = QStringLiteral("  First sample (Healthy group):   Col: ");
    const QString healthyN = QStringLiteral("  Number of observations for healthy group: ");
    const QString healthyName = QStringLiteral("  Variable name for healthy group:");
    const QString diseasedCol = QStringLiteral("  Second sample (Diseased group): Col: ");
    const QString diseasedName = QStringLiteral("  Variable name for diseased group:");
    const QString diseasedN = QStringLiteral("  Number of observations for second group: ");

    WriteResultText(grid, 1, 5, QStringLiteral("  Diagnostic test 1 (blue curve): "), true);
    // Test 1 takes rows 6 to 14, with rows 9 and 13 left blank; the healthy group writes its count
    // before its name, the diseased group its name before its count.
    WriteCount(grid, 6, healthyCol, g[0].column);
    WriteCount(grid, 7, healthyN, g[0].count);
    WriteName(grid, 8, healthyName, g[0].name);
    WriteCount(grid, 10, diseasedCol, g[1].column);
    WriteName(grid, 11, diseasedName, g[1].name);
    WriteCount(grid, 12, diseasedN, g[1].count);
    WriteNumbers(grid, 14, QStringLiteral("  Area under ROC-Curve for test 1:  "), FromCounts(c.curve1.area));

    WriteResultText(grid, 1, 16, QStringLiteral("  Diagnostic test 2 (Red curve): "), true);
    // Test 2 repeats the layout 11 rows lower, except that its area row is 23 rather than 25,
    // which leaves row 24 for the difference.
    WriteCount(grid, 17, healthyCol, g[2].column);
    WriteCount(grid, 18, healthyN, g[2].count);
    WriteName(grid, 19, healthyName, g[2].name);
    WriteCount(grid, 20, diseasedCol, g[3].column);
    WriteName(grid, 21, diseasedName, g[3].name);
    WriteCount(grid, 22, diseasedN, g[3].count);
    WriteNumbers(grid, 23, QStringLiteral("  Area under ROC-Curve for test 2:  "), FromCounts(c.curve2.area));
    // The difference arrives already as a ResultFigure, so it is written as CompareRocAreas built
    // it.
    WriteNumbers(grid, 24, QStringLiteral(" Area Difference (Test2-Test1): "), c.diff, {}, AreaDifferenceUnit());
    // The SE and its limits appear only when the comparison sets withSe.
    if (c.withSe) {
        WriteNumbers(grid, 25, QStringLiteral("  SE of Area difference:  "), ResultFigure::Derived(c.se), {},
                     AreaDifferenceUnit());
        WriteNumbers(grid, 26, QStringLiteral("  95%-Confidence limits: "), ResultFigure::Derived(c.lower),
                     ResultFigure::Derived(c.upper), AreaDifferenceUnit());
    }
}

} // namespace vq
