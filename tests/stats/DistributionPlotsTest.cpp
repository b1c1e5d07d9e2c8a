// Histogram and cumulative plot figures. Expected values by hand (classes,
// frequencies, the density 13 x 0.39894228 / 11.690452 at the mean) and
// from R's pnorm (tests/refint/calc/ref/nonparametric.R) for the cumulative curve.
#include "stats/DistributionPlots.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include "refint/calc/SequenceValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

using test::OneBased;

using test::Sequence;

TEST(Histogram, DefaultClassesOfOneToForty)
{
    Histogram h;
    ASSERT_TRUE(BuildHistogram(40, Sequence(40), ClassChoice{}, h));
    EXPECT_EQ(h.k, 3);
    EXPECT_DOUBLE_EQ(h.w, 13.0);
    ASSERT_EQ(h.frequencies.size(), 4u);
    EXPECT_FLOAT_EQ(h.frequencies[1], 0.325f);
    EXPECT_FLOAT_EQ(h.frequencies[2], 0.325f);
    EXPECT_FLOAT_EQ(h.frequencies[3], 0.35f);
    ASSERT_EQ(h.outline.Count(), 12);
    const double ox[] = {1, 1, 14, 14, 14, 14, 27, 27, 27, 27, 40, 40};
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(h.outline.x[i], ox[i]) << i;
    EXPECT_EQ(h.outline.y[0], 0);
    EXPECT_FLOAT_EQ(static_cast<float>(h.outline.y[9]), 0.35f);
    // Curve: m - 2.94 s .. m + 3 s, height w 0.39894228 / s at the mean.
    ASSERT_EQ(h.curve.Count(), 100);
    const double s = 11.690451944;
    EXPECT_NEAR(h.curve.x[0], 20.5 - 2.94 * s, 1e-5);
    EXPECT_NEAR(h.curve.x[99], 20.5 + 3 * s, 1e-5);
    EXPECT_NEAR(h.curve.x[49], 20.5, 1e-5);
    EXPECT_NEAR(h.curve.y[49], 0.443631, 1e-6);
}

TEST(Histogram, TypedClassCounts)
{
    struct Case {
        int count;
        bool useDefault;
        int k;
    };
    const Case cases[] = {{0, false, 1}, {-3, false, 1}, {2, false, 2}, {4, false, 4}, {7, true, 3}, {5, false, 5}};
    for (const Case& c : cases) {
        Histogram h;
        ASSERT_TRUE(BuildHistogram(40, Sequence(40), ClassChoice{c.useDefault, c.count}, h)) << c.count;
        EXPECT_EQ(h.k, c.k) << c.count;
        float sum = 0;
        for (int i = 1; i <= h.k; ++i)
            sum += h.frequencies[i];
        EXPECT_FLOAT_EQ(sum, 1.0f) << c.count;
    }
    // One class: a single box from x(1) to x(N) of height 1.
    Histogram one;
    ASSERT_TRUE(BuildHistogram(40, Sequence(40), ClassChoice{false, 1}, one));
    EXPECT_EQ(one.outline.x[0], 1);
    EXPECT_EQ(one.outline.x[3], 40);
    EXPECT_EQ(one.outline.y[1], 1);
}

TEST(Histogram, ValuesOnBoundsBelongToTheClassAbove)
{
    // 0.1, 0.2, ..., 3.0 in single precision, 29 classes of width 0.1: the
    // class bounds x(1) + (i - 1) w fall next to the values, some just above
    // and some just below. Each value is counted in the class whose bounds,
    // computed as such, enclose it; the largest value always in the last.
    const int n = 30;
    const std::vector<float> x = Sequence(n, 0.1f);
    Histogram h;
    ASSERT_TRUE(BuildHistogram(n, x, ClassChoice{false, 29}, h));
    ASSERT_EQ(h.k, 29);
    for (int i = 1; i <= h.k; ++i) {
        const double a = x[1] + (i - 1) * h.w;
        const double b = x[1] + i * h.w;
        int count = 0;
        for (int j = 1; j <= n; ++j)
            if (x[j] >= a && (i == h.k || x[j] < b))
                ++count;
        EXPECT_FLOAT_EQ(h.frequencies[i], static_cast<float>(count) / n) << i;
    }
    float sum = 0;
    for (int i = 1; i <= h.k; ++i)
        sum += h.frequencies[i];
    EXPECT_FLOAT_EQ(sum, 1.0f);
}

