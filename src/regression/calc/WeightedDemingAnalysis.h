#pragma once
// The weighted Deming analyses of single and duplicate data on the
// regressions' stage routine: at least 4 positive pairs, the weighted fit on
// all points and a jackknife of n leave-one-out refits, the weighted
// correlation coefficient, the SD of the weighted vertical residuals and the
// angular residuals screened for outliers.
#include "regression/calc/RegressionPipeline.h"
#include "regression/calc/WeightedLeastSquares.h" // the weighting as typed

#include <string>
#include <vector>

namespace vq {

// A weighted Deming run: the figures of the stage routine, the weighting as
// it was read and the SD ratio shown (single: the one given, as typed;
// duplicate: the square root of the estimated lambda).
struct WeightedDemingResult {
    RegressionResult run;
    float exponent = 0;
    float truncationLimit = 0;
    double sdRatio = 0;
};

inline const char* const kNoConvergence = " No convergence in iterative Weighted Deming analysis ";

// The residual figures of a weighted Deming line: u = sqrt(w) e, the signed
// angular distances sqrt(w (x - X^)^2 + lambda w (y - Y^)^2) with the sign of
// e (X^, Y^ in single precision), and z = (X^ + lambda Y^) / (1 + lambda).
ResidualFigures WeightedDemingResiduals(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        const LineFit& fit, const std::vector<double>& e);

// Single data; lambda = ratio^2. x, y 1..n.
WeightedDemingResult AnalyseWeightedDemingSingle(int n, const std::vector<double>& x, const std::vector<double>& y,
                                                 float ratio, const WeightingOptions& weighting,
                                                 const RegressionOptions& options);

// Duplicate data (replicates 1..n): every replicate > 0, the fits on the
// replicates with lambda estimated in every fit, every other stage on the
// pair means, df n - 3 (the correlation's class too).
WeightedDemingResult AnalyseWeightedDemingDuplicate(int n, const std::vector<double>& x1,
                                                    const std::vector<double>& x2, const std::vector<double>& y1,
                                                    const std::vector<double>& y2, const WeightingOptions& weighting,
                                                    const RegressionOptions& options);

} // namespace vq
