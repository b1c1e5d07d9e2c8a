#pragma once
// The report of a parametric reference-interval procedure in the results
// grid of frmRefDisplay: rows 2 to 31 for the values as they are, rows 2 to
// 47 after a transformation (with the measures and the outliers of the
// transformed values), each procedure with its own texts.
#include "refint/calc/ParametricInterval.h"

#include <QString>
#include <vector>

namespace vq {

class VaSpread;

// x(1..n) ascending as computed on, `typed` the same values as typed
// (ascending): the range and the outliers list these.
void WriteParametricReport(VaSpread& grid, RefProcedure procedure, const QString& variableName, int n,
                           const std::vector<float>& x, const std::vector<double>& typed, const ParametricResult& r);

} // namespace vq
