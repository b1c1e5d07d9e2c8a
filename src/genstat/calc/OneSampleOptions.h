#pragma once
// The choices of the one-sample dialog, as its check read them.
#include "genstat/calc/OneSample.h"
#include "stats/DistributionPlots.h"

namespace vq {

struct OneSampleOptions {
    float outlierLimit = 4;   // SDs
    bool percentiles = false; // the 10- to 90-percentiles and the user's
    PercentileRequest first, second;
    ClassChoice relativeClasses;    // the relative-frequency histogram
    ClassChoice absoluteClasses;    // the histogram of absolute numbers
};

} // namespace vq
