#include "platform/basic/DecidedFigure.h"

#include <cmath>

namespace vq {

ResultFigure DecideFigure(double computed, const Reckoned& exact)
{
    if (!std::isfinite(computed) || !exact.Known())
        return ResultFigure(computed);
    const double size = std::fabs(computed);
    // The error the computation made: its distance from the exact figure.
    const double error = std::fabs(computed - exact.Value()) + exact.Error();
    return ResultFigure(size <= error ? 0.0 : computed);
}

ResultFigure DecideSpread(double computed, bool spreads) { return ResultFigure(spreads ? computed : 0.0); }

} // namespace vq
