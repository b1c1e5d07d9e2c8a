#pragma once
// Steps that every method-comparison regression takes after its fit: the
// standardized residuals, the outlier screening of the residuals, and the
// confidence band of the line at its positions.
#include "platform/basic/DecidedFigure.h"
#include "platform/basic/Reckoned.h"
#include "stats/Outlier.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vq {

// Whether the 1-based array v holds index n (n >= 0).
template <class T>
bool HoldsIndex(const std::vector<T>& v, int n)
{
    return n >= 0 && v.size() > static_cast<std::size_t>(n);
}

struct LineFit;
struct LinePoints;

// Means of replicate pairs: m(i) = (a(i) + b(i)) / 2, i = 1..n (1-based).
std::vector<double> PairMeans(int n, const std::vector<double>& a, const std::vector<double>& b);

// The standard error of a least-squares line at X,
// s sqrt(1/sw + (X - mx)^2 / sxx), with sw the sum of the weights (n when
// unweighted) and sxx held in single precision. Throws VbError on overflow.
double LineStandardError(double s, double sw, double mx, float sxx, double X);
// The line's standard errors at 0 (seA), at the critical values and at the
// band positions of `at`, written into `fit`.
void LineStandardErrors(double s, double sw, double mx, float sxx, const LinePoints& at, LineFit& fit);

// Copies x(1..n) and y(1..n) into cx and cy (index 0 is 0). Throws
// VbError(9) when an array holds fewer than n values and VbError for a value
// that is not finite.
void CopyPairs(int n, const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& cx,
               std::vector<double>& cy);

// The test of a fitted coefficient against the value the methods' agreement
// expects (slope 1, intercept 0): t = (estimate - expected) / se with its
// significance class for df, of the difference from the value expected as
// the run decided it, and the 95% limits estimate -/+ t975 se, about the
// estimate shown (the value expected where the difference shows 0:
// DecidedFigure.h), so that they hold it.
struct CoefficientTest {
    ResultFigure t;
    std::string tClass;
    ResultFigure lower, upper;
};
// Throws VbError for se 0 or a figure that is not finite.
CoefficientTest TestCoefficient(const ResultFigure& estimate, const ResultFigure& difference, double se, int df, double t975);

// The points of a run as typed (platform/basic/Reckoned.h), 1..n: of
// duplicate data the pair means, formed from the replicates.
struct TypedPoints {
    std::vector<Reckoned> x, y;
};
// x(1..n) and y(1..n) as typed (held in single precision: `heldInSingle`).
TypedPoints TypedPointsOf(int n, const std::vector<double>& x, const std::vector<double>& y, bool heldInSingle);
// The pair means (a1 + a2) / 2 and (b1 + b2) / 2 as typed.
TypedPoints TypedPairMeans(int n, const std::vector<double>& a1, const std::vector<double>& a2,
                           const std::vector<double>& b1, const std::vector<double>& b2, bool heldInSingle);

// A fitted line formed again from the points as typed: its intercept, its
// slope and the correlation coefficient that goes with it (not known where
// the fit has none of its own).
struct TypedLine {
    Reckoned a, b, r;
};
// The least-squares line of y on x, weighted by w(1..n) where given, and
// its (weighted) correlation coefficient.
TypedLine LeastSquaresLineAsTyped(int n, const TypedPoints& p, const std::vector<Reckoned>* w = nullptr);
// The Deming line of the sums of squares and products about the means
// (mx, my) with the error-variance ratio lambda: slope N / (2 lambda Sxy),
// N = lambda Syy - Sxx + sqrt((Sxx - lambda Syy)^2 + 4 lambda Sxy^2), and
// the correlation coefficient Sxy / sqrt(Sxx Syy).
TypedLine DemingLineAsTyped(const Reckoned& sxx, const Reckoned& syy, const Reckoned& sxy, const Reckoned& lambda,
                            const Reckoned& mx, const Reckoned& my);

// Whether the points lie on one line as typed: each one's residual from
// the least-squares line through them is 0, within its bound. The SD of
// the residuals and the standard errors of the line are then 0, whatever
// the fit's arithmetic left in them. A value held in single precision
// stands for its shortest text, so points typed on a line stop the run
// however their singles round.
bool PointsOnALine(int n, const TypedPoints& p);

// z(i) = r(i) / scale, i = 1..n (1-based), and the largest |z(i)| (through
// DescriptiveStats, whose failure leaves it 0). Throws VbError for a scale
// of 0 or a quotient that is not finite.
void StandardizeResiduals(int n, const std::vector<double>& r, double scale, std::vector<double>& z, double& zmax);

// The outlier state of r(1..n) screened in single precision against the
// limit typed (in standard deviations, strictly beyond it): values,
// valueCount, limit set, then FlagOutliersSD. A failed screening
// (which shows its own message) leaves flags 1..n of 0. Throws VbError when
// the limit is not a number or a value does not fit a single.
OutlierState ScreenResidualOutliers(int n, const std::vector<double>& r, float limit);

// The fitted line a + b p(k) and its confidence limits -/+ t se(k) at the
// positions p(1..kBandPositions).
struct LineBand {
    std::vector<double> estimate, lower, upper; // 1..kBandPositions
    bool finite = true;                         // false when a figure overflowed
};
LineBand ConfidenceBand(double a, double b, double t, const std::vector<double>& p, const std::vector<double>& se);

} // namespace vq
