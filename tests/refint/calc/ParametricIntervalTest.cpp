// Parametric reference limits. Figures: the worked numbers of the limits
// block (hand computation: k = 76/75 for n = 20, SE = sqrt(s^2/n + 1.96^2
// s^2/(2n))) and R (ref/parametric.R) for the procedures on data.
#include "refint/calc/ParametricInterval.h"

#include "stats/MessageLog.h"
#include "stats/Normality.h"
#include "stats/Outlier.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

void ExpectTriple(const LimitTriple& t, double limit, double low, double high, double tol = 5e-7)
{
    EXPECT_NEAR(t.limit, limit, tol);
    EXPECT_NEAR(t.low, low, tol);
    EXPECT_NEAR(t.high, high, tol);
}

TEST(ParametricLimits, LimitsOnTheScaleWorkedOn)
{
    const ScaleLimits a = LimitsOnScale(20, 10, 2);
    EXPECT_NEAR(a.k, 76.0 / 75, 1e-15);
    EXPECT_NEAR(a.se, 0.764304, 5e-7);
    ExpectTriple(a.lower, 6.027733, 4.770454, 7.285013);
    ExpectTriple(a.upper, 13.972267, 12.714987, 15.229546);
    const ScaleLimits b = LimitsOnScale(100, 5, 1);
    ExpectTriple(b.lower, 3.035038, 2.753902, 3.316174);
    ExpectTriple(b.upper, 6.964962, 6.683826, 7.246098);
}

TEST(ParametricLimits, BackToTheUnitsOfTheValues)
{
    struct Case {
        RefProcedure procedure;
        double mean, sd, parameter;
        double lower[3], upper[3];
    };
    const Case cases[] = {
        // exp of each number; G = e^2 = 7.389056.
        {RefProcedure::kLog, 2, 0.5, 0, {2.737194, 1.998933, 3.748116}, {19.946759, 14.566827, 27.313649}},
        // (1 + 0.5 y)^2, intervals widened by 1.25 about the limit.
        {RefProcedure::kPower, 2, 0.5, 0.5, {2.260412, 1.700574, 2.881998}, {6.232679, 5.282665, 7.244440}},
        {RefProcedure::kPower, 1, 0.25, 0, {1.654447, 1.353684, 2.006395}, {4.466179, 3.654269, 5.416263}},
    };
    for (const Case& c : cases) {
        ScaleLimits l = LimitsOnScale(20, c.mean, c.sd);
        double outside = 0;
        ASSERT_TRUE(BackTransformTriple(c.procedure, c.parameter, 0, 0, 0, l.lower, outside));
        ASSERT_TRUE(BackTransformTriple(c.procedure, c.parameter, 0, 0, 0, l.upper, outside));
        ExpectTriple(l.lower, c.lower[0], c.lower[1], c.lower[2]);
        ExpectTriple(l.upper, c.upper[0], c.upper[1], c.upper[2]);
    }
    // Outside the range of the power transformation: no preimage, also for
    // a whole 1/lambda.
    LimitTriple outside{-3, -3.5, -2.5};
    double failed = 0;
    EXPECT_FALSE(BackTransformTriple(RefProcedure::kPower, 0.5, 0, 0, 0, outside, failed));
    EXPECT_EQ(failed, -3);
}

TEST(ParametricLimits, NormalityFactors)
{
    std::vector<float> seq(21, 0.0f), squares(21, 0.0f);
    for (int j = 1; j <= 20; ++j) {
        seq[j] = static_cast<float>(j);
        squares[j] = static_cast<float>(j * j);
    }
    const double factors[] = {1.0, 1.2, 1.4};
    const char* const seqText[] = {" > 0.5", " > 0.5", "0.5"};
    const char* const squaresText[] = {"0.08", "0.04", "0.02"};
    for (int f = 0; f < 3; ++f) {
        std::string p;
        ASSERT_TRUE(AndersonDarling(20, seq, p, factors[f]));
        EXPECT_EQ(p, seqText[f]);
        ASSERT_TRUE(AndersonDarling(20, squares, p, factors[f]));
        EXPECT_EQ(p, squaresText[f]);
    }
}

