#pragma once
// The figures an analysis decides with (platform/basic/DecidedFigure.h),
// formed again from the values as typed (platform/basic/Reckoned.h): the
// values themselves, their sums and means, their central moments, a value
// at a rank. Arrays are 1-based with the count beside them, as in the rest
// of the statistical library (Descriptive.h).
#include "platform/basic/DecidedFigure.h"
#include "platform/basic/Reckoned.h"
#include "stats/DescriptiveDetail.h"

#include <vector>

namespace vq {

// v(1..n) as typed (index 0 holds 0): a value held in single precision
// stands for the shortest text that reads as the single, one in double for
// that of the double. `heldInSingle`: the doubles are singles widened.
std::vector<Reckoned> TypedValues(int n, const std::vector<double>& v, bool heldInSingle = false);
std::vector<Reckoned> TypedValues(int n, const std::vector<float>& v);
// The means (u(i) + v(i)) / 2 of two replicates as typed, 1..n.
std::vector<Reckoned> TypedPairMeanValues(int n, const std::vector<Reckoned>& u, const std::vector<Reckoned>& v);

// Whether the numbers v(1..n) are not all one number.
bool VariesAsTyped(int n, const std::vector<Reckoned>& v);

// The sum and the mean of v(1..n).
Reckoned ReckonedSum(int n, const std::vector<Reckoned>& v);
Reckoned ReckonedMean(int n, const std::vector<Reckoned>& v);

// The mean of v(1..n) and the sums of (v(i) - mean)^k / n, k = 2, 3, 4.
struct ReckonedMoments {
    Reckoned mean, second, third, fourth;
};
ReckonedMoments CentralMoments(int n, const std::vector<Reckoned>& v);
// The moment coefficients of skewness (third / second^1.5) and of excess
// kurtosis (fourth / second^2 - 3).
Reckoned MomentSkewness(const ReckonedMoments& m);
Reckoned MomentKurtosis(const ReckonedMoments& m);

// The correlation coefficient of x(1..n) and y(1..n): Sxy / sqrt(Sxx Syy)
// about their means.
Reckoned ReckonedCorrelation(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y);

// The weight 1 / xt^e of a value x as typed (xt: x raised to the
// truncation limit `limit` where below it; the limit and the exponent are
// the method's settings, taken as the method holds them): exactly for a
// whole exponent, else the power in double with the bound its own rounding
// and x's carry.
Reckoned InversePowerAsTyped(const Reckoned& x, float limit, float exponent);

// The least-squares polynomial of degree d of y(1..n) on x(1..n), as
// typed: the normal equations of the powers of t = (x - centre) / scale
// (the centre and scale exact, near the mean of x and its spread), solved
// with the pivot of largest size. Its coefficients of x^0..x^d (1-based:
// coef(k + 1) of x^k, as PolynomialFit gives them) and its value at any x.
// Not known where the x values hold fewer than d + 1 distinct ones.
struct TypedPolynomial {
    Reckoned centre, scale;
    std::vector<Reckoned> inT;  // 0..d: coefficients of t^0..t^d
    std::vector<Reckoned> coef; // 1..d + 1: coefficients of x^0..x^d
    Reckoned At(const Reckoned& x) const;
};
TypedPolynomial FitPolynomialAsTyped(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y, int degree);
// Whether every point lies on the polynomial: each residual 0 within its
// bound.
bool OnThePolynomial(int n, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y, const TypedPolynomial& p);

// The value at rank r of the sorted v(1..n), as ValueAtRank
// (Descriptive.h) interpolates it. The rank is a figure of decimals worked
// in double (p (n + 1)): its fraction is taken within its rounding.
Reckoned ReckonedAtRank(const std::vector<Reckoned>& v, double rank);

// The mean of the held values v(1..n), decided against the mean as typed.
ResultFigure DecidedMean(double mean, int n, const std::vector<float>& v);
ResultFigure DecidedMean(double mean, int n, const std::vector<double>& v, bool heldInSingle = false);

// Whether v(1..n) are not all one value (as typed: two held values differ
// exactly where their texts do).
template <class T>
bool VariesAsTyped(int n, const std::vector<T>& v)
{
    return !AllEqual(n, v);
}

} // namespace vq
