// Descriptive statistics, min/max, correlation and outlier flags.
// Figures: hand computation (noted at each case) and R
// (tests/stats/ref/descriptive.R).
#include "stats/Correlation.h"
#include "stats/Descriptive.h"
#include "stats/Outlier.h"
#include "stats/OutlierScreening.h"

#include "MessageLog.h"
#include "OneBased.h"
#include "Tolerance.h"

#include <cmath>
#include <limits>

namespace vq {
namespace {

using test::OneBased;

TEST(DescriptiveStats, KnownSets)
{
    test::MessageLog log;
    struct Case {
        std::vector<double> x;
        double mean, sd, min, max, tol;
    };
    const Case cases[] = {
        // Hand: mean 40/8, squares 9+1+1+1+0+0+4+16 = 32, sd sqrt(32/7);
        // R: sd(c(2, 4, 4, 4, 5, 5, 7, 9)) (ref/descriptive.R).
        {OneBased({2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}), 5, 2.1380899352993952, 2, 9, 1e-15},
        // All equal: sd 0 without a message.
        {OneBased({7.0, 7.0, 7.0, 7.0, 7.0}), 7, 0, 7, 7, 0},
        // R: mean, sd, min, max.
        {OneBased({4.12, 5.37, 6.01, 7.45, 8.93, 10.2, 12.76, 15.1, 3.88, 9.64}), 8.3460000000000001,
         3.7039504436329715, 3.88, 15.1, 1e-14},
    };
    for (const Case& c : cases) {
        double mean = -1, sd = -1, mn = -1, mx = -1;
        ASSERT_TRUE(DescriptiveStats(static_cast<int>(c.x.size()) - 1, c.x, mean, sd, mn, mx));
        EXPECT_REL_NEAR(mean, c.mean, c.tol);
        EXPECT_REL_NEAR(sd, c.sd, c.tol);
        EXPECT_EQ(mn, c.min);
        EXPECT_EQ(mx, c.max);
    }
    EXPECT_TRUE(log.Messages().empty());
}

// Singles all one value whose mean in single precision is not that value
// (13.6f three times has the mean 13.600001f, 98.6f seven times 98.59999f:
// numpy.float32): no spread, an SD of 0 exactly.
TEST(DescriptiveStats, EqualSinglesHaveNoSpreadWhateverTheirMean)
{
    const struct {
        float value;
        int n;
    } cases[] = {{13.6f, 3}, {2.9f, 3}, {7.7f, 7}, {98.6f, 7}, {0.1f, 7}};
    for (const auto& c : cases) {
        const std::vector<float> x(static_cast<std::size_t>(c.n) + 1, c.value);
        float mean = 0, sd = -1, mn = 0, mx = 0;
        ASSERT_TRUE(DescriptiveStats(c.n, x, mean, sd, mn, mx)) << c.value;
        EXPECT_EQ(sd, 0.0f) << c.value << " x " << c.n << ", mean " << mean;
        EXPECT_EQ(mn, c.value);
        EXPECT_EQ(mx, c.value);
    }
}

TEST(DescriptiveStats, IndexZeroIsNeverRead)
{
    const std::vector<double> x = {-1e6, 1, 2, 3};
    double mean = 0, sd = 0, mn = 0, mx = 0;
    ASSERT_TRUE(DescriptiveStats(3, x, mean, sd, mn, mx));
    EXPECT_EQ(mean, 2);
    EXPECT_EQ(sd, 1);
    EXPECT_EQ(mn, 1);
    ASSERT_TRUE(MinMax(3, x, mn, mx));
    EXPECT_EQ(mn, 1);
    double r = 0;
    ASSERT_TRUE(CorrelationCoefficient(3, x, std::vector<double>{1e6, 3, 2, 1}, r));
    EXPECT_EQ(r, -1);
    std::vector<int16_t> flags;
    int count = 0;
    ASSERT_TRUE(FlagOutliersSD(3, 0.5, x, flags, count));
    EXPECT_EQ(flags, (std::vector<int16_t>{0, 1, 0, 1}));
}

TEST(DescriptiveStats, SinglePrecisionSumsInSinglePrecision)
{
    // 16777216 + 1 + 1 in single precision stays 16777216 (2^24 + 1 rounds to
    // even), so the single mean is 16777216 / 3 rounded to single, 5592405.5;
    // in double the mean is 5592406.
    const std::vector<float> f = OneBased({16777216.0f, 1.0f, 1.0f});
    float mean = 0, sd = 0, mn = 0, mx = 0;
    ASSERT_TRUE(DescriptiveStats(3, f, mean, sd, mn, mx));
    EXPECT_EQ(mean, 5592405.5f);
    const std::vector<double> d = OneBased({16777216.0, 1.0, 1.0});
    double dmean = 0, dsd = 0, dmn = 0, dmx = 0;
    ASSERT_TRUE(DescriptiveStats(3, d, dmean, dsd, dmn, dmx));
    EXPECT_EQ(dmean, 5592406.0);
}

TEST(DescriptiveStats, FailuresShowErrorOccurredAndReturnFalse)
{
    struct Case {
        const char* what;
        int n;
        std::vector<double> x;
        double mean, sd;
    };
    const double big = std::numeric_limits<double>::max();
    const Case cases[] = {
        {"n 0", 0, OneBased({3.0}), 0, 0},
        {"n 1", 1, OneBased({3.0}), 3, 0},
        {"n beyond the array", 4, OneBased({3.0, 4.0}), 0, 0},
        {"negative n", -2, OneBased({3.0}), 0, 0},
        {"sum overflows", 2, OneBased({big, big}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        double mean = -1, sd = -1, mn = -7, mx = -8;
        EXPECT_FALSE(DescriptiveStats(c.n, c.x, mean, sd, mn, mx));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error occurred"});
        EXPECT_EQ(mean, c.mean);
        EXPECT_EQ(sd, c.sd);
        EXPECT_EQ(mn, -7); // minimum and maximum as the caller had them
        EXPECT_EQ(mx, -8);
    }
}

// The step of a failed DescriptiveStats, for the line that names it: the
// sum of the values, else the sum of squares about the mean (1e300 and 3:
// the sum fits, (1e300 - mean)^2 does not); none for data that do not
// overflow.
TEST(DescriptiveStats, OverflowStepNamesTheSumThatOverflows)
{
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(DescriptiveOverflowStep(2, OneBased({big, big})), "the sum of the values");
    EXPECT_EQ(DescriptiveOverflowStep(2, OneBased({1e300, 3.0})), "the sum of squares about the mean");
    EXPECT_EQ(DescriptiveOverflowStep(2, OneBased({-1e300, 3.0})), "the sum of squares about the mean");
    EXPECT_EQ(DescriptiveOverflowStep(3, OneBased({1.0, 2.0, 4.0})), "");
    // Single precision: the sum is held in it, the squares in double.
    EXPECT_EQ(DescriptiveOverflowStep(2, std::vector<float>{0, 3e38f, 3e38f}), "the sum of the values");
    EXPECT_EQ(DescriptiveOverflowStep(2, std::vector<float>{0, 3e38f, -3e38f}), "");
    EXPECT_EQ(DescriptiveOverflowStep(0, OneBased({1.0})), "");
}

TEST(MinMax, StrictComparisonsAndFailure)
{
    test::MessageLog log;
    float mn = 0, mx = 0;
    ASSERT_TRUE(MinMax(3, OneBased({3.0f, 1.0f, 2.0f}), mn, mx));
    EXPECT_EQ(mn, 1.0f);
    EXPECT_EQ(mx, 3.0f);
    ASSERT_TRUE(MinMax(1, OneBased({-2.5f}), mn, mx));
    EXPECT_EQ(mn, -2.5f);
    EXPECT_EQ(mx, -2.5f);
    EXPECT_TRUE(log.Messages().empty());

    double dmn = 11, dmx = 12;
    EXPECT_FALSE(MinMax(1, std::vector<double>{}, dmn, dmx)); // no x(1)
    EXPECT_FALSE(MinMax(5, OneBased({1.0, 2.0}), dmn, dmx));  // n beyond the array
    EXPECT_EQ(dmn, 11);
    EXPECT_EQ(dmx, 12);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Error occurred", "Error occurred"}));
}

TEST(CorrelationCoefficient, KnownPairs)
{
    test::MessageLog log;
    const auto x = OneBased({1.0, 2.0, 3.0});
    double r = 0;
    ASSERT_TRUE(CorrelationCoefficient(3, x, OneBased({2.0, 4.0, 6.0}), r));
    EXPECT_EQ(r, 1.0); // hand: Sxy 4, Sxx 2, Syy 8
    ASSERT_TRUE(CorrelationCoefficient(3, x, OneBased({6.0, 4.0, 2.0}), r));
    EXPECT_EQ(r, -1.0);
    // R: cor(x, y).
    const auto gx = OneBased({4.12, 5.37, 6.01, 7.45, 8.93, 10.2, 12.76, 15.1, 3.88, 9.64});
    const auto gy = OneBased({4.30, 5.21, 6.35, 7.12, 9.40, 10.05, 13.30, 14.62, 4.02, 9.99});
    ASSERT_TRUE(CorrelationCoefficient(10, gx, gy, r));
    EXPECT_REL_NEAR(r, 0.9955158966562575, 1e-14);
    // Single values, r kept in single or double by the caller.
    const auto fx = OneBased({4.12f, 5.37f, 6.01f, 7.45f, 8.93f, 10.2f, 12.76f, 15.1f, 3.88f, 9.64f});
    const auto fy = OneBased({4.30f, 5.21f, 6.35f, 7.12f, 9.40f, 10.05f, 13.30f, 14.62f, 4.02f, 9.99f});
    float rf = 0;
    ASSERT_TRUE(CorrelationCoefficient(10, fx, fy, rf));
    EXPECT_REL_NEAR(rf, 0.9955158966562575, 1e-6);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(CorrelationCoefficient, NoDispersionOrNoPairsFails)
{
    struct Case {
        const char* what;
        int n;
        std::vector<double> x, y;
    };
    const Case cases[] = {
        {"y all equal", 3, OneBased({1.0, 2.0, 3.0}), OneBased({5.0, 5.0, 5.0})},
        {"x all equal", 3, OneBased({2.0, 2.0, 2.0}), OneBased({1.0, 2.0, 3.0})},
        {"n 1", 1, OneBased({1.0}), OneBased({2.0})},
        {"n 0", 0, OneBased({1.0}), OneBased({2.0})},
        {"n beyond y", 3, OneBased({1.0, 2.0, 3.0}), OneBased({1.0, 2.0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        double r = 0.25;
        EXPECT_FALSE(CorrelationCoefficient(c.n, c.x, c.y, r));
        EXPECT_EQ(r, 0.25);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in correlation computation"});
    }
}

TEST(FlagOutliersSD, FlagsBeyondTheLimitStrictly)
{
    test::MessageLog log;
    struct Case {
        const char* what;
        std::vector<double> x;
        double limit;
        std::vector<int16_t> flags;
        int count;
    };
    const Case cases[] = {
        // R: |100 - 22| / 43.6177 = 1.7883.
        {"1..4, 100 at 1.5", OneBased({1.0, 2.0, 3.0, 4.0, 100.0}), 1.5, {0, 0, 0, 0, 0, 1}, 1},
        {"1..4, 100 at 2", OneBased({1.0, 2.0, 3.0, 4.0, 100.0}), 2.0, {0, 0, 0, 0, 0, 0}, 0},
        // Hand: mean 1, squares 1+1+1+9 = 12, sd sqrt(12/3) = 2; |4 - 1| / 2 = 1.5.
        {"exactly at the limit", OneBased({0.0, 0.0, 0.0, 4.0}), 1.5, {0, 0, 0, 0, 0}, 0},
        {"just inside the limit", OneBased({0.0, 0.0, 0.0, 4.0}), 1.4999, {0, 0, 0, 0, 1}, 1},
        {"sign does not matter", OneBased({0.0, 0.0, 0.0, -4.0}), 1.4999, {0, 0, 0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int16_t> flags = {5, 5};
        int count = 9;
        ASSERT_TRUE(FlagOutliersSD(static_cast<int>(c.x.size()) - 1, c.limit, c.x, flags, count));
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(count, c.count);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST(FlagOutliersSD, FailuresLeaveCountZero)
{
    struct Case {
        const char* what;
        int n;
        std::vector<float> x;
        std::vector<int16_t> flags; // after the call
    };
    const std::vector<int16_t> untouched = {3, 3, 3};
    const Case cases[] = {
        {"all equal: sd 0", 4, OneBased({7.0f, 7.0f, 7.0f, 7.0f}), {0, 0, 0, 0, 0}},
        // Seven times 0.1 in single precision averages to 0.10000001: the
        // SD is rounding, not 0, and the values are no less all equal.
        {"all equal, mean rounded", 7, std::vector<float>(8, 0.1f), {0, 0, 0, 0, 0, 0, 0, 0}},
        {"n 1", 1, OneBased({7.0f}), untouched},
        {"n 0", 0, OneBased({7.0f}), untouched},
        {"n beyond the array", 6, OneBased({1.0f, 2.0f}), untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        std::vector<int16_t> flags = untouched;
        int count = 9;
        EXPECT_FALSE(FlagOutliersSD(c.n, 1.5, c.x, flags, count));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in outlier evaluation"});
    }
}

// A caller that knows why its values have no spread has it named under the
// message; the other failures keep the message alone.
TEST(FlagOutliersSD, NoSpreadCauseStandsUnderTheMessageOfValuesWithoutSpread)
{
    const struct {
        const char* what;
        int n;
        std::vector<float> x;
        const char* shown;
    } cases[] = {
        {"all equal", 3, OneBased({0.0f, 0.0f, 0.0f}), "Error in outlier evaluation\nwhy"},
        {"n 1", 1, OneBased({0.0f}), "Error in outlier evaluation"},
        {"n beyond the array", 6, OneBased({1.0f, 2.0f}), "Error in outlier evaluation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        std::vector<int16_t> flags;
        int count = 9;
        EXPECT_FALSE(FlagOutliersSD(c.n, 1.5, c.x, flags, count, "why"));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.shown});
    }
}

TEST(FlagOutliersSD, AnOutlierStateCarriesTheVerdict)
{
    OutlierState state;
    state.valueCount = 5;
    state.limit = 1.5f;
    state.values = OneBased({1.0f, 2.0f, 3.0f, 4.0f, 100.0f});
    state.flags = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    state.outlierCount = 7;
    ASSERT_TRUE(FlagOutliersSD(state));
    EXPECT_EQ(state.flags, (std::vector<int16_t>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(state.outlierCount, 1);
}

// The screen works in single precision: a value beyond it fails the screen
// with one message that names the value; a value within it is screened.
TEST(ScreenOutliers, AValueBeyondSinglePrecisionIsNamed)
{
    test::MessageLog log;
    OutlierState state;
    ScreenOutliers(state, 3, OneBased({1.0, -3.5e38, 2.0}), 4.0f);
    EXPECT_EQ(state.outlierCount, 0);
    EXPECT_EQ(state.valueCount, 3);
    EXPECT_TRUE(std::isinf(state.values[2]) && state.values[2] < 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in outlier evaluation\nA value, -3.5E+38, is beyond "
                                                       "single precision (up to about 3.4E+38), which the outlier "
                                                       "screening works in."});
    log.Clear();
    ScreenOutliers(state, 3, OneBased({1.0, 3.0e38, 2.0}), 4.0f);
    EXPECT_EQ(state.values[2], 3.0e38f);
}

} // namespace
} // namespace vq
