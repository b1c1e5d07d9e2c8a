// The ticks of an axis: steps of 1, 2 or 5 times a power of ten, the same
// decimals on every label, and a larger step where labels would crowd.
// Labels here are 6 pixels per character wide and 12 pixels high; the
// expected ticks are counted by hand from the range and the step.
#include "platform/chart/ChartTicks.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

double Wide(const QString& s) { return 6.0 * s.size(); }
double High(const QString&) { return 12.0; }

TEST(ChartTicks, LabelsShowTheDecimalsOfTheStepAndFitTheAxis)
{
    struct Case {
        const char* what;
        double lo, hi, step, length;
        bool horizontal;
        QStringList labels;
    };
    const Case cases[] = {
        // Standardized residuals of six pairs on a short y axis: 0.5 apart
        // is 150 * 0.5 / 3.5 = 21.4 pixels, room for 12 + 2.
        {"residuals, tall enough", -2, 1.5, 0.5, 150, false, {"-2.0", "-1.5", "-1.0", "-0.5", "0.0", "0.5", "1.0", "1.5"}},
        // 60 pixels: 0.5 gives 8.6 pixels, 1 gives 17.1.
        {"residuals, short axis", -2, 1.5, 0.5, 60, false, {"-2", "-1", "0", "1"}},
        // 30 pixels: 1 gives 8.6, 2 gives 17.1.
        {"residuals, very short", -2, 1.5, 0.5, 30, false, {"-2", "0"}},
        // x from 0 to 1000 on 200 pixels: "1000" is 24 wide, with a gap of
        // 6 it needs 30; step 100 is 20 pixels, 200 is 40.
        {"x, narrow", 0, 1000, 100, 200, true, {"0", "200", "400", "600", "800", "1000"}},
        {"x, wide", 0, 1000, 100, 600, true, {"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}},
        // A step off the ladder is taken to the ladder: 0.03 -> 0.02.
        {"small values", 0.01, 0.09, 0.03, 400, true, {"0.02", "0.04", "0.06", "0.08"}},
        // Ticks through zero never read "-0".
        {"through zero", -0.3, 0.3, 0.1, 400, true, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        // No length known: the step asked for.
        {"not laid out", 0, 10, 2, 0, true, {"0", "2", "4", "6", "8", "10"}},
    };
    for (const Case& k : cases) {
        const AxisTicks t = ChooseTicks(k.lo, k.hi, k.step, k.length, k.horizontal ? Wide : High, k.horizontal ? 6 : 2);
        EXPECT_EQ(t.labels, k.labels) << k.what << ": " << t.labels.join(' ').toStdString();
        ASSERT_EQ(t.values.size(), static_cast<size_t>(t.labels.size())) << k.what;
    }
}

TEST(ChartTicks, DegenerateRangesGiveNoTicksAndNeverHang)
{
    EXPECT_TRUE(ChooseTicks(1, 1, 0.5, 100, Wide, 6).values.empty());
    EXPECT_TRUE(ChooseTicks(0, std::numeric_limits<double>::infinity(), 1, 100, Wide, 6).values.empty());
    EXPECT_TRUE(ChooseTicks(std::nan(""), 1, 1, 100, Wide, 6).values.empty());
    // A step of zero or a huge range still ends with a handful of ticks.
    EXPECT_LE(ChooseTicks(0, 1, 0, 100, Wide, 6).values.size(), 2u);
    EXPECT_LE(ChooseTicks(-1e300, 1e300, 1e-300, 500, Wide, 6).values.size(), 101u);
    // Reversed ends are the same range.
    EXPECT_EQ(ChooseTicks(10, 0, 2, 0, Wide, 6).labels, ChooseTicks(0, 10, 2, 0, Wide, 6).labels);
}

TEST(ChartTicks, LabelsNeverReadMinusZero)
{
    EXPECT_EQ(TickLabel(-1e-17, 1), "0.0");
    EXPECT_EQ(TickLabel(-0.0, 0), "0");
    EXPECT_EQ(TickLabel(-0.04, 1), "0.0");
    EXPECT_EQ(TickLabel(-0.05, 2), "-0.05");
    EXPECT_EQ(TickLabel(2.5, 1), "2.5");
}

} // namespace
} // namespace vq
