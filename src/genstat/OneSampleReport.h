#pragma once
// The rows of the one-sample results in frmGenSDisplay's grid: the table
// (rows 2 to 26) and the percentile block (rows 27 to 44).
#include "genstat/calc/OneSample.h"

#include <QString>

namespace vq {

class VaSpread;

// Clears the grid and writes the table: header, figures, normality and the
// outliers of `outliers` (the first five flagged values, ascending).
void WriteOneSampleTable(VaSpread& grid, const QString& columnName, int n, const std::vector<double>& x,
                         const OneSampleFigures& f, const OutlierState& outliers);

// The percentile block; `firstTyped` and `secondTyped` are the boxes' texts
// as typed, shown beside "  Percentile:"; `dataSize` the largest size of
// the values (their unit).
void WritePercentileBlock(VaSpread& grid, const PercentileBlock& block, const QString& firstTyped,
                          bool firstSe, const QString& secondTyped, bool secondSe, double dataSize);

} // namespace vq
