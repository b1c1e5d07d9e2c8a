#pragma once
// A least-squares polynomial written about the centre of its x values:
// p(x) = a0 + a1 u + ... + ak u^k with u = (x - centre) / halfWidth, the
// centre the mean of the x values and halfWidth the largest |x - centre|, so
// that u runs over [-1, 1]. Fitted and evaluated so, the polynomial keeps
// the figures of the data however far the x values lie from zero beside
// their range, where its power series in x loses them to cancellation (a
// cubic at x about 1e6 sums terms of about 1e18 to values of about 1e3).
//
// Qt-free; arrays 1-based with index 0 unused (stats/Descriptive.h).
#include <vector>

namespace vq {

struct CentredPolynomial {
    int degree = 0;
    double centre = 0;
    double halfWidth = 1;
    std::vector<double> coef; // a0..ak at 1..k + 1 (index 0 unused)
    double variation = 0;     // root sum of squares of the y values about their mean

    // p(x), by Horner's rule in u; a value beyond the double range ends it
    // with VbError.
    double At(double x) const;
    // |dp/dx| at x.
    double SlopeAt(double x) const;
};

// The least-squares polynomial of the given degree (>= 0) through
// (x(i), y(i)), i = 1..n, by the orthonormal polynomials over u
// (stats/OrthonormalPolynomialFit.h), fitted to y about its mean. fitted, when given, receives the fitted
// values 1..n. Failures as PolynomialFit's (VbError): a fit that does not
// exist, an array shorter than its indexes, a result beyond the double range.
CentredPolynomial FitCentredPolynomial(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                                       std::vector<double>* fitted = nullptr);

// The power-series coefficients b0..bk (at 1..k + 1 of coef, which has room
// for them) of the centred polynomial; a coefficient beyond the double range
// ends it with VbError. rounding, when given, receives at 1..k + 1 a bound
// on the rounding of each: k + 1 units of double precision of the sum of the
// magnitudes that make it, each a_j taken with the variation of y.
void PowerSeriesOf(const CentredPolynomial& p, std::vector<double>& coef, std::vector<double>* rounding = nullptr);

// The rounding of the data (x, y), i = 1..n, that a fit to them cannot get
// below, with the polynomial p fitted to them, root summed over the points:
// 32 n units of double precision of |y(i)| (y as stored, and the fit's sums
// over the points) and 4 units of |p'(x(i))| (|x(i)| + |x(i) - centre|) (x
// as stored, and as centred and scaled, magnified by the slope). Infinite
// where the slope is.
double RoundingOfTheData(int n, const std::vector<double>& x, const std::vector<double>& y,
                         const CentredPolynomial& p);

// The part of it that the fitted values of the centred fit carry: 32 n
// units of double precision of the root sum of squares of y.
double RoundingOfTheFit(int n, const std::vector<double>& y);

} // namespace vq
