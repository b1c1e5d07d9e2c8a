#pragma once
// The lack-of-fit linearity evaluation of a dilution series: one straight
// line through every replicate value, by ordinary least squares (every
// level's weight 1) or by weighted least squares (the weight 1 / max(x, T)^E
// per level); the scatter around the line split into the pure error within
// the levels (s1^2) and the lack of fit of the level means (s2^2), tested
// with F = s2^2 / s1^2; slope and intercept with their standard errors; the
// standardized residuals within the levels and of the level means; the
// outlier screenings of both.
//
// Reference: Draper, N. R. and Smith, H. (1998). Applied Regression Analysis, 3rd ed. Wiley (lack of fit and pure
//   error from repeated measurements at the same x).
#include "methodeval/calc/LinearityLevels.h"
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"
#include "stats/PlotPoints.h"
#include "stats/Outlier.h"

#include <string>
#include <vector>

namespace vq {

struct LackOfFitOptions {
    bool weighted = false;
    // The weighting (weighted only): exponent E, truncation T.
    float exponent = 2;
    float truncation = 0;
    float outlierLimit = 4;
};

enum class LackOfFitStatus {
    kDone,
    // An x value of 0 or below in the weighted evaluation (message in
    // `message`); nothing computed.
    kRefused,
    // The evaluation's error exit: "Error in linearity evaluation".
    kErrorExit,
    // A failure of the weighted evaluation's arithmetic (a weighting that is
    // no number, a weight or sum beyond the double range, s1^2 = 0): the
    // evaluation ends without a message of its own.
    kFailed,
};

// The screening of one set of values: how many were flagged and the first
// five of them as listed (the y values, or the level means).
struct OutlierListing {
    int count = 0;
    std::vector<ResultFigure> listed; // at most five, in level order
};

struct LackOfFitResult {
    LackOfFitStatus status = LackOfFitStatus::kErrorExit;
    std::string message; // the evaluation's own message, empty for kFailed
    OverflowStep overflow; // the step whose figure overflowed, when that ended it
    int refusedLevel = 0;  // kRefused: the level whose x is 0 or below
    std::string cause;     // the line naming what ended it, where known (s1^2 = 0)
    float exponent = 0, truncation = 0;
    std::vector<double> w; // 1..k
    int N = 0, k = 0;
    // As decided (DecidedFigure.h): the line against the weighted line of
    // the level means as typed; each residual (a value's from its level
    // mean, a level mean's from the line, a value's from the line) against
    // its own as typed, so that a sum of their squares is 0 where they are.
    ResultFigure b, a0, seB, seA0;
    ResultFigure s1Squared, s2Squared, F, P, pooledSquared;
    double xmin = 0, xmax = 0;
    std::vector<double> z; // 1..N, standardized within-set residuals, level order
    std::vector<double> u; // 1..k, standardized residuals of the level means
    OutlierListing within, aroundLine;
    // The outlier state after the run: the screening around the line.
    OutlierState outliers;
};

// The evaluation of `levels` (k >= 3, n(i) >= 2). Writes nothing anywhere;
// the library shows its own messages (an outlier screening that fails).
LackOfFitResult EvaluateLinearityLackOfFit(const LinearityLevels& levels, const LackOfFitOptions& options);

// The three plots: the values with the fitted line from xmin to xmax; the
// standardized residuals within the levels; those of the level means.
// Series 1..; points in level order.
std::vector<PlotPoints> LinearityLineSeries(const LinearityLevels& levels, const LackOfFitResult& r);
std::vector<PlotPoints> LinearityWithinSeries(const LinearityLevels& levels, const LackOfFitResult& r);
std::vector<PlotPoints> LinearityMeansSeries(const LinearityLevels& levels, const LackOfFitResult& r);

} // namespace vq
