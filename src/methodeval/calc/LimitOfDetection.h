#pragma once
// The limit of detection (LoD) from the limit of blank and the pooled SD of
// measurements of one or more samples with a low amount of analyte:
//   cbeta = z / (1 - 1 / (4 df)),  z = 1.645 (beta 5 %) or 2.327 (beta 1 %),
//   LoD = LoB + cbeta x pooled SD,
//   SE(LoD) = sqrt(SE(LoB)^2 + cbeta^2 pooled SD^2 / (2 df)).
// Each low sample is screened for outliers; they are reported, never
// removed from the pooled SD.
//
// Reference: CLSI EP17-A (2004). Protocols for determination of limits of detection and limits of quantitation.
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <string>
#include <vector>

namespace vq {

// One low-sample column as it was read: its values(1..n) in worksheet order,
// or a reader failure.
struct LowSample {
    bool readFailed = false;
    int n = 0;
    std::vector<double> values;
    int column = 0; // its worksheet column, which messages name
};

struct LimitOfDetectionFigures {
    // Per low sample j = 1..k (index 0 unused).
    std::vector<int> counts;
    std::vector<double> means, sds;
    std::vector<bool> hasOutliers;
    // Every low-sample value, sample after sample (1-based), for the plot.
    std::vector<double> allValues;
    double pooledSd = 0;
    int df = 0;
    double z = 0, cbeta = 0, lod = 0, seLod = 0;
    // A refusal for a figure that overflowed: its step, and the sample
    // (1..k) it is formed from, or 0 for all of them.
    OverflowStep overflow;
    int overflowSample = 0;
    // The note the run shows once it is written ("" for none): the outlier
    // test left out for samples whose values are all equal.
    std::string note;
};

// The samples in column order (at least one). The samples are taken in turn:
// a reader failure stops with "Error occurred in DL/LOQ analysis", fewer
// than 2 values with " Sample size < 2: No analysis ". Several samples are
// pooled with weights n_j - 1 and df = N - k; a single sample gives its own
// SD and n - 1, and is refused when its values are all equal. A pooled SD of
// 0 (every sample constant) is refused as well: the type II error would drop
// out of the LoD. Both with " No dispersion in variables: No analysis ".
// Samples whose values are all equal while others vary are told in one
// note (`note` of the figures) that names their columns; a refusal has
// none (its own message is the one failure).
[[nodiscard]] bool ComputeLimitOfDetection(const std::vector<LowSample>& samples, double lob, double seLob,
                                           bool betaOnePercent, float outlierLimit, OutlierState& outliers,
                                           LimitOfDetectionFigures& out, std::string& refusal);

// cbeta for the normal deviate z and df degrees of freedom (df >= 1).
double CBeta(double z, int df);

} // namespace vq
