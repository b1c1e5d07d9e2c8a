#pragma once
// Two diagnostic tests measured on the same subjects: their empirical ROC
// areas, the difference (test 2 - test 1) and, for the paired design, its
// standard error with 95 % limits.
//
// The standard error models each test binormally: a = (md - mh) / sd and
// b = sh / sd from the group means and SDs, the area Phi(a / sqrt(1 + b^2));
// the variances of the two areas and their covariance follow by the delta
// method, the covariance through the correlations rh (non-diseased) and rd
// (diseased) between the tests, paired by row. It is applied to the
// difference of the empirical (trapezoid) areas.
//
// Reference: Obuchowski, N. A. and McClish, D. K. (1997). Sample size determination for diagnostic accuracy studies
//   involving binormal ROC curve indices. Statist. Med. 16, 1529-1542 (the variances of the binormal parameters and
//   areas, and their covariances for two tests of the same subjects).
#include "diagnostic/calc/RocCurve.h"
#include "platform/basic/DecidedFigure.h"

#include <vector>

namespace vq {

// The delta-method terms of one test.
struct BinormalTerms {
    double a = 0, b = 0;
    double f = 0, g = 0;              // d area / da, d area / db
    double varA = 0, varB = 0, covAB = 0;
    double variance = 0;              // V of the area
};

// The terms from the group statistics; R = nh / nd. False when md < mh or
// sd = 0.
[[nodiscard]] bool BinormalAreaTerms(double mh, double sh, double md, double sd, int nh, int nd, BinormalTerms& t);

// The standard error of area2 - area1 from both tests' terms and the
// correlations: W = V1 + V2 - 2 C; false when W < 0 (or not a number).
[[nodiscard]] bool SePairedFromTerms(const BinormalTerms& t1, const BinormalTerms& t2, double rh, double rd, int nh,
                                     int nd, double& se, double* covariance = nullptr);

// One group of the comparison: its values (1-based, worksheet order) and
// count.
struct TestGroup {
    int n = 0;
    std::vector<float> x;
    // The values differ as the worksheet holds them, whatever single
    // precision makes of them: never called equal.
    bool variesAsHeld = false;
    // The values as the worksheet holds them (1-based, as x), where the
    // caller has them; empty otherwise.
    std::vector<double> held{};
};

struct PairedTests {
    TestGroup healthy1, diseased1, healthy2, diseased2;
};

// SeRocAreasPaired: the statistics by DescriptiveStats, the correlations by
// CorrelationCoefficient (a constant non-diseased group: its message, with
// the line that names the test and the group, and rh counts as 0). The caller guarantees equal counts in both tests. Failure
// "Error in SEarea ROC-Curve computation routine", with the line that names
// the cause: a test whose diseased mean lies below its non-diseased mean, a
// diseased SD of 0 (the test named), W < 0 (the tests alike; where single
// precision holds each value of test 2 as test 1's of its row, and some
// differ as the worksheet holds them, the line says so).
[[nodiscard]] bool SeRocAreasPaired(const PairedTests& tests, double& se);

struct RocComparison {
    RocCurve curve1, curve2;
    // area2 - area1, decided against the areas in exact arithmetic
    // (DecidedFigure.h): equal areas differ by 0.
    ResultFigure diff;
    bool withSe = false;
    double se = 0, t = 0, lower = 0, upper = 0;
};

// Both curves and the difference; with `pairedSe` also se and the limits
// diff -/+ t se (t of nd + nh - 2 df, the limits held within -1 and 1).
// Failures (one message each; false):
// - with `pairedSe`, counts that differ between the tests: "Paired
//   ROC-Curve comparison can not be performed because of unequal sample
//   sizes";
// - the standard error failed: its message alone;
// - no t quantile, or a curve that cannot be built: "Error ROC-Curve
//   comparison routine".
[[nodiscard]] bool CompareRocAreas(const PairedTests& tests, bool pairedSe, RocComparison& out);

} // namespace vq
