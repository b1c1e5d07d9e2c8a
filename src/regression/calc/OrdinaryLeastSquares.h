#pragma once
// Ordinary least-squares method comparison: the straight-line fit of y on x
// and the whole computation of the analysis, without any window.
//
// Conventions of the statistical library (stats/Descriptive.h): arrays are
// 1-based with index 0 unused, counts beside them; library routines show
// their own messages through LibraryMessage and the analysis goes on with
// what they left. The analysis's own stops are returned as a message that
// the window shows, together with how far the run got, so that the window
// writes exactly the rows a run reaches before it stops.
#include "regression/calc/BandPositions.h"
#include "stats/Outlier.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {


// Figures of the fit. Every standard error is that of the fitted line
// (a0 + b x) at the position named.
struct OlsFit {
    double b = 0;     // slope
    double seB = 0;   // its standard error
    double a0 = 0;    // intercept
    double seA0 = 0;  // its standard error (the line's at x = 0)
    double seXc1 = 0; // at the first critical value
    double seXc2 = 0; // at the second critical value
    std::vector<double> seP = std::vector<double>(kBandPositions + 1, 0.0); // at p(1..11)
};

// Fits y = a0 + b x to (x(i), y(i)), i = 1..n, by least squares of y on x
// (n >= 3 by the caller; x, y and p hold 1..n and 1..11). The sum of squared
// x deviations is accumulated in single precision, rounded after every
// addition, and every figure that uses it inherits that precision; all other
// arithmetic is double. The residual SD about the line (n - 2 degrees of
// freedom) scales every standard error.
// Returns true and writes `fit` on success. Fails (returns false, sets
// `errorFlag` to 1, `fit` untouched) when the single-precision sum of
// squares is exactly 0 or a figure overflows or is undefined. Never clears
// the flag and never shows a message.
[[nodiscard]] bool FitOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                           double xc1, double xc2, const std::vector<double>& p, OlsFit& fit,
                                           int16_t& errorFlag);

// Means of replicate pairs: m(i) = (a(i) + b(i)) / 2, i = 1..n (1-based).
std::vector<double> PairMeans(int n, const std::vector<double>& a, const std::vector<double>& b);

// What the analysis is given: the samples (for duplicate data the pair
// means, see PairMeans) and the dialog's options as typed.
struct OlsOptions {
    std::string criticalX1; // optional critical x values ("" = not given)
    std::string criticalX2;
    std::string outlierLimit = "4"; // in standard deviations of the residuals
    bool bandTable = false;         // the band table is wanted
};

// How far a run got. Each stage includes those before it; the window writes
// the rows that belong to every stage reached.
enum class OlsStage : int {
    kNone = 0,  // stopped before anything is written
    kSlope,     // title, data description, slope block, r with its class
    kSdyx,      // SDyx
    kRuns,      // runs test of the residuals
    kIntercept, // intercept block
    kCritical,  // rows of the given critical values
    kLine,      // intercept and slope handed to the x-y plot window
    kOutliers,  // standardized residuals, outlier state and outlier rows
    kBandTable, // band table (when wanted)
    kComplete,  // residual table and plots
};

struct OlsAnalysis {
    OlsStage reached = OlsStage::kNone;
    // The analysis's own message when it stopped ("" when it went through).
    // With `reached` kComplete it is shown after the plots are drawn (a
    // failed runs test).
    std::string message;

    int n = 0;
    std::vector<double> x, y; // 1..n, worksheet row order
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<double> p;    // band positions 1..11
    double xc1 = 0, xc2 = 0;  // critical values (defaults when not given)
    bool xc1Given = false, xc2Given = false;
    OlsFit fit;
    double yc1 = 0, yc2 = 0;  // a0 + b Xc
    double r = 0;
    std::string rClass;
    int df = 0;
    double t975 = 0;
    double tb = 0;            // (b - 1) / SE(b)
    std::string tbClass;
    double bLower = 0, bUpper = 0;
    std::vector<double> fitted; // a0 + b x(i), 1..n
    std::vector<double> e;      // residuals y(i) - (a0 + b x(i)), 1..n
    double sdE = 0;             // SD of the residuals (divisor n - 1)
    double sdyx = 0;            // sdE sqrt((n - 1) / (n - 2))
    std::string runsClass;
    double ta = 0;              // a0 / SE(a0)
    std::string taClass;
    double a0Lower = 0, a0Upper = 0;
    std::vector<double> z;      // e(i) / SDyx, 1..n
    double zmax = 0;
    OutlierState outliers;      // the run's outlier state (values, limit, flags, count)
    std::vector<double> bandEstimate, bandLower, bandUpper; // 1..11
    // False when a band figure overflowed (possible only with extreme data;
    // a run that wants the band table then stops before it). Whoever draws
    // the band checks this first.
    bool bandFinite = true;
};

// The ordinary least-squares analysis of (x(i), y(i)), i = 1..n:
// the checks (" n < 3: No regression analysis", " No dispersion of x values:
// no regression analysis ", "  Regression result could not be computed ",
// "Error occurred" for a zero standard error, a critical value or limit
// that is not a number, and any figure that overflows), band positions,
// critical values (a typed value inside [xmin, xmax], compared in double,
// else the quartile positions, not given), the fit, tests of slope vs 1 and
// intercept vs 0 with their 95% intervals (table t), r, SDyx, the runs test
// of the residuals in row order, standardized residuals, outlier flags of
// the residuals (single precision, strictly beyond the limit) and the band.
// No figure the result holds for a reached stage is NaN or infinite (the
// band: see bandFinite).
OlsAnalysis AnalyseOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        const OlsOptions& options);

} // namespace vq
