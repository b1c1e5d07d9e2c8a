#pragma once
// The analysis of variance of a fitted polynomial: fitted values, sums of
// squares and mean squares, the general F-test of the regression, the
// supplementary F-test of the last coefficient (the fit against the fit of
// one degree less) and the coefficient of determination. Used by the
// polynomial regression and by the polynomial linearity evaluation.
//
// Qt-free; arrays 1-based with index 0 unused (stats/Descriptive.h). The
// routine shows nothing: it returns the messages the program shows for it, in
// order, and says which tests ran.
//
// Reference: Draper, N. R. and Smith, H. (1998). Applied Regression Analysis, 3rd ed. Wiley (the analysis of
//   variance of a regression and the extra sum of squares of a further coefficient).
#include "stats/ColumnCause.h"

#include <string>
#include <vector>

namespace vq {

// The messages of the F-tests, as the user sees them.
inline constexpr const char* kZeroResidualsMessage = "zero residuals variation: no F-test";
inline constexpr const char* kSupplementaryImpossibleMessage =
    "Supplementary F-test for last coefficient can not be performed";

struct PolynomialFTestsResult {
    std::vector<double> yest; // fitted values 1..n (index 0 unused)
    double SSres = 0;         // residual sum of squares, sum (y - yest)^2
    double SSreg = 0;         // regression sum of squares, sum (yest - mean y)^2
    double m1sq = 0;          // mean square residual, SSres / (n - k - 1)
    double m2sq = 0;          // mean square regression, SSreg / k
    double F = 0;             // general F ratio m2sq / m1sq, df (k, n - k - 1)
    double P = 0;             // its upper-tail probability
    double Flast = 0;         // F ratio of the last coefficient, df (1, n - k - 1)
    double Plast = 0;         // its upper-tail probability
    double R2 = 0;            // 1 - SSres / total sum of squares (1 when all y are equal)

    // Every point lies on the fitted polynomial as typed (stats/TypedFigures.h):
    // the residuals are none, whatever rounding the fit leaves, SSres and
    // m1sq are 0 and the fitted values are the y themselves.
    bool exactFit = false;
    bool sumsComputed = false;         // yest, SSres, SSreg, m1sq and m2sq hold their values
    bool generalTestRan = false;       // F and P hold their values
    bool supplementaryTestRan = false; // Flast and Plast hold their values
    bool r2Computed = false;           // R2 holds its value
    bool failed = false;               // a run-time failure ended the routine (the caller tells it)
    OverflowStep overflow;             // with `failed`: the step that overflowed, if one did
    std::vector<std::string> messages; // to be shown, in this order
};

// b0 + b1 v + ... + bk v^k from coef(1..k + 1), the powers by
// exponentiation; a value beyond the double range ends it with VbError.
double PolynomialValue(const std::vector<double>& coef, int degree, double v);

// Whether the supplementary test of the last coefficient is made: degree 2
// or more and a general test significant at P < 0.05 (strictly).
bool SupplementaryTestWanted(int degree, double P);

// The F-tests of the polynomial coef(1) + coef(2) x + ... + coef(k + 1) x^k
// (k = degree, 1..5) fitted to (x(i), y(i)), i = 1..n, n >= k + 2.
//
// 1. yest(i) = b0 + b1 x(i) + ... + bk x(i)^k, the sums of squares each from
//    its own sum, m1sq and m2sq.
// 2. SSres 0 (an exact fit): message kZeroResidualsMessage; no F-test is
//    made (generalTestRan false). R2 is still computed and is 1. Residuals
//    that are rounding count as an exact fit: SSres and m1sq are 0 and
//    yest(i) = y(i). Rounding: every point lies on the polynomial fitted
//    to the values as typed (OnThePolynomial, stats/TypedFigures.h): exact
//    data are exact at any offset, and measured data far from zero keep
//    their F-test. Where the residuals are less than 1e10
//    times the rounding of the power series (evaluated far from zero, its
//    terms cancel), and that rounding exceeds the fitted values' own, the
//    fitted values give yest and the sums of squares: those of the fit
//    (stats/PolynomialFit.h) where they agree with the centred fit's to the
//    rounding of the data, otherwise the centred fit's.
// 3. F = m2sq / m1sq and P of F(k, n - k - 1).
// 4. When SupplementaryTestWanted: the polynomial of degree k - 1 is fitted
//    to the same pairs, its residual sum of squares SSlow taken as in step 2
//    (the fit's where it agrees with the centred fit, otherwise the centred
//    fit's), and dSS = SSlow - SSres, 0 where the last coefficient of the
//    polynomial fitted to the values as typed is 0 (stats/TypedFigures.h);
//    dSS < 0 (rounding, when the last term adds next to nothing) gives the
//    message kSupplementaryImpossibleMessage and no test; otherwise Flast =
//    dSS / m1sq and Plast of F(1, n - k - 1).
// 5. R2 = 1 - SSres / sum (y - mean y)^2, the ratio taken as 0 when all y
//    are equal.
// A degree outside 1..5 does nothing (no message, nothing computed).
// Failure: a run-time failure (n - k - 1 = 0, an overflow, a fit of degree
// k - 1 that does not exist) sets `failed` (and `overflow`) and ends the
// routine, adding no message: the caller tells it ("Error") where its run
// tells its failures. What was computed before keeps its flag. No NaN or infinity is
// ever returned.
PolynomialFTestsResult PolynomialFTests(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        int degree, const std::vector<double>& coef);

} // namespace vq
