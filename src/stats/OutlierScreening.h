#pragma once
// Screens values(1..n) for outliers at `limit` SDs through `state`: its
// values become the sample in single precision. The library shows its own
// message when it cannot screen (values all equal), with `noSpreadCause`
// under it when the caller names why its values have no spread, else with
// a line of its own ("Col. no. 2: all 24 values are equal in single
// precision, so their SD is 0." where they differ as given). A value
// beyond single precision fails the screen, named under its message: by its
// cell when `column` is given (value i in the row numbered i), else by
// itself. Values too large for the screen's sums are named by the one
// farthest from 0; by its cell when `column` is given, the cells being
// `asRead` (value i in row i) when the values are in another order.
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <string>
#include <vector>

namespace vq {

// A value as the screen holds it, in single precision: beyond its range an
// infinity of the value's sign.
float ScreenedValue(double value);

void ScreenOutliers(OutlierState& state, int n, const std::vector<double>& values, float limit,
                    const std::string& noSpreadCause = {}, const NamedColumn* column = nullptr,
                    const std::vector<double>* asRead = nullptr);

} // namespace vq
