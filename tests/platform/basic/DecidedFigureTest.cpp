// Which figures are 0: a figure whose exact value (formed again from the
// values as typed, with its bound) lies within the error its computation
// made (the distance between the two) is 0; one above it keeps its value.
// Expected figures by hand and from exact arithmetic (reckoned_cases.py).
#include "platform/basic/DecidedFigure.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(DecidedFigure, AFigureWithinTheErrorItsComputationMadeIsZero)
{
    // The skewness of 2.31 2.35 2.36 2.37 2.41 as double arithmetic leaves
    // it, against the exact 0 of the values as typed.
    const ResultFigure skewness = DecideFigure(-2.0709e-14, Reckoned::Within(1e-32, 1e-30));
    EXPECT_EQ(skewness.Value(), 0.0);
    EXPECT_FALSE(std::signbit(skewness.Value()));
    // -0 shows as 0.
    EXPECT_FALSE(std::signbit(DecideFigure(-0.0, Reckoned()).Value()));
    // A mean difference of 0.005 of 3,000 pairs, computed to within 1e-7:
    // far above that error, it keeps every digit.
    EXPECT_EQ(DecideFigure(0.0050001234, Reckoned::Within(0.005, 1e-30)).Value(), 0.0050001234);
    // A figure of 1e-12 whose exact value is 1e-12 is kept, however small.
    EXPECT_EQ(DecideFigure(1.0000001e-12, Reckoned::Within(1e-12, 1e-40)).Value(), 1.0000001e-12);
    // An exact figure no farther from 0 than from the computed one is
    // within the computation's error: -3e-9 computed as 1e-8 (1.3e-8 off),
    // 6e-11 computed as 5.5e-7 (an intercept whose single-precision sums
    // made it 9,000 times larger), 1e-8 computed as 2.1e-8.
    const struct {
        double computed, exact;
        bool zero;
    } cases[] = {
        {1e-8, -3e-9, true},
        {5.5261e-7, 6e-11, true},
        {2.1e-8, 1e-8, true},
        // ... and one farther from 0 than the computation's error is not,
        // above the exact figure or below it.
        {1e-8, 9e-9, false},
        {1.9e-8, 1e-8, false},
        {4e-9, 1e-8, false},
        {-4e-9, -1e-8, false},
    };
    for (const auto& c : cases) {
        const double shown = DecideFigure(c.computed, Reckoned::Within(c.exact, 1e-30)).Value();
        EXPECT_EQ(shown, c.zero ? 0.0 : c.computed) << c.computed << " of " << c.exact;
    }
    // The exact figure's own bound counts with the error: 1e-8 within
    // 1e-9 of it, computed as 1.05e-8, may be 9e-9 and is not 0; within
    // 1e-8 of it, it may be 0.
    EXPECT_EQ(DecideFigure(1.05e-8, Reckoned::Within(1e-8, 1e-9)).Value(), 1.05e-8);
    EXPECT_EQ(DecideFigure(1.05e-8, Reckoned::Within(1e-8, 1e-8)).Value(), 0.0);
}

TEST(DecidedFigure, AFigureWhoseExactFigureIsNotKnownStaysAsComputed)
{
    // A quotient by a number that may be 0 is not known: nothing is zeroed.
    const Reckoned unknown = Reckoned::Exact(1) / Reckoned::Within(1e-20, 1e-19);
    ASSERT_FALSE(unknown.Known());
    EXPECT_EQ(DecideFigure(2.5e-15, unknown).Value(), 2.5e-15);
    EXPECT_TRUE(std::isnan(DecideFigure(std::nan(""), Reckoned()).Value()));
}

TEST(DecidedFigure, ASpreadIsZeroWhereWhatItSpreadsDoesNotVary)
{
    EXPECT_EQ(DecideSpread(1.4e-17, false).Value(), 0.0);
    EXPECT_EQ(DecideSpread(1.4e-17, true).Value(), 1.4e-17);
}

// A value of the data held in single precision lists as the number typed;
// one formed in single precision (a mean of two replicates) as its figure
// of the values typed where single rounding alone parts them. The singles
// (struct.pack('f', ...) in Python): 1954.94 is held as 1954.93994140625,
// 378000000000 as 378000015360, the mean of 8.7 and 8.9 comes out as
// 8.799999237060547 (8.8 is held as 8.800000190734863), 8.8003 as
// 8.800299644470215.
TEST(DecidedFigure, AValueHeldInSinglePrecisionListsAsTyped)
{
    EXPECT_EQ(ResultFigure::AsHeld(1954.94f).Value(), 1954.94);
    EXPECT_EQ(ResultFigure::AsHeld(378000000000.0f).Value(), 378000000000.0);
    EXPECT_EQ(ResultFigure::AsHeld(-0.05f).Value(), -0.05);
    const float mean = (8.7f + 8.9f) / 2.0f;
    const Reckoned typedMean = (Reckoned::Typed(8.7) + Reckoned::Typed(8.9)) / Reckoned::Exact(2);
    const struct {
        const char* name;
        float held;
        Reckoned exact;
        double shown;
    } cases[] = {
        {"a value as typed", 125.91f, Reckoned::Typed(125.91f), 125.91},
        {"a mean of replicates one unit of single below its figure", mean, typedMean, 8.8},
        {"a value farther from its figure than single rounding", 8.8003f, Reckoned::Typed(8.8), 8.8003},
        {"a mean that is 0 as typed", (1.1f + -1.1f) / 2.0f, Reckoned(), 0.0},
        {"a value whose figure is not known", 2.5f, Reckoned::Typed(1.0) / Reckoned(), 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecideHeld(c.held, c.exact).Value(), c.shown);
    }
    // A double held is decided as any figure.
    EXPECT_EQ(DecideHeld(1954.94, Reckoned::Typed(1954.94)).Value(), 1954.94);
}

} // namespace
} // namespace vq
