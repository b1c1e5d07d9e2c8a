/*
 * Compares the ROC areas of two tests measured on the same subjects. CompareRocAreas builds both
 * empirical curves and their difference, and only for the paired design goes on to
 * SeRocAreasPaired. That routine forms each test's binormal delta-method terms through TestTerms,
 * the correlation of each group pair through PairedCorrelation, and combines them in
 * SePairedFromTerms. Each failure path shows a single library message, built by WithCause from a
 * fixed headline and, where one is known, a line that names the cause.
 */
#include "diagnostic/calc/PairedRocAreas.h"

#include "platform/basic/Convert.h"
#include "stats/ColumnCause.h"
#include "stats/Correlation.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/TQuantile.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace vq {

namespace {

// Two pi, the factor in the normal density that scales the derivatives f and g.
constexpr double kTwoPi = 6.283185308;
const char* const kSeFailed = "Error in SEarea ROC-Curve computation routine";
const char* const kComparisonFailed = "Error ROC-Curve comparison routine";

// Statistics come from DescriptiveStats in single precision and are widened to double; the minimum
// and maximum are discarded.
bool GroupStats(const TestGroup& g, double& mean, double& sd)
{
    float m = 0, s = 0, lo = 0, hi = 0;
    if (!DescriptiveStats(g.n, g.x, m, s, lo, hi))
        return false;
    mean = m;
    sd = s;
    return true;
}

// One test's terms; when the binormal model refuses the test, `cause` is
// the line that says why, the test named as its frame in the dialog.
bool TestTerms(int test, const TestGroup& healthy, const TestGroup& diseased, BinormalTerms& t, std::string& cause)
{
    double mh = 0, sh = 0, md = 0, sd = 0;
    if (!GroupStats(healthy, mh, sh) || !GroupStats(diseased, md, sd))
        return false;
    // Means equal as typed are equal, whatever their single-precision sums
    // leave between them.
    const Reckoned typedDifference = ReckonedMean(diseased.n, TypedValues(diseased.n, diseased.x)) -
                                     ReckonedMean(healthy.n, TypedValues(healthy.n, healthy.x));
    // When the single-precision difference of means is decided as 0 against the typed values, md
    // is set to mh, so a becomes exactly 0 and the md < mh refusal cannot fire on a rounding
    // residue.
    if (DecideFigure(md - mh, typedDifference) == 0.0)
        md = mh;
    if (BinormalAreaTerms(mh, sh, md, sd, healthy.n, diseased.n, t))
        return true;
    // The causes follow the refusals of BinormalAreaTerms in its own order; a refusal for a count
    // below 1 or a non-finite variance matches none of them and leaves the cause empty.
    if (md < mh)
        cause = CFormat("Diagnostic test %d: the mean of the diseased group (%.6g) lies below that of the "
                        "non-diseased group (%.6g).",
                        test, md, mh);
    else if (sd == 0 && diseased.variesAsHeld)
        // Values that differ as typed are never called the same.
        cause = "Diagnostic test " + std::to_string(test) +
                ": the values of the diseased group differ, but the single precision the analysis computes in "
                "holds every one as " + ValueText(diseased.x[1]) + ", so their SD is 0.";
    else if (sd == 0)
        cause = CFormat("Diagnostic test %d: every value of the diseased group is the same (SD 0).", test);
    else
        cause.clear();
    return false;
}

// The line naming the groups of `group` (of tests 1 and 2) whose values are
// all equal; "" when neither's are.
std::string EqualGroupsLine(const TestGroup& first, const TestGroup& second, const char* group)
{
    std::string line;
    int test = 0;
    for (const TestGroup* g : {&first, &second}) {
        ++test;
        // Groups with no values, or with any two differing values, add nothing; when both tests
        // qualify, their sentences are joined by one space.
        if (g->n < 1 || !AllValuesEqual(g->n, g->x))
            continue;
        const std::string value = ValueText(g->x[1]);
        line += (line.empty() ? "" : " ") + std::string("Diagnostic test ") + std::to_string(test) + ": " +
                (g->variesAsHeld ? "the values of the " + std::string(group) +
                                       " group differ, but the single precision the analysis computes in holds "
                                       "every one as " + value + "."
                                 : "every value of the " + std::string(group) + " group is " + value + ".");
    }
    return line;
}

// The correlation of two groups paired by row; 0 when it cannot be formed
// (its message shown, with the line naming the group whose values are all
// equal).
double PairedCorrelation(const TestGroup& first, const TestGroup& second, const char* group)
{
    double r = 0;
    bool computed = false;
    std::string message;
    {
        // While `held` is in scope, CorrelationCoefficient's messages are collected rather than
        // shown; only the first is shown afterwards, with the equal-groups line as its cause.
        const HeldLibraryMessages held;
        computed = CorrelationCoefficient(first.n, first.x, second.x, r);
        if (!held.Messages().empty())
            message = held.Messages().front();
    }
    if (!message.empty())
        LibraryMessage(WithCauseInstead(message, EqualGroupsLine(first, second, group)));
    // A correlation that failed counts as 0, so the standard error is still computed.
    return computed ? r : 0;
}

// Whether single precision holds each value of test 2 as test 1's of its
// row, in both groups, where some of them differ as the worksheet holds
// them: tests alike in single precision only.
bool AlikeInSinglePrecisionOnly(const PairedTests& tests)
{
    bool differ = false;
    for (const auto& [first, second] : {std::pair{&tests.healthy1, &tests.healthy2},
                                        std::pair{&tests.diseased1, &tests.diseased2}}) {
        const auto n = static_cast<std::size_t>(first->n);
        // Counts that differ, or vectors too short for n values, never count as alike.
        if (first->n != second->n || first->x.size() <= n || second->x.size() <= n)
            return false;
        for (std::size_t i = 1; i <= n; ++i) {
            if (first->x[i] != second->x[i])
                return false;
            // Held values are compared only where both groups carry more than n of them; without
            // them `differ` stays false and the function returns false.
            if (first->held.size() > n && second->held.size() > n && first->held[i] != second->held[i])
                differ = true;
        }
    }
    return differ;
}

} // namespace

