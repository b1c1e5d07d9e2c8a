#include "regression/calc/BandPositions.h"

#include "platform/basic/VbError.h"

namespace vq {

namespace {
// The fractions are the literals 0.1 ... 0.9, not k / 10, so that the
// positions come out as the program has always placed them.
const double kFractions[kBandPositions + 1] = {0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
} // namespace

std::vector<Reckoned> BandPositions(const Reckoned& xmin, const Reckoned& xmax)
{
    const Reckoned range = xmax - xmin;
    std::vector<Reckoned> p(kBandPositions + 1);
    p[1] = xmin;
    for (int k = 2; k <= kBandPositions - 1; ++k)
        p[static_cast<std::size_t>(k)] = xmin + Reckoned::Exact(kFractions[k]) * range;
    p[kBandPositions] = xmax;
    return p;
}

std::vector<double> BandPositions(double xmin, double xmax)
{
    const double range = CheckFinite(xmax - xmin);
    std::vector<double> p(kBandPositions + 1, 0.0);
    p[1] = xmin;
    for (int k = 2; k <= kBandPositions - 1; ++k)
        p[k] = CheckFinite(xmin + kFractions[k] * range);
    p[kBandPositions] = xmax;
    return p;
}

} // namespace vq
