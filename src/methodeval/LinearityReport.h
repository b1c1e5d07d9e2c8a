#pragma once
// The results table of the lack-of-fit linearity evaluation in the grid of
// frmMethLinearity: the header (ordinary: rows 1 to 8; weighted: rows 1 to
// 5 with the weighting in rows 7 and 8), the line, the F-test and the sums
// of squares in rows 10 to 17, the outliers within sets from row 19 and
// around the line from row 28.
#include "methodeval/calc/LinearityLackOfFit.h"

namespace vq {

class VaSpread;

void WriteLackOfFitTable(VaSpread& grid, const LinearityLevels& levels, const LackOfFitResult& r, bool weighted,
                         float outlierLimit);

} // namespace vq
