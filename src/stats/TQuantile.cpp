#include "stats/TQuantile.h"

#include <cmath>

namespace vq {

namespace {

// Rows for 1..30 degrees of freedom (three decimals).
const double kRows[30] = {
    12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228, //
    2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086, //
    2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042,
};

// Interpolation nodes from 30 to 120. The values at 50, 80, 90 and 100 are
// the ones the program has always used (2.008, 1.989, 1.986, 1.982), not
// the rounded quantiles.
struct TNode {
    double df;
    double value;
};
const TNode kNodes[] = {
    {30, 2.042}, {35, 2.030}, {40, 2.021}, {45, 2.014}, {50, 2.008},  {55, 2.004},
    {60, 2.000}, {70, 1.994}, {80, 1.989}, {90, 1.986}, {100, 1.982}, {120, 1.980},
};

const double kNormal = 1.96;

} // namespace

bool TQuantile975(double df, double& t)
{
    if (df >= 1 && df <= 30 && df == std::floor(df)) {
        t = kRows[static_cast<int>(df) - 1];
        return true;
    }
    const int nodes = static_cast<int>(sizeof kNodes / sizeof kNodes[0]);
    for (int i = 0; i + 1 < nodes; ++i) {
        const TNode& lo = kNodes[i];
        const TNode& hi = kNodes[i + 1];
        if (lo.df < df && df <= hi.df) {
            const double fraction = (df - lo.df) / (hi.df - lo.df);
            const double difference = lo.value - hi.value;
            const double product = fraction * difference;
            t = lo.value - product;
            return true;
        }
    }
    if (df > 120) {
        t = kNormal;
        return true;
    }
    return false;
}

} // namespace vq
