#include "platform/basic/DecidedFigure.h"

#include "platform/basic/DecimalRounding.h"

#include <cmath>

namespace vq {

ResultFigure DecideFigure(double computed, const Reckoned& exact)
{
    if (!std::isfinite(computed) || !exact.Known())
        return ResultFigure(computed);
    // The error the computation made: its distance from the exact figure.
    const double error = std::fabs(computed - exact.Value()) + exact.Error();
    // 0 where the exact figure lies within it: 0 is then no farther from
    // the exact figure than the computed one is.
    return ResultFigure(std::fabs(exact.Value()) <= error ? 0.0 : computed);
}

ResultFigure ResultFigure::AsHeld(float value) { return ResultFigure(SingleDecimalValue(value)); }

ResultFigure DecideHeld(double held, const Reckoned& exact) { return DecideFigure(held, exact); }

ResultFigure DecideHeld(float held, const Reckoned& exact) { return DecideFigure(SingleDecimalValue(held), exact); }

ResultFigure DecideSpread(double computed, bool spreads) { return ResultFigure(spreads ? computed : 0.0); }

double OnwardValue(double computed, const Reckoned& exact) { return exact.MayBeZero() ? 0.0 : computed; }

} // namespace vq
