#pragma once
// The results table of the polynomial linearity evaluation in the grid of
// frmLinPolynReg: the descriptive block (each level's x, mean and replicate
// values), the repeatability, the polynomial and its t-test, the first-order
// line, the deviations from linearity and the verdict; the rows depend on
// the number of levels L. Figures not computed leave their cells empty.
#include "methodeval/calc/PolynomialLinearity.h"

namespace vq {

class VaSpread;

void WritePolynomialLinearityTable(VaSpread& grid, const LinearityLevels& levels, const PolynomialLinearityResult& r,
                                   bool percentGoal);

} // namespace vq
