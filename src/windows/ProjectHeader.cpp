#include "windows/ProjectHeader.h"

#include "windows/ApplicationContext.h"
#include "windows/ResultsGrid.h"

namespace vq {

void WriteProjectLine(VaSpread& grid, int row, const QString& label, bool bold)
{
    WriteResultText(grid, 1, row, label, bold);
    WriteResultText(grid, 2, row, Application().ProjectTitle());
}

void WriteProjectHeader(VaSpread& grid, const QString& title, ProjectHeaderLayout layout)
{
    WriteResultText(grid, 1, 2, title, true);
    WriteProjectLine(grid, 3, QStringLiteral("  Project:"));
    int analystColumn = 0;
    switch (layout) {
    case ProjectHeaderLayout::kAnalystAndDate: analystColumn = 1; break;
    case ProjectHeaderLayout::kAnalystBesideAnalyte: analystColumn = 3; break;
    case ProjectHeaderLayout::kProjectOnly: return;
    }
    WriteResultText(grid, analystColumn, 4, QStringLiteral("  Analyst: "));
    WriteResultText(grid, analystColumn + 2, 4, QStringLiteral("  Date: "));
}

} // namespace vq
