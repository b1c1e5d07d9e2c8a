// The rounding by which a results figure that is 0 in exact arithmetic is
// told from one that is not, in the figure's own unit. Expected values by
// hand: a step of single precision at a size s is FLT_EPSILON s (2^-23 s),
// one of double DBL_EPSILON s (2^-52 s); the duplicates' means were
// computed in single precision with numpy (float32), whose sums of 674.57 +
// 365.59 and 673.98 + 366.18 are equal in exact arithmetic.
#include "platform/basic/FigureRounding.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(FigureRounding, AFigureBelowItsRoundingIsZero)
{
    const double single = FLT_EPSILON, dbl = DBL_EPSILON;
    const struct {
        const char* name;
        double value;
        double rounding;
        bool zero;
    } cases[] = {
        // A difference of two means of values held in single precision:
        // two steps of single precision at the size of the means.
        {"1.9 steps of single at 500", 1.9 * single * 500, SingleRounding(500), true},
        {"2.1 steps of single at 500", 2.1 * single * 500, SingleRounding(500), false},
        {"-1.9 steps at 1e14", -1.9 * single * 1e14, SingleRounding(-1e14), true},
        // (674.57 + 365.59) / 2 and (673.98 + 366.18) / 2 in single precision:
        // 520.0800170898438 and 520.0799560546875, one step apart.
        {"duplicate means equal in exact arithmetic", 520.0799560546875 - 520.0800170898438, SingleRounding(520.08),
         true},
        // Computed in double from 40 values: a step per value, 16 at least.
        {"a mean of 40 values averaging 0", 39.0 * dbl * 9, DoubleRounding(9, 40), true},
        {"41 steps at 9 of 40 values", 41.0 * dbl * 9, DoubleRounding(9, 40), false},
        {"15 steps of 3 values", 15.0 * dbl * 2, DoubleRounding(2, 3), true},
        {"17 steps of 3 values", 17.0 * dbl * 2, DoubleRounding(2, 3), false},
        // Without a rounding every figure that is not 0 shows.
        {"1e-300 without rounding", 1e-300, 0.0, false},
        {"-0 is 0", -0.0, 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double shown = ExactOrZero(c.value, c.rounding);
        if (c.zero) {
            EXPECT_EQ(shown, 0.0);
            EXPECT_FALSE(std::signbit(shown));
        } else {
            EXPECT_EQ(shown, c.value);
        }
    }
    EXPECT_TRUE(std::isnan(ExactOrZero(std::nan(""), 1.0)));
}

TEST(FigureRounding, UnitsOfFiguresFormedFromOthers)
{
    const double single = FLT_EPSILON;
    // Values up to 300 held in single precision.
    const FigureUnit y = SingleUnit(-300);
    EXPECT_EQ(y.size, 300);
    EXPECT_EQ(y.rounding, 600 * single);
    // Values as typed: their size, never a rounding.
    EXPECT_EQ(DataUnit(-0.035).size, 0.035);
    EXPECT_EQ(DataUnit(-0.035).rounding, 0.0);
    // A t: the difference's rounding over the SE, without a unit.
    const FigureUnit t = Over(y, -0.5);
    EXPECT_EQ(t.size, 0.0);
    EXPECT_EQ(t.rounding, 1200 * single);
    EXPECT_EQ(Over(y, 0.0).rounding, 0.0); // no SE: no rounding
    // A variance of values of rounding r: r^2; a sum of 8 squares 8 r^2.
    const FigureUnit unit{2, 1e-6};
    EXPECT_EQ(Squared(unit).size, 4);
    EXPECT_DOUBLE_EQ(Squared(unit).rounding, 1e-12);
    EXPECT_DOUBLE_EQ(Squared(unit, 8).rounding, 8e-12);
    // A percentage of a level of 50: the rounding times 100 over 50.
    EXPECT_DOUBLE_EQ(Over(Scaled(unit, 100), 50).rounding, 2e-6);
    // A slope of y in mol/L over x in µmol/L: a unit of 1e-6, never 0.
    const FigureUnit slope = PerUnit(DataUnit(4.5e-4), DataUnit(450));
    EXPECT_DOUBLE_EQ(slope.size, 1e-6);
    EXPECT_EQ(slope.rounding, 0.0);
    EXPECT_EQ(PerUnit(DataUnit(1), DataUnit(0)).size, 0.0);
}

} // namespace
} // namespace vq
