#pragma once
// Weighted least-squares method comparison: the straight-line fit of y on x
// with weights 1/x^e and the analysis on the regressions' stage routine
// (RegressionPipeline.h).
#include "regression/calc/RegressionPipeline.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// Fits y = a + b x to (x(i), y(i)), i = 1..n, by least squares with the
// weight w(i) = 1 / xt^e, xt being x(i) raised to `truncation` (L) when it
// lies below it; the truncation acts on the weights only, every sum uses
// the untruncated x. The weighted sum of squared x deviations about the
// weighted mean is accumulated in single precision, rounded after every
// addition, and the correlation, slope and all standard errors inherit that
// precision; all other arithmetic is double. The weighted residual SD
// sqrt(sum w e^2 / (n - 2)) scales every standard error. The fit gives its
// weighted correlation coefficient (fit.r, fit.hasR) and its weights (fit.w).
// Returns true and writes `fit` on success. Fails (returns false, sets
// `errorFlag` to 1, `fit` untouched) when `errorFlag` is already 1, n < 3,
// an x is negative, a truncated x is 0, the x or the y values have no
// spread, or a weight, sum or figure is not finite (an overflow of xt^e
// among them). Never clears the flag and never shows a message.
[[nodiscard]] bool FitWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                           float exponent, float truncation, const LinePoints& at, LineFit& fit,
                                           int16_t& errorFlag);

// The weighting exponent's range, both ends included: the options dialogs
// refuse an exponent outside it.
constexpr float kLowestWeightingExponent = 0;
constexpr float kHighestWeightingExponent = 2;

// The weighting function, as the dialog's check read it (single
// precision), with the truncation limit's box as a message names it.
struct WeightingOptions {
    float exponent = 2;            // weighting exponent e
    float truncation = 0;          // lower truncation limit L of x in the weights
    std::string truncationCaption; // the caption of the truncation limit's box
    std::string truncationText;    // its text as typed
};

// A weighted fit that failed: when the truncation limit L is what made it
// fail (every weight is at most 1 / L^e, and below the least number single
// precision holds in full, about 1.2E-38, the fit's sums vanish), stops the
// run (RegressionStop, kNotComputed) with the line that names the box:
// `Lower limit of truncation: "1e30" makes every weight at most 1E-60, ...`.
// Returns otherwise.
void StopOnVanishingWeights(const WeightingOptions& weighting);

// The weighted least-squares analysis of (x(i), y(i)), i = 1..n (for
// duplicate data the pair means): at least 3 pairs, all positive, critical
// values not given at 0; the weighted residuals sqrt(w(i)) e(i) give the
// SDy.x factor and are screened.
RegressionRecipe WeightedLeastSquaresRecipe(const WeightingOptions& weighting);
RegressionResult AnalyseWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                             const RegressionOptions& options, const WeightingOptions& weighting);

} // namespace vq
