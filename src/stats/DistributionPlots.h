#pragma once
// The figures of the distribution plots of reference values: the relative-
// frequency histogram (class count, classes, frequencies, outline), the
// Gaussian curve on the histogram's scale, the limit markers, and the
// empirical cumulative distribution with the fitted normal distribution
// function. The plot windows draw these series; the one-sample statistics
// use the same class rule, outline, curve and cumulative plot.
//
// Values are 1-based (index 0 unused) and ascending; float for the
// reference values, double for transformed values.
#include "stats/RefLimits.h"
#include "stats/PlotPoints.h"

#include <string>
#include <vector>

namespace vq {

// How the classes are counted: by the default rule, or the user's number
// (below 1, one class).
struct ClassChoice {
    bool useDefault = true;
    int count = 1; // used when !useDefault
};

struct Histogram {
    int k = 1;          // number of classes
    double w = 0;       // class width (x(N) - x(1)) / k
    double mean = 0;    // of the values
    double sd = 0;      // divisor N - 1
    std::vector<float> frequencies; // 1..k, fractions of N
    PlotPoints outline;             // 4k points, the boxes side by side
    PlotPoints countOutline;        // the same boxes at the class counts
    PlotPoints curve;               // 100 points, normal density times w
};

// The histogram of x(1..n). Default rule: k = floor(R / w0), w0 = 2.15 s
// n^-0.2, at least 1; typed count: CInt of the text, at least 1. Class i
// runs from x(1) + (i - 1) w to x(1) + i w, a value on an inner bound
// belonging to the class above; the last class takes every value from its
// lower bound on. False (with no message of its own) when the typed count is
// no 16-bit whole number, or the values cannot be described (the library's
// own message then shown). Values without spread are refused when the curve
// is wanted or the default rule counts the classes; without the curve a
// typed count gives classes of width 0, the last holding every value, and
// `curve` stays empty.
template <class T>
bool BuildHistogram(int n, const std::vector<T>& x, const ClassChoice& classes, Histogram& out,
                    bool withCurve = true);

// Limit markers: 9 points (spikes 0.0125 at the confidence limits, 0.025 at
// the limit) or 2 points (the limit's spike alone).
PlotPoints LowerLimitMarker(const RefLimits& limits, bool withConfidence);
PlotPoints UpperLimitMarker(const RefLimits& limits, bool withConfidence);

struct CumulativePlot {
    PlotPoints data;  // (x(i), i / N), N points
    PlotPoints curve; // 100 points of the fitted normal distribution function
};

// The cumulative plot of x(1..n). False when the values cannot be
// described or have no spread.
template <class T>
bool BuildCumulativePlot(int n, const std::vector<T>& x, CumulativePlot& out);

} // namespace vq
