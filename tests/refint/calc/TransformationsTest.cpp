// Symmetry searches, the modulus search and the back-transformations.
// Paths and figures: hand computation of the search rules on the fixtures
// below and R (ref/parametric.R, which runs the same searches with R's own
// skewness and kurtosis formulas).
#include "refint/calc/Transformations.h"

#include "stats/MessageLog.h"
#include "stats/Normality.h"
#include "stats/OneBased.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vq {
namespace {

std::vector<float> ExpGrid(bool leftSkewed)
{
    // e^(-2.0), e^(-1.8), ..., e^(2.0), or 10 minus these.
    std::vector<float> x(22, 0.0f);
    for (int i = 1; i <= 21; ++i) {
        const double e = std::exp(-2.0 + 0.2 * (i - 1));
        x[i] = static_cast<float>(leftSkewed ? 10 - e : e);
    }
    if (leftSkewed)
        std::reverse(x.begin() + 1, x.end());
    return x;
}

std::vector<float> OneToTwentyOne()
{
    std::vector<float> x(22, 0.0f);
    for (int i = 1; i <= 21; ++i)
        x[i] = static_cast<float>(i);
    return x;
}

TEST(SymmetrySearch, PathsOfTheFixtures)
{
    struct Case {
        SymmetryMap map;
        std::vector<float> x;
        double parameter;
        int evaluations;
    };
    const Case cases[] = {
        {SymmetryMap::kPower, ExpGrid(false), 0.0, 3},               // 0.5, 0.25, 0
        {SymmetryMap::kExponential, OneToTwentyOne(), 0.00109375, 9}, // halves at once
        {SymmetryMap::kExponential, ExpGrid(true), 0.8175, 8},
    };
    for (const Case& c : cases) {
        std::vector<double> y;
        double p = -1;
        int evaluations = 0;
        EXPECT_EQ(TransformToSymmetry(c.map, 21, c.x, y, p, evaluations), SearchOutcome::kFound);
        EXPECT_NEAR(p, c.parameter, 1e-15); // sums of the steps, rounded
        EXPECT_EQ(evaluations, c.evaluations);
        double s = 0;
        ASSERT_TRUE(Skewness(21, y, s));
        EXPECT_LE(std::fabs(s), 0.01);
    }
}

TEST(SymmetrySearch, ArithmeticFailuresAreTheRoutinesOwn)
{
    test::MessageLog log;
    std::vector<double> y;
    double p = 0;
    int evaluations = 0;
    std::vector<float> negative = OneToTwentyOne();
    negative[1] = -1;
    EXPECT_EQ(TransformToSymmetry(SymmetryMap::kPower, 21, negative, y, p, evaluations), SearchOutcome::kFailed);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in power transformation routine"});
    // e^(c x) beyond the double range: the routine's own message, not a
    // search that runs on to its end.
    log.Clear();
    std::vector<float> huge = OneToTwentyOne();
    for (int i = 1; i <= 21; ++i)
        huge[i] = 2000.0f * i * i;
    EXPECT_EQ(TransformToSymmetry(SymmetryMap::kExponential, 21, huge, y, p, evaluations), SearchOutcome::kFailed);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in exponential transformation routine"});
}

TEST(SymmetrySearch, CollapsedSampleIsAFailureNotASuccess)
{
    // 200 + 300 (i/100)^2: right-skewed values in the hundreds drive c so far
    // down that every transformed value is the same double.
    std::vector<float> x(101, 0.0f);
    for (int i = 1; i <= 100; ++i)
        x[i] = static_cast<float>(200 + 300 * (i / 100.0) * (i / 100.0));
    test::MessageLog log;
    std::vector<double> y;
    double c = 0;
    int evaluations = 0;
    EXPECT_EQ(TransformToSymmetry(SymmetryMap::kExponential, 100, x, y, c, evaluations), SearchOutcome::kFailed);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in exponential transformation routine\nThe "
                                                       "transformed values are all equal: they have no skewness."});
}

