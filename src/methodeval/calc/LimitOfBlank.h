#pragma once
// The limit of blank (LoB): the nonparametric (100 - alpha) percentile of the
// blank measurements, alpha being the type I error in percent, with its
// bootstrap standard error.
//
// Reference: CLSI EP17-A (2004). Protocols for determination of limits of detection and limits of quantitation.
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
// A rank outside 1..n leaves LoB and SE untouched.
[[nodiscard]] bool ComputeLimitOfBlank(int n, std::vector<double>& x, float alpha, double& lob,
                                       double& se, std::string& message);

} // namespace vq
