/*
 * These tests cover the estimate of within-run, between-run and total SDs from per-run sizes,
 * means and SDs. The arrays are 1-based, with run count k. The figures are checked against an
 * independent analysis of variance. The cases include the negative estimate, the case where the
 * between-run SD is zero, and the inputs the function rejects by returning false. On a false
 * return, the result is left as it was.
 */
#include "methodeval/calc/RunComponents.h"

#include "stats/OneBased.h"

#include <gtest/gtest.h>
#include <limits>

namespace vq {
namespace {

using test::OneBased;

// Expected figures: R's anova(lm(y ~ factor(run))) in ref/precision_runs.R
// (printed in ref/precision_runs.out); runs given by size, mean and SD.
TEST(RunComponents, AgreeWithTheAnalysisOfVarianceOfIndependentCode)
{
    struct Case {
        const char* what;
        std::vector<int> n;
        std::vector<double> mean, sd;
        double n0, grandMean, msBetween, msWithin, sWithin, sBetween, sTotal;
    };
    // Two runs of five values with means 4.1 and 4.6 give G = 4.35 and MS_B = 5 (0.0625 + 0.0625)
    // / 1 = 0.625. The between-run SD is sqrt((0.625 - 0.025) / 5) = 0.3464. The total SD is
    // sqrt(0.025 + 0.12) = 0.3808.
    const Case cases[] = {
        {"three runs of 3, 5 and 4 values", OneBased({3, 5, 4}),
         OneBased({10.066666666666666, 10.62, 10.05}),
         OneBased({0.30550504633038922, 0.23874672772626646, 0.1290994448735801}), 3.9166666666666665,
         10.291666666666666, 0.46224999999999911, 0.051629629629629532, 0.22722154305793615, 0.32378888723799304,
         0.39556146567688732},
        {"two runs of five", OneBased({5, 5}), OneBased({4.1, 4.6}),
         OneBased({0.15811388300841897, 0.15811388300841883}), 5, 4.35, 0.625, 0.025, 0.15811388300841889,
         0.34641016151377541, 0.38078865529319533},
        {"sizes 3, 5 and 10", OneBased({3, 5, 10}), OneBased({2.0, 4.0, 7.5}),
         OneBased({1.0, 1.5811388300841898, 3.0276503540974917}), 5.2777777777777777, 5.6111111111111107,
         43.888888888888864, 6.3, 2.5099800796022267, 2.6687272740311796, 3.6636191482136744},
    };
    for (const Case& c : cases) {
        RunComponents r;
        // OneBased adds an unused slot 0, so the run count is the array size minus one.
        ASSERT_TRUE(EstimateRunComponents(static_cast<int>(c.n.size()) - 1, c.n, c.mean, c.sd, r)) << c.what;
        EXPECT_NEAR(r.n0, c.n0, 1e-12) << c.what;
        EXPECT_NEAR(r.grandMean, c.grandMean, 1e-12) << c.what;
        // MS_B reaches about 44 in the third case, so its tolerance is looser than the others.
        EXPECT_NEAR(r.msBetween, c.msBetween, 1e-11) << c.what;
        EXPECT_NEAR(r.msWithin, c.msWithin, 1e-12) << c.what;
        EXPECT_NEAR(r.sWithin, c.sWithin, 1e-12) << c.what;
        EXPECT_FALSE(r.negativeEstimate) << c.what;
        EXPECT_NEAR(r.sBetween, c.sBetween, 1e-12) << c.what;
        EXPECT_NEAR(r.sTotal, c.sTotal, 1e-12) << c.what;
    }
}

TEST(RunComponents, IdenticalRunMeansAreTheNegativeEstimate)
{
    // Runs (1, 3) and (2, 2).
    RunComponents r;
    // Equal means give MS_B = 0, and the pooled variance (2 + 0) / 2 gives a within-run SD of 1.
    // With two runs of two, n0 is exactly 2.
    ASSERT_TRUE(EstimateRunComponents(2, OneBased({2, 2}), OneBased({2.0, 2.0}), OneBased({1.4142135623730951, 0.0}), r));
    EXPECT_TRUE(r.negativeEstimate);
    EXPECT_NEAR(r.sWithin, 1, 1e-15);
    EXPECT_EQ(r.msBetween, 0);
    EXPECT_EQ(r.n0, 2);
}

TEST(RunComponents, EqualMeanSquaresGiveNoBetweenRunSd)
{
    // Two runs of two with SDs 1: MS_W = 1; means 0 and 1 around G = 0.5:
    // MS_B = 2 (0.25 + 0.25) = 1.
    RunComponents r;
    ASSERT_TRUE(EstimateRunComponents(2, OneBased({2, 2}), OneBased({0.0, 1.0}), OneBased({1.0, 1.0}), r));
    // MS_B equal to MS_W is not a negative estimate. Only a smaller MS_B sets the flag, and here
    // the between-run SD is 0, so the total SD equals the within-run SD.
    EXPECT_FALSE(r.negativeEstimate);
    EXPECT_EQ(r.sBetween, 0);
    EXPECT_EQ(r.sTotal, 1);
    EXPECT_EQ(r.sWithin, 1);
}

TEST(RunComponents, RunsThatCannotBeEstimatedFail)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int k;
        std::vector<int> n;
        std::vector<double> mean, sd;
    };
    // The failures are: fewer than two runs, a run of one value, 30000 + 2768 = 32768 values, a
    // count larger than the arrays, a NaN mean, and means of ±1e300 whose squares overflow a
    // double.
    const Case cases[] = {
        {"a single run", 1, OneBased({5}), OneBased({1.0}), OneBased({0.1})},
        {"no run", 0, OneBased<int>({}), OneBased<double>({}), OneBased<double>({})},
        {"a run of one value", 2, OneBased({1, 4}), OneBased({1.0, 1.0}), OneBased({0.0, 0.1})},
        {"more values than 32767", 2, OneBased({30000, 2768}), OneBased({1.0, 1.0}), OneBased({0.1, 0.1})},
        {"count beyond the arrays", 3, OneBased({2, 2}), OneBased({1.0, 1.0}), OneBased({0.1, 0.1})},
        {"a mean that is not a number", 2, OneBased({2, 2}), OneBased({nan, 1.0}), OneBased({0.1, 0.1})},
        {"squares beyond the double range", 2, OneBased({2, 2}), OneBased({-1e300, 1e300}), OneBased({1e300, 1e300})},
    };
    for (const Case& c : cases) {
        RunComponents r;
        // The sentinel shows that a rejected input leaves N unchanged.
        r.N = -1;
        EXPECT_FALSE(EstimateRunComponents(c.k, c.n, c.mean, c.sd, r)) << c.what;
        EXPECT_EQ(r.N, -1) << c.what;
    }
    RunComponents r;
    // 30000 + 2767 = 32767 sits exactly at the bound and is still accepted.
    EXPECT_TRUE(EstimateRunComponents(2, OneBased({30000, 2767}), OneBased({1.0, 2.0}), OneBased({0.1, 0.1}), r));
    EXPECT_EQ(r.N, 32767);
}

} // namespace
} // namespace vq
