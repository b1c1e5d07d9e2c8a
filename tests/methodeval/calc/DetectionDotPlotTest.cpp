// Where the detection-limit dot plot puts its points: the column layout on
// the axis 3..7 and the spreading of ties (worked out by hand from the
// offsets +-0.05, +-0.15, ... of an even class and 0, +-0.1, ... of an odd
// one, limited to half a column).
#include "methodeval/calc/DetectionDotPlot.h"
#include "stats/OneBased.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::OneBased;

DetectionDotPlot Place(const std::vector<double>& blanks, const std::vector<double>& lows,
                       const std::vector<int>& counts, bool expectComplete = true)
{
    DetectionDotPlot p;
    int16_t err = 0;
    const int n = static_cast<int>(blanks.size()) - 1;
    EXPECT_EQ(PlaceDetectionDots(3, 7, n, blanks, 2.5, lows, counts, p, err), expectComplete);
    EXPECT_EQ(err, 0);
    return p;
}

TEST(DetectionDotPlot, ColumnLayout)
{
    // k = 1: w = 4/3, centres 13/3 and 17/3, bar 4 .. 14/3.
    DetectionDotPlot one = Place(OneBased({1.0, 2.0}), OneBased({3.0, 4.0}), {0, 2});
    EXPECT_DOUBLE_EQ(one.width, 4.0 / 3);
    EXPECT_DOUBLE_EQ(one.blanks.centre, 13.0 / 3);
    ASSERT_EQ(one.lows.size(), 1u);
    EXPECT_DOUBLE_EQ(one.lows[0].centre, 17.0 / 3);
    EXPECT_DOUBLE_EQ(one.barFrom, 4);
    EXPECT_DOUBLE_EQ(one.barTo, 14.0 / 3);
    EXPECT_DOUBLE_EQ(one.barLevel, 2.5);

    // k = 2: centres 4, 5, 6; bar 3.75 .. 4.25.
    DetectionDotPlot two = Place(OneBased({1.0, 2.0}), OneBased({3.0, 4.0, 5.0, 6.0, 7.0}), {0, 2, 3});
    EXPECT_DOUBLE_EQ(two.blanks.centre, 4);
    EXPECT_DOUBLE_EQ(two.lows[0].centre, 5);
    EXPECT_DOUBLE_EQ(two.lows[1].centre, 6);
    EXPECT_DOUBLE_EQ(two.barFrom, 3.75);
    EXPECT_DOUBLE_EQ(two.barTo, 4.25);
    // Each column's own values, ascending.
    EXPECT_EQ(two.lows[1].y, OneBased({5.0, 6.0, 7.0}));
}

TEST(DetectionDotPlot, TiesSpreadSideways)
{
    const std::vector<double> lows = OneBased({1.0, 2.0, 3.0, 4.0});
    const std::vector<int> counts = {0, 2, 2};
    struct Case {
        const char* what;
        std::vector<double> blanks;
        std::vector<double> x;
    };
    const Case cases[] = {
        {"four equal", OneBased({2.0, 2.0, 2.0, 2.0}), OneBased({4.05, 3.95, 4.15, 3.85})},
        {"five equal", OneBased({2.0, 2.0, 2.0, 2.0, 2.0}), OneBased({4.0, 4.1, 3.9, 4.2, 3.8})},
        {"one class of two, the rest alone", OneBased({2.0, 1.011, 1.009, 1.0}), OneBased({4.05, 3.95, 4.0, 4.0})},
        {"1 .. 10: every value alone", OneBased({10.0, 9.0, 8.0, 7.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0}),
         std::vector<double>(11, 4.0)},
    };
    for (const Case& c : cases) {
        DetectionDotPlot p = Place(c.blanks, lows, counts);
        ASSERT_EQ(p.blanks.x.size(), c.x.size()) << c.what;
        for (std::size_t i = 1; i < c.x.size(); ++i)
            EXPECT_NEAR(p.blanks.x[i], c.x[i], 1e-12) << c.what << " point " << i;
    }
}

TEST(DetectionDotPlot, OffsetsHeldWithinHalfAColumn)
{
    // k = 10: w = 1/3, an even class of six at +-0.05, +-0.15, +-1/6.
    std::vector<int> counts(11, 2);
    counts[0] = 0;
    std::vector<double> lows(1, 0.0);
    for (int i = 1; i <= 20; ++i)
        lows.push_back(i);
    DetectionDotPlot p = Place(OneBased({5.0, 5.0, 5.0, 5.0, 5.0, 5.0}), lows, counts);
    const double x0 = 3 + 1.0 / 3;
    const double expected[] = {0.05, -0.05, 0.15, -0.15, 1.0 / 6, -1.0 / 6};
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(p.blanks.x[i] - x0, expected[i - 1], 1e-12) << i;
    EXPECT_NEAR(p.lows[9].centre, 3 + 11.0 / 3, 1e-12);

    // k = 40 (half a column 0.0476): the first pair still at +-0.05, the
    // next at the column's edges.
    std::vector<int> many(41, 2);
    many[0] = 0;
    std::vector<double> manyLows(1, 0.0);
    for (int i = 1; i <= 80; ++i)
        manyLows.push_back(i);
    DetectionDotPlot q = Place(OneBased({5.0, 5.0, 5.0, 5.0}), manyLows, many);
    const double w = 4.0 / 42;
    const double expectedWide[] = {0.05, -0.05, 0.5 * w, -0.5 * w};
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(q.blanks.x[i] - (3 + w), expectedWide[i - 1], 1e-12) << i;
}

TEST(DetectionDotPlot, EmptyColumnStopsThePlot)
{
    // Column 2 of 3 without values: column 1 placed, 2 empty, 3 left out.
    const std::vector<double> blanks = OneBased({1.0, 2.0});
    const std::vector<double> lows = OneBased({3.0, 4.0, 5.0, 6.0});
    DetectionDotPlot p = Place(blanks, lows, {0, 2, 0, 2}, false);
    ASSERT_EQ(p.lows.size(), 2u);
    EXPECT_EQ(p.lows[0].y.size(), 3u);
    EXPECT_TRUE(p.lows[1].y.empty());
    // The callers' arrays are untouched.
    EXPECT_EQ(blanks, OneBased({1.0, 2.0}));
}

} // namespace
} // namespace vq
