#pragma once
// Ordinary least-squares method comparison: the straight-line fit of y on x
// and the analysis on the regressions' stage routine (RegressionPipeline.h).
#include "regression/calc/RegressionPipeline.h"

#include <cstdint>
#include <vector>

namespace vq {

// Fits y = a + b x to (x(i), y(i)), i = 1..n, by least squares of y on x
// (n >= 3 by the caller; x, y hold 1..n, the positions 1..11). The sum of
// squared x deviations is accumulated in single precision, rounded after
// every addition, and every figure that uses it inherits that precision; all
// other arithmetic is double. The residual SD about the line (n - 2 degrees
// of freedom) scales every standard error.
// Returns true and writes `fit` on success. Fails (returns false, sets
// `errorFlag` to 1, `fit` untouched) when the single-precision sum of
// squares is exactly 0 or a figure overflows or is undefined. Never clears
// the flag and never shows a message; the analysis reports the failure.
[[nodiscard]] bool FitOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                           const LinePoints& at, LineFit& fit, int16_t& errorFlag);

// The ordinary least-squares analysis of (x(i), y(i)), i = 1..n (for
// duplicate data the pair means): at least 3 pairs, critical values not
// given at the quartile positions of the x range, residuals screened as
// they are.
RegressionRecipe OrdinaryLeastSquaresRecipe();
RegressionResult AnalyseOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                             const RegressionOptions& options);

} // namespace vq
