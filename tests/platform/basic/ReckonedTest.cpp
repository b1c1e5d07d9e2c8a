// Figures formed again from the values as typed, with the bound of their
// distance from the exact figure. Expected figures: exact rational
// arithmetic on the decimals as typed (reckoned_cases.py beside this file).
#include "platform/basic/Reckoned.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

std::vector<Reckoned> Typed(const std::vector<double>& values)
{
    std::vector<Reckoned> typed;
    for (double v : values)
        typed.push_back(Reckoned::Typed(v));
    return typed;
}

// The exact figure lies within the bound of the reckoned one, and the
// bound within 1e-28 of the values it is formed from (of `size`).
void ExpectWithin(const Reckoned& r, double exact, double size, const std::string& what)
{
    EXPECT_TRUE(r.Known()) << what;
    EXPECT_LE(std::fabs(r.Value() - exact), r.Error() + std::fabs(exact) * 0x1p-52) << what;
    EXPECT_LT(r.Error(), 1e-28 * size) << what;
}

TEST(Reckoned, AValueStandsForItsShortestText)
{
    // 13.6 is the double 13.59999999999999964...: the typed 13.6 lies
    // 3.5527136788005009e-16 above it.
    const Reckoned typed = Reckoned::Typed(13.6);
    const Reckoned held = Reckoned::Exact(13.6);
    ExpectWithin(typed - held, 3.552713678800501e-16, 13.6, "13.6 - double(13.6)");
    EXPECT_FALSE((typed - held).MayBeZero());
    // A single stands for its own shortest text: 0.1f for 0.1.
    EXPECT_TRUE((Reckoned::Typed(0.1f) - Reckoned::Typed(0.1)).MayBeZero());
    // 250000.9f is 250000.90625 and stands for 250000.9.
    ExpectWithin(Reckoned::Typed(250000.9f) - Reckoned::Exact(250000.90625), -0.00625, 250000.9, "250000.9f");
    // A single above 2^24 stands for its shortest text, not its whole
    // number: 5.1e9f is 5100000256.
    EXPECT_TRUE((Reckoned::Typed(5.1e9f) - Reckoned::Exact(5.1e9)).MayBeZero());
    EXPECT_EQ(Reckoned::Typed(16777216.0f).Value(), 16777216.0);
    // A double formed by arithmetic stands for the 15 digits the worksheet
    // shows of it: 0.1 + 0.2 (0.30000000000000004) for 0.3, 1.1 x 3
    // (3.3000000000000003) for 3.3.
    const volatile double a = 0.1, b = 0.2, c = 1.1;
    EXPECT_TRUE((Reckoned::Typed(a + b) - Reckoned::Typed(0.3)).MayBeZero());
    EXPECT_FALSE((Reckoned::Typed(a + b) - Reckoned::Exact(a + b)).MayBeZero());
    EXPECT_TRUE((Reckoned::Typed(c * 3) - Reckoned::Typed(3.3)).MayBeZero());
    // Whole numbers are exact; a value not finite is not known.
    EXPECT_EQ(Reckoned::Typed(224436.0).Error(), 0.0);
    EXPECT_EQ(Reckoned::Typed(-3.0f).Value(), -3.0);
    EXPECT_FALSE(Reckoned::Typed(std::nan("")).Known());
    EXPECT_FALSE(Reckoned::Typed(INFINITY).Known());
    // Far out in the exponent range; at its ends a value stands for
    // itself, to half a step of double.
    ExpectWithin(Reckoned::Typed(1.5e250) * Reckoned::Typed(1e-250), 1.5, 1.5e250, "1.5e250 * 1e-250");
    ExpectWithin(Reckoned::Typed(1e-7) / Reckoned::Exact(3), 3.3333333333333334e-08, 1e-7, "1e-7 / 3");
    EXPECT_EQ(Reckoned::Typed(1.5e300).Value(), 1.5e300);
    EXPECT_EQ(Reckoned::Typed(1.5e300).Error(), 1.5e300 * 0x1p-52);
}

// A sum of cubes of deviations that is 0 in exact arithmetic on the
// decimals (and 6.9E-19 on the doubles that hold them) comes out within
// its bound of 0; a real figure of 1e-5 of values of 25000 lies far
// outside its bound.
TEST(Reckoned, ZeroOnTheValuesAsTypedIsToldFromASmallRealFigure)
{
    const std::vector<Reckoned> v = Typed({2.31, 2.35, 2.36, 2.37, 2.41});
    Reckoned sum;
    for (const Reckoned& x : v)
        sum += x;
    const Reckoned mean = sum / Reckoned::Exact(5);
    Reckoned cubes;
    for (const Reckoned& x : v)
        cubes += (x - mean) * (x - mean) * (x - mean);
    EXPECT_TRUE(cubes.MayBeZero()) << cubes.Value() << " +- " << cubes.Error();
    EXPECT_LT(cubes.Error(), 1e-29);

    const Reckoned difference = Reckoned::Typed(25000.02566) - Reckoned::Typed(25000.02565);
    ExpectWithin(difference, 1e-5, 25000, "25000.02566 - 25000.02565");
    EXPECT_FALSE(difference.MayBeZero());

    // Near-constant values: the mean difference of 9e6 + 1, 2, 4 and
    // 9e6 + 3, 3, 3 is 2/3.
    Reckoned a, b;
    for (double x : {9000001.0, 9000002.0, 9000004.0})
        a += Reckoned::Typed(x);
    for (double x : {9000003.0, 9000003.0, 9000003.0})
        b += Reckoned::Typed(x);
    ExpectWithin((b - a) / Reckoned::Exact(3), 2.0 / 3, 9e6, "mean difference of near-constant values");
}

