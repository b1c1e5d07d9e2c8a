#pragma once
// Transformations of reference values towards a normal distribution and
// back: the searches for the power exponent and the exponential constant
// that make a sample symmetric, the modulus transformation whose exponent
// removes the excess kurtosis of standardized values, and the
// back-transformations through both stages.
//
// Values are 1-based (index 0 unused); all arithmetic is double precision.
// Powers and logarithms are taken over the reals: a negative base, a zero
// base under a negative exponent, the logarithm of a value <= 0 and an
// exponential that overflows are failures, tested before they happen.
// Messages go through LibraryMessage, in the order they arise.
//
// Reference: Box, G. E. P. and Cox, D. R. (1964). An analysis of transformations. J. R. Statist. Soc. B 26, 211-252.
#include "platform/basic/Reckoned.h"

#include <vector>

namespace vq {

// The maps of the symmetry search: power (Box-Cox) y = (x^p - 1)/p, ln x at
// p = 0; exponential y = (e^(p x) - 1)/p, x itself at p = 0.
enum class SymmetryMap { kPower, kExponential };

// One value through the map; false when it has no real finite value.
bool SymmetryForward(SymmetryMap map, double p, double x, double& y);

enum class SearchOutcome { kFound, kExhausted, kFailed };

// PowerTransform (start 0.5) and ExponentialTransform (start 0.005): the
// parameter moves by 0.25 and halvings of it, the step halved whenever the
// sign of the skewness of y(1..n) changes from one evaluation to the next
// (the first compared with the untransformed values), down for a positive
// skewness and up otherwise, until |skewness| <= 0.01; at most 40
// evaluations. On kFound `y` and `parameter` belong together. kExhausted
// shows nothing; kFailed (a value without a transform, or a transformed
// sample without spread, whose skewness does not exist) shows "Error in
// power transformation routine" or "Error in exponential transformation
// routine". `evaluations` counts the evaluations made.
// The values come as read (single precision) or, for a search on values
// without their unit, in double precision.
template <class T>
SearchOutcome TransformToSymmetry(SymmetryMap map, int n, const std::vector<T>& x, std::vector<double>& y,
                                  double& parameter, int& evaluations);

// The modulus transformation t = sign(z) ((|z| + 1)^k - 1)/k, sign(z)
// ln(|z| + 1) at k = 0.
bool ModulusForward(double k, double z, double& t);

// The same maps of a figure formed again from the values as typed
// (Reckoned.h): the map in double of its value, with the bound its own
// carries through the map's slope and that of the map's rounding. Not
// known where the map has no value.
Reckoned SymmetryForward(SymmetryMap map, double p, const Reckoned& x);
Reckoned ModulusForward(double k, const Reckoned& z);

// ModulusTransformStep: the exponent k of the modulus transformation of the
// standardized values z(1..n) that brings the excess kurtosis of t within
// 0.01 of zero (strictly): start 1.2 (kurtosis of z >= 0) or 0.8, steps of
// 0.5 halved at each change of sign, at most 40 evaluations. kExhausted
// shows "Max no. of iterations: No solution to modulus transformation" and
// returns the exponent that produced t; kFailed shows "Error in modulus
// transformation step".
SearchOutcome ModulusTransformStep(int n, const std::vector<double>& z, std::vector<double>& t, double& exponent,
                                   int& evaluations);

// Back through the modulus stage (exponent k), the standardization (mean,
// sd) and the power stage (exponent p: e^v at 0, else (1 + p v)^(1/p)).
// A base below 0, or 0 under a negative exponent, or an overflow fails
// without a message (the caller names the limit), v left at the last step
// that completed.
bool InversePowerModulus(double& v, double k, double p, double mean, double sd);
// The same through the exponential stage (constant c: v at 0, else
// ln(c v + 1)/c, failing for c v + 1 <= 0), also without a message.
bool InverseExpoModulus(double& v, double k, double c, double mean, double sd);
// The first line of the box when a back-transformation fails.
extern const char* const kInversePowerModulusError;  // "Error"
extern const char* const kInverseExpoModulusError;   // "Error in inverse exponential-modulus function"


} // namespace vq
