#pragma once
// The ticks of a chart axis: a step of 1, 2 or 5 times a power of ten, the
// same number of decimals on every label, and labels that never crowd one
// another. Starting from the step the axis asks for, the step grows until
// every label fits between its neighbours on the axis's length in pixels.
//
//   AxisTicks t = ChooseTicks(-1.6, 1.4, 0.5, 120, [&](const QString& s) { return fm.height(); }, 2);
//   // t.values -1.5 -1 ... 1; t.labels "-1.5" "-1.0" ... "1.0"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vq {

struct AxisTicks {
    double step = 1;
    int decimals = 0;
    std::vector<double> values;
    QStringList labels;
};

// The room a label takes along the axis, in pixels (its width on a
// horizontal axis, its height on a vertical one).
using LabelExtent = std::function<double(const QString&)>;

// Ticks on [lo, hi] for an axis `lengthPx` pixels long: the step at least
// `step`, each label with at least `gapPx` pixels to the next one. An axis
// without length gets the step asked for.
AxisTicks ChooseTicks(double lo, double hi, double step, double lengthPx, const LabelExtent& extent, double gapPx);

// The label of a tick value with the given number of decimals ("0", never "-0").
QString TickLabel(double value, int decimals);

} // namespace vq
