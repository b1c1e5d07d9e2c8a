// Dot-plot placement: figures by hand from the placement rule (odd runs 0,
// +0.1, -0.1, ...; even runs +0.05, -0.05, +0.15, ...; bounds applied).
#include "stats/DotPlotPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vq {
namespace {

// Puts a 0 in front so the routine gets one-based values with n counting only the real ones,
// requires err to stay 0, and drops slot 0 again, so element i of the result is the position of
// the (i+1)th value.
std::vector<double> Spread(std::vector<double> values, DotPlotColumn column = {})
{
    values.insert(values.begin(), 0.0);
    int16_t err = 0;
    const int n = static_cast<int>(values.size()) - 1;
    std::vector<double> xs = SpreadDotPlotRuns(n, values, column, err);
    EXPECT_EQ(err, 0);
    return std::vector<double>(xs.begin() + 1, xs.end());
}

void ExpectPositions(const std::vector<double>& got, const std::vector<double>& want)
{
    // ASSERT stops the test on a size mismatch before the loop can index past the shorter vector.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12) << "point " << i + 1;
}

// values are given in order; positions holds the expected x of each value, without the unused slot
// 0.
struct PlacementCase {
    const char* name;
    std::vector<double> values;
    std::vector<double> positions;
};

TEST(DotPlotPlacement, RunsAroundFive)
{
    // Default column centred on 5; "three equal" traces the odd rule (5, 5 + 0.1, 5 - 0.1) and
    // "four equal" the even rule (5 ± 0.05, then 5 ± 0.15); unequal but close values such as 1 and
    // 1.005 still form one run.
    const PlacementCase cases[] = {
        {"apart", {2, 5, 9}, {5, 5, 5}},
        {"four equal", {3, 3, 3, 3}, {5.05, 4.95, 5.15, 4.85}},
        {"three equal", {7, 7, 7}, {5, 5.1, 4.9}},
        {"close values share a class", {1, 1.005, 2}, {5.05, 4.95, 5}},
        {"class 100 counts down from the top", {0, 99, 100}, {5, 5.05, 4.95}},
        {"two runs", {0, 5, 5, 6, 6, 100}, {5, 5.05, 4.95, 5.05, 4.95, 5}},
        {"unequal values in class 1", {0, 0.9, 100}, {5.05, 4.95, 5}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPositions(Spread(c.values), c.positions);
    }
}

TEST(DotPlotPlacement, LongRunsPileUpOnTheBounds)
{
    // 41 equal values make one odd run: point 2k sits at +0.1k and point 2k + 1 at -0.1k, held
    // within 3.5 to 6.5, so the last points pile up on the bounds.
    const std::vector<double> odd = Spread(std::vector<double>(41, 2.0));
    // Point 30 is the 15th to the right (offset 1.5), 32 the 16th (2.0, held).
    EXPECT_NEAR(odd[29], 6.5, 1e-12);
    // Point 31 is the 15th to the left, 5 - 1.5 = 3.5, already on the lower bound.
    EXPECT_NEAR(odd[30], 3.5, 1e-12);
    EXPECT_DOUBLE_EQ(odd[39], 6.5);
    EXPECT_DOUBLE_EQ(odd[40], 3.5);
    // 40 equal values make an even run: pair k sits at ±(0.05 + 0.1(k - 1)).
    const std::vector<double> even = Spread(std::vector<double>(40, 2.0));
    // The 31st point (16th pair, +1.55) is held at 6.5.
    EXPECT_DOUBLE_EQ(even[30], 6.5);
    // Point 29 opens pair 15: 5 + 0.05 + 1.4 = 6.45, still inside the bound.
    EXPECT_NEAR(even[28], 6.45, 1e-12);
}

TEST(DotPlotPlacement, GroupSpacingBoundsTheSpread)
{
    // Nine groups: step 0.4, bounds +-0.2 around the group's x.
    DotPlotColumn c{DotPlotSpread::kGroupSpacing, 3.4, 0.4};
    // Bounds 3.2 to 3.6: the sixth point (+0.3, 3.7) and seventh (-0.3, 3.1) are held at 3.6 and
    // 3.2.
    ExpectPositions(Spread({1, 1, 1, 1, 1, 1, 1}, c), {3.4, 3.5, 3.3, 3.6, 3.2, 3.6, 3.2});
    // The first pair of an even run is not bounded.
    DotPlotColumn narrow{DotPlotSpread::kGroupSpacing, 5, 0.05};
    // With spacing 0.05 the bounds are ±0.025: the first pair lands at ±0.05 beyond them, the
    // second pair (±0.15) is held at 5.025 and 4.975.
    ExpectPositions(Spread({1, 1, 1, 1}, narrow), {5.05, 4.95, 5.025, 4.975});
}

TEST(DotPlotPlacement, WideMembersHoldOneAndAHalf)
{
    double x = 0;
    int16_t err = 0;
    DotPlotTieXWide(1, 41, 21, 7, x, err);
    EXPECT_DOUBLE_EQ(x, 8.5);
    DotPlotTieXCentredWide(-1, 40, 20, 3.5, x, err);
    EXPECT_DOUBLE_EQ(x, 2.0);
    DotPlotTieXCentredWide(1, 4, 2, 3.5, x, err);
    EXPECT_NEAR(x, 3.65, 1e-12);
    // err is checked once after all three calls, so a failure here does not say which call set it.
    EXPECT_EQ(err, 0);
}

TEST(DotPlotPlacement, ManyValuesStayFinite)
{
    std::vector<double> v(10000);
    for (int i = 0; i < 10000; ++i)
        v[i] = (i % 37) * 0.5;
    std::sort(v.begin(), v.end());
    for (double x : Spread(v)) {
        // Every one of the 10000 positions must stay within the default bounds 3.5 to 6.5.
        EXPECT_GE(x, 3.5);
        EXPECT_LE(x, 6.5);
    }
}

} // namespace
} // namespace vq
