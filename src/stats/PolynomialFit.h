#pragma once
// Least-squares polynomial of a given degree, returned as an ordinary power
// series: by polynomials orthonormal over the x values
// (stats/OrthonormalPolynomialFit.h), checked against the same fit over the
// x values centred and scaled (stats/CentredPolynomial.h). Where the x values
// lie so far from zero beside their range that the two differ by more than
// rounding (the fitted values beside y, the coefficients beside the
// magnitudes that make them), the fit over x has lost figures, and the
// centred fit gives the coefficients (its power series), the fitted values
// and the residual SD.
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
// fitted, when given, receives the fitted values 1..n of the fit taken:
// exact to the rounding of the data even where the power series, evaluated
// at x far from zero, loses the figures to cancellation.
void PolynomialFit(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                   double& sdRes, std::vector<double>& coef, std::vector<double>* fitted = nullptr);

} // namespace vq
