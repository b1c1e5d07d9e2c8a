#pragma once
// A plain value of a results grid, shown without fixed decimals: only a
// value as the analysis holds it, come in by name, never a figure the
// analysis computed (those are decided, platform/basic/DecidedFigure.h, and
// written by WriteResultNumber). So no analysis can write a computed
// double whose noise nothing has decided.
#include "stats/DataValue.h"

#include <QVariant>

#include <utility>

namespace vq {

class HeldValue {
public:
    // A count: a number of values or of outliers, a sample's or a
    // column's number.
    static HeldValue Count(int n) { return HeldValue(QVariant(n)); }
    // A setting typed in a dialog (an outlier limit, an x value, a
    // weighting exponent), in the precision the analysis holds it in: a
    // single shows its short form (2.1f shows "2.1").
    static HeldValue Setting(double value) { return HeldValue(QVariant(value)); }
    static HeldValue Setting(float value) { return HeldValue(QVariant(value)); }
    // A value of the data as held (a listed value), with up to 15
    // significant digits: only one a column reader read from its cell
    // (stats/DataValue.h), never a double the analysis holds otherwise. An
    // entry not read lists nothing.
    static HeldValue OfData(const DataValue& value) { return HeldValue(QVariant(static_cast<double>(value))); }

    const QVariant& Value() const { return value_; }

private:
    explicit HeldValue(QVariant value) : value_(std::move(value)) {}
    QVariant value_;
};

} // namespace vq
