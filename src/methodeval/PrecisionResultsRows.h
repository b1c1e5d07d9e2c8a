#pragma once
// Rows of the precision and precision profile results: texts from column 1
// on, and the head of a table over a run of worksheet columns (title,
// project, the two columns and the count, each label with its text).
#include <QStringList>

namespace vq {

class VaSpread;

// Texts in columns 1, 2, ... of the row.
void WriteTextRow(VaSpread& grid, int row, const QStringList& texts);

// Clears the grid, then row 2 the bold title, row 3 "  Project:" with the
// project title, rows 4 to 6 the labels with the numbers a, b and count.
void WritePrecisionHead(VaSpread& grid, const char* title, const char* const (&labels)[3], int a, int b, int count);

} // namespace vq
