#pragma once
// A value of the data as the worksheet holds it (a double), as a column
// reader read it from its cell (Readers.h): the only kind of value a
// results listing lists as a value of the data (HeldValue::OfData). No
// double becomes one but by a read: a figure an analysis computed, or a
// value it rounded or formed on its way, cannot be listed as a value
// somebody typed.
//
// It reads as the double it holds wherever a double is wanted. An entry not
// read (index 0 of a value array, or a slot a read has not reached) holds no
// value: it reads as NaN, and a listing writes nothing for it.
#include <limits>

namespace vq {

class DataValue {
public:
    DataValue() = default;
    operator double() const { return value_; }

private:
    explicit DataValue(double value) : value_(value) {}
    // The readers' own way to make one (Readers.cpp).
    friend struct ColumnRead;

    double value_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace vq
