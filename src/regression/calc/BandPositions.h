#pragma once
// The positions at which the method-comparison regressions give the 95 %
// confidence band of their line: the smallest x, the smallest x plus 0.1,
// 0.2, ..., 0.9 of the x range, and the largest x itself.
#include "platform/basic/Reckoned.h"

#include <vector>

namespace vq {

// Number of positions of the confidence band of the line.
constexpr int kBandPositions = 11;

// Positions 1..11 (index 0 unused) between xmin and xmax. Throws VbError
// (overflow) when a position is not finite.
std::vector<double> BandPositions(double xmin, double xmax);

// The same positions formed again from xmin and xmax as typed.
std::vector<Reckoned> BandPositions(const Reckoned& xmin, const Reckoned& xmax);

} // namespace vq
