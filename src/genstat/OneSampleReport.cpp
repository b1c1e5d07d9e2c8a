#include "genstat/OneSampleReport.h"

#include "windows/ProjectHeader.h"
#include "platform/basic/Convert.h"
#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {
void ReportLabel(VaSpread& grid, int row, const char* text, int col = 1)
{
    WriteResultText(grid, col, row, QString::fromUtf8(text));
}
} // namespace

void WriteOneSampleTable(VaSpread& grid, const QString& columnName, int n, const std::vector<double>& x,
                         const OneSampleFigures& f, const OutlierState& outliers)
{
    ClearResultsGrid(grid);
    WriteProjectHeader(grid, QStringLiteral("  General statistics - one sample"),
                       ProjectHeaderLayout::kAnalystBesideAnalyte);
    ReportLabel(grid, 4, "  Analyte: ");
    WriteResultText(grid, 2, 4, columnName.isEmpty() ? QStringLiteral(" ") : columnName);
    ReportLabel(grid, 5, "  Number of observations: ");
    WriteResultText(grid, 2, 5, QString::number(n));
    // The values as typed, and what is computed from them in double.
    const double size = std::max(std::fabs(f.minimum), std::fabs(f.maximum));
    const FigureUnit data = DataUnit(size), computed = DataUnit(size);
    const struct {
        const char* label;
        ResultFigure value;
        FigureUnit unit;
    } figures[] = {
        {"  Minimum: ", f.minimum, data},
        {"  Maximum: ", f.maximum, data},
        {"  Median(see dot plot): ", f.median, data},
        {"  Mean: ", f.mean, computed},
        {"  SD: ", f.sd, computed},
        {"  SEM: ", f.sem, computed},
    };
    int row = 6;
    for (const auto& figure : figures) {
        ReportLabel(grid, row, figure.label);
        WriteResultNumber(grid, 2, row++, figure.value, figure.unit);
    }
    ReportLabel(grid, 12, "  Skewness: ");
    if (f.skewness)
        WriteResultNumber(grid, 2, 12, *f.skewness);
    ReportLabel(grid, 12, "  SD of skewness: ", 3);
    WriteResultNumber(grid, 4, 12, f.skewnessSd);
    ReportLabel(grid, 13, "  Kurtosis: ");
    if (f.kurtosis)
        WriteResultNumber(grid, 2, 13, *f.kurtosis);
    ReportLabel(grid, 13, "  SD of kurtosis: ", 3);
    WriteResultNumber(grid, 4, 13, f.kurtosisSd);
    ReportLabel(grid, 15, "  Result of Normality test (Anderson-Darling): ");
    ReportLabel(grid, 16, "  P ");
    WriteResultText(grid, 2, 16, QString::fromStdString(f.normality));

    const QString limit = QString::fromStdString(SingleText(outliers.limit));
    if (outliers.outlierCount == 0) {
        ReportLabel(grid, 18, "  No outliers  ");
        ReportLabel(grid, 19, "  No. of SDs as outlier limit: ");
        WriteResultText(grid, 2, 19, limit);
        return;
    }
    ReportLabel(grid, 18, "  Number of outlier(s) detected: ");
    WriteResultText(grid, 2, 18, QString::number(outliers.outlierCount));
    ReportLabel(grid, 19, "  Number of SDs as outlier limit: ");
    WriteResultText(grid, 2, 19, limit);
    ReportLabel(grid, 20, "  Outliers: ");
    int listed = 0;
    for (int i = 1; i <= n && i < static_cast<int>(outliers.flags.size()); ++i) {
        if (outliers.flags[i] != 1)
            continue;
        if (++listed <= 5)
            WriteResultNumber(grid, 1, 20 + listed, ResultFigure::AsHeld(x[i]), data);
    }
    if (listed > 5)
        ReportLabel(grid, 26, "  More than 5 outliers that are not displayed ");
}

void WritePercentileBlock(VaSpread& grid, const PercentileBlock& block, const QString& firstTyped, bool firstSe,
                          const QString& secondTyped, bool secondSe, double dataSize)
{
    // Percentiles lie between values; their SEs are computed from them.
    const FigureUnit data = DataUnit(dataSize), computed = DataUnit(dataSize);
    grid.SetAllowCellOverflow(true);
    ReportLabel(grid, 27, "  Display of percentiles (nonparametric)");
    for (int j = 0; j < 9; ++j) {
        WriteResultText(grid, 1, 28 + j, QStringLiteral("  %1-percentile:").arg(10 * (j + 1)));
        WriteResultNumber(grid, 2, 28 + j, block.fixed[j], data);
    }
    // The block of one user-specified percentile, from its row on.
    struct UserPercentileRows {
        const UserPercentile& p;
        const char* title;
        const QString& typed;
        bool se;
        int row;
    };
    for (const UserPercentileRows& u :
         {UserPercentileRows{block.first, "  User-specified percentile(s):", firstTyped, firstSe, 37},
          UserPercentileRows{block.second, "  User-specified percentile:", secondTyped, secondSe, 41}}) {
        if (!u.p.valid)
            continue;
        ReportLabel(grid, u.row, u.title);
        ReportLabel(grid, u.row + 1, "  Percentile:");
        WriteResultText(grid, 2, u.row + 1, u.typed);
        ReportLabel(grid, u.row + 2, "  Value:");
        WriteResultNumber(grid, 2, u.row + 2, u.p.value, data);
        if (u.se) {
            ReportLabel(grid, u.row + 3, "  Bootstrap SE of User-specified percentile:");
            WriteResultNumber(grid, 2, u.row + 3, u.p.se, computed);
        }
    }
}

} // namespace vq
