#include "methodeval/PolynomialLinearityReport.h"

#include "windows/ProjectHeader.h"
#include "platform/basic/FigureRounding.h"
#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsListing.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// The replicates a row of the descriptive table holds: columns 4 to the
// grid's last.
constexpr int kRowReplicates = VaSpread::kMaxCols - 3;

void PolyText(VaSpread& g, int col, int row, const char* text, bool bold = false)
{
    WriteResultText(g, col, row, QString::fromLatin1(text), bold);
}

void Optional(VaSpread& g, int col, int row, const std::optional<ResultFigure>& value, const FigureUnit& unit = {})
{
    if (value)
        WriteResultNumber(g, col, row, *value, unit);
}

// The units of the figures: the x levels and the replicates as typed, the
// levels' means and what is formed from them (values read in single
// precision), the SDs computed in double about them.
struct LinearityUnits {
    FigureUnit x, yData, y, sdyx;
    FigureUnit percent; // none
};

LinearityUnits UnitsOf(const LinearityLevels& lv, const PolynomialLinearityResult& r)
{
    LinearityUnits u;
    const bool means = r.mean.size() > size_t(lv.k);
    const std::vector<double> meanValues(r.mean.begin(), r.mean.end());
    const double meanSize = means ? LargestSize(meanValues.data(), lv.k) : 0.0;
    double ySize = meanSize;
    for (int k = 1; k <= lv.k && k < int(lv.y.size()); ++k)
        ySize = std::max(ySize, LargestSize(lv.y[k].data(), std::min(lv.n[k], int(lv.y[k].size()) - 1)));
    u.x = DataUnit(lv.x.size() > size_t(lv.k) ? LargestSize(lv.x.data(), lv.k) : 0.0);
    u.yData = DataUnit(ySize);
    u.y = DataUnit(ySize);
    u.sdyx = DataUnit(meanSize);
    return u;
}

void Descriptive(VaSpread& g, const LinearityLevels& lv, const PolynomialLinearityResult& r, const LinearityUnits& u)
{
    PolyText(g, 1, 2, "  Linearity evaluation using polynomial regression", true);
    PolyText(g, 1, 3, "  (According to the principles of the NCCLS EP6-A 2003 Guideline)");
    WriteProjectLine(g, 4, QStringLiteral("  Project: "));
    PolyText(g, 1, 5, "  Descriptive data");
    PolyText(g, 4, 6, "y replicates ");
    PolyText(g, 2, 7, "x level (dilution)");
    PolyText(g, 3, 7, "Measured mean");
    const int maxRep = std::min(lv.MaxReplicates(), kRowReplicates);
    for (int j = 1; j <= maxRep; ++j)
        WriteResultText(g, 3 + j, 7, QString::number(j));
    for (int k = 1; k <= lv.k; ++k) {
        WriteResultNumber(g, 2, 8 + k, ResultFigure::AsHeld(lv.x[k]), u.x);
        WriteResultNumber(g, 3, 8 + k, r.mean[k], u.y);
        for (int j = 1; j <= std::min(lv.n[k], kRowReplicates); ++j)
            WriteResultNumber(g, 3 + j, 8 + k, ResultFigure::AsHeld(lv.y[k][j]), u.yData);
    }
}

// The replicates beyond the grid's last column, below the report: a block
// of the levels for each further kRowReplicates, laid out as the first one
// (their numbers, a row free, the levels).
// What the grid's rows cannot take is named in the row after the last.
void FurtherReplicates(VaSpread& g, const LinearityLevels& lv, const LinearityUnits& u)
{
    const int L = lv.k;
    const int maxRep = lv.MaxReplicates();
    int top = 3 * L + 47;
    for (int from = kRowReplicates + 1; from <= maxRep; from += kRowReplicates, top += L + 4) {
        if (top + L + 2 > LastListingRow()) {
            WriteResultText(g, 1, top, QStringLiteral("  Replicates from no. %1 on are not listed: the results grid "
                                                      "has no more rows")
                                           .arg(from));
            return;
        }
        PolyText(g, 1, top, "  Descriptive data (continued)");
        PolyText(g, 4, top, "y replicates ");
        PolyText(g, 2, top + 1, "x level (dilution)");
        const int to = std::min(maxRep, from + kRowReplicates - 1);
        for (int j = from; j <= to; ++j)
            WriteResultText(g, 4 + j - from, top + 1, QString::number(j));
        for (int k = 1; k <= L; ++k) {
            WriteResultNumber(g, 2, top + 2 + k, ResultFigure::AsHeld(lv.x[k]), u.x);
            for (int j = from; j <= std::min(lv.n[k], to); ++j)
                WriteResultNumber(g, 4 + j - from, top + 2 + k, ResultFigure::AsHeld(lv.y[k][j]), u.yData);
        }
    }
}

void Repeatability(VaSpread& g, const LinearityLevels& lv, const PolynomialLinearityResult& r, const LinearityUnits& u)
{
    const int L = lv.k;
    PolyText(g, 1, L + 10, "Repeatability data");
    PolyText(g, 2, L + 12, "x level (dilution)");
    PolyText(g, 3, L + 12, "Measured mean");
    PolyText(g, 4, L + 12, "Difference (max)");
    PolyText(g, 5, L + 12, "%Difference (max)");
    for (int k = 1; k <= L; ++k) {
        WriteResultNumber(g, 2, L + 12 + k, ResultFigure::AsHeld(lv.x[k]), u.x);
        WriteResultNumber(g, 3, L + 12 + k, r.mean[k], u.y);
        WriteResultNumber(g, 4, L + 12 + k, r.range[k], u.y);
        Optional(g, 5, L + 12 + k, r.rangePct[k], u.percent);
    }
    PolyText(g, 1, 2 * L + 14, " Pooled SD:");
    WriteResultNumber(g, 2, 2 * L + 14, r.pooledSd, u.y);
    // A CV% has no unit.
    PolyText(g, 1, 2 * L + 15, " Pooled CV%:");
    Optional(g, 2, 2 * L + 15, r.pooledCvPercent, u.percent);
}

