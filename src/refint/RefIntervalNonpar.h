#pragma once
// The nonparametric procedures of the reference-interval run: the variant
// chosen in frmRefNonParO (simple or bootstrap, rank rule N + 0.5 or N + 1)
// computes the limits and writes its report into the results grid. A
// failure writes nothing: its message (one box) and the flag 1. The
// bootstrap computes under the progress dialog; its Cancel writes nothing
// and sets the flag 1, with no box. A rank rule that needs more values than
// `column` holds says so, naming the column and the count it needs.
#include "stats/ColumnCause.h"
#include "stats/RefLimits.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

class VaSpread;

// `values` ascending in single precision, `typed` the same values as typed
// (ascending): the report lists these.
void RefIntervalNonpar(VaSpread& grid, const QString& variableName, const NamedColumn& column, int n,
                       const std::vector<float>& values, const std::vector<double>& typed, RefLimits& limits,
                       int16_t& errorFlag);

} // namespace vq