bool BinormalAreaTerms(double mh, double sh, double md, double sd, int nh, int nd, BinormalTerms& t)
{
    // Refuses a diseased mean below the non-diseased one, a zero diseased SD and empty groups;
    // with sd = 0, a and b could not be formed.
    if (md < mh || sd == 0 || nh < 1 || nd < 1)
        return false;
    t.a = (md - mh) / sd;
    t.b = sh / sd;
    const double q = 1 + t.b * t.b;
    const double e = std::exp(-t.a * t.a / (2 * q));
    t.f = e * std::pow(kTwoPi * q, -0.5);
    t.g = -(t.a * t.b * e) * std::pow(kTwoPi * q * q * q, -0.5);
    // R is the ratio of the group sizes, for example nh = 20 and nd = 10 give R = 2 and varA =
    // (a^2/2 + 1 + b^2/2) / 10.
    const double r = static_cast<double>(nh) / nd;
    const int twoNd = 2 * nd;
    t.varA = (t.a * t.a / 2 + 1 + t.b * t.b / r) / nd;
    t.varB = (r + 1) * t.b * t.b / (2 * r * nd);
    t.covAB = t.a * t.b / twoNd;
    // The delta-method variance of the area: f^2 varA + g^2 varB + 2 f g covAB.
    t.variance = t.f * t.f * t.varA + t.g * t.g * t.varB + 2 * t.f * t.g * t.covAB;
    return std::isfinite(t.variance);
}

