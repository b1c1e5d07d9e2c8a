#pragma once
// The plots of the method-comparison regressions, drawn into the shared plot
// windows: the x-y plot in "frmXY1s" (samples, fitted line, identity line
// y = x and, on request, the 95% confidence band of the line) and the
// standardized residuals in "frmRes1s". Every regression calls them as a
// pair, the x-y filler first:
//
//   outlier count 0:  PlotXYRegression,          then PlotResiduals
//   outlier count > 0: PlotXYRegressionOutliers, then PlotResidualsOutliers
//
// Series of the x-y chart (chart group 1): 1 the samples (with outliers:
// those not flagged), 2 the first sample again (with outliers: the flagged
// ones), 3 the fitted line from xFrom to xTo, 4 the identity line over the
// same range, and with the band 5 and 6 its lower and upper limits at the
// 11 positions. Series of the residual chart: 1 all residuals (with
// outliers: those not flagged), 2 the flagged ones.
//
// A filler writes only the data and the symbol shapes / line pattern named
// below; captions, colours, widths, titles and axes stay as the window has
// them. Counts are set before any point, so every series holds exactly the
// points of this run. Arrays are 1-based (index 0 unused), values double.
//
// Failure: a value the chart cannot take (not finite), an index beyond an
// array or a count that does not match the flags ends the filler; what was
// written stays. The filler shows "Error" (OK button) and returns false,
// unless told to leave the message to its caller. A filler never touches
// the caller's error flag.
#include "regression/RegressionWindows.h"
#include <cstdint>
#include <vector>

namespace vq {

class Chart2D;

// The fitted line and its confidence band as the x-y plot draws them.
struct RegressionLinePlot {
    double a0 = 0;    // intercept
    double b = 0;     // slope
    double xFrom = 0; // ends of the fitted and the identity line: the
    double xTo = 0;   // smallest and the largest x of the samples
    bool band = false;          // draw the band (the dialog's Check1 ticked)
    std::vector<double> p;      // band positions 1..11
    std::vector<double> seP;    // standard error of the fitted line at p(k)
    double t = 0;               // multiplier of seP: the two-sided 95% t
    // The nonparametric plot: series 2 holds all samples again (not the
    // first alone) and the fitted line is set to the solid pattern.
    bool allSamplesTwice = false;
};

// What a filler does when it fails.
enum class FillerFailure {
    kShowError, // shows "Error" and returns false
    kQuiet,     // returns false only; the caller reports
};

// x-y plot without outliers: series 1 all n samples, series 2 the first
// sample once more, both with symbol shape 10 (circle).
bool PlotXYRegression(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<double>& y,
                      const RegressionLinePlot& line, FillerFailure failure = FillerFailure::kShowError);
// x-y plot with outliers: series 1 the samples whose flag is 0 (shape 10),
// series 2 the others (shape 2, dot), each in sample order. `count` must be
// the number of non-zero flags.
bool PlotXYRegressionOutliers(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<double>& y,
                              const std::vector<int16_t>& flags, int count, const RegressionLinePlot& line,
                              FillerFailure failure = FillerFailure::kShowError);
// Residual plot, one series (x(i), z(i)); sets no style. `twice`: two
// identical series, both with symbol shape 10 (the nonparametric plot).
bool PlotResiduals(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<double>& z,
                   FillerFailure failure = FillerFailure::kShowError, bool twice = false);
// Residual plot with outliers: series 1 the points whose flag is 0, series 2
// those whose flag is 1. `symbols`: also set shapes 10 and 2 on the two
// series (the Deming regressions); otherwise no style is set.
bool PlotResidualsOutliers(Chart2D& chart, int n, const std::vector<double>& x, const std::vector<int16_t>& flags,
                           int count, const std::vector<double>& z, bool symbols = false,
                           FillerFailure failure = FillerFailure::kShowError);

// The same on the shared windows "frmXY1s" and "frmRes1s" (loaded, not
// shown, when they are not loaded).
bool PlotXYRegression(int n, const std::vector<double>& x, const std::vector<double>& y,
                      const RegressionLinePlot& line, FillerFailure failure = FillerFailure::kShowError);
bool PlotXYRegressionOutliers(int n, const std::vector<double>& x, const std::vector<double>& y,
                              const std::vector<int16_t>& flags, int count, const RegressionLinePlot& line,
                              FillerFailure failure = FillerFailure::kShowError);
bool PlotResiduals(int n, const std::vector<double>& x, const std::vector<double>& z,
                   FillerFailure failure = FillerFailure::kShowError, bool twice = false);
bool PlotResidualsOutliers(int n, const std::vector<double>& x, const std::vector<int16_t>& flags, int count,
                           const std::vector<double>& z, bool symbols = false,
                           FillerFailure failure = FillerFailure::kShowError);

// The nonparametric (Passing-Bablok) pair: the x-y plot captioned "XY Plot
// Nonparametric Regression", all samples in series 1 and again in series 2
// (shape 10), the fitted line a + b x solid and the identity line dotted
// from xMin to xMax, no band; the residual plot with (x(i), s(i)) in two
// identical series (shape 10). A failure shows "Error" and the run goes on.
bool PlotXYNonparametric(int n, const std::vector<double>& x, const std::vector<double>& y, double xMin, double xMax,
                         double a, double b);
bool PlotResidualsNonparametric(int n, const std::vector<double>& x, const std::vector<double>& s);

// Names of the shared regression plot windows.

} // namespace vq
