#pragma once
// The options of a reference-interval run, as the two dialogs' checks read
// them.
#include "stats/DistributionPlots.h"

namespace vq {

// The procedure of the run (one of seven).
enum class RefProcedure {
    kNonparametric,
    kDirect,
    kLog,
    kPower,
    kExponential,
    kPowerModulus,
    kExpoModulus,
};

// The nonparametric variant (chosen in the nonparametric options dialog).
enum class NonparVariant { kSimpleHalf, kSimplePlusOne, kBootstrapHalf, kBootstrapPlusOne };

struct NonparOptions {
    NonparVariant variant = NonparVariant::kSimpleHalf;
    int replications = 200;
};

struct RefOptions {
    RefProcedure procedure = RefProcedure::kNonparametric;
    bool showGauss = true;           // "Show gaussian distribution where relevant"
    float outlierLimit = 4;          // in SDs
    ClassChoice classes;             // number of histogram classes
};

// The procedures on transformed values.
inline bool IsTransformation(RefProcedure p)
{
    return p != RefProcedure::kNonparametric && p != RefProcedure::kDirect;
}
// The transformations that need positive values.
inline bool NeedsPositiveValues(RefProcedure p)
{
    return p == RefProcedure::kLog || p == RefProcedure::kPower || p == RefProcedure::kPowerModulus;
}

} // namespace vq
