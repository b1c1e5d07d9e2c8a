#pragma once
// Deming method comparison: the closed-form Deming line for single data with
// a given ratio of the error variances, and for duplicate data with that
// ratio estimated from the replicates, with the leave-one-out lines the
// jackknife (Jackknife.h) refits; and the analyses of single and duplicate
// data on the regressions' stage routine (RegressionPipeline.h).
//
// Reference: Linnet, K. (1993). Evaluation of regression procedures for methods comparison studies. Clin. Chem. 39,
//   424-432.
#include "regression/calc/Jackknife.h"
#include "regression/calc/RegressionPipeline.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vq {

// A Deming line in the caller's precision, with the plain means of x and y
// it was fitted around.
template <class T>
struct DemingLine {
    T slope = 0;
    T intercept = 0;
    T meanX = 0;
    T meanY = 0;
};

// The Deming line of (x(i), y(i)), i = 1..n, for the error-variance ratio
// lambda of x to y (lambda = 1: the orthogonal line). Sxx is held in single
// precision, rounded after every addition; the sums of the values, the means,
// the deviations and Sxy are in T; every square, Syy, D, the numerator and
// the slope in double; the line is stored in T.
// Returns true and writes `line`. Fails (returns false, sets `errorFlag` to
// 1, `line` untouched) when n < 1, an array is short, D < 0, lambda Sxy = 0
// (all x equal, all y equal, no covariation, lambda 0) or a figure is not
// finite. Never clears the flag; shows nothing. A figure that overflows is
// named in `overflow`, when given.
template <class T>
[[nodiscard]] bool DemingEstimate(int n, const std::vector<T>& x, const std::vector<T>& y, T lambda,
                                  DemingLine<T>& line, int16_t& errorFlag, OverflowStep* overflow = nullptr);

// The Deming line of the 2n replicate points (x1, y1) and (x2, y2) about
// the grand means, with lambda = sum (x1 - x2)^2 / sum (y1 - y2)^2, written
// to `lambda` as soon as it is formed (before the line can fail). Fails
// (returns false, sets the flag) when sum (y1 - y2)^2 = 0 (lambda then
// untouched) and for the causes of DemingEstimate (so when every x pair
// agrees and lambda is 0).
template <class T>
[[nodiscard]] bool DemingEstimateDuplicate(int n, const std::vector<T>& x1, const std::vector<T>& x2,
                                           const std::vector<T>& y1, const std::vector<T>& y2, T& lambda,
                                           DemingLine<T>& line, int16_t& errorFlag,
                                           OverflowStep* overflow = nullptr);

// The Deming lines of n samples without one sample each: the line without
// sample j is that of DemingEstimate (DemingEstimateDuplicate) on the n - 1
// samples left, but for rounding, with its failures. Each follows in O(1)
// from the moments of all samples (their sums, and their sums of squares
// and products about the means in double precision), formed once, less
// those of sample j, and is held as the estimate holds its figures; a fit
// in which the update would lose what is left of a sum (a sample that
// carries nearly all of it), or whose figures lie near the ends of single
// precision, is formed from its points, and so is every fit of points that
// lie on a line but for rounding. The arrays must outlive the object;
// Line may be called from several threads at once.
template <class T>
class DemingLinesWithoutOne {
public:
    // Single data with the ratio lambda.
    DemingLinesWithoutOne(int n, const std::vector<T>& x, const std::vector<T>& y, T lambda);
    // Duplicate data, lambda estimated in every fit.
    DemingLinesWithoutOne(int n, const std::vector<T>& x1, const std::vector<T>& x2, const std::vector<T>& y1,
                          const std::vector<T>& y2);
    // The line without sample j (1..n) and, when asked, the lambda it was
    // fitted with (of duplicate data: as the estimate writes it, also when
    // the line then fails). False when that fit fails.
    bool Line(int j, DemingLine<T>& line, T* lambda = nullptr) const;

private:
    std::function<bool(int, DemingLine<T>&, T&)> line_;
};

// The jackknife's refits of the Deming line of single data (float, lambda
// given) and of duplicate data (double, lambda estimated in every fit), for
// JackknifeLine, from the lines without one sample above. The arrays must
// outlive the refits.
LineRefitMaker DemingRefitsSingle(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda);
LineRefitMaker DemingRefitsDuplicate(int n, const std::vector<double>& x1, const std::vector<double>& x2,
                                     const std::vector<double>& y1, const std::vector<double>& y2);

// The residual figures of a Deming line (x, y and e 1..n): the vertical
// residuals give SDyx; the screened residuals are the signed distances at
// an angle to the line, sqrt((x - X^)^2 + lambda (y - Y^)^2) with the sign
// of e, X^ = x + lambda b e / q, Y^ = y - e / q, q = 1 + lambda b^2; their
// plot abscissa (X^ + lambda Y^) / (1 + lambda).
ResidualFigures DemingResiduals(int n, const std::vector<double>& x, const std::vector<double>& y, double lambda,
                                double b, const std::vector<double>& e, bool single);

// The Deming analysis of single data, held in single precision, with the
// ratio SDax/SDay given (lambda = ratio^2): at least 4 pairs, df n - 2.
// lambda = ratio^2 in single precision. Throws RegressionErrorCause when the
// square overflows, and stops the run as not computed (RegressionStop,
// naming the ratio) when the square of a ratio not 0 vanishes: every slope
// divides by lambda.
float SquaredSdRatio(float ratio);

RegressionRecipe DemingSingleRecipe(float ratio);
RegressionResult AnalyseDemingSingle(int n, const std::vector<double>& x, const std::vector<double>& y, float ratio,
                                     const RegressionOptions& options);

// The Deming analysis of duplicate data (replicates 1..n) in double
// precision, on the pair means, with lambda estimated again in every fit:
// at least 4 samples, df n - 3. The lambda of the fit on all samples is
// fit.lambda.
RegressionRecipe DemingDuplicateRecipe(const std::vector<double>& x1, const std::vector<double>& x2,
                                       const std::vector<double>& y1, const std::vector<double>& y2);
RegressionResult AnalyseDemingDuplicate(int n, const std::vector<double>& x1, const std::vector<double>& x2,
                                        const std::vector<double>& y1, const std::vector<double>& y2,
                                        const RegressionOptions& options);

} // namespace vq