TEST(Reckoned, RootsAndQuotientsCarryTheBound)
{
    const Reckoned two = Reckoned::Typed(2.0);
    const Reckoned root = Sqrt(two);
    EXPECT_TRUE((root * root - two).MayBeZero());
    ExpectWithin(root, std::sqrt(2.0), 2, "sqrt 2");
    // A number whose bound reaches 0 has a root from 0 up, and divides
    // nothing: the quotient is not known.
    const Reckoned nearZero = Reckoned::Within(1e-20, 1e-19);
    EXPECT_TRUE(Sqrt(nearZero).Known());
    EXPECT_TRUE(Sqrt(nearZero).MayBeZero());
    EXPECT_FALSE((two / nearZero).Known());
    EXPECT_FALSE((two / Reckoned()).Known());
    EXPECT_FALSE((two / nearZero + two).Known());
    EXPECT_FALSE((two / nearZero).MayBeZero());
    // A number below 0 beyond its bound has no root.
    EXPECT_FALSE(Sqrt(Reckoned::Exact(-1)).Known());
    // The bound of a quotient grows with that of the divisor.
    const Reckoned rough = Reckoned::Within(4, 1e-3);
    const Reckoned q = Reckoned::Exact(8) / rough;
    EXPECT_NEAR(q.Value(), 2, 1e-15);
    EXPECT_GE(q.Error(), 8 * 1e-3 / (4 * 4));
    EXPECT_LT(q.Error(), 8 * 1e-3 / (4 * 3.99) * 1.01);
}

// Each operation carries its operands' bounds (by hand: a sum the sum of
// the bounds; a product of 2 within 1e-3 and 3 within 2e-3 lies within
// 2 x 2e-3 + 3 x 1e-3 + 1e-3 x 2e-3 = 7.002e-3 of 6; the root of 4 within
// 1e-3 within 1e-3 / (2 x sqrt(3.999)) = 2.5003e-4 of 2).
TEST(Reckoned, OperationsCarryTheBoundsOfTheirOperands)
{
    const Reckoned a = Reckoned::Within(2, 1e-3), b = Reckoned::Within(3, 2e-3);
    const struct {
        const char* what;
        Reckoned r;
        double value, low, high; // the bound lies between low and high
    } cases[] = {
        {"sum", a + b, 5, 3e-3, 3e-3 * (1 + 1e-12)},
        {"difference", a - b, -1, 3e-3, 3e-3 * (1 + 1e-12)},
        {"product", a * b, 6, 7.002e-3, 7.002e-3 * (1 + 1e-12)},
        {"root", Sqrt(Reckoned::Within(4, 1e-3)), 2, 2.5e-4, 2.5004e-4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.Value(), c.value) << c.what;
        EXPECT_GE(c.r.Error(), c.low) << c.what;
        EXPECT_LE(c.r.Error(), c.high) << c.what;
    }
    // So 0 is within the bound of a difference of products that the bounds
    // reach, and not beyond them.
    EXPECT_TRUE((a * b - Reckoned::Exact(6.007)).MayBeZero());
    EXPECT_FALSE((a * b - Reckoned::Exact(6.0071)).MayBeZero());
}


// A sum or a product of two doubles is exact in a pair and adds no bound
// of its own, even near the bottom of the exponent range; a sum of pairs,
// and a product whose low part falls below the range, rounds and bounds
// that rounding (reckoned_cases.py).
TEST(Reckoned, RoundingOfSumsAndProducts)
{
    const Reckoned onePlus = Reckoned::Exact(1 + 0x1p-52);
    const Reckoned square = onePlus * onePlus; // 1 + 2^-51 + 2^-104, held whole
    const Reckoned tinyBit = Reckoned::Exact(0x1p-200);
    const Reckoned nearBottom = Reckoned::Exact((1 + 0x1p-52) * 0x1p-500) * Reckoned::Exact((1 + 0x1p-52) * 0x1p-520);
    const struct {
        const char* what;
        Reckoned r;
        bool zero;    // the exact figure is 0
        double exact; // the exact figure (where it is a double), else 0
    } cases[] = {
        {"3e-308 - 2.5e-308", Reckoned::Exact(3e-308) - Reckoned::Exact(2.5e-308), false, 5.000000000000004e-309},
        {"(P + 2^-200) - P - 2^-200", (square + tinyBit) - square - tinyBit, true, 0},
        {"(1 + 2^-52)^2 - (1 + 2^-51)", square - Reckoned::Exact(1 + 0x1p-51), false, 0x1p-104},
        // 2^-1124 exactly, below every double.
        {"((1 + 2^-52) 2^-500) ((1 + 2^-52) 2^-520) - (1 + 2^-51) 2^-1020",
         nearBottom - Reckoned::Exact((1 + 0x1p-51) * 0x1p-1020), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.r.Known());
        if (c.zero) {
            EXPECT_TRUE(c.r.MayBeZero());
        } else if (c.exact != 0) {
            EXPECT_EQ(c.r.Value(), c.exact);
            EXPECT_FALSE(c.r.MayBeZero());
        } else {
            // The pair holds 0; the bound must reach the exact figure.
            EXPECT_EQ(c.r.Value(), 0.0);
            EXPECT_GT(c.r.Error(), 0.0);
        }
    }
}

} // namespace
} // namespace vq
