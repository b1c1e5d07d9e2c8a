#pragma once
// Parametric reference limits, on the values as they are or after a
// transformation towards a normal distribution (log, power, exponential,
// power-modulus, exponential-modulus): the 2.5 and 97.5 percentiles as
// mean -/+ 1.96 k SD, k = 1 / (1 - 1/(4(n - 1))), each with the 90%
// confidence interval -/+ 1.645 SE, SE = sqrt(s^2/n + 1.96^2 s^2/(2n)),
// carried back to the units of the values (and widened by 1.25 about the
// limit after the searched transformations); skewness and kurtosis, one
// outlier screening, and the Anderson-Darling test of the values worked
// on, all in double precision (the values are widened, never rounded).
// The exponential-modulus procedure finds its constant in any unit: where
// the search on the values as they are finds none, it searches on the
// values standardized by their mean and SD.
//
// The six procedures are one routine with the procedure as a parameter.
// Everything is computed before anything is handed back; a failure shows
// the messages of the procedure (and of the routine that failed first)
// through LibraryMessage and returns false.
//
// Reference: CLSI C28-A3 (2008). Defining, establishing, and verifying reference intervals in the clinical laboratory.
#include "refint/calc/RefIntervalOptions.h"
#include "stats/RefLimits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// The figures as the procedure decided them (DecidedFigure.h): the mean,
// skewness and kurtosis against those of the values as typed (through the
// transformation), the SD 0 only where the values are all one.
struct ParametricResult {
    RefLimits limits;                 // ciEstimated 1
    std::vector<double> transformed;  // 1..n, ascending (the transformed procedures)
    ResultFigure mean;                // of the values worked on (transformed or not)
    ResultFigure sd;                  // divisor n - 1
    ResultFigure skewness;
    ResultFigure kurtosis;
    ResultFigure parameter;           // geometric mean, power exponent or constant
    ResultFigure modulusExponent;     // the two-stage procedures
    float outlierLimit = 0;
    int outlierCount = 0;
    std::vector<int16_t> outlierFlags; // 1..n
    std::string normalityText;         // "" when the test failed
};

// Block of the limits on the scale worked on: k, SE and the two triples
// (limit, low bound, high bound).
struct LimitTriple {
    double limit = 0, low = 0, high = 0;
};
struct ScaleLimits {
    double k = 0;
    double se = 0;
    LimitTriple lower, upper;
};
ScaleLimits LimitsOnScale(int n, double mean, double sd);

// A triple carried back to the units of the values by the procedure's
// inverse (parameter: power exponent or constant; the two-stage procedures
// also the modulus exponent and the mean and SD of the standardization),
// widened by 1.25 about the limit after the searched transformations.
// False, without a message, when a number has no preimage; `outside` then
// holds that number as it was before the inverse.
bool BackTransformTriple(RefProcedure procedure, double parameter, double modulusExponent, double firstMean,
                        double firstSd, LimitTriple& t, double& outside);

// The procedure `procedure` (not the nonparametric one) on x(1..n),
// ascending, with the outlier limit in SDs. The outlier state holds the
// screening afterwards. False after it has shown the message of its failure
// (the caller shows none).
bool RefIntervalParametric(RefProcedure procedure, int n, const std::vector<float>& x,
                           float outlierLimit, ParametricResult& out);

} // namespace vq
