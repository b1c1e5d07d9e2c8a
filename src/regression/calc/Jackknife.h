#pragma once
// The leave-one-out jackknife of the method-comparison regressions: the
// standard errors of any statistics from their n leave-one-out values, and
// of a fitted line's figures (slope, intercept, the line at the critical
// values and the band positions) from its n refits. The Deming fits and the
// weighted Deming fits take their standard errors from here.
//
// Reference: Linnet, K. (1993). Evaluation of regression procedures for methods comparison studies. Clin. Chem. 39,
//   424-432.
#include "regression/calc/RegressionPipeline.h"

#include <functional>
#include <vector>

namespace vq {

// The leave-one-out jackknife of m statistics: full(0..m-1) on all n
// samples, leaveOut(j, values) the same statistics without sample j
// (j = 1..n; false when they cannot be formed). Pseudo-values
// n T - (n - 1) T(-j), their SD (divisor n - 1) over sqrt(n) is the
// standard error, written to se(0..m-1). With `single` the pseudo-values
// and the standard errors are held in single precision. Returns false (se
// untouched) when a leave-one-out statistic fails or n < 2. Throws VbError
// when a figure is not finite.
// The n leave-one-out statistics are formed in blocks of consecutive j on
// all the calculation threads (stats/ParallelBlocks.h): `make` gives each
// block a leaveOut of its own, called for its j in increasing order; the
// figures are those of one thread, and the first j that fails or throws
// decides the outcome, as if j ran from 1 to n.
using LeaveOneOut = std::function<bool(int j, std::vector<double>& values)>;
using LeaveOneOutMaker = std::function<LeaveOneOut()>;
[[nodiscard]] bool JackknifeStandardErrors(int n, const std::vector<double>& full, const LeaveOneOutMaker& make,
                                           bool single, std::vector<double>& se);

// Leaves sample j out of v(1..n) into r(1..n-1), in worksheet order. An
// empty r is filled afresh; otherwise r holds v without j - 1 (the call
// before was for j - 1) and one element changes.
template <class T>
void LeaveOut(const std::vector<T>& v, int j, int n, std::vector<T>& r)
{
    if (r.empty()) {
        r.assign(static_cast<size_t>(n), T(0));
        for (int i = 1; i < j; ++i)
            r[i] = v[i];
        for (int i = j + 1; i <= n; ++i)
            r[i - 1] = v[i];
    } else {
        r[j - 1] = v[j - 1];
    }
}

// The jackknife standard errors of a line a + b x fitted by the refits
// `make` gives (refit(j, a, b): the line without sample j; each block of
// consecutive j has its own, as for JackknifeStandardErrors): of the slope,
// the intercept, the line at the critical values and at the band positions
// of `at`, written into `fit` (whose a and b are the line on all samples).
using LineRefit = std::function<bool(int j, double& a, double& b)>;
using LineRefitMaker = std::function<LineRefit()>;
[[nodiscard]] bool JackknifeLine(int n, const LinePoints& at, const LineRefitMaker& make, bool single, LineFit& fit);

} // namespace vq
