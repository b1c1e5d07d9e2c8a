#pragma once
// Weighted least-squares method comparison: the straight-line fit of y on x
// with weights 1/x^e and the whole computation of the analysis, without any
// window.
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

// Figures of the weighted fit. Every standard error is that of the fitted
// line (a + b x) at the position named.
struct WlsFit {
    double r = 0;     // weighted correlation coefficient
    double b = 0;     // slope
    double seB = 0;   // its standard error
    double a = 0;     // intercept
    double seA = 0;   // its standard error (the line's at x = 0)
    double seXc1 = 0; // at the first critical value
    double seXc2 = 0; // at the second critical value
    std::vector<double> w;                                                         // weights 1..n
    std::vector<double> sePositions = std::vector<double>(kBandPositions + 1, 0.0); // at positions 1..11
};

// Fits y = a + b x to (x(i), y(i)), i = 1..n, by least squares with the
// weight w(i) = 1 / xt^e, xt being x(i) raised to `truncation` (L) when it
// lies below it; the truncation acts on the weights only, every sum uses
// the untruncated x. The weighted sum of squared x deviations about the
// weighted mean is accumulated in single precision, rounded after every
// addition, and the correlation, slope and all standard errors inherit that
// precision; all other arithmetic is double. The weighted residual SD
// sqrt(sum w e^2 / (n - 2)) scales every standard error.
// Returns true and writes `fit` on success. Fails (returns false, sets
// `errorFlag` to 1, `fit` untouched) when `errorFlag` is already 1, n < 3,
// an x is negative, a truncated x is 0, the x or the y values have no
// spread, or a weight, sum or figure is not finite (an overflow of xt^e
// among them). Never clears the flag and never shows a message.
[[nodiscard]] bool FitWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                           float exponent, float truncation, double xc1, double xc2,
                                           const std::vector<double>& positions, WlsFit& fit, int16_t& errorFlag);

// The dialog's options, as typed.
struct WlsOptions {
    std::string exponent = "2";     // weighting exponent e
    std::string truncation = "0";   // lower truncation limit L of x in the weights
    std::string criticalX1;         // optional critical x values ("" = not given)
    std::string criticalX2;
    std::string outlierLimit = "4"; // in standard deviations of the weighted residuals
    bool bandTable = false;         // the band table is wanted
};

// Which run: the analysis of the worksheet data, or the re-analysis of the
// pairs kept after outlier rejection (which does not refuse values of 0 or
// below).
enum class WlsRun { kAnalysis, kReanalysis };

// How far a run got. Each stage includes those before it; the window writes
// the rows that belong to every stage reached.
enum class WlsStage : int {
    kNone = 0,  // stopped before anything is written
    kSlope,     // title, data, weighting, slope block, r, SDy.x factor, runs test
    kIntercept, // intercept block
    kCritical,  // rows of the given critical values
    kLine,      // intercept and slope handed to the x-y plot window
    kOutliers,  // standardized residuals, outlier state and outlier rows
    kComplete,  // band table (when wanted), residual table and plots
};

struct WlsAnalysis {
    WlsStage reached = WlsStage::kNone;
    // The analysis's own message when it stopped ("" when it went through).
    // With `reached` kComplete it is shown after the plots are drawn (a
    // failed runs test).
    std::string message;

    // The weighting as converted for the fit (kept by the results window for
    // its display); valid when `weightingRead`.
    bool weightingRead = false;
    float exponent = 0;
    float truncation = 0;

    int n = 0;
    std::vector<double> x, y; // 1..n, worksheet row order
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<double> positions; // band positions 1..11
    float xc1 = 0, xc2 = 0;        // critical values as typed; 0 when not given
    bool xc1Given = false, xc2Given = false;
    WlsFit fit;
    double yc1 = 0, yc2 = 0; // a + b Xc (when given)
    int df = 0;
    double t975 = 0;
    double tB = 0; // (b - 1) / SE(b)
    std::string tBClass;
    double bLower = 0, bUpper = 0;
    std::string rClass;
    std::vector<double> fitted; // a + b x(i), 1..n
    std::vector<double> e;      // residuals y(i) - (a + b x(i)), 1..n
    std::vector<double> u;      // weighted residuals sqrt(w(i)) e(i), 1..n
    double sdyxFactor = 0;      // SD(u) sqrt((n - 1) / (n - 2))
    std::string runsClass;
    double tA = 0; // a / SE(a)
    std::string tAClass;
    double aLower = 0, aUpper = 0;
    std::vector<double> stres; // u(i) / sdyxFactor, 1..n
    double maxAbsStres = 0;
    OutlierState outliers;     // the run's outlier state (values, limit, flags, count)
    std::vector<double> bandEstimate, bandLower, bandUpper; // 1..11
    // False when a band figure overflowed (possible only with extreme data;
    // a run that wants the band table then stops before it). Whoever draws
    // the band checks this first.
    bool bandFinite = true;
};

// The weighted least-squares analysis of (x(i), y(i)), i = 1..n (for
// duplicate data the pair means): the checks (" n < 3: No regression
// analysis", " Negative or zero numbers: No regression analysis " (not in a
// re-analysis), " No dispersion of x values: no regression analysis ",
// "  Weighted l-s regression analysis could not be computed " for a failed
// fit or weighting that is not a number, "Error occurred" for a zero
// standard error or SDy.x factor, a critical value or limit that is not a
// number, and any figure that overflows), band positions, critical values
// (the single-precision value typed, when inside [xmin, xmax]), the fit,
// tests of slope vs 1 and intercept vs 0 with their 95 % intervals (table
// t), the weighted r, the SDy.x factor and the runs test of the weighted
// residuals in row order, standardized residuals, outlier flags of the
// weighted residuals (single precision, strictly beyond the limit) and the
// band. No figure the result holds for a reached stage is NaN or infinite
// (the band: see bandFinite).
WlsAnalysis AnalyseWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        const WlsOptions& options, WlsRun run = WlsRun::kAnalysis);

} // namespace vq
