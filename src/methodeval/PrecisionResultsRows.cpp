/*
 * Writes text rows into the results grid, and the common head of the multi-column precision
 * tables.
 */
#include "methodeval/PrecisionResultsRows.h"

#include "windows/ProjectHeader.h"
#include "windows/ResultsGrid.h"

namespace vq {

void WriteTextRow(VaSpread& grid, int row, const QStringList& texts)
{
    for (int col = 1; col <= texts.size(); ++col)
        WriteResultText(grid, col, row, texts[col - 1]);
}

void WritePrecisionHead(VaSpread& grid, const char* title, const char* const (&labels)[3], int a, int b, int count)
{
    ClearResultsGrid(grid);
    WriteProjectHeader(grid, QString::fromLatin1(title), ProjectHeaderLayout::kProjectOnly);
    // Rows 4, 5 and 6 get labels[0] with a, labels[1] with b and labels[2] with count, each label
    // in column 1 and its number in column 2.
    const int values[] = {a, b, count};
    for (int i = 0; i < 3; ++i)
        WriteTextRow(grid, 4 + i, {QString::fromLatin1(labels[i]), QString::number(values[i])});
}

} // namespace vq