std::vector<float> ParametricOneTo(int n)
{
    std::vector<float> x(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        x[i] = static_cast<float>(i);
    return x;
}

TEST(ParametricProcedure, ExponentialOnOneToTwentyOne)
{
    ParametricResult r;
    ASSERT_TRUE(RefIntervalParametric(RefProcedure::kExponential, 21, ParametricOneTo(21), 4.0f, r));
    EXPECT_NEAR(r.parameter, 0.00109375, 1e-15);
    EXPECT_NEAR(r.limits.lowerLimit, -1.3790, 5e-5);
    EXPECT_NEAR(r.limits.lowerCiLow, -6.2124, 5e-5);
    EXPECT_NEAR(r.limits.lowerCiHigh, 3.4340, 5e-5);
    EXPECT_NEAR(r.limits.upperLimit, 23.2532, 5e-5);
    EXPECT_NEAR(r.limits.upperCiLow, 18.5486, 5e-5);
    EXPECT_NEAR(r.limits.upperCiHigh, 27.9386, 5e-5);
    EXPECT_NEAR(r.mean, 11.0867, 5e-5);
    EXPECT_NEAR(r.sd, 6.2800, 5e-5);
    EXPECT_NEAR(r.skewness, 0.0079, 5e-5);
    EXPECT_NEAR(r.kurtosis, -1.2054, 5e-5);
    EXPECT_EQ(r.limits.ciEstimated, 1);
    EXPECT_EQ(r.outlierCount, 0);
    ASSERT_EQ(r.transformed.size(), 22u);
    EXPECT_EQ(r.outlierFlags.size(), 22u); // one flag per value, 1-based
}

TEST(ParametricProcedure, FailuresWithTheirMessageChains)
{
    std::vector<float> left(22, 0.0f), right(22, 0.0f);
    for (int i = 1; i <= 21; ++i) {
        right[i] = static_cast<float>(std::exp(-2.0 + 0.2 * (i - 1)));
        left[22 - i] = static_cast<float>(10 - right[i]);
    }
    std::vector<float> collapse(101, 0.0f);
    for (int i = 1; i <= 100; ++i)
        collapse[i] = static_cast<float>(200 + 300 * (i / 100.0) * (i / 100.0));
    std::vector<float> withZero = ParametricOneTo(21);
    withZero[1] = 0;
    // 9e6 plus squares: values that differ, skewed (the squares' skewness
    // is 0.62), held exactly in single precision. Under the power p their
    // skewness moves by about (p - 1) times their SD over their mean,
    // 3e-5, so no exponent in 40 steps makes them symmetric; from about
    // p = -2 on the map's (x^p - 1) / p takes them all onto 1 / |p| in
    // double, which is no reason to call them equal.
    std::vector<float> nearConstant(31, 0.0f);
    for (int i = 1; i <= 30; ++i)
        nearConstant[i] = static_cast<float>(9e6 + i * i);
    const std::string notReached = "Power transformation to symmetry could not be reached";
    struct Case {
        RefProcedure procedure;
        const std::vector<float>* x;
        int n;
        std::vector<std::string> messages;
    };
    const std::string expError = "Error in exponential-parametric reference interval estimation";
    const std::string collapsed =
        "Error in exponential transformation routine\nThe transformed values are all equal: they have no skewness.";
    const Case cases[] = {
        // The lower limit lies below -1/c, the upper above 1/|c|.
        // A limit outside the range of the back-transformation: one box
        // that names it.
        {RefProcedure::kExponential, &left, 21,
         {expError + std::string("\nThe transformed value -948.602485579426 lies outside the range of the "
                                 "back-transformation.")}},
        {RefProcedure::kExponential, &right, 21,
         {expError + std::string("\nThe transformed value 1.50558101137424 lies outside the range of the "
                                 "back-transformation.")}},
        // A search that fails: its own box, naming why, and no other.
        {RefProcedure::kExponential, &collapse, 100, {collapsed}},
        // The two-stage procedure searches again on the values without
        // their unit, and finds a constant there.
        {RefProcedure::kExpoModulus, &collapse, 100, {}},
        {RefProcedure::kLog, &withZero, 21, {"Negative or zero values prevent log-transformation"}},
        {RefProcedure::kPower, &withZero, 21, {"Negative or zero values prevent power-transformation"}},
        {RefProcedure::kPowerModulus, &withZero, 21,
         {"Negative or zero values prevent power-modulus-transformation"}},
        {RefProcedure::kDirect, &right, 21, {}},
        {RefProcedure::kPower, &nearConstant, 30, {notReached}},
        {RefProcedure::kPowerModulus, &nearConstant, 30, {notReached}},
    };
    for (const Case& c : cases) {
        test::MessageLog log;
        ParametricResult r;
        r.mean = ResultFigure::AsHeld(-99);
        const bool ok = RefIntervalParametric(c.procedure, c.n, *c.x, 4.0f, r);
        EXPECT_EQ(ok, c.messages.empty());
        EXPECT_EQ(log.Messages(), c.messages);
        if (!ok) {
            EXPECT_EQ(r.mean, -99) << "nothing is handed back";
        }
    }
}

TEST(ParametricProcedure, OutliersAreScreenedOnTheValuesWorkedOn)
{
    // 1..30 and 1000: on the raw scale 1000 lies 5.3 SDs out; its logarithm
    // (6.9 against logs 0..3.4) only 2.5.
    std::vector<float> x = ParametricOneTo(31);
    x[31] = 1000;
    ParametricResult direct, log;
    ASSERT_TRUE(RefIntervalParametric(RefProcedure::kDirect, 31, x, 4.0f, direct));
    EXPECT_EQ(direct.outlierCount, 1);
    EXPECT_EQ(direct.outlierFlags[31], 1);
    ASSERT_TRUE(RefIntervalParametric(RefProcedure::kLog, 31, x, 4.0f, log));
    EXPECT_EQ(log.outlierCount, 0);
    EXPECT_NEAR(log.parameter, std::exp(log.mean), 1e-12);
    EXPECT_NEAR(log.limits.lowerLimit * log.limits.upperLimit, log.parameter * log.parameter, 1e-9);
}

} // namespace
} // namespace vq
