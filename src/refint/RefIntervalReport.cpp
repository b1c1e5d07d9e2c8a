#include "refint/RefIntervalReport.h"

#include "windows/ProjectHeader.h"
#include "platform/grid/VaSpread.h"
#include "refint/calc/NonparEstimates.h"
#include "windows/ResultsGrid.h"

#include <algorithm>
#include <cmath>

namespace vq {

void WriteRefHeader(VaSpread& grid, const QString& variableLabel, const QString& variableName)
{
    ClearResultsGrid(grid);
    WriteProjectHeader(grid, QStringLiteral("  Results of Reference interval estimation"));
    WriteResultText(grid, 1, 5, variableLabel);
    WriteResultText(grid, 2, 5, variableName.isEmpty() ? QStringLiteral(" ") : variableName);
}

namespace {
// The interval of a percentile, or that it cannot be estimated and why
// (beside it).
void WriteInterval(VaSpread& grid, int row, int n, const RefLimits& l, const ResultFigure& low,
                   const ResultFigure& high, const FigureUnit& data)
{
    if (l.ciEstimated == 1) {
        WriteResultText(grid, 1, row, QStringLiteral("  90%-confidence interval:"));
        WriteResultNumber(grid, 2, row, low, data);
        WriteResultNumber(grid, 3, row, high, data);
    } else {
        WriteResultText(grid, 1, row, QStringLiteral("  90%-confidence interval cannot be estimated "));
        WriteResultText(grid, 2, row, QString::fromStdString(NonparConfidenceGapLine(n)));
    }
}
} // namespace

void WriteNonparReport(VaSpread& grid, const NonparReportTexts& texts, const QString& variableName, int n,
                       double first, double last, const ResultFigure& median, const RefLimits& limits)
{
    WriteRefHeader(grid, texts.variableLabel, variableName);
    WriteResultText(grid, 1, 7, texts.title, true);
    WriteResultText(grid, 1, 8, texts.rule);
    WriteResultText(grid, 1, 9, QStringLiteral("  Number of observations: "));
    WriteResultText(grid, 2, 9, QString::number(n));
    // Every figure lies between the values, in their unit.
    const FigureUnit data = DataUnit(std::max(std::fabs(first), std::fabs(last)));
    WriteResultText(grid, 1, 10, QStringLiteral("  Total range: "));
    WriteResultNumber(grid, 2, 10, ResultFigure::AsHeld(first), data);
    WriteResultNumber(grid, 3, 10, ResultFigure::AsHeld(last), data);
    WriteResultText(grid, 1, 11, QStringLiteral("  Median: "));
    WriteResultNumber(grid, 2, 11, median, data);
    WriteResultText(grid, 1, 12, QStringLiteral("  Nonparametric reference interval estimates: "));
    WriteResultText(grid, 1, 13, QStringLiteral("  2.5-Percentile:   "));
    WriteResultNumber(grid, 2, 13, limits.lowerLimit, data);
    WriteInterval(grid, 14, n, limits, limits.lowerCiLow, limits.lowerCiHigh, data);
    WriteResultText(grid, 1, 15, QStringLiteral("  97.5-Percentile:   "));
    WriteResultNumber(grid, 2, 15, limits.upperLimit, data);
    WriteInterval(grid, 16, n, limits, limits.upperCiLow, limits.upperCiHigh, data);
}

} // namespace vq
