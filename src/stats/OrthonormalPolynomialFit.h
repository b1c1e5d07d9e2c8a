#pragma once
// Least-squares polynomial of a given degree, by polynomials orthonormal over
// the x values as given (Forsythe's three-term recurrence), returned as an
// ordinary power series. Its sums are formed about the mean of x: where the
// x values lie far from zero beside their range, they keep the rounding of
// the data only to that ratio (stats/PolynomialFit.h checks the fit).
//
// Reference: Forsythe, G. E. (1957). Generation and use of orthogonal polynomials for data-fitting with a digital
//   computer. J. Soc. Indust. Appl. Math. 5, 74-88.
#include <vector>

namespace vq {

// Fits a polynomial of the given degree (>= 0) to the points
// (x(i), y(i)), i = 1..n, arrays 1-based with index 0 unused.
// coef(k) receives the coefficient of x^(k - 1), k = 1..degree + 1 (coef(1)
// the constant term); coef(0) and entries above degree + 1 are not touched.
// sdRes = sqrt(SS / (n - 1)), SS the residual sum of squares of the fit: the
// divisor is n - 1 for every degree (callers recover SS as (n - 1) sdRes^2).
// Degree 0 gives the mean of y and the SD of y.
//
// Failures: a fit that does not exist ends the procedure with vq::VbError,
// which the calling analysis's failure handler reports like any run-time
// error of its computation; coef and sdRes are written only on success.
//   - fewer distinct x values than degree + 1 (all x equal, n <= degree):
//     the next orthonormal polynomial vanishes on the points (its norm is
//     zero or rounding noise): 11 (division by zero);
//   - n = 1 (divisor n - 1) or n = 0: 11; n < 0: 5;
//   - degree < 0, or an array shorter than its indexes: 9;
//   - a result beyond the double range: 6, naming its step (VbError::Step).
// fitted, when given, receives the fitted values 1..n as the orthonormal
// polynomials give them.
void FitOrthonormalPolynomials(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                               double& sdRes, std::vector<double>& coef, std::vector<double>* fitted = nullptr);

} // namespace vq
