#pragma once
// Descriptive statistics and min/max of a column of values.
//
// Conventions of the statistical library (every procedure in stats/ keeps
// them):
// - Arrays are 1-based: value i of n is at index i, index 0 exists and is
//   never read (std::vector of size n + 1 or more). The count n is passed
//   beside the array. An n that reaches beyond the array is a failure, never
//   an out-of-bounds read.
// - Precision follows the caller's values (templates over float and double):
//   running sums of values, means, deviations from the mean and products of
//   two deviations are in the values' type; powers, sums of powers, square
//   roots, logarithms, exponentials and quotients with a double operand are
//   double. Single-precision figures therefore come out as the program has
//   always given them.
// - Failure: a procedure that fails shows its own message through
//   LibraryMessage (stats/LibMessage.h) and returns false; true means every
//   output was written. Callers check the result ([[nodiscard]]): they stop
//   their analysis on false, or, where the run goes on with what the
//   routine left, pass the result to GoOnAfterShownFailure (LibMessage.h). Outputs that the failure did not reach keep the
//   caller's values, as each procedure documents. Where callers keep a 16-bit
//   error flag (readers, runs test, bootstrap), the procedure also sets it to
//   1 on failure and never sets it to 0.
// - Division by zero, 0/0 and overflow are tested before they happen and take
//   the failure path; no NaN or infinity is ever returned as a result.
// - No state is kept between calls: what a routine works on (the outlier
//   state of stats/Outlier.h among it) is handed to it.
#include "stats/ColumnCause.h"

#include <string>
#include <vector>

namespace vq {

// Mean, standard deviation (divisor n - 1), minimum and maximum of x(1..n).
// Failure "Error occurred":
// - n = 0 (or below): mean 0 and sd 0, minimum and maximum not written;
// - n = 1: mean x(1) and sd 0, minimum and maximum not written;
// - n beyond the array, or a sum that overflows: mean 0 and sd 0, minimum
//   and maximum not written.
// Values all equal give sd 0 without a message.
template <class T>
[[nodiscard]] bool DescriptiveStats(int n, const std::vector<T>& x, T& mean, T& sd, T& minimum, T& maximum);

// The step of DescriptiveStats that overflows for x(1..n), for the line
// that names it: "the sum of the values" or "the sum of squares about the
// mean"; empty when neither does.
template <class T>
std::string DescriptiveOverflowStep(int n, const std::vector<T>& x);

// DescriptiveStats for a caller that tells its failure itself: the
// library's message is held, and on a failure `overflow` names the step
// that overflowed (DescriptiveOverflowStep, followed by " of " and `of` when
// `of` is given; held in single precision for float values), nothing when
// none did. On success `overflow` is not written.
template <class T>
[[nodiscard]] bool DescriptiveStatsNamingOverflow(int n, const std::vector<T>& x, T& mean, T& sd, T& minimum,
                                                  T& maximum, OverflowStep& overflow, const std::string& of = {});

// Minimum and maximum of x(1..n) (strict comparisons: the first of equal
// values stays). Failure "Error occurred" when x(1) does not exist or n
// reaches beyond the array; minimum and maximum not written. n of 0 or 1
// gives x(1) for both.
template <class T>
[[nodiscard]] bool MinMax(int n, const std::vector<T>& x, T& minimum, T& maximum);

// Interpolated value at rank r: x(i) + (r - i)(x(i + 1) - x(i)), i = Int(r),
// x(i) itself when r is whole. The caller has checked 1 <= r <= n.
double ValueAtRank(const std::vector<double>& x, double rank);

} // namespace vq
