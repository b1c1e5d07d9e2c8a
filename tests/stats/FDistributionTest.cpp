// Expected figures: R's pf, gamma, beta and pbeta
// (tests/stats/ref/statslib2_reference.R), and for small degrees of freedom
// the twenty-coefficient fraction written out in Python
// (tests/stats/ref/f_probability_old_path.py).
#include "stats/FDistribution.h"

#include "platform/basic/VbError.h"

#include "Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

// Exact reference for Γ(0.5) = √π and B(0.5, 0.5) = π below.
const double kPi = 3.14159265358979323846;

// Runs f and returns the old error number it ends with, 0 when none.
template <typename F>
int ErrorOf(F f)
{
    // Only VbError is caught; any other exception leaves the test, and a normal return gives 0,
    // which never equals an expected error number.
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// P is the upper-tail probability: 0.05 at the critical values 4.10 for 2 and 10 and 161.4 for 1
// and 1; rel is the relative tolerance for that case.
struct FCase {
    int df1, df2;
    double F, P, rel;
};

void ExpectProbabilities(const std::vector<FCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.df1 << ", " << c.df2 << ", " << c.F);
        // -1 is no probability, so a call that writes nothing fails the comparison.
        double P = -1;
        FProbability(c.df1, c.df2, c.F, P);
        EXPECT_REL_NEAR(P, c.P, c.rel);
    }
}

TEST(FProbability, AgainstR)
{
    ExpectProbabilities({
        {2, 10, 4.10, 5.007754848108387e-02, 1e-9},
        {1, 10, 4.96, 5.008765056646813e-02, 1e-9},
        {1, 1, 161.4, 5.000734813956430e-02, 1e-9},
        {10, 20, 1.0, 4.755004684328920e-01, 1e-9},
        {2, 3, 1e6, 1.837113173581192e-09, 1e-9},
        {1, 342, 3.87, 4.996446289068110e-02, 1e-5}, // truncated fraction
        // Beyond the old limit of df1 + df2 = 343:
        {3, 400, 2.63, 4.981644633186540e-02, 1e-10},
        {1, 343, 3.87, 4.996210469748798e-02, 1e-10},
        {172, 172, 1.2, 1.164343089345982e-01, 1e-10},
        {300, 300, 1.1, 2.048087468763992e-01, 1e-10},
        {1000, 1000, 1.05, 2.202914825259343e-01, 1e-10},
        {5, 30000, 2.2, 5.140906368667057e-02, 1e-10},
        {32767, 32767, 1.01, 1.839061896187537e-01, 1e-8},
    });
}

TEST(FProbability, SmallDegreesOfFreedomKeepTheTwentyCoefficientFraction)
{
    // Where the fraction is visibly truncated (100/100 and 170/170 at F = 1
    // give 0.4999988 and 0.4999712, not 0.5) the figures stay those of the
    // established computation.
    ExpectProbabilities({
        {2, 10, 4.10, 0.050077548481083874, 1e-14},
        {1, 10, 4.96, 0.050087650566462236, 1e-14},
        {1, 1, 161.4, 0.050007348139564214, 1e-14},
        {100, 100, 1.0, 0.49999883461259709, 1e-14},
        {170, 170, 1.0, 0.49997121206828965, 1e-14},
        {1, 342, 3.87, 0.049964443814953241, 1e-14},
    });
}

TEST(FProbability, EndsOfTheRange)
{
    double P = -1;
    FProbability(3, 7, 0.0, P);
    EXPECT_EQ(P, 1.0); // x = 1, complementary form
    FProbability(4, 4, 1.0, P);
    EXPECT_NEAR(P, 0.5, 1e-12); // x equals the switch point
    // Far in the tail P must stay non-negative and tiny; with 500 and 500 it reaches 0 exactly.
    FProbability(2, 2, 1e300, P);
    EXPECT_GE(P, 0.0);
    EXPECT_LT(P, 1e-290);
    FProbability(500, 500, 1e300, P);
    EXPECT_EQ(P, 0.0);
}

