#pragma once
// The detection limit (DL) and the limit of quantitation (LOQ) as multiples
// of the SD of repeated measurements of a low sample. One call computes one
// section (the DL sample or the LOQ sample): mean and SD of the values, the
// multiple k times the SD, and the screening for outliers, which are only
// reported (mean, SD and the limit are those of all values).
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <string>
#include <vector>

namespace vq {

struct DetectionLimitSection {
    int n = 0;
    // Mean and SD (divisor n - 1), as decided (DecidedFigure.h): valid once
    // `described`.
    bool described = false;
    ResultFigure mean, sd;
    // The multiple as read (single precision) and k x SD: valid once `limited`.
    bool limited = false;
    float multiple = 0;
    ResultFigure limit;
    // The screening: valid once `screened`. The first three flagged values
    // in worksheet order, by position (1 = the first value) and value.
    bool screened = false;
    float outlierLimit = 0;
    int outlierCount = 0;
    std::vector<int> listedPositions;
    std::vector<double> listedValues;
    // A mean or SD that overflowed (the library's message held): its step.
    OverflowStep overflow;
};

// Messages of the refusals.
extern const char* const kDetLimSampleSize;  // " Sample size < 2: No analysis "
extern const char* const kDetLimNoDispersion; // " No dispersion in variables: No analysis "
extern const char* const kDetLimError;        // "Error occurred in DL/LOQ analysis"

// One section on x(1..n) (worksheet order) with the dialog's multiple of
// the SD and outlier limit. False with `refusal` set when the section
// stops: fewer than 2 values, all values equal, a figure beyond the range of
// a double (the multiple times the SD named by the multiple's caption,
// `multipleCaption`). `out` says how far it got (the rows written before a
// stop stay). The screening goes through `outliers` (left holding this
// sample's).
struct DetectionLimitChoice {
    float multiple = 3;
    std::string multipleCaption;
    float outlierLimit = 4;
    NamedColumn column; // the sample's, for a value the screen cannot hold
};
[[nodiscard]] bool ComputeDetectionLimitSD(int n, const std::vector<double>& x, const DetectionLimitChoice& choice,
                                           OutlierState& outliers, DetectionLimitSection& out,
                                           std::string& refusal);

} // namespace vq
