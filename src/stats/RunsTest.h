#pragma once
// Runs test of the signs of a series (normally the residuals of a fitted
// line, in the caller's order): too few runs of equal sign is significant
// (one-sided). Library conventions: see stats/Descriptive.h.
//
// Reference: Wald, A. and Wolfowitz, J. (1940). On a test whether two samples are from the same population. Ann. Math.
//   Statist. 11, 147-162.
#include "platform/basic/Reckoned.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// Counts p = values >= 0 and q = values < 0 of x(1..n); N1 is the smaller,
// N2 the larger. Runs = 1 + the number of i in 2..n where the sign (-1, 0,
// +1) of x(i-1) differs from that of x(i). `text` becomes one of
// " n.s. ", " P < 0.001", "0.001 < P < 0.01", "0.01 < P < 0.05",
// " P < 0.01", " P < 0.05":
// - N1 > 10: normal approximation, z = (runs - mean + 0.5) / sd against
//   -3.09, -2.326, -1.645;
// - N1 <= 10 and N2 <= 10: the program's table of critical numbers of runs;
// - N1 <= 10 and N2 > 10 (beyond the table): the exact lower-tail
//   probability P(R <= runs), classed at 0.001, 0.01 and 0.05 with the texts
//   of the normal approximation.
// A z, number of runs or probability equal to a critical value falls into
// the less significant class. n of 1 or less and values all of one sign
// give " n.s. ".
// Failure (n beyond the array): message "Error in Linearity test",
// `errorFlag` 1, `text` as the caller set it, result false.
template <class T>
[[nodiscard]] bool RunsTest(int n, const std::vector<T>& x, std::string& text, int16_t& errorFlag);

// The runs test of values(1..n) along x(1..n): one value per distinct x,
// the mean of the values at that x (summed in ascending order of value; 0
// where the values at that x as typed sum to 0, whatever rounding the
// computed ones leave), taken in ascending order of x: the test of
// residuals for deviation from linearity, whatever the order of the rows
// (replicates at one x have no order along x). `typed` (1..n) holds the
// values as typed, or figures of the same sign that are 0 where they are
// and at one x a common positive multiple of them (the vertical residuals
// from the line as typed of residuals scaled at each x); empty: the values
// themselves as typed (platform/basic/Reckoned.h). Values at distinct x
// give exactly RunsTest(n, values taken in ascending x). When x does not
// hold n numbers, the values are taken as given.
[[nodiscard]] bool RunsTestAlongX(int n, const std::vector<double>& x, const std::vector<double>& values,
                                  std::string& text, int16_t& errorFlag, const std::vector<Reckoned>& typed = {});

// Mean and variance of the number of runs of two groups of n1 and n2
// (normal approximation), in double precision.
void RunsNormalMoments(int n1, int n2, double& mean, double& variance);

// Exact P(R <= runs) for the number of runs R of a random arrangement of n1
// and n2 items of two kinds (n1 + n2 >= 1). With one kind absent R is 1.
double RunsLowerTailProbability(int n1, int n2, int runs);

} // namespace vq
