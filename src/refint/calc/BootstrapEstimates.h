#pragma once
// Bootstrap nonparametric reference limits: B resamples of the reference
// values drawn with the library's Wichmann-Hill index generator from the
// seeds 4, 4, 4 (N draws per resample, in position order, resample after
// resample, so both rank rules draw the very same samples), the median and
// the 2.5 and 97.5 percentiles of each sorted resample by the rank rule, and
// the 90% confidence limits estimate -/+ 1.645 SD of the replicate
// percentiles.
//
// Reference: Efron, B. and Tibshirani, R. J. (1993). An Introduction to the Bootstrap. Chapman & Hall.
#include "refint/calc/RankRule.h"
#include "stats/RefLimits.h"

#include <string>
#include <vector>

namespace vq {

// Mean replicate median and percentiles, and the SDs (divisor B - 1) of the
// two percentile series, as decided (DecidedFigure.h): a mean against the
// exact mean of the replicates' figures, an SD 0 where they are all one.
struct BootstrapFigures {
    ResultFigure median;
    ResultFigure lower;
    ResultFigure upper;
    ResultFigure lowerSd;
    ResultFigure upperSd;
};

// The replicate routine. Fails with the message to show: a rank outside
// 1..N ("Error"), fewer than 5 replications ("No. of bootstrap replications
// < 5: No analysis!").
bool BootstrapPercentiles(int n, const std::vector<float>& x, int replications, RankRule rule,
                          BootstrapFigures& out, std::string& message);

// The limits of the figures: estimate -/+ 1.645 SD, ciEstimated 1.
RefLimits BootstrapLimits(const BootstrapFigures& figures);

} // namespace vq
