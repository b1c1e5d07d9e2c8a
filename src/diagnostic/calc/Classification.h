#pragma once
// How a diagnostic test classifies a value against a cut-off, and the
// proportions that follow from it. A value above the cut-off is positive
// (taken as diseased); a value equal to the cut-off or below it is negative.
// Specificity is the share of non-diseased values that are negative,
// sensitivity the share of diseased values that are positive.
//
// Groups are 1-based arrays of single-precision values (index 0 unused) with
// their count beside them, as the column readers give them.
#include <vector>

namespace vq {

// The number of values of sorted(1..n), ascending, that are at or below the
// cut-off (the negatives), by binary search.
int CountAtOrBelow(const std::vector<float>& sorted, int n, double cutoff);

// The cut-offs that separate the pooled values p(1..m), ascending: below
// p(1), p(1) - 0.00001 where that difference lies below it, else the next
// double below p(1), so that no value is negative there at any magnitude;
// between neighbours, their midpoint rounded to single precision (two equal
// neighbours give their value), or the lower one where the midpoint of two
// adjacent single-precision values rounds up to the upper, so that the
// lower is negative and the upper positive.
double CutBelow(float smallest);
float CutBetween(float lower, float upper);

// A share of count in n (n > 0) in single precision, as the curve and the
// cut-off tables hold it.
float SingleShare(int count, int n);

// A proportion with its standard error sqrt(p (1 - p) / n) and the limits
// p -/+ t SE, held within 0 and 1.
struct ProportionEstimate {
    double p = 0, se = 0, lower = 0, upper = 0;
};
ProportionEstimate EstimateProportion(int count, int n, double t);

} // namespace vq
