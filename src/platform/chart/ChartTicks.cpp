#include "platform/chart/ChartTicks.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// The next step of the 1-2-5 ladder above `step`.
double NextStep(double step)
{
    const double mag = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double f = step / mag;
    if (f < 1.5)
        return 2 * mag;
    if (f < 3.5)
        return 5 * mag;
    return 10 * mag;
}

// The step rounded onto the 1-2-5 ladder (1, 2, 5 times a power of ten).
double LadderStep(double step)
{
    const double mag = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double f = step / mag;
    return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * mag;
}

// Decimals that show every multiple of the step exactly.
int DecimalsOf(double step)
{
    const int d = -static_cast<int>(std::floor(std::log10(step) + 1e-9));
    return std::clamp(d, 0, 15);
}

AxisTicks TicksAt(double lo, double hi, double step)
{
    AxisTicks t;
    t.step = step;
    t.decimals = DecimalsOf(step);
    const double first = std::ceil(lo / step - 1e-9);
    const double last = std::floor(hi / step + 1e-9);
    // A range of millions of steps is no axis anyone reads; it is capped.
    if (!(last - first < 10000))
        return t;
    for (double k = first; k <= last; ++k) {
        const double v = k * step;
        t.values.push_back(v);
        t.labels << TickLabel(v, t.decimals);
    }
    return t;
}

} // namespace

QString TickLabel(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    // A value that rounds to zero is "0", not "-0" or "-0.0".
    if (s.startsWith('-') && s.indexOf(QRegularExpression("[1-9]")) < 0)
        s.remove(0, 1);
    return s;
}

AxisTicks ChooseTicks(double lo, double hi, double step, double lengthPx, const LabelExtent& extent, double gapPx)
{
    if (lo > hi)
        std::swap(lo, hi);
    const double range = hi - lo;
    if (!std::isfinite(range) || !(range > 0))
        return AxisTicks{};
    if (!(step > 0) || !std::isfinite(step))
        step = range;
    step = LadderStep(step);
    // Too many ticks to label anyway: start near a hundred.
    while (range / step > 100)
        step = NextStep(step);
    for (;;) {
        AxisTicks t = TicksAt(lo, hi, step);
        if (lengthPx <= 0 || t.values.size() < 2)
            return t;
        const double spacing = lengthPx * step / range;
        double widest = 0;
        for (const QString& label : t.labels)
            widest = std::max(widest, extent(label));
        if (widest + gapPx <= spacing)
            return t;
        step = NextStep(step);
    }
}

} // namespace vq
