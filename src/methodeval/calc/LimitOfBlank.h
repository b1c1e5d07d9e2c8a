#pragma once
// The limit of blank (LoB): the nonparametric (100 - alpha) percentile of the
// blank measurements, alpha being the type I error in percent, with its
// bootstrap standard error.
//
// Reference: CLSI EP17-A (2004). Protocols for determination of limits of detection and limits of quantitation.
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"

#include <string>
#include <vector>

namespace vq {

extern const char* const kLoBTooExtreme;    // "Selected percentile as LoB too extreme at given sample size"

// Sorts x(1..n) ascending in place (equal values keep their order; the
// caller keeps the sorted array), then p = 100 - alpha in single precision,
// rank r = n p / 100 + 0.5, accepted from 1 to n, and the LoB interpolated
// at r: x(Int r) + (r - Int r)(x(Int r + 1) - x(Int r)). SE(LoB) is the
// bootstrap standard error of that percentile of the sorted blanks (200
// resamples from the seeds 4, 4, 4).
// False when it fails; `message` then holds the line that names the cause
// (a rank outside 1..n), empty after a failed bootstrap, which has shown
// "Error" itself and leaves the LoB set.
// A rank outside 1..n leaves LoB and SE untouched. The LoB is decided
// against the percentile of the blanks as typed, the SE is 0 where the
// resampled percentiles do not vary (DecidedFigure.h).
[[nodiscard]] bool ComputeLimitOfBlank(int n, std::vector<double>& x, float alpha, ResultFigure& lob,
                                       ResultFigure& se, std::string& message);

// The least number of blanks whose rank for alpha lies
// within 1 to n, by the same arithmetic; 0 when no count up to 32767 does.
int LeastBlanksForPercentile(float alpha);
// The line naming n blanks too few for that rank: "Blank measurements from
// Data Column No.: column 2 has 2 values, too few for the LoB as percentile
// 95 (at least 10 are needed)."
std::string TooFewBlanksLine(const NamedColumn& column, int n, float alpha);

} // namespace vq
