#pragma once
// The results table of the polynomial linearity evaluation in the grid of
// frmLinPolynReg: the descriptive block (each level's x, mean and replicate
// values), the repeatability, the polynomial and its t-test, the first-order
// line, the deviations from linearity and the verdict; the rows depend on
// the number of levels L. Figures not computed leave their cells empty. The
// verdict shows the goal as typed (`goal`), which it is judged against in
// single precision.
#include "methodeval/calc/PolynomialLinearity.h"

namespace vq {

class VaSpread;

void WritePolynomialLinearityTable(VaSpread& grid, const LinearityLevels& levels, const PolynomialLinearityResult& r,
                                   const LinearityGoal& goal);

} // namespace vq
