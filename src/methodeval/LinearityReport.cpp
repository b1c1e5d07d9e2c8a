#include "methodeval/LinearityReport.h"

#include "windows/ProjectHeader.h"
#include "platform/basic/Convert.h"
#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

void LinearityText(VaSpread& g, int col, int row, const char* text, bool bold = false)
{
    WriteResultText(g, col, row, QString::fromLatin1(text), bold);
}

QString Single(float v) { return QString::fromStdString(SingleText(v)); }

// Where the header block stands: the ordinary evaluation's in rows 1, 3 and
// 5 to 8; the weighted one's packed into rows 1 to 5, the number of levels
// beside the last column, since rows 7 and 8 hold the weighting.
struct HeaderPlaces {
    const char* title;
    int projectRow, noteRow, firstRow, lastRow;
    int levelsLabelCol, levelsCol, levelsRow;
};

void Header(VaSpread& g, const LinearityLevels& lv, const HeaderPlaces& at)
{
    LinearityText(g, 1, 1, at.title, true);
    WriteProjectLine(g, at.projectRow, QStringLiteral(" Project: "));
    LinearityText(g, 1, at.noteRow, " x is the first value in each column, then y values follow");
    LinearityText(g, 1, at.firstRow, "First Data Column: Col. no.:");
    WriteResultText(g, 3, at.firstRow, QString::number(lv.first));
    LinearityText(g, 1, at.lastRow, "Last Data Column: Col. no.:");
    WriteResultText(g, 3, at.lastRow, QString::number(lv.last));
    LinearityText(g, at.levelsLabelCol, at.levelsRow, "No of x levels:");
    WriteResultText(g, at.levelsCol, at.levelsRow, QString::number(lv.k));
}

void LinearityWeighting(VaSpread& g, const LackOfFitResult& r)
{
    LinearityText(g, 1, 7, "Weighting exponent = ");
    WriteResultText(g, 3, 7, Single(r.exponent));
    if (r.exponent == 1)
        LinearityText(g, 4, 7, "(square root relationship)");
    else if (r.exponent == 2)
        LinearityText(g, 4, 7, "(proportional relationship)");
    if (r.truncation > 0) {
        LinearityText(g, 1, 8, "Truncation of weighting at lower limit = ");
        WriteResultText(g, 4, 8, Single(r.truncation));
    }
}

// The units of the figures: x and y as the levels hold them (y read in
// single precision), the line in y over x, and the variances in the square
// of the weighted y (y times the root of its level's weight).
struct LackOfFitUnits {
    FigureUnit x, yData, y, slope, squares;
};

LackOfFitUnits UnitsOf(const LinearityLevels& lv, const LackOfFitResult& r)
{
    LackOfFitUnits u;
    double ySize = 0, weightedSize = 0;
    for (int k = 1; k <= lv.k && k < int(lv.y.size()) && k < int(lv.n.size()); ++k) {
        const double level = LargestSize(lv.y[k].data(), std::min(lv.n[k], int(lv.y[k].size()) - 1));
        const double weight = k < int(r.w.size()) ? std::fabs(r.w[k]) : 1.0;
        ySize = std::max(ySize, level);
        if (std::isfinite(std::sqrt(weight) * level))
            weightedSize = std::max(weightedSize, std::sqrt(weight) * level);
    }
    u.x = DataUnit(lv.x.size() > size_t(lv.k) ? LargestSize(lv.x.data(), lv.k) : 0.0);
    u.yData = DataUnit(ySize);
    u.y = DataUnit(ySize);
    u.slope = PerUnit(u.y, u.x);
    u.squares = Squared(DataUnit(weightedSize));
    return u;
}

void Figures(VaSpread& g, const LackOfFitResult& r, const LackOfFitUnits& u)
{
    LinearityText(g, 1, 10, "Slope b:");
    WriteResultNumber(g, 2, 10, r.b, u.slope);
    LinearityText(g, 3, 10, "SE:");
    WriteResultNumber(g, 4, 10, r.seB, u.slope);
    LinearityText(g, 1, 11, "Intercept a0:");
    WriteResultNumber(g, 2, 11, r.a0, u.y);
    LinearityText(g, 3, 11, "SE:");
    WriteResultNumber(g, 4, 11, r.seA0, u.y);
    LinearityText(g, 1, 12, "F-test for linearity:  F = ");
    WriteResultNumber(g, 3, 12, r.F);
    LinearityText(g, 4, 12, " P: ");
    WriteResultNumber(g, 5, 12, r.P);
    const struct {
        int row;
        const char* label;
        ResultFigure value;
        int df;
    } squares[] = {{13, "s1 squared:", r.s1Squared, r.N - r.k},
                   {14, "s2 squared:", r.s2Squared, r.k - 2},
                   {15, "Pooled s squared:", r.pooledSquared, r.N - 2}};
    for (const auto& s : squares) {
        LinearityText(g, 1, s.row, s.label);
        WriteResultNumber(g, 3, s.row, s.value, u.squares);
        LinearityText(g, 4, s.row, "D. f.:");
        WriteResultText(g, 5, s.row, QString::number(s.df));
    }
    LinearityText(g, 1, 16, "(Pooled s squared, SEb and SEa0 are only meaningful");
    LinearityText(g, 1, 17, "in case of n. s. F-test)");
}

// One screening: the count and the limit in row `row`, the first five
// listed below it from row + 2, "more than 5" in row + 7.
void Outliers(VaSpread& g, int row, const OutlierListing& o, float limit, const char* where, const char* label,
              const char* more, const FigureUnit& data)
{
    const QString shownLimit = Single(limit);
    if (o.count > 0) {
        WriteResultText(g, 1, row, QString::number(o.count));
        WriteResultText(g, 2, row, QStringLiteral("Outlier(s) identified ") + QString::fromLatin1(where));
        LinearityText(g, 5, row, "Outlier limit:");
        WriteResultText(g, 6, row, shownLimit);
        LinearityText(g, 7, row, "SD");
    } else {
        WriteResultText(g, 1, row, QStringLiteral("No outliers identified ") + QString::fromLatin1(where));
        LinearityText(g, 4, row, "Outlier limit:");
        WriteResultText(g, 5, row, shownLimit);
        LinearityText(g, 6, row, "SD");
    }
    for (size_t c = 0; c < o.listed.size(); ++c) {
        const int at = row + 2 + static_cast<int>(c);
        LinearityText(g, 1, at, label);
        WriteResultNumber(g, 3, at, o.listed[c], data);
    }
    if (o.count > 5)
        LinearityText(g, 1, row + 7, more);
}

} // namespace

void WriteLackOfFitTable(VaSpread& grid, const LinearityLevels& levels, const LackOfFitResult& r, bool weighted,
                         float outlierLimit)
{
    ClearResultsGrid(grid);
    grid.SetAllowCellOverflow(true);
    if (weighted) {
        LinearityWeighting(grid, r);
        Header(grid, levels, {" Linearity Evaluation (WLR)", 2, 3, 4, 5, 4, 5, 5});
    } else {
        Header(grid, levels, {" Linearity Evaluation (OLR)", 3, 5, 6, 7, 1, 3, 8});
    }
    const LackOfFitUnits units = UnitsOf(levels, r);
    Figures(grid, r, units);
    Outliers(grid, 19, r.within, outlierLimit, "within sets", "Outlier Y value:",
             "More than 5 outliers identified within sets that are not shown", units.yData);
    Outliers(grid, 28, r.aroundLine, outlierLimit, "around line", "Outlier Y (mean)value:",
             "More than 5 outliers identified around line that are not shown", units.yData);
}

} // namespace vq
