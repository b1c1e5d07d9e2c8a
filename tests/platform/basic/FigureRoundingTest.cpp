// The units figures are shown in. Expected values by hand.
#include "platform/basic/FigureRounding.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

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