bool SePairedFromTerms(const BinormalTerms& t1, const BinormalTerms& t2, double rh, double rd, int nh, int nd,
                       double& se, double* covariance)
{
    if (nh < 1 || nd < 1)
        return false;
    const double r = static_cast<double>(nh) / nd;
    const int twoNd = 2 * nd;
    // The paired covariances of the parameters use rd for the diseased terms and rh, divided by R,
    // for the non-diseased terms.
    const double covA1A2 = (rd + t1.b * t2.b * rh / r + t1.a * t2.a * rd * rd / 2) / nd;
    const double covB1B2 = t1.b * t2.b * (rh * rh + r * rd * rd) / (2 * r * nd);
    const double covA1B2 = t1.a * t2.b * rd * rd / twoNd;
    const double covA2B1 = t2.a * t1.b * rd * rd / twoNd;
    const double c = t1.f * t2.f * covA1A2 + t1.g * t2.g * covB1B2 + t1.f * t2.g * covA1B2 + t1.g * t2.f * covA2B1;
    const double w = t1.variance + t2.variance - 2 * c;
    // The test !(w >= 0) also rejects NaN, and the isfinite test rejects infinity.
    if (!(w >= 0) || !std::isfinite(w))
        return false;
    // The covariance is written only when W passes, and only when a pointer is given.
    if (covariance)
        *covariance = c;
    se = std::sqrt(w);
    return true;
}

bool SeRocAreasPaired(const PairedTests& tests, double& se)
{
    BinormalTerms t1, t2;
    std::string cause;
    // The || stops after the first test that fails, so `cause` always names that test.
    if (!TestTerms(1, tests.healthy1, tests.diseased1, t1, cause) ||
        !TestTerms(2, tests.healthy2, tests.diseased2, t2, cause)) {
        LibraryMessage(WithCause(kSeFailed, cause));
        return false;
    }
    const double rh = PairedCorrelation(tests.healthy1, tests.healthy2, "non-diseased");
    const double rd = PairedCorrelation(tests.diseased1, tests.diseased2, "diseased");
    // Both counts come from test 1; CompareRocAreas has already checked that test 2's counts
    // match.
    if (!SePairedFromTerms(t1, t2, rh, rd, tests.healthy1.n, tests.diseased1.n, se)) {
        // With correlations within -1 to 1 W is never below 0 but by
        // rounding, where it is 0: tests alike in every term. Values that
        // differ as typed are never called alike.
        LibraryMessage(WithCause(
            kSeFailed, AlikeInSinglePrecisionOnly(tests)
                           ? "The variance of the difference of the areas comes out below 0: the values of the two "
                             "tests differ, but the single precision the analysis computes in holds every value of "
                             "test 2 as test 1's of its row, so there the tests are alike (correlation 1, the same "
                             "binormal a and b) and it is 0 up to rounding."
                           : "The variance of the difference of the areas comes out below 0: the two tests are alike "
                             "(correlation 1, the same binormal a and b), so it is 0 up to rounding."));
        return false;
    }
    return true;
}

bool CompareRocAreas(const PairedTests& tests, bool pairedSe, RocComparison& out)
{
    if (!BuildRocCurve(tests.healthy1.n, tests.healthy1.x, tests.diseased1.n, tests.diseased1.x, out.curve1) ||
        !BuildRocCurve(tests.healthy2.n, tests.healthy2.x, tests.diseased2.n, tests.diseased2.x, out.curve2)) {
        LibraryMessage(kComparisonFailed);
        return false;
    }
    // Areas equal in exact arithmetic give a difference of exactly 0, whatever the float areas
    // leave.
    out.diff = DecideFigure(out.curve2.area - out.curve1.area, out.curve2.exactArea - out.curve1.exactArea);
    out.withSe = pairedSe;
    if (!pairedSe)
        return true;
    // The counts are checked before the standard error is formed, so unequal sizes show only this
    // message.
    if (tests.healthy1.n != tests.healthy2.n || tests.diseased1.n != tests.diseased2.n) {
        LibraryMessage("Paired ROC-Curve comparison can not be performed because of unequal sample sizes");
        return false;
    }
    double t = 0;
    if (!SeRocAreasPaired(tests, out.se))
        return false; // it has shown its message: one box
    // The degrees of freedom are nd + nh - 2, for example 30 + 40 gives 68.
    if (!TQuantile975(tests.diseased1.n + tests.healthy1.n - 2, t)) {
        LibraryMessage(kComparisonFailed);
        return false;
    }
    out.t = t;
    // The limits are clipped to the range of an area difference, for example diff 0.9, se 0.1 and
    // t 2 give an upper limit of 1.1, held at 1.
    out.lower = std::max(-1.0, out.diff - out.se * t);
    out.upper = std::min(1.0, out.diff + out.se * t);
    return true;
}

} // namespace vq
