// Which figures are 0: a figure within the error its computation made (its
// distance from the figure formed again from the values as typed, with
// that figure's bound) is 0; one above it keeps its value. Expected figures
// by hand and from exact arithmetic (reckoned_cases.py).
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
    // A computed figure no farther from 0 than from the exact one (1e-8
    // where the exact figure is -3e-9) is within its error.
    EXPECT_EQ(DecideFigure(1e-8, Reckoned::Within(-3e-9, 1e-30)).Value(), 0.0);
    // ... and one nearer the exact figure than 0 is not.
    EXPECT_EQ(DecideFigure(1e-8, Reckoned::Within(9e-9, 1e-30)).Value(), 1e-8);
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

} // namespace
} // namespace vq