TEST(SymmetrySearch, NearConstantValuesThatDifferRunTheWholeSearch)
{
    // 9e6 + i^2: skewed values that differ by 3 to 899 in 9e6. From about
    // p = -2 on, (x^p - 1) / p maps them all onto 1 / |p| in double; their
    // skewness under the power p is that of the squares, 0.62, to within
    // (p - 1) times SD / mean = 3e-5, so the search takes its 40 steps and
    // finds no exponent.
    std::vector<float> x(31, 0.0f);
    for (int i = 1; i <= 30; ++i)
        x[i] = static_cast<float>(9e6 + i * i);
    test::MessageLog log;
    std::vector<double> y;
    double p = 0;
    int evaluations = 0;
    EXPECT_EQ(TransformToSymmetry(SymmetryMap::kPower, 30, x, y, p, evaluations), SearchOutcome::kExhausted);
    EXPECT_EQ(evaluations, 40);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ModulusSearch, PathOfNineStandardizedValues)
{
    const std::vector<double> z = test::OneBased<double>({-2, -1, -0.5, -0.25, 0, 0.25, 0.5, 1, 2});
    std::vector<double> t;
    double k = 0;
    int evaluations = 0;
    // 0.8, 1.3, 1.8, 1.55, 1.3, 1.425
    EXPECT_EQ(ModulusTransformStep(9, z, t, k, evaluations), SearchOutcome::kFound);
    EXPECT_EQ(k, 1.425);
    EXPECT_EQ(evaluations, 6);
    double kurtosis = 0;
    ASSERT_TRUE(Kurtosis(9, t, kurtosis));
    EXPECT_NEAR(kurtosis, -0.0046, 5e-5);
    EXPECT_EQ(t[5], 0);
}

TEST(ModulusSearch, ExhaustedSearchReturnsTheExponentOfItsValues)
{
    // Two values only: the kurtosis is -2 whatever the exponent.
    const std::vector<double> z = test::OneBased<double>({-1, 1});
    test::MessageLog log;
    std::vector<double> t;
    double k = 0;
    int evaluations = 0;
    EXPECT_EQ(ModulusTransformStep(2, z, t, k, evaluations), SearchOutcome::kExhausted);
    EXPECT_EQ(evaluations, 40);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Max no. of iterations: No solution to modulus transformation"});
    double expected = 0;
    ASSERT_TRUE(ModulusForward(k, 1, expected));
    EXPECT_EQ(t[2], expected) << "t comes from the exponent returned";
    log.Clear();
    const std::vector<double> flat = test::OneBased<double>({0, 0, 0});
    EXPECT_EQ(ModulusTransformStep(3, flat, t, k, evaluations), SearchOutcome::kFailed);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in modulus transformation step"});
}

TEST(InverseTwoStage, FiguresOfTheWorkedNumbers)
{
    double v = 1;
    ASSERT_TRUE(InversePowerModulus(v, 0.5, 0.5, 2, 1));
    EXPECT_DOUBLE_EQ(v, 6.890625);
    v = -1;
    ASSERT_TRUE(InversePowerModulus(v, 0.5, 0.5, 2, 1));
    EXPECT_DOUBLE_EQ(v, 1.890625);
    v = 1;
    ASSERT_TRUE(InverseExpoModulus(v, 0.5, 0.5, 2, 1));
    EXPECT_NEAR(v, 2 * std::log(2.625), 1e-15);
    EXPECT_NEAR(v, 1.930162, 5e-7);
    test::MessageLog log;
    v = -1;
    EXPECT_FALSE(InverseExpoModulus(v, 0.5, 0.5, -3, 1));
    EXPECT_EQ(v, -4.25);
    // The caller names the limit in its one box.
    EXPECT_TRUE(log.Messages().empty());
    // A base below 0 fails although 1/0.5 is a whole number:
    // 1 + 0.5 (-3) = -0.5 would square to 0.25.
    log.Clear();
    v = -1;
    EXPECT_FALSE(InversePowerModulus(v, 0.5, 0.5, -4, 1));
    EXPECT_TRUE(log.Messages().empty());
}

TEST(InverseTwoStage, ForwardAndBackMeet)
{
    for (double x : {0.3, 1.0, 4.7, 25.0}) {
        const double lambda = 0.25, c = -0.1, k = 1.3, mean = 1.1, sd = 0.7;
        double y1 = 0, t = 0;
        ASSERT_TRUE(SymmetryForward(SymmetryMap::kPower, lambda, x, y1));
        ASSERT_TRUE(ModulusForward(k, (y1 - mean) / sd, t));
        ASSERT_TRUE(InversePowerModulus(t, k, lambda, mean, sd));
        EXPECT_NEAR(t, x, 1e-12 * x);
        ASSERT_TRUE(SymmetryForward(SymmetryMap::kExponential, c, x, y1));
        ASSERT_TRUE(ModulusForward(k, (y1 - mean) / sd, t));
        ASSERT_TRUE(InverseExpoModulus(t, k, c, mean, sd));
        EXPECT_NEAR(t, x, 1e-12 * x);
    }
}

} // namespace
} // namespace vq
