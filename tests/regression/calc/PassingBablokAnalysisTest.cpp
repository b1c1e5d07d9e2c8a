// The Passing-Bablok analysis as a whole: how far each kind of data gets and
// with which message. Figures: the ten-point case from ref/passing_bablok.R;
// the others by hand (see the comments).
#include "regression/calc/PassingBablokAnalysis.h"
#include "regression/calc/PassingBablok.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <optional>

namespace vq {
namespace {

using test::OneBased;

const std::vector<double> kPbX = OneBased<double>({1.2, 2.3, 3.1, 4.8, 5.0, 6.7, 7.4, 8.9, 9.5, 10.8});
const std::vector<double> kPbY = OneBased<double>({1.4, 2.1, 3.5, 4.6, 5.4, 6.9, 6.6, 9.4, 9.6, 11.5});

TEST(AnalysePassingBablok, TenPointsAsTheIndependentScript)
{
    test::MessageLog log;
    const PassingBablokResult r = AnalysePassingBablok(10, kPbX, kPbY, {5.0, std::nullopt, {}});
    EXPECT_EQ(r.status, RegressionStatus::kOk);
    EXPECT_EQ(r.reached, PassingBablokStage::kComplete);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_NEAR(r.r, 0.987878787878788, 1e-14);
    EXPECT_TRUE(r.slopeIsOne);
    EXPECT_TRUE(r.interceptIsZero);
    ASSERT_TRUE(r.xc1Given);
    EXPECT_FALSE(r.xc2Given);
    EXPECT_NEAR(r.yc1 - r.xc1, 0.240909090909091, 1e-13);
    EXPECT_NEAR(r.sd, 0.426160079735849, 1e-13);
    EXPECT_NEAR(r.fitted[1], 1.29285714285714, 1e-13);
    EXPECT_NEAR(r.e[1], 0.107142857142857, 1e-13);
    EXPECT_NEAR(r.s[1], 0.251414579256856, 1e-13);
    EXPECT_NEAR(r.s[7], -2.66194709067715, 1e-13);
    // At an angle to the line: the vertical residual over |b| sqrt(2).
    EXPECT_NEAR(r.oblique[7], r.e[7] / (r.estimate.b * std::sqrt(2.0)), 1e-14);
}

// Points that lie on the line y = b x + c as typed, with every fourth off
// it: by hand, the line passes through each point on it, whose residual
// and standardized residual are 0, and where c is 0 the intercept is 0;
// none shows the rounding of binary arithmetic (such as 3.5527E-15), and
// no limit of the intercept lies that near 0 without being 0. Odd and even
// numbers of points: the intercept is the middle point's y - b x, or the
// mean of the two middle ones.
TEST(AnalysePassingBablok, PointsOnTheLineAsTypedHaveResidualZero)
{
    const struct {
        const char* what;
        std::vector<double> x, y;
        double c;
    } cases[] = {
        {"12 points, y = 0.85 x + 0.3",
         OneBased<double>({42.79, 20.31, 82.17, 74.64, 63.19, 35.39, 16.37, 80.93, 64.86, 71.9, 1.34, 73.97}),
         OneBased<double>({36.6715, 17.5635, 70.1445, 63.8440, 54.0115, 30.3815, 14.2145, 68.6205, 55.4310, 61.415,
                           1.4390, 63.0145}),
         0.3},
        {"12 points, y = 1.03 x",
         OneBased<double>({53.53, 33.55, 54, 17.54, 38.49, 46.46, 39.89, 21.01, 30.08, 48.66, 76.2, 5.2}),
         OneBased<double>({55.1359, 34.5565, 55.62, 17.6362, 39.6447, 47.8538, 41.0867, 21.5603, 30.9824, 50.1198,
                           78.486, 4.906}),
         0},
        {"13 points, y = 0.85 x",
         OneBased<double>({83.78, 65.44, 6.65, 79.68, 67.23, 68.88, 29.34, 61.14, 62.39, 15.16, 72.91, 84.3, 27.82}),
         OneBased<double>({71.2130, 55.6240, 5.6525, 67.5380, 57.1455, 58.5480, 24.9390, 52.1690, 53.0315, 12.8860,
                           61.9735, 71.285, 23.6470}),
         0},
        {"9 points, y = 0.85 x + 0.3",
         OneBased<double>({69.48, 87.02, 30.69, 16.36, 79.61, 60.99, 4.19, 86.06, 61.04}),
         OneBased<double>({59.3580, 74.2670, 26.3865, 14.5460, 67.9685, 52.1415, 3.8615, 73.1010, 52.1840}), 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        const int n = static_cast<int>(c.x.size()) - 1;
        const PassingBablokResult r = AnalysePassingBablok(n, c.x, c.y, {});
        ASSERT_TRUE(r.Reached(PassingBablokStage::kComplete));
        for (int i = 1; i <= n; ++i) {
            if (i % 4 == 0)
                continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(r.shown.e[static_cast<std::size_t>(i)].Value(), 0.0);
            EXPECT_EQ(r.shown.s[static_cast<std::size_t>(i)].Value(), 0.0);
        }
        if (c.c == 0) {
            EXPECT_EQ(r.shown.a.Value(), 0.0);
        } else {
            EXPECT_NEAR(r.shown.a.Value(), c.c, 1e-12);
        }
        ASSERT_TRUE(r.estimate.limits);
        for (const double limit : {r.shown.aLow.Value(), r.shown.aHigh.Value()})
            EXPECT_TRUE(limit == 0 || std::fabs(limit) > 1e-6) << limit;
    }
}

// 7 points on y = 0.85 x + 0.3 as typed and 4 on the parallel line
// y = 0.85 x + 5.3 (ref/pb_parallel_pair.py): the slope, 0.8500000000000139
// in binary, is computed only by a pair of the parallel line, yet stands
// for 0.85, the slope as typed of the points at the intercept's median: the
// line shown is y = 0.85 x + 0.3, its 7 points show residual 0 and the 4
// others lie 5 above it.
TEST(AnalysePassingBablok, ASlopeOfAParallelPairStandsForTheMedianPointsLine)
{
    const std::vector<double> x = OneBased<double>({1.31, 3.94, 4.38, 7.83, 3.00, 2.19, 1.08, 8.86, 8.40, 8.95, 4.91});
    const std::vector<double> y =
        OneBased<double>({1.4135, 3.649, 4.023, 6.9555, 2.85, 2.1615, 1.218, 12.831, 12.44, 12.9075, 9.4735});
    test::MessageLog log;
    const PassingBablokResult r = AnalysePassingBablok(11, x, y, {});
    ASSERT_TRUE(r.Reached(PassingBablokStage::kComplete));
    ASSERT_NE(r.estimate.b, 0.85);
    EXPECT_NEAR(r.shown.a.Value(), 0.3, 1e-12);
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        const std::size_t at = static_cast<std::size_t>(i);
        if (i <= 7) {
            EXPECT_EQ(r.shown.e[at].Value(), 0.0);
        } else {
            EXPECT_NEAR(r.shown.e[at].Value(), 5.0, 1e-12);
        }
    }
}

// 40 pairs of mixed sizes followed by the same pairs swapped
// (ref/pb_swapped_exact.py, exact rational arithmetic): the two middle
// slopes of the list are exactly 1 as typed (computed, 1.0000000000000002
// and 1.0000000000000018, each the slope of a pair whose differences are
// equal as typed), so the slope is 1, the intercept 0 and the line at
// each critical value lies on it: no rounding noise shows.
TEST(AnalysePassingBablok, MiddleSlopesOfOneAsTypedMakeTheSlopeOne)
{
    const std::vector<double> first = {
        0.00037, 0.0435, 0.076,  5.03,  41.9,  171,   1600,  2000,  606000, 0.00451, 0.0075, 0.023, 0.99, 25.5,
        464,     450,    5800,   47000, 0.00089, 0.0036, 0.547, 0.44, 15.2,  22,      3450,   2600,  22000, 0.00144,
        0.0654,  0.207,  3.38,   10.5,  869,   450,   1800,  177000, 0.00131, 0.0038, 0.023, 1.85};
    const std::vector<double> second = {
        0.0004, 0.0458, 0.092,  5.14,  43.5,  179,   1660,  2000,  626000, 0.00462, 0.0085, 0.024, 1.05, 26.3,
        450,    470,    6700,   52000, 0.00088, 0.0038, 0.547, 0.46, 16,    22,      3410,   2600,  23000, 0.00147,
        0.0723, 0.2,    3.51,   11.3,  888,   520,   1200,  184000, 0.00134, 0.0037, 0.026, 2.01};
    std::vector<double> x(1, 0.0), y(1, 0.0);
    x.insert(x.end(), first.begin(), first.end());
    x.insert(x.end(), second.begin(), second.end());
    y.insert(y.end(), second.begin(), second.end());
    y.insert(y.end(), first.begin(), first.end());
    test::MessageLog log;
    const PassingBablokResult r = AnalysePassingBablok(80, x, y, {40.0, 3.5, {}});
    ASSERT_TRUE(r.Reached(PassingBablokStage::kComplete));
    EXPECT_NE(r.estimate.bFrom[0], 1.0);
    EXPECT_EQ(r.shown.b.Value(), 1.0);
    EXPECT_EQ(r.shown.a.Value(), 0.0);
    EXPECT_EQ(r.shown.yc1Difference.Value(), 0.0);
    EXPECT_EQ(r.shown.yc2Difference.Value(), 0.0);
    ASSERT_TRUE(r.estimate.limits);
    EXPECT_LE(r.shown.bLow.Value(), 1.0);
    EXPECT_GE(r.shown.bHigh.Value(), 1.0);
    EXPECT_LE(r.shown.aLow.Value(), 0.0);
    EXPECT_GE(r.shown.aHigh.Value(), 0.0);
}

// Verdicts against limits as the data hold them: pairs typed with two
// decimals, whose limits of exactly 1 are 1.0000000000000002 or so in
// binary (ref/passing_bablok_verdicts.R on the data in whole hundredths,
// its output in ref/passing_bablok_verdicts.out).
TEST(AnalysePassingBablok, VerdictsTakeTheLimitsAsTheDataHoldThem)
{
    const std::vector<double> x = OneBased<double>({1.27, 1.99, 2.67, 2.70, 2.42, 2.90, 1.55, 1.34, 1.90, 1.55});
    const std::vector<double> y = OneBased<double>({1.21, 2.09, 2.77, 2.81, 2.47, 2.90, 1.64, 1.24, 1.99, 1.59});
    const std::vector<double> steep = OneBased<double>({1.55, 2.36, 3.2, 3.27, 2.87, 3.48, 1.89, 1.58, 2.28, 1.89});
    // The upper intercept limit is exactly 0; in binary the median of y - x
    // is -1.8E-15.
    const std::vector<double> x9 = OneBased<double>({4.75, 2.98, 8.03, 3.19, 5.74, 3.58, 5.18, 5.17, 1.92});
    const std::vector<double> y9 = OneBased<double>({4.73, 2.96, 8.03, 3.18, 5.77, 3.59, 5.21, 5.17, 1.89});
    const struct {
        const char* name;
        const std::vector<double>&x, &y;
        double bLow, bHigh, aLow, aHigh; // R, exact in hundredths
        bool slopeIsOne, interceptIsZero;
    } cases[] = {
        {"lower slope limit 1", x, y, 1, 1.2, -0.341, 0.07, true, true},
        {"upper slope limit 1", y, x, 0.83333333333333337, 1, -0.07, 0.28416666666666657, true, true},
        {"slope about 1.2", x, steep, 1.1346153846153846, 1.2352941176470589, -0.071176470588235355,
         0.1277884615384616, false, true},
        {"upper intercept limit 0", x9, y9, 1, 1.0240963855421688, -0.094819277108433658, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::MessageLog log;
        const PassingBablokResult r = AnalysePassingBablok(int(c.x.size()) - 1, c.x, c.y, {});
        ASSERT_TRUE(r.estimate.limits);
        EXPECT_NEAR(r.estimate.bLow, c.bLow, 1e-12);
        EXPECT_NEAR(r.estimate.bHigh, c.bHigh, 1e-12);
        EXPECT_NEAR(r.estimate.aLow, c.aLow, 1e-12);
        EXPECT_NEAR(r.estimate.aHigh, c.aHigh, 1e-12);
        EXPECT_EQ(r.slopeIsOne, c.slopeIsOne);
        EXPECT_EQ(r.interceptIsZero, c.interceptIsZero);
    }
    // The first case's lower limit is off 1 in binary: the verdict holds 1
    // for the data, not by chance of the rounding; the analysis gives the
    // limit as the data hold it, 1.
    PassingBablokEstimate raw;
    int16_t flag = 0;
    ASSERT_TRUE(EstimatePassingBablokSlope(10, x, y, raw, flag));
    EXPECT_NE(raw.bLow, 1.0);
    EXPECT_EQ(AnalysePassingBablok(10, x, y, {}).estimate.bLow, 1.0);
    // So is the nine pairs' upper intercept limit, below 0 in binary: the
    // verdict holds 0, and the limit is 0.
    ASSERT_TRUE(EstimatePassingBablokSlope(9, x9, y9, raw, flag));
    EXPECT_LT(raw.aHigh, 0.0);
    EXPECT_EQ(AnalysePassingBablok(9, x9, y9, {}).estimate.aHigh, 0.0);
}

// An intercept limit of exactly 0 whose median of y - x is not 0 in binary:
// the middle two differences are -0.1 and +0.1 as typed, but
// -0.10000000000000009 and 0.10000000000000142 as held, so the median is
// 6.7E-16. The limit stands for 0; a limit a millionth of the values' size
// from 0 (one y a millionth higher: 5E-07) is a real one and is kept
// (ref/passing_bablok_verdicts.R, the last two lines of its output).
TEST(AnalysePassingBablok, AnInterceptLimitOfZeroOffItInBinaryOnly)
{
    const std::vector<double> x = OneBased<double>({1.10, 1.30, 5.20, 6.20, 7.20, 8.20, 9.20, 10.20, 11.20, 12.20});
    const std::vector<double> y = OneBased<double>({1.00, 1.20, 5.10, 6.10, 7.10, 8.30, 9.30, 10.30, 11.30, 12.30});
    std::vector<double> moved = y;
    moved[2] = 1.200001;
    PassingBablokEstimate raw;
    int16_t flag = 0;
    ASSERT_TRUE(EstimatePassingBablokSlope(10, x, y, raw, flag));
    ASSERT_TRUE(raw.limits);
    EXPECT_NE(raw.aHigh, 0.0);
    std::vector<double> differences;
    for (int i = 1; i <= 10; ++i)
        differences.push_back(y[i] - x[i]);
    std::sort(differences.begin(), differences.end());
    ASSERT_GT(differences[4] + differences[5], 1e-16); // not 0 in binary
    test::MessageLog log;
    const PassingBablokResult r = AnalysePassingBablok(10, x, y, {});
    ASSERT_TRUE(r.estimate.limits);
    EXPECT_EQ(r.estimate.bLow, 1.0);
    EXPECT_NEAR(r.estimate.bHigh, 1.04, 1e-12);
    EXPECT_NEAR(r.estimate.aLow, -0.308, 1e-12);
    EXPECT_EQ(r.estimate.aHigh, 0.0);
    EXPECT_TRUE(r.slopeIsOne);
    EXPECT_TRUE(r.interceptIsZero);
    const PassingBablokResult m = AnalysePassingBablok(10, x, moved, {});
    ASSERT_TRUE(m.estimate.limits);
    EXPECT_EQ(m.estimate.bLow, 1.0);
    EXPECT_NEAR(m.estimate.aLow, -0.308, 1e-12);
    EXPECT_NEAR(m.estimate.aHigh, 5e-7, 1e-12);
    EXPECT_TRUE(m.interceptIsZero);
}

// Pairs that all lie below 0 (ref/passing_bablok_below_zero.R, its output
// in ref/passing_bablok_below_zero.out): there the intercept rises with the
// slope, so the intercept formed with the slope's upper limit is the
// interval's upper limit. The interval runs from the smaller to the larger,
// and its test reads it so: the ten points negated hold 0 in their
// interval as the ten points do.
TEST(AnalysePassingBablok, AnInterceptIntervalOfPointsBelowZeroRunsFromTheSmallerLimit)
{
    const std::vector<double> x = OneBased<double>({-86.76, -6.65, -31.90, -69.28, -42.23, -47.20, -78.48, -33.87,
                                                    -87.00, -81.39, -69.64, -46.57, -53.48, -41.36, -22.86, -28.70,
                                                    -34.70, -33.62});
    const std::vector<double> y = OneBased<double>({-79.82, -6.51, -29.81, -63.90, -38.42, -43.03, -71.12, -30.33,
                                                    -78.68, -74.05, -63.85, -42.68, -48.86, -38.20, -22.09, -26.93,
                                                    -32.16, -30.48});
    const auto negated = [](const std::vector<double>& v) {
        std::vector<double> out(v.size(), 0.0);
        for (std::size_t i = 1; i < v.size(); ++i)
            out[i] = -v[i];
        return out;
    };
    const struct {
        const char* name;
        std::vector<double> x, y;
        double a, aLow, aHigh;
        bool interceptIsZero;
    } cases[] = {
        {"18 pairs below 0", x, y, -0.738894872899614, -1.45444253859347, -0.135590674736608, false},
        {"the ten points negated", negated(kPbX), negated(kPbY), -0.0461038961038965, -0.626666666666668,
         0.601219512195119, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::MessageLog log;
        const PassingBablokResult r = AnalysePassingBablok(int(c.x.size()) - 1, c.x, c.y, {});
        ASSERT_EQ(r.reached, PassingBablokStage::kComplete);
        ASSERT_TRUE(r.estimate.limits);
        EXPECT_NEAR(r.shown.a.Value(), c.a, 1e-12);
        EXPECT_NEAR(r.shown.aLow.Value(), c.aLow, 1e-12);
        EXPECT_NEAR(r.shown.aHigh.Value(), c.aHigh, 1e-12);
        EXPECT_EQ(r.estimate.aLow, r.shown.aLow.Value());
        EXPECT_EQ(r.estimate.aHigh, r.shown.aHigh.Value());
        EXPECT_EQ(r.interceptIsZero, c.interceptIsZero);
    }
}

TEST(AnalysePassingBablok, CriticalValuesAreReadAndComparedInDouble)
{
    // 10.8 typed against the largest x 10.8 is taken; so is 1.2, the
    // smallest; 0.1 below the range is not.
    PassingBablokResult r = AnalysePassingBablok(10, kPbX, kPbY, {10.8, 1.2, {}});
    EXPECT_TRUE(r.xc1Given);
    EXPECT_EQ(r.xc1, 10.8);
    EXPECT_TRUE(r.xc2Given);
    EXPECT_EQ(r.xc2, 1.2);
    r = AnalysePassingBablok(10, kPbX, kPbY, {0.1, 10.800001, {}});
    EXPECT_FALSE(r.xc1Given);
    EXPECT_FALSE(r.xc2Given);
}

struct StopCase {
    const char* name;
    std::vector<double> x, y;
    PassingBablokOptions options;
    RegressionStatus status;
    PassingBablokStage reached;
    const char* message;
};

TEST(AnalysePassingBablok, StopsWhereTheDataEndIt)
{
    const StopCase cases[] = {
        {"four pairs", OneBased<double>({1, 2, 3, 4}), OneBased<double>({1, 2, 3, 4}), {}, RegressionStatus::kTooFewPairs,
         PassingBablokStage::kNone, " n < 5: No regression analysis"},
        {"all x equal", OneBased<double>({2, 2, 2, 2, 2}), OneBased<double>({1, 2, 3, 4, 5}), {},
         RegressionStatus::kNoDispersion, PassingBablokStage::kNone,
         " No dispersion of x values: no regression analysis "},
        {"falling", OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({5, 4, 3, 2, 1}), {},
         RegressionStatus::kErrorOccurred, PassingBablokStage::kNone,
         "Error occurred\nThe rank correlation of x and y is 0 or below: Passing-Bablok regression needs a positive one."},
        // All residuals 0: rows 2 to 27, then the stop.
        {"on a line", OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({3, 5, 7, 9, 11}), {},
         RegressionStatus::kErrorOccurred, PassingBablokStage::kIntercept,
         "Error occurred\nEvery point lies on the fitted line: the residuals and their SD are 0."},
        // All y equal: r = 1 (ranks in input order), but the ten slopes are 0
        // and the median of an even list must be positive: the analysis's
        // message is the one box (the estimate's "Error in rank sub" is not
        // shown besides).
        {"flat", OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({2, 2, 2, 2, 2}), {},
         RegressionStatus::kNotComputed, PassingBablokStage::kNone, "  Regression result could not be computed "},
        // Every y one value, whatever the value and the count: refused before
        // any figure (21 slopes of 0 have the median 0, which the estimate
        // would take and write a slope of 0 and a rank correlation of 1).
        {"flat at 98.6", OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({98.6, 98.6, 98.6, 98.6, 98.6}), {},
         RegressionStatus::kNotComputed, PassingBablokStage::kNone, "  Regression result could not be computed "},
        {"flat, seven points", OneBased<double>({1, 2, 3, 4, 5, 6, 7}),
         OneBased<double>({250, 250, 250, 250, 250, 250, 250}), {}, RegressionStatus::kNotComputed,
         PassingBablokStage::kNone, "  Regression result could not be computed "},
        // A slope of two points beyond the double range: the same box, the
        // step named for the window.
        {"steep", OneBased<double>({1, 1.5, 3, 4, 5}), OneBased<double>({1, 1.7e308, -1.7e308, 4, 5}), {},
         RegressionStatus::kNotComputed, PassingBablokStage::kNone, "  Regression result could not be computed "},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::MessageLog log;
        const PassingBablokResult r =
            AnalysePassingBablok(static_cast<int>(c.x.size()) - 1, c.x, c.y, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.reached, c.reached);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.overflow.step, std::string(c.name) == "steep" ? "the slope of two points" : "");
        // One failure, one box: the message is the analysis's to show.
        EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    }
}

TEST(AnalysePassingBablok, WithoutLimitsTheRunGoesOn)
{
    // Slopes -1.5, 0.25, 0.5, 0.625, 1, 1, 1, 4/3, 1.5, 2: b = 1, K = 1 and
    // M2 + K = 11 > N = 10; intercept median(0, 0, 0, 1, -1.5) = 0.
    const PassingBablokResult r =
        AnalysePassingBablok(5, OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({1, 2, 3, 5, 3.5}), {});
    EXPECT_EQ(r.status, RegressionStatus::kOk);
    EXPECT_EQ(r.reached, PassingBablokStage::kComplete);
    EXPECT_FALSE(r.estimate.limits);
    EXPECT_EQ(r.estimate.b, 1);
    EXPECT_EQ(r.estimate.a, 0);
    EXPECT_NEAR(r.r, 0.9, 1e-15);
    EXPECT_NEAR(r.sd, std::sqrt(0.8), 1e-15); // deviations 0.1, 0.1, 0.1, 1.1, -1.4
}

} // namespace
} // namespace vq
