/*
 * Writes the results of each two-sample test into the results grid as rows of label and figure:
 * column 1 holds the label and column 2 the value, while columns 3 and 4 carry the t significance,
 * the F-test's degrees of freedom and P. Each public writer begins with Header, which clears the
 * grid and fills rows 2 to 5, and then writes fixed rows from 6 down. Means, SDs and differences
 * pass a FigureUnit that DataUnit derives from the size of the samples' values. t, F, P and rank
 * averages pass none.
 */
#include "genstat/TwoSampleReport.h"

#include "windows/ProjectHeader.h"
#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"

#include <algorithm>

namespace vq {

namespace {

// Labels are UTF-8 literals, converted before they are written.
void TwoSampleText(VaSpread& grid, int col, int row, const char* text)
{
    WriteResultText(grid, col, row, QString::fromUtf8(text));
}

// Clears the grid; rows 2 to 5: title, project, analyst and date, analyte.
void Header(VaSpread& grid, const char* title)
{
    ClearResultsGrid(grid);
    WriteProjectHeader(grid, QString::fromUtf8(title));
    // Row 5 gets only the analyte label; no value is written beside it.
    TwoSampleText(grid, 1, 5, "  Analyte: ");
}

// A column's name with its label; an empty name: a single blank, no label.
void Name(VaSpread& grid, int row, const char* label, const QString& name)
{
    // With no name, column 2 still gets a blank and column 1 gets no label.
    if (name.isEmpty()) {
        WriteResultText(grid, 2, row, QStringLiteral(" "));
        return;
    }
    TwoSampleText(grid, 1, row, label);
    WriteResultText(grid, 2, row, name);
}

void Count(VaSpread& grid, int row, const char* label, int value)
{
    TwoSampleText(grid, 1, row, label);
    WriteResultText(grid, 2, row, QString::number(value));
}

void Number(VaSpread& grid, int row, const char* label, const ResultFigure& value, const FigureUnit& unit = {})
{
    TwoSampleText(grid, 1, row, label);
    WriteResultNumber(grid, 2, row, value, unit);
}

// The unit of figures computed in double from a sample (or from the two).
FigureUnit SampleUnit(double size, int) { return DataUnit(size); }
// A figure of both samples takes the unit of the larger size, e.g. sizes 12.5 and 340 give
// DataUnit(340); the count argument is not read.
FigureUnit BothUnit(const TwoSampleColumns& c, int) { return DataUnit(std::max(c.size1, c.size2)); }

// Rows from `row`: column, name, count, mean, SD and SEM of an unpaired sample.
void MeanBlock(VaSpread& grid, int row, bool first, int col, const QString& name, int n, const SampleSummary& s,
               const FigureUnit& unit)
{
    // Six rows starting at `row`; the writers place the first sample at 6 and the second at 13.
    Count(grid, row, first ? "  First sample (left side of plot): Col: " : "  Second sample (right side of plot): Col: ",
          col);
    Name(grid, row + 1, first ? "  Variable name for first group:" : "  Variable name for second group:", name);
    Count(grid, row + 2,
          first ? "  Number of observations for first group: " : "  Number of observations for second group: ", n);
    // Mean, SD and SEM are all written in the one sample's unit.
    Number(grid, row + 3, "  Mean (see plot): ", s.mean, unit);
    Number(grid, row + 4, "  SD: ", s.sd, unit);
    Number(grid, row + 5, "  SEM: ", s.sem, unit);
}

// t, the mean difference over its SE (0 where the difference is 0 in
// exact arithmetic), and the difference's limits.
void TAndLimits(VaSpread& grid, int row, const ResultFigure& t, const std::string& significance,
                const ResultFigure& lower, const ResultFigure& upper, const FigureUnit& difference)
{
    // t has no unit; the significance text goes in column 3 of the same row.
    Number(grid, row, "  t and P: ", t);
    WriteResultText(grid, 3, row, QString::fromStdString(significance));
    TwoSampleText(grid, 1, row + 1, "  95%-conf. limits for mean difference: ");
    // The flag is true only when the interval leaves out 0: limits 0.4 and 1.9 give true, and -0.3
    // and 1.2 give false.
    WriteResultLimits(grid, 2, row + 1, lower, upper, 0, lower > 0 || upper < 0, difference);
}

// The header of the paired tests: rows 2 to 11.
void PairedHeader(VaSpread& grid, const char* title, const TwoSampleColumns& c, int n)
{
    Header(grid, title);
    // Row 8 is left empty, between the two columns' lines.
    Count(grid, 6, "  First sample: Col: ", c.col1);
    Name(grid, 7, "  Variable name for first group:", c.name1);
    Count(grid, 9, "  Second sample (right side of plot): Col: ", c.col2);
    Name(grid, 10, "  Variable name for second group:", c.name2);
    Count(grid, 11, "  Number of paired observations:", n);
}

} // namespace

void WriteUnpairedTTest(VaSpread& grid, const TwoSampleColumns& c, int n1, int n2, const UnpairedTResult& r)
{
    Header(grid, "  General Statistics  t-test (Unpaired)");
    // Each sample's rows use the unit of its own size, and the difference rows use the unit of
    // both.
    MeanBlock(grid, 6, true, c.col1, c.name1, n1, r.first, SampleUnit(c.size1, n1));
    MeanBlock(grid, 13, false, c.col2, c.name2, n2, r.second, SampleUnit(c.size2, n2));
    const FigureUnit difference = BothUnit(c, n1 + n2);
    Number(grid, 19, "  Mean difference: ", r.difference, difference);
    Number(grid, 20, "  SE of mean difference: ", r.se, difference);
    TwoSampleText(grid, 1, 21, "  Result of t-test: ");
    // t and P go in row 22 and the limits in row 23, below the "Result of t-test" label in row 21.
    TAndLimits(grid, 22, r.t, r.significance, r.lower, r.upper, difference);
}

void WritePairedTTest(VaSpread& grid, const TwoSampleColumns& c, int n, const PairedTResult& r)
{
    // Rows 2 to 11 hold the header and the pair count, so the paired figures begin at row 12.
    PairedHeader(grid, "  General Statistics: Paired t-test", c, n);
    // The differences of the pairs, and their mean, in the samples' unit.
    const FigureUnit difference = BothUnit(c, n);
    Number(grid, 12, "  Mean difference (see plot): ", r.mean, difference);
    Number(grid, 13, "  SD of differences: ", r.sd, difference);
    Number(grid, 14, "  SEM of differences: ", r.sem, difference);
    TwoSampleText(grid, 1, 15, "  Result of paired t-test: ");
    TAndLimits(grid, 16, r.t, r.significance, r.lower, r.upper, difference);
}

void WriteFTest(VaSpread& grid, const TwoSampleColumns& c, int n1, int n2, const FTestResult& r)
{
    Header(grid, "  General Statistics  F-test");
    // Block refers to the column name and summary instead of copying them; c and r outlive the
    // loop that reads them.
    struct Block {
        int row;
        const char* colLabel;
        const char* nameLabel;
        const char* countLabel;
        int col;
        const QString& name;
        int n;
        const SampleSummary& s;
        FigureUnit unit;
    };
    // Each block repeats MeanBlock's first five rows at 6 and 13, then puts the variance in row+5
    // in the squared unit, with n - 1 degrees of freedom in columns 3 and 4, e.g. n = 10 gives 9.
    for (const Block& b :
         {Block{6, "  First sample (left side of plot): Col: ", "  Variable name for first group (left side of display):",
                "  Number of observations for first group: ", c.col1, c.name1, n1, r.first, SampleUnit(c.size1, n1)},
          Block{13, "Second sample(right side of plot): Col: ",
                "  Variable name for sec. group (right side of display):", "  No. of observations for sec. group: ",
                c.col2, c.name2, n2, r.second, SampleUnit(c.size2, n2)}}) {
        Count(grid, b.row, b.colLabel, b.col);
        Name(grid, b.row + 1, b.nameLabel, b.name);
        Count(grid, b.row + 2, b.countLabel, b.n);
        Number(grid, b.row + 3, "  Mean (see plot): ", b.s.mean, b.unit);
        Number(grid, b.row + 4, "  SD: ", b.s.sd, b.unit);
        Number(grid, b.row + 5, " Variance (squared SD): ", b.s.variance, Squared(b.unit));
        TwoSampleText(grid, 3, b.row + 5, "Degrees of freedom:");
        WriteResultText(grid, 4, b.row + 5, QString::number(b.n - 1));
    }
    // F and its two-sided P share row 19, and neither has a unit.
    Number(grid, 19, "F-ratio:", r.f);
    TwoSampleText(grid, 3, 19, "P(two-sided):");
    WriteResultNumber(grid, 4, 19, r.p);
}

void WriteMannWhitney(VaSpread& grid, const TwoSampleColumns& c, int n1, int n2, const MannWhitneyResult& r)
{
    Header(grid, "  General Statistics: Mann-Whitney rank test ");
    // The first sample takes rows 6 to 10 and the second rows 12 to 16; each median uses its own
    // sample's unit.
    Count(grid, 6, "  First sample (left side of plot): Col: ", c.col1);
    Name(grid, 7, "  Variable name for first group:", c.name1);
    Count(grid, 8, "  Number of observations for first group: ", n1);
    Number(grid, 9, "  Median (see plot): ", r.median1, DataUnit(c.size1));
    // An average of ranks has no unit.
    Number(grid, 10, "  Average of ranks: ", r.meanRank1);
    Count(grid, 12, "  Second sample (right side of plot): Col: ", c.col2);
    Name(grid, 13, "  Variable name for second group:", c.name2);
    Count(grid, 14, "  Number of observations for second group: ", n2);
    Number(grid, 15, "  Median (see plot): ", r.median2, DataUnit(c.size2));
    Number(grid, 16, "  Average of ranks: ", r.meanRank2);
    TwoSampleText(grid, 1, 17, "  Result of Mann-Whitney test: ");
    // The result is the test's band text, written as text and not as a number.
    WriteResultText(grid, 2, 17, QString::fromStdString(r.band));
}

void WriteWilcoxon(VaSpread& grid, const TwoSampleColumns& c, int n, const WilcoxonResult& r)
{
    PairedHeader(grid, "  General Statistics: Wilcoxon paired rank test", c, n);
    // The median of the differences as read, in double precision.
    Number(grid, 12, "  Median Difference(see plot):", r.median, DataUnit(std::max(c.size1, c.size2)));
    TwoSampleText(grid, 1, 15, "  Result of paired Wilcoxon rank test:");
    TwoSampleText(grid, 1, 16, "  P: ");
    // P is written only when a band was given; otherwise row 16 holds only its label, and rows 13
    // and 14 stay empty.
    if (!r.band.empty())
        WriteResultText(grid, 2, 16, QString::fromStdString(r.band));
}

} // namespace vq
