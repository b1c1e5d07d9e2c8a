#pragma once
// Pearson's correlation coefficient of n pairs. Library conventions: see
// stats/Descriptive.h (1-based arrays, precision of the values, failure =
// message + false).
#include <vector>

namespace vq {

// r = Sxy / sqrt(Sxx * Syy), the sums taken about the means of x(1..n) and
// y(1..n). Sxy is summed in the values' precision, Sxx and Syy in double; r
// is formed in double and stored in the caller's type R. The sums are taken
// of each variable in a unit of its own (a power of two that brings its
// largest value to about 1), so r neither underflows nor overflows for any
// unit the values come in; where the unscaled sums do neither, the figures
// are theirs to the last bit. Failure "Error in correlation computation"
// (r not written): n of 0 or below, Sxx * Syy = 0 (all x equal or all y
// equal, which includes n = 1), n beyond either array, or a value that is
// not finite.
template <class T, class R>
[[nodiscard]] bool CorrelationCoefficient(int n, const std::vector<T>& x, const std::vector<T>& y, R& r);

} // namespace vq