TEST(Histogram, ManyClassesOnManyValuesStayQuick)
{
    const int n = 32767;
    std::vector<double> x(n + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        x[i] = std::sqrt(static_cast<double>(i));
    Histogram h;
    ASSERT_TRUE(BuildHistogram(n, x, ClassChoice{false, 32767}, h));
    EXPECT_EQ(h.outline.Count(), 4 * 32767);
    double sum = 0;
    for (int i = 1; i <= h.k; ++i)
        sum += h.frequencies[i];
    EXPECT_NEAR(sum, 1.0, 1e-3);
}

TEST(Histogram, NoSpreadIsRefused)
{
    test::MessageLog log;
    Histogram h;
    EXPECT_FALSE(BuildHistogram(3, OneBased<float>({2, 2, 2}), ClassChoice{}, h));
    EXPECT_FALSE(BuildHistogram(1, OneBased<float>({2}), ClassChoice{}, h));
    // With a typed count only the curve needs the spread.
    EXPECT_FALSE(BuildHistogram(3, OneBased<float>({2, 2, 2}), ClassChoice{false, 4}, h));
    EXPECT_FALSE(BuildHistogram(3, OneBased<float>({2, 2, 2}), ClassChoice{}, h, false));
}

// Equal values whose mean binary arithmetic rounds off them (NumPy: the
// mean of fifteen 98.6 is not 98.6, their SD 1.5e-14 instead of 0) have no
// spread, as equal values it holds exactly (2, 5) have none: no histogram by
// default classes, none with the curve, no cumulative plot.
TEST(Histogram, EqualValuesHaveNoSpreadWhateverTheirMeanRoundsTo)
{
    test::MessageLog log;
    const struct {
        double value;
        int n;
    } cases[] = {{98.6, 15}, {0.1, 3}, {12.7, 7}, {123456.7, 15}, {5, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<double> x(static_cast<std::size_t>(c.n) + 1, c.value);
        const std::vector<float> xs(static_cast<std::size_t>(c.n) + 1, static_cast<float>(c.value));
        Histogram h;
        CumulativePlot cumulative;
        EXPECT_FALSE(BuildHistogram(c.n, x, ClassChoice{}, h));
        EXPECT_FALSE(BuildHistogram(c.n, x, ClassChoice{}, h, false));
        EXPECT_FALSE(BuildHistogram(c.n, x, ClassChoice{false, 4}, h));
        EXPECT_FALSE(BuildHistogram(c.n, xs, ClassChoice{}, h));
        EXPECT_FALSE(BuildCumulativePlot(c.n, x, cumulative));
        EXPECT_FALSE(BuildCumulativePlot(c.n, xs, cumulative));
        // Typed classes without the curve: classes of width 0, as for 2.
        ASSERT_TRUE(BuildHistogram(c.n, x, ClassChoice{false, 4}, h, false));
        EXPECT_DOUBLE_EQ(h.w, 0);
    }
}

TEST(Histogram, WithoutTheCurveEqualValuesGiveClassesOfWidthZero)
{
    test::MessageLog log;
    Histogram h;
    ASSERT_TRUE(BuildHistogram(3, OneBased<float>({2, 2, 2}), ClassChoice{false, 4}, h, false));
    EXPECT_EQ(h.k, 4);
    EXPECT_DOUBLE_EQ(h.w, 0);
    EXPECT_EQ(h.curve.Count(), 0);
    ASSERT_EQ(h.countOutline.Count(), 16);
    const double top[] = {0, 0, 0, 3};
    for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t p = 4 * j; p < 4 * j + 4; ++p)
            EXPECT_DOUBLE_EQ(h.countOutline.x[p], 2) << p;
        EXPECT_DOUBLE_EQ(h.countOutline.y[4 * j], 0);
        EXPECT_DOUBLE_EQ(h.countOutline.y[4 * j + 1], top[j]) << j;
        EXPECT_DOUBLE_EQ(h.countOutline.y[4 * j + 2], top[j]) << j;
        EXPECT_DOUBLE_EQ(h.countOutline.y[4 * j + 3], 0);
    }
}

TEST(LimitMarkers, NineOrTwoPoints)
{
    RefLimits l;
    l.lowerLimit = ResultFigure::AsHeld(1.5);
    l.lowerCiLow = ResultFigure::AsHeld(1);
    l.lowerCiHigh = ResultFigure::AsHeld(2);
    l.upperLimit = ResultFigure::AsHeld(39.5);
    const PlotPoints two = UpperLimitMarker(l, false);
    ASSERT_EQ(two.Count(), 2);
    EXPECT_EQ(two.x[0], 39.5);
    EXPECT_EQ(two.x[1], 39.5);
    EXPECT_EQ(two.y[0], 0);
    EXPECT_EQ(two.y[1], 0.025);
    const PlotPoints nine = LowerLimitMarker(l, true);
    const double xs[] = {1, 1, 1, 1.5, 1.5, 1.5, 2, 2, 2};
    const double ys[] = {0, 0.0125, 0, 0, 0.025, 0, 0, 0.0125, 0};
    ASSERT_EQ(nine.Count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(nine.x[i], xs[i]);
        EXPECT_EQ(nine.y[i], ys[i]);
    }
}

TEST(Cumulative, CurveOfMeanTenAndSdTwo)
{
    CumulativePlot c;
    ASSERT_TRUE(BuildCumulativePlot(3, OneBased<float>({8, 10, 12}), c));
    ASSERT_EQ(c.curve.Count(), 100);
    EXPECT_FLOAT_EQ(static_cast<float>(c.curve.x[0]), 4.12f);
    EXPECT_NEAR(c.curve.y[0], 0.0016411, 5e-8);
    EXPECT_FLOAT_EQ(static_cast<float>(c.curve.x[49]), 10.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(c.curve.y[49]), 0.5000002f); // the approximation's value at 0
    EXPECT_FLOAT_EQ(static_cast<float>(c.curve.x[99]), 16.0f);
    EXPECT_NEAR(c.curve.y[99], 0.99865, 5e-6);
}

TEST(Cumulative, TiedValuesKeepTheirOwnSteps)
{
    CumulativePlot c;
    ASSERT_TRUE(BuildCumulativePlot(3, OneBased<double>({5, 5, 6}), c));
    ASSERT_EQ(c.data.Count(), 3);
    EXPECT_EQ(c.data.x[0], 5);
    EXPECT_EQ(c.data.x[1], 5);
    EXPECT_EQ(c.data.x[2], 6);
    EXPECT_FLOAT_EQ(static_cast<float>(c.data.y[0]), 1.0f / 3);
    EXPECT_FLOAT_EQ(static_cast<float>(c.data.y[1]), 2.0f / 3);
    EXPECT_EQ(c.data.y[2], 1);
}

} // namespace
} // namespace vq
