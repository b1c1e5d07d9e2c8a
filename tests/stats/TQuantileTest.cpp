// The two-sided 5 % t quantile table. Table figures: R's qt(0.975, df)
// rounded to three decimals (tests/stats/ref/t_tables.R), except four nodes
// where the program has always used other values; interpolated figures by
// hand from the nodes.
#include "stats/TQuantile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

// R, df 1..30.
const double kRQt975Rows[30] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                                2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};

// Rows 1 to 30 must equal the rounded figures exactly, not just nearly, so each whole df yields a
// stored value rather than a computed one.
TEST(TQuantile975, TableRowsAreTheRoundedQuantiles)
{
    for (int df = 1; df <= 30; ++df) {
        double t = -1;
        ASSERT_TRUE(TQuantile975(df, t)) << df;
        EXPECT_EQ(t, kRQt975Rows[df - 1]) << "df " << df;
    }
}

TEST(TQuantile975, NodesAboveThirty)
{
    struct Node {
        double df, value;
    };
    // R's rounded quantiles, except 50, 80, 90 and 100 (R: 2.009, 1.990,
    // 1.987, 1.984), where the program's own values stand.
    const Node nodes[] = {{35, 2.030}, {40, 2.021}, {45, 2.014}, {50, 2.008},  {55, 2.004}, {60, 2.000},
                          {70, 1.994}, {80, 1.989}, {90, 1.986}, {100, 1.982}, {120, 1.980}};
    for (const Node& node : nodes) {
        double t = -1;
        ASSERT_TRUE(TQuantile975(node.df, t));
        EXPECT_NEAR(t, node.value, 1e-12) << "df " << node.df;
    }
}

// Between nodes the value is linear in df. At 30.5, a tenth of the way from 30 (2.042) to 35
// (2.030), it is 2.042 - 0.1 * 0.012 = 2.0408. At df 120 itself the node's own value comes back.
TEST(TQuantile975, LinearInterpolationInTheDegreesOfFreedom)
{
    struct Case {
        double df, t;
    };
    const Case cases[] = {
        {30.5, 2.0408}, // 2.042 - 0.1 * 0.012
        {32, 2.0372},   // 2.042 - 0.4 * 0.012
        {65, 1.997},    // 2.000 - 0.5 * 0.006
        {110, 1.981},   // 1.982 - 0.5 * 0.002
        {47.5, 2.011},  // 2.014 - 0.5 * 0.006
        {120, 1.980},
    };
    for (const Case& c : cases) {
        double t = -1;
        ASSERT_TRUE(TQuantile975(c.df, t));
        EXPECT_NEAR(t, c.t, 1e-12) << "df " << c.df;
    }
}

// Any df above 120, fractional or very large, gives the normal quantile 1.96 exactly.
TEST(TQuantile975, NormalValueAbove120)
{
    for (double df : {120.5, 121.0, 1001.0, 1e6}) {
        double t = -1;
        ASSERT_TRUE(TQuantile975(df, t));
        EXPECT_EQ(t, 1.96) << "df " << df;
    }
}

TEST(TQuantile975, UncoveredDegreesOfFreedomLeaveTheOutput)
{
    // Below 30 only whole df are covered, so 10.5 and 29.5 are refused, as are 0, negatives, 0.999
    // and NaN. The output keeps its 0.
    for (double df : {10.5, 0.0, -3.0, 29.5, 0.999, std::nan("")}) {
        double t = 0;
        EXPECT_FALSE(TQuantile975(df, t)) << df;
        EXPECT_EQ(t, 0) << df;
    }
}

// The steepest stretch, 30 to 35, falls 0.012 over 5 df, which is 0.0006 per quarter step, so any
// drop of 0.0007 or more in one step is a jump. The 1e-15 allows for rounding in the
// interpolation.
TEST(TQuantile975, FallsWithoutJumpsFrom30To120)
{
    double previous = 0;
    ASSERT_TRUE(TQuantile975(30, previous));
    for (double df = 30.25; df <= 120; df += 0.25) {
        double t = 0;
        ASSERT_TRUE(TQuantile975(df, t));
        EXPECT_LE(t, previous + 1e-15) << df;
        EXPECT_LT(previous - t, 0.0007) << df;
        previous = t;
    }
}

} // namespace
} // namespace vq
