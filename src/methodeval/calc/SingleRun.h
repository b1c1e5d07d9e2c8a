#pragma once
// Precision from a single run: number of values, mean, SD (divisor n - 1)
// and CV% of one series of repeated measurements, and the values that lie
// further from the mean than a limit in SDs. Flagged values stay in the
// mean, SD and CV%, which are computed once over all values.
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <vector>

namespace vq {

enum class SingleRunStatus {
    kDone,
    kFailed,       // "Error occurred in Precision analysis"
    kSampleSize,   // " Sample size < 2: No analysis "
    kNoDispersion, // " No dispersion in variables: No analysis "
};

// The message of a stop ("" for kDone).
const char* SingleRunMessage(SingleRunStatus status);

struct SingleRunFigures {
    SingleRunStatus status = SingleRunStatus::kFailed;
    // True when n, mean, SD and CV% are computed (a failure in the outlier
    // screen comes after them).
    bool described = false;
    int n = 0;
    // The mean against that of the values as typed (DecidedFigure.h).
    ResultFigure mean, sd;
    // CV% = 100 SD / |mean|; not defined for a mean of 0.
    bool cvDefined = false;
    ResultFigure cv;
    // kFailed: the step that overflowed (the library's message held).
    OverflowStep overflow;
};

// The figures of x(1..n) (1-based). The outlier screen runs on `outliers`:
// n, the single-precision values and the limit are set, then FlagOutliersSD
// gives the flags (1..n, worksheet order) and the count; its own failure
// (all single-precision values equal) shows its message and leaves no flag.
// Stops, in order: n < 2, all values equal, a figure or a value beyond the
// range of its type (failed, its step in `overflow`).
// A screen that fails on values too large for it names the value farthest
// from 0 by its cell of `column`, when given.
SingleRunFigures ComputeSingleRunPrecision(int n, const std::vector<double>& x, float limit, OutlierState& outliers,
                                           const NamedColumn* column = nullptr);

} // namespace vq
