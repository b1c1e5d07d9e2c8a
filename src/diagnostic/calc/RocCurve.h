#pragma once
// The empirical ROC curve of a diagnostic test and the area under it.
//
// The pooled values p(1..N) of both groups, ascending, give N + 1 cut-offs:
// one below every value (CutBelow), one between each two neighbours
// (CutBetween: their midpoint in single precision) and p(N). At each cut-off specificity = negatives among the non-diseased / N1 and
// sensitivity = positives among the diseased / N2, single precision. The area is
// the trapezoid sum over k = 1..N of width (1 - specificity(k)) - (1 - specificity(k+1))
// times height (sensitivity(k) + sensitivity(k+1)) / 2, every width, height, product and
// running sum rounded to single precision. It equals the share of
// (non-diseased, diseased) pairs in which the diseased value is larger, ties
// counting one half, to single-precision rounding.
//
// Reference: Hanley, J. A. and McNeil, B. J. (1982). The meaning and use of the area under a receiver operating
//   characteristic (ROC) curve. Radiology 143, 29-36.
#include "platform/basic/Reckoned.h"

#include <cstdint>
#include <vector>

namespace vq {

struct RocCurve {
    int n = 0;                     // N = N1 + N2
    std::vector<double> cut;       // 1..N+1
    std::vector<float> specificity, sensitivity; // 1..N+1
    float area = 0;
    // The area in exact arithmetic: the trapezoid sum in counts, over
    // 2 N1 N2 (each width a count of non-diseased values, each height the
    // sum of two counts of diseased ones).
    Reckoned exactArea;
};

// The curve of x1(1..n1) (non-diseased) and x2(1..n2) (diseased), in any
// order; neither group is changed. False (nothing shown) when a group is
// empty or shorter than its count.
[[nodiscard]] bool BuildRocCurve(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                 RocCurve& curve);

// The area alone, without keeping the curve.
[[nodiscard]] bool RocArea(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2, float& area);

// One bootstrap resample of both groups, drawn with replacement by
// RandomIndex from the seeds, which run on: N1 indices into x1 (element 1
// upwards), then N2 into x2. Failure "Error in Bootstrap sample sub".
[[nodiscard]] bool DrawBootstrapSample(std::int32_t& s1, std::int32_t& s2, std::int32_t& s3, int n1,
                                       const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                       std::vector<float>& x1s, std::vector<float>& x2s);

// The standard error of the area: 100 resamples from the seeds 4, 4, 4
// (the same groups always give the same figure), the standard deviation
// (divisor 99) of their areas about their single-precision mean. The groups
// are taken in the order given (the dialog keeps them sorted ascending).
// Failure: the resample's message, then "Error in resampling SEarea
// ROC-Curve routine"; se is left unchanged.
[[nodiscard]] bool BootstrapSeRocArea(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                      double& se);

} // namespace vq
