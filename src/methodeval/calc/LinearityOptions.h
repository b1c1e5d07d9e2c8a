#pragma once
// The choices of the linearity options dialog, as its check read them.
#include "methodeval/calc/PolynomialLinearity.h"

namespace vq {

enum class LinearityMethod {
    kOrdinary,     // lack of fit after ordinary least squares
    kWeighted,     // lack of fit after weighted least squares
    kSecondDegree, // second-degree polynomial fit
    kThirdDegree,  // third-degree polynomial fit
};

struct LinearityOptions {
    int first = 0, last = 0; // the first and the last column
    float outlierLimit = 4;  // in SD units
    LinearityMethod method = LinearityMethod::kSecondDegree;
    // The weighting of the weighted method: exponent and truncation.
    float exponent = 2;
    float truncation = 0;
    // The goal of the polynomial fits.
    LinearityGoal goal;
};

} // namespace vq
