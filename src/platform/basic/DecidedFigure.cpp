#include "platform/basic/DecidedFigure.h"

#include "platform/basic/DecimalRounding.h"

#include <cmath>
#include <limits>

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

ResultFigure DecideHeld(float held, const Reckoned& exact)
{
    const ResultFigure decided = DecideFigure(SingleDecimalValue(held), exact);
    if (decided.Value() == 0 || !exact.Known() || !std::isfinite(held))
        return decided;
    const float size = std::fabs(held);
    const double unit = static_cast<double>(std::nextafter(size, std::numeric_limits<float>::infinity()) - size);
    const bool rounded = std::fabs(static_cast<double>(held) - exact.Value()) <= 2 * unit + exact.Error();
    return rounded ? ResultFigure(exact.Value()) : decided;
}

ResultFigure DecideSpread(double computed, bool spreads) { return ResultFigure(spreads ? computed : 0.0); }

double OnwardValue(double computed, const Reckoned& exact) { return exact.MayBeZero() ? 0.0 : computed; }

} // namespace vq
