#pragma once
// Significance classes: the two-sided P value of a t statistic or of a
// correlation coefficient reported as a fixed text band, from the program's
// own tables of critical values (nothing is computed from a distribution).
// Library conventions: see stats/Descriptive.h.
//
// Reference: Student (1908). The probable error of a mean. Biometrika 6, 1-25 (the critical values of t); Fisher,
//   R. A. (1915). Frequency distribution of the values of the correlation coefficient in samples from an
//   indefinitely large population. Biometrika 10, 507-521 (those of r for a true correlation of zero, r = t /
//   sqrt(t^2 + df)).
#include <string>

namespace vq {

// Class of |t| with df degrees of freedom, one of " n.s.", " 0.05 < P < 0.10 ",
// " 0.02 < P < 0.05 ", " 0.01 < P < 0.02 ", " 0.002 < P < 0.01 ",
// " 0.001 < P < 0.002 ", " P < 0.001 ". A statistic equal to a critical value
// falls into the less significant class. Critical values: a table row for
// whole df 1..29, interpolation between the nodes 30, 40, 50, 60, 80, 100,
// 200, 500, 1000 (a node belongs to the band that starts at it), the normal
// row from 1000 up (callers pass 1001 for a z statistic). The 5 % critical
// value is TQuantile975 of df (stats/TQuantile.h), the quantile of every 95 %
// t interval: |t| above it exactly when the interval excludes the tested
// value; the other levels are the table's.
// Returns true when `text` was written; df below 1 or fractional below 30
// (and a statistic that is not a number) leave `text` as the caller set it
// and give false. Never shows a message.
bool SignificanceOfT(double df, double t, std::string& text);

// The t of a difference from the value tested, difference / se, and its
// class as SignificanceOfT gives it. A standard error the analysis decided
// is 0 gives no t (NaN: its cell stays empty, never 0): a difference that
// is not 0 is then the most significant class (" P < 0.001 "), and a
// difference of 0 too is not significant (" n.s."). Every t test of a
// difference against its standard error takes its class here. Returns
// false where SignificanceOfT does.
bool SignificanceOfDifference(double df, double difference, double se, double& t, std::string& text);

// Class of |r| with df degrees of freedom (callers pass n - 2). Below 200 df:
// " n.s.", " 0.05 < P < 0.10 ", " 0.01 < P < 0.05 ", " 0.001 < P < 0.01 ",
// " P < 0.001 "; from 200 on only " n.s.", " 0.01 < P < 0.05 ", " P < 0.01 ".
// Same rules for equality, selection and the result as SignificanceOfT;
// interpolation nodes 30, 40, ..., 100, 150, 200 (four levels) and 200, 300,
// 400, 500, 1000 (two levels), the row 1000 unchanged from 1000 up.
bool SignificanceOfR(double df, double r, std::string& text);

} // namespace vq