// The coefficient of x^power in its row, in its power's unit.
void WriteCoefficient(VaSpread& g, int row, int power, const ResultFigure& value, const LinearityUnits& u)
{
    WriteResultNumber(g, 2, row, value, PowerUnit(u.y, u.x, power));
}

void Polynomial(VaSpread& g, const LinearityLevels& lv, const PolynomialLinearityResult& r, const LinearityUnits& u)
{
    const int L = lv.k;
    PolyText(g, 1, 2 * L + 17, " Polynomial data");
    PolyText(g, 1, 2 * L + 19,
         r.degree == 3 ? " Polynomial coefficients for 3. degree polynomium and residual SD (SDy.x)"
                       : " Polynomial coefficients for 2. degree polynomium and residual SD (SDy.x)");
    for (int j = 0; j <= r.degree; ++j) {
        WriteResultText(g, 1, 2 * L + 20 + j, QStringLiteral(" b%1:").arg(j));
        WriteCoefficient(g, 2 * L + 20 + j, j, r.shownCoef[j + 1], u);
    }
    PolyText(g, 1, 2 * L + 24, " SDy.x:");
    WriteResultNumber(g, 2, 2 * L + 24, r.sdyxPolynomial, u.sdyx);
    PolyText(g, 1, 2 * L + 26, " t-test of last coefficient against zero:");
    const int row = 2 * L + 27;
    PolyText(g, 1, row, " SE of last coef.:");
    Optional(g, 2, row, r.se, PowerUnit(u.y, u.x, r.degree));
    PolyText(g, 3, row, " t value:");
    Optional(g, 4, row, r.t);
    PolyText(g, 5, row, " P:");
    Optional(g, 6, row, r.P);
}

void Line(VaSpread& g, const LinearityLevels& lv, const PolynomialLinearityResult& r, const LinearityUnits& u)
{
    const int L = lv.k;
    PolyText(g, 1, 2 * L + 32, " Linear regression (1.order) data:");
    PolyText(g, 1, 2 * L + 34, " Coefficients and residual SD (SDy.x):");
    PolyText(g, 1, 2 * L + 35, " b0:");
    WriteCoefficient(g, 2 * L + 35, 0, r.shownA0, u);
    PolyText(g, 1, 2 * L + 36, " b1:");
    WriteCoefficient(g, 2 * L + 36, 1, r.shownA1, u);
    PolyText(g, 1, 2 * L + 37, " SDy.x:");
    WriteResultNumber(g, 2, 2 * L + 37, r.sdyxLine, u.sdyx);
}

void Deviations(VaSpread& g, const LinearityLevels& lv, const PolynomialLinearityResult& r, const LinearityUnits& u)
{
    const int L = lv.k;
    PolyText(g, 1, 2 * L + 41, " Estimated deviations from linearity ");
    const char* const headers[] = {"x level ",        "Measured mean  ", "Predic. 1.ord. ",
                                   "Predic. Polyn. ", "Difference ",     "%Dif "};
    for (int c = 0; c < 6; ++c)
        PolyText(g, c + 1, 2 * L + 43, headers[c]);
    for (int k = 1; k <= L; ++k) {
        const int row = 2 * L + 43 + k;
        WriteResultNumber(g, 1, row, ResultFigure::AsHeld(lv.x[k]), u.x);
        WriteResultNumber(g, 2, row, r.mean[k], u.y);
        WriteResultNumber(g, 3, row, r.p1[k], u.y);
        WriteResultNumber(g, 4, row, r.pd[k], u.y);
        WriteResultNumber(g, 5, row, r.dev[k], u.y);
        Optional(g, 6, row, r.devPct[k]);
    }
}

// The goal: a percentage (no unit), or an absolute deviation in y's unit;
// the number typed, not the single it is judged against (1.2 shows as
// 1.20000000, not 1.20000005).
void Verdict(VaSpread& g, int L, const PolynomialLinearityResult& r, const LinearityGoal& goal,
             const LinearityUnits& u)
{
    if (!r.hasVerdict || !goal.limit)
        return;
    const int row = 3 * L + 45;
    const double limit = *goal.limit;
    if (goal.percent) {
        PolyText(g, 1, row,
             r.exceeded ? " Maximum percent deviation exceeds user-set limit of "
                        : " Maximum percent deviation not exceeding user-set limit of ");
        WriteResultNumber(g, 4, row, ResultFigure::AsHeld(limit), u.percent);
        PolyText(g, 5, row, " percent ");
        return;
    }
    PolyText(g, 1, row,
         r.exceeded ? " Estimated max. absolute deviation from linearity exceeds user-set limit of "
                    : " Estimated max. absolute deviation from linearity not exceeding user-set limit of");
    WriteResultNumber(g, 6, row, ResultFigure::AsHeld(limit), u.y);
}

} // namespace

void WritePolynomialLinearityTable(VaSpread& grid, const LinearityLevels& levels, const PolynomialLinearityResult& r,
                                   const LinearityGoal& goal)
{
    ClearResultsGrid(grid);
    grid.SetAllowCellOverflow(true);
    const LinearityUnits units = UnitsOf(levels, r);
    Descriptive(grid, levels, r, units);
    Repeatability(grid, levels, r, units);
    Polynomial(grid, levels, r, units);
    Line(grid, levels, r, units);
    Deviations(grid, levels, r, units);
    Verdict(grid, levels.k, r, goal, units);
    FurtherReplicates(grid, levels, units);
}

} // namespace vq
