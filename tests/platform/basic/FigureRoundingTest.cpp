// The rounding a value carries as held, what arithmetic adds, and which
// figures are 0. Expected values by hand: 13.6 in single precision is
// 13.6000003814697265625 (3.814697265625E-07 from 13.6); a whole number
// below 2^24 is a single exactly; 16777217 is held as 16777216; a unit
// roundoff of single is 2^-24, of double 2^-53.
#include "platform/basic/FigureRounding.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

TEST(FigureRounding, TheRoundingAValueCarriesAsHeld)
{
    // Its distance from the shortest text that reads as the single.
    EXPECT_EQ(HeldRounding(224436.0f), 0.0);
    EXPECT_EQ(HeldRounding(0.25f), 0.0);
    EXPECT_NEAR(HeldRounding(13.6f), 3.814697265625e-07, 1e-15);
    EXPECT_NEAR(HeldRounding(250000.9f), 0.00625, 1e-9); // 250000.90625
    // Typed 240823470, held as 240823472 (a step of 16 there).
    EXPECT_EQ(HeldRounding(240823470.0f), 2.0);
    // A mean of two singles that is no single carries half a step.
    EXPECT_EQ(HeldRoundingOfSingles(224435.5), 0.0);
    EXPECT_DOUBLE_EQ(HeldRoundingOfSingles((13.6 + double(13.7f)) / 2 + 1e-9), 0.5 * std::ldexp(1.0, -20));
}

TEST(FigureRounding, WhatArithmeticAdds)
{
    EXPECT_DOUBLE_EQ(ArithmeticRounding(-8, 3, true), 3 * 8 * std::ldexp(1.0, -24));
    EXPECT_DOUBLE_EQ(ArithmeticRounding(8, 40, false), 40 * 8 * std::ldexp(1.0, -53));
    EXPECT_DOUBLE_EQ(ArithmeticRounding(8, 0, false), 8 * std::ldexp(1.0, -53));
}

TEST(FigureRounding, AFigureWithinItsRoundingIsDecidedZero)
{
    EXPECT_EQ(Decided(1e-17, 1e-16), 0.0);
    EXPECT_FALSE(std::signbit(Decided(-1e-17, 1e-16)));
    EXPECT_FALSE(std::signbit(Decided(-0.0, 0.0)));
    // Above its rounding a figure stands, however small beside others.
    EXPECT_EQ(Decided(0.025, 1e-14), 0.025);
    EXPECT_EQ(Decided(1e-300, 0.0), 1e-300);
    EXPECT_TRUE(std::isnan(Decided(std::nan(""), 1.0)));
}

TEST(FigureRounding, ValuesEqualWithinTheirRounding)
{
    const std::vector<double> v = {0, 10.0, 10.3, 10.1};
    // Intervals 9.8-10.2, 10.1-10.5, 9.9-10.3 share 10.1 to 10.2.
    EXPECT_TRUE(EqualWithin(v.data(), 3, [](int) { return 0.2; }));
    EXPECT_FALSE(EqualWithin(v.data(), 3, [](int) { return 0.149; }));
    // Without rounding only equal values.
    const std::vector<double> same = {0, 2.5, 2.5, 2.5};
    EXPECT_TRUE(EqualWithin(same.data(), 3, [](int) { return 0.0; }));
    EXPECT_FALSE(EqualWithin(v.data(), 3, [](int) { return 0.0; }));
}

TEST(FigureRounding, UnitsOfFiguresFormedFromOthers)
{
    EXPECT_EQ(DataUnit(-0.035).size, 0.035);
    EXPECT_EQ(Squared(DataUnit(2)).size, 4);
    EXPECT_DOUBLE_EQ(PerUnit(DataUnit(4.5e-4), DataUnit(450)).size, 1e-6);
    EXPECT_EQ(PerUnit(DataUnit(1), DataUnit(0)).size, 0.0);
    // A slope of data of like size is a figure without a unit; one of
    // mmol/L against mg/dL keeps the unit of its small ratio.
    EXPECT_EQ(PerUnit(DataUnit(1548), DataUnit(1485)).size, 0.0);
    EXPECT_EQ(PerUnit(DataUnit(450), DataUnit(25)).size, 0.0);
    EXPECT_DOUBLE_EQ(PerUnit(DataUnit(25), DataUnit(450)).size, 25.0 / 450);
    // A polynomial's coefficients: b0 in y's unit, b1 a slope's, b2 and on
    // y over x to the power (data up to 2 and 10: 2 / 100, 2 / 1000).
    EXPECT_EQ(PowerUnit(DataUnit(2), DataUnit(10), 0).size, 2.0);
    EXPECT_EQ(PowerUnit(DataUnit(2), DataUnit(10), 1).size, 0.0);
    EXPECT_DOUBLE_EQ(PowerUnit(DataUnit(2), DataUnit(10), 2).size, 0.02);
    EXPECT_DOUBLE_EQ(PowerUnit(DataUnit(2), DataUnit(10), 3).size, 0.002);
    EXPECT_EQ(PowerUnit(DataUnit(2), DataUnit(0), 2).size, 0.0);
}

} // namespace
} // namespace vq
