#pragma once
// The results table of the polynomial regression in frmPolynReg's grid:
// header and coefficients (rows 2 to 6 + d), sums of squares and the F-tests
// (rows 13 to 29), the outlier line (31), y estimated at the X typed (34,
// 36), and from row 40 the optional table of values and the t95 band
// columns, closed at row n + 41. Only the rows of the stages the run reached
// are written.
#include "polyreg/calc/PolynomialRegression.h"

namespace vq {

class VaSpread;

void WritePolynomialRegressionTable(VaSpread& grid, const PolynomialRegressionResult& r,
                                    const PolynomialRegressionOptions& options);

} // namespace vq
