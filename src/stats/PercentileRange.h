#pragma once
// The percentiles n values give by the rank rule r = n p / 100 + 0.5 with
// r from 1 to n: p from 50 / n to 100 - 50 / n. What the one-sample
// percentiles and a diagnostic cut-off as a percentile share.
//
//   PercentileOutsideLine("Percentile:", "1.5", 32)
//   -> Percentile: "1.5" lies outside 1.5625 to 98.4375, the percentiles 32
//      values give (50/n to 100 - 50/n).
#include "stats/ColumnCause.h"

#include <string>

namespace vq {

// 50 / n and 100 - 50 / n.
double LowestRankPercentile(int n);
double HighestRankPercentile(int n);

// The line that refuses a percentile typed into a box (its caption, its
// text as typed) that n values cannot give: the range they give, each
// bound rounded inward to 7 significant digits, so that what is refused
// lies visibly outside it. With `column`, the values are named as that
// column's ("the percentiles the 32 values of First Sample (column 2)
// give").
std::string PercentileOutsideLine(const std::string& caption, const std::string& typed, int n,
                                  const NamedColumn* column = nullptr);

} // namespace vq
