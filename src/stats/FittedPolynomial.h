#pragma once
// A fitted polynomial as the analyses evaluate it between and beyond their
// x values: its power series b0 + b1 x + ... + bk x^k (the coefficients they
// show) where the rounding of its terms leaves ten figures beside the size
// of the data (the largest |y|), otherwise the same least-squares
// polynomial written about the centre of the x values
// (stats/CentredPolynomial.h), which keeps the figures at any distance of
// the x values from zero. Terms beyond the double range fail as the power
// series does.
//
// Qt-free; arrays 1-based with index 0 unused (stats/Descriptive.h).
#include "stats/CentredPolynomial.h"

#include <vector>

namespace vq {

class FittedPolynomial {
public:
    FittedPolynomial() = default;

    // p(x); a value beyond the double range ends it with VbError.
    double At(double x) const;

private:
    friend FittedPolynomial FitPolynomialCurve(int n, const std::vector<double>& x, const std::vector<double>& y,
                                               int degree, const std::vector<double>& coef);
    int degree_ = 0;
    std::vector<double> coef_; // b0..bk at 1..k + 1
    CentredPolynomial centred_;
    double scale_ = 0; // the largest |y|
};

// The polynomial of the given degree (1..5) whose power-series coefficients
// coef(1..degree + 1) were fitted to (x(i), y(i)), i = 1..n; the centred
// form is fitted to the same pairs. Failures as FitCentredPolynomial's.
FittedPolynomial FitPolynomialCurve(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                                    const std::vector<double>& coef);

} // namespace vq