TEST(FProbability, ImpossibleArgumentsAreRunTimeErrors)
{
    struct Case {
        int df1, df2;
        double F;
        int error;
    };
    // Each failure must leave P at 0.123, so no case writes P before it throws; with 3, 0 and F 0
    // the denominator 3·0 + 0 is 0 and the call ends in division by zero, not the invalid call
    // that 10, 0 and F 2 give.
    const Case cases[] = {
        {0, 10, 2.0, kErrInvalidCall},
        {10, 0, 2.0, kErrInvalidCall},
        {-3, 10, 2.0, kErrInvalidCall},
        {3, 0, 0.0, kErrDivisionByZero}, // df1 F + df2 = 0
        {3, 10, std::nan(""), kErrInvalidCall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.df1 << ", " << c.df2 << ", " << c.F);
        double P = 0.123;
        EXPECT_EQ(ErrorOf([&] { FProbability(c.df1, c.df2, c.F, P); }), c.error);
        EXPECT_EQ(P, 0.123);
    }
}

TEST(GammaFunction, ValuesAndLimits)
{
    EXPECT_EQ(GammaFunction(1), 1.0);
    EXPECT_EQ(GammaFunction(2), 1.0);
    EXPECT_REL_NEAR(GammaFunction(0.5), 1.77245385090552, 1e-14);
    EXPECT_REL_NEAR(GammaFunction(0.5), std::sqrt(kPi), 1e-14);
    EXPECT_REL_NEAR(GammaFunction(5), 24, 1e-14);
    EXPECT_REL_NEAR(GammaFunction(7), 720, 1e-14);
    EXPECT_REL_NEAR(GammaFunction(10.5), 1133278.3889487833, 1e-13);
    EXPECT_REL_NEAR(GammaFunction(171.5), 9.4833675668e+307, 1e-10);
    EXPECT_REL_NEAR(LogGammaFunction(1000), 5905.2204232091809, 1e-14);

    // Γ(172) = 171! ≈ 1.2e308... beyond the largest double, whereas Γ(171.5) just fits;
    // LogGammaFunction(1000) stays finite where Γ(1000) could not.
    EXPECT_EQ(ErrorOf([] { GammaFunction(172); }), kErrOverflow);
    EXPECT_EQ(ErrorOf([] { GammaFunction(0); }), kErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { GammaFunction(-0.5); }), kErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { LogGammaFunction(0); }), kErrInvalidCall);
}

TEST(BetaFunction, ValuesAndLimits)
{
    EXPECT_REL_NEAR(BetaFunction(0.5, 0.5), kPi, 1e-14);
    EXPECT_REL_NEAR(BetaFunction(1, 1), 1, 1e-15);
    EXPECT_REL_NEAR(BetaFunction(2.5, 3.5), 0.036815538909255, 1e-13);
    // B(100, 72) itself is tiny, yet the call ends in overflow, as Γ(172) does above since 100 +
    // 72 = 172.
    EXPECT_EQ(ErrorOf([] { BetaFunction(100, 72); }), kErrOverflow);
    EXPECT_EQ(ErrorOf([] { BetaFunction(0, 1); }), kErrInvalidCall);
}

TEST(IncompleteBeta, ValuesAndEnds)
{
    EXPECT_REL_NEAR(IncompleteBeta(2.5, 3.5, 0.3), 0.296752989295666, 1e-10);
    // The ends x = 0 and 1 give exactly 0 and 1 for small and large parameters; x outside 0 to 1
    // or a zero parameter is an invalid call.
    EXPECT_EQ(IncompleteBeta(2.5, 3.5, 0.0), 0.0);
    EXPECT_EQ(IncompleteBeta(2.5, 3.5, 1.0), 1.0);
    EXPECT_EQ(IncompleteBeta(200, 300, 0.0), 0.0);
    EXPECT_EQ(IncompleteBeta(200, 300, 1.0), 1.0);
    EXPECT_EQ(ErrorOf([] { IncompleteBeta(0, 3, 0.5); }), kErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { IncompleteBeta(2.5, 3.5, -0.2); }), kErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { IncompleteBeta(200, 300, 1.5); }), kErrInvalidCall);
}

} // namespace
} // namespace vq
