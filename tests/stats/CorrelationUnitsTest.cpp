// Pearson's r of values held in single precision, in any unit from 1e-41
// (subnormal singles) to 1e36. Expected figures: ref/correlation_units.R
// (R's cor of the same single values, output in ref/correlation_units.out).
#include "stats/Correlation.h"

#include "MessageLog.h"
#include "OneBased.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

const double kUnitX[] = {4.12, 5.37, 6.01, 7.45, 8.93, 10.2, 12.76, 15.1, 3.88, 9.64};
const double kUnitY[] = {4.30, 5.21, 6.35, 7.12, 9.40, 10.05, 13.30, 14.62, 4.02, 9.99};

std::vector<float> SingleInUnit(const double (&v)[10], double factor)
{
    std::vector<float> out{0.0f};
    for (double x : v)
        out.push_back(static_cast<float>(x * factor));
    return out;
}

struct CorrelationUnitCase {
    double factor, r;
};

// correlation_units.R
const CorrelationUnitCase kCorrelationUnitCases[] = {
    {1e-41, 0.99551559174127502},
    {9.9999999999999996e-39, 0.99551589721644829},
    {1.0000000000000001e-31, 0.99551589562454179},
    {9.9999999999999996e-24, 0.99551589172844468},
    {9.9999999999999998e-13, 0.9955158956824901},
    {3.7e-09, 0.99551589311747779},
    {2.5000000000000001e-05, 0.99551589587963951},
    {0.055500000000000001, 0.99551589530805362},
    {1, 0.99551590014355518},
    {88.400000000000006, 0.99551589547399533},
    {1000000000, 0.99551589633671944},
    {6020000000000, 0.99551589458210843},
    {1000000000000000, 0.99551589718976363},
    {1e+19, 0.99551590181997263},
    {1e+20, 0.99551590073426666},
    {1e+30, 0.99551590161408277},
    {1e+36, 0.99551589324297451},
};

// Neither the products of the deviations (1e-46 at 1e-23, 1e40 at 1e20)
// nor their sums leave single precision: r is that of the values in every
// unit, kept in single or in double by the caller.
TEST(CorrelationUnits, SinglePrecisionCorrelationInAnyUnit)
{
    test::MessageLog log;
    for (const CorrelationUnitCase& c : kCorrelationUnitCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.factor);
        const std::vector<float> x = SingleInUnit(kUnitX, c.factor);
        const std::vector<float> y = SingleInUnit(kUnitY, c.factor);
        double r = 0;
        ASSERT_TRUE(CorrelationCoefficient(10, x, y, r));
        EXPECT_NEAR(r, c.r, 2e-7);
        float rf = 0;
        ASSERT_TRUE(CorrelationCoefficient(10, x, y, rf));
        EXPECT_NEAR(rf, c.r, 2e-7);
    }
    EXPECT_TRUE(log.Messages().empty());
}

// A unit that is a power of two changes no bit of r: the sums are those of
// the values as given, rounded alike, in single and in double precision.
TEST(CorrelationUnits, PowersOfTwoGiveTheSameFigure)
{
    const std::vector<float> x = SingleInUnit(kUnitX, 1);
    const std::vector<float> y = SingleInUnit(kUnitY, 1);
    double base = 0;
    ASSERT_TRUE(CorrelationCoefficient(10, x, y, base));
    for (const int power : {-120, -76, -30, 0, 24, 100, 120}) {
        SCOPED_TRACE(testing::Message() << "x 2^" << power);
        std::vector<float> sx(x), sy(y);
        std::vector<double> dx{0.0}, dy{0.0};
        for (std::size_t i = 1; i < x.size(); ++i) {
            sx[i] = std::ldexp(x[i], power);
            sy[i] = std::ldexp(y[i], power);
            dx.push_back(std::ldexp(static_cast<double>(kUnitX[i - 1]), power));
            dy.push_back(std::ldexp(static_cast<double>(kUnitY[i - 1]), power));
        }
        double r = 0;
        ASSERT_TRUE(CorrelationCoefficient(10, sx, sy, r));
        EXPECT_EQ(r, base);
        ASSERT_TRUE(CorrelationCoefficient(10, dx, dy, r));
        EXPECT_NEAR(r, 0.9955158966562575, 1e-14); // R: cor(x, y) of the decimals
    }
}

// Values that are all equal in any unit still fail, with the routine's one
// message.
TEST(CorrelationUnits, EqualValuesFailInAnyUnit)
{
    for (const double factor : {1e-41, 1e-23, 1.0, 1e20, 1e36}) {
        SCOPED_TRACE(testing::Message() << "x " << factor);
        test::MessageLog log;
        const std::vector<float> x = SingleInUnit(kUnitX, factor);
        const std::vector<float> y(11, static_cast<float>(7.25 * factor));
        double r = 0.25;
        EXPECT_FALSE(CorrelationCoefficient(10, x, y, r));
        EXPECT_EQ(r, 0.25);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in correlation computation"});
    }
}

} // namespace
} // namespace vq
