// Expected figures by hand: SD of 1..10 = 3.0277, w = 2.15 SD 10^-0.2 =
// 4.107, k1 = Int(9 / 4.107) = 2, w1 = 4.5; the classes of 11..25 counted
// by hand.
#include "diagnostic/calc/FrequencyPolygons.h"

#include "DiagnosticGroups.h"
#include "stats/MessageLog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Group;
using test::MessageLog;

std::vector<float> Range(int from, int to)
{
    std::vector<float> g{0.0f};
    for (int v = from; v <= to; ++v)
        g.push_back(static_cast<float>(v));
    return g;
}

void ExpectPolygon(const FrequencyPolygon& p, const std::vector<std::pair<double, double>>& points)
{
    ASSERT_EQ(static_cast<std::size_t>(p.k + 2), points.size());
    double sum = 0;
    for (int i = 1; i <= p.k + 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.M[i], points[i - 1].first, 1e-3);
        EXPECT_NEAR(p.F[i], points[i - 1].second, 1e-3);
        sum += p.F[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
}

TEST(FrequencyPolygons, DefaultClasses)
{
    FrequencyPolygonPair out;
    ASSERT_TRUE(BuildFrequencyPolygons(10, Range(1, 10), 15, Range(11, 25), {true, std::nullopt, {}}, out));
    EXPECT_EQ(out.healthy.k, 2);
    EXPECT_DOUBLE_EQ(out.healthy.width, 4.5);
    ExpectPolygon(out.healthy, {{1, 0}, {3.25, 0.5}, {7.75, 0.5}, {10, 0}});
    EXPECT_EQ(out.diseased.k, 3);
    EXPECT_NEAR(out.diseased.width, 14.0 / 3, 1e-12);
    ExpectPolygon(out.diseased, {{11, 0}, {13.333, 1.0 / 3}, {18, 1.0 / 3}, {22.667, 1.0 / 3}, {25, 0}});
}

TEST(FrequencyPolygons, UserClassesKeepTheWidthForTheDiseased)
{
    FrequencyPolygonPair out;
    ASSERT_TRUE(BuildFrequencyPolygons(10, Range(1, 10), 15, Range(11, 25), {false, 2, {}}, out));
    EXPECT_DOUBLE_EQ(out.diseased.width, 4.5);
    ExpectPolygon(out.diseased, {{11, 0}, {13.25, 5.0 / 15}, {17.75, 4.0 / 15}, {22.5, 6.0 / 15}, {25, 0}});
}

TEST(FrequencyPolygons, ClassBoxBelowOneAndEmpty)
{
    FrequencyPolygonPair out;
    ASSERT_TRUE(BuildFrequencyPolygons(10, Range(1, 10), 15, Range(11, 25), {false, 0, {}}, out));
    ExpectPolygon(out.healthy, {{1, 0}, {5.5, 1}, {10, 0}});
    // "User-specified:" with an empty box: the default width for the
    // non-diseased group, w2 kept at w1.
    ASSERT_TRUE(BuildFrequencyPolygons(10, Range(1, 10), 15, Range(11, 25), {false, std::nullopt, {}}, out));
    EXPECT_EQ(out.healthy.k, 2);
    EXPECT_DOUBLE_EQ(out.diseased.width, 4.5);
}

TEST(FrequencyPolygons, ValueOnAnInnerEdgeCountsInTheUpperClass)
{
    // Classes of 1, 3, 5: edges 1, 3, 5 with width 2 (typed 2 classes).
    FrequencyPolygonPair out;
    ASSERT_TRUE(BuildFrequencyPolygons(3, Group({1, 3, 5}), 3, Group({1, 3, 5}), {false, 2, {}}, out));
    ExpectPolygon(out.healthy, {{1, 0}, {2, 1.0 / 3}, {4, 2.0 / 3}, {5, 0}});
}

TEST(FrequencyPolygons, Failures)
{
    struct Case {
        std::vector<float> x1, x2;
        PolygonOptions options;
        std::string message; // "Error" and the line that names the cause
        int mostClasses = 0;  // the most the data allow, where a number typed failed
    };
    const std::string flat = "Error\nEvery non-diseased value is the same: the classes have no width.";
    std::vector<float> wide{0.0f, 0.0f};
    for (int i = 1; i <= 10; ++i)
        wide.push_back(static_cast<float>(i * 1000000));
    const Case cases[] = {
        {Group({4, 4, 4, 4}), Range(1, 10), {true, std::nullopt, {}}, flat},   // class width 0
        {Group({4, 4, 4, 4}), Range(1, 10), {false, 3, {}}, flat}, // the same, typed classes
        // k2 beyond 32767: one class of width 1 gives the range 1E+07 of the
        // diseased group 10^7 classes; no number typed keeps it within 32767.
        {Group({1, 1.5, 2}), wide, {false, 1, {}},
         "Error\nClass divisions in plot, user-specified No. in non-diseased group: \"1\" would give the diseased "
         "group 10000000 classes of the same width, more than 32767."},
        // 32767 classes of 1..10 (width 9/32767) give the range 29 of 11..40
        // Int(29 * 32767 / 9) = 105582 classes; 29 k / 9 < 32768 holds up to
        // k = 10169.
        {Range(1, 10), Range(11, 40), {false, 32767, {}},
         "Error\nClass divisions in plot, user-specified No. in non-diseased group: \"32767\" would give the "
         "diseased group 105582 classes of the same width, more than 32767; at most 10169 keep it within 32767.",
         10169},
        // The same number typed otherwise: quoted as typed, with the number
        // it became.
        {Range(1, 10), Range(11, 40), {false, 32767, "3.2767e4"},
         "Error\nClass divisions in plot, user-specified No. in non-diseased group: \"3.2767e4\" (read as 32767) would "
         "give the diseased group 105582 classes of the same width, more than 32767; at most 10169 keep it within "
         "32767.",
         10169},
        // By default (w1 = 4.5, see the top): 11 to 200000 would need
        // Int(199989 / 4.5) = 44442 classes.
        {Range(1, 10), Group({11, 200000}), {true, std::nullopt, {}},
         "Error\nThe diseased group would need 44442 classes of width 4.5, more than 32767."},
        // One class over 10 to 171.1: the width 171.1 - 10 in single
        // precision, 161.10000610351562 in double, shown as the values give
        // it; 6E+06 / 161.10000610351562 = 37243.9 (NumPy) classes.
        {Group({10, 171.1}), Group({0, 6000000}), {true, std::nullopt, {}},
         "Error\nThe diseased group would need 37243 classes of width 161.1, more than 32767."},
    };
    for (const Case& c : cases) {
        MessageLog log;
        FrequencyPolygonPair out;
        EXPECT_FALSE(BuildFrequencyPolygons(test::Count(c.x1), c.x1, test::Count(c.x2), c.x2, c.options, out));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(out.healthy.k, 0);
        EXPECT_EQ(out.mostClasses, c.mostClasses);
    }
}

} // namespace
} // namespace vq
