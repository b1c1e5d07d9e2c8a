// Expected figures: tests/stats/ref/statslib2_reference.R (R's pnorm and the
// Anderson-Darling statistic written out with pnorm, sd and sort), and the
// hand-checked values of the normal approximation to eight decimals.
#include "stats/Normality.h"

#include "MessageLog.h"
#include "OneBased.h"
#include "Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MessageLog;
using test::OneBased;

TEST(CumulativeGauss, SevenDigitApproximationAgainstTheExactDistribution)
{
    struct Case {
        double z, approximation, exact;
    };
    // approximation: the seven-digit polynomial to eight decimals; exact: pnorm.
    const Case cases[] = {
        {0, 0.50000015, 0.5000000000},
        {1, 0.84134477, 0.8413447461},
        {1.96, 0.97500218, 0.9750021049},
        {-1.96, 0.02499782, 0.0249978951},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        double p = -1;
        ASSERT_TRUE(CumulativeGauss(c.z, p));
        EXPECT_NEAR(p, c.approximation, 5e-9);
        // 7.5e-8 with the full constants; the seven-digit ones add up to 1.5e-7.
        EXPECT_NEAR(p, c.exact, 2e-7);
    }
}

TEST(CumulativeGauss, NotANumberFailsWithItsMessageAndLeavesPUntouched)
{
    MessageLog messages;
    double p = 0.25;
    EXPECT_FALSE(CumulativeGauss(std::numeric_limits<double>::quiet_NaN(), p));
    EXPECT_EQ(p, 0.25);
    EXPECT_EQ(messages.Messages(), std::vector<std::string>{"Error in cumulative Gauss routine"});
}

struct AdCase {
    std::vector<double> values; // sorted ascending
    double a2, aStar;
    const char* text;
};

std::vector<double> Squares(int n)
{
    std::vector<double> v{0};
    for (int j = 1; j <= n; ++j)
        v.push_back(static_cast<double>(j) * j);
    return v;
}

std::vector<double> NormalSequence(int n)
{
    std::vector<double> v{0};
    for (int j = 1; j <= n; ++j)
        v.push_back(j);
    return v;
}

TEST(AndersonDarling, StatisticsAndTextsOfKnownSamples)
{
    const AdCase cases[] = {
        {NormalSequence(10), 0.141109, 0.162276, " > 0.5"},
        {OneBased<double>({2, 4, 4, 4, 5, 5, 7, 9}), 0.432270, 0.479550, "0.27"},
        {OneBased<double>({1, 2, 3, 4, 100}), 1.130824, 0.904659, "0.03"},
        {OneBased<double>({1, 1, 1, 2, 2, 3, 5, 8, 13, 21, 34, 55}), 1.356024, 1.572611, " < 0.01"},
        {NormalSequence(20), 0.220738, 0.251089, " > 0.5"},
        {Squares(20), 0.625151, 0.711110, "0.08"},
    };
    MessageLog messages;
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.values.size()) - 1;
        SCOPED_TRACE(n);
        double a2 = 0, aStar = 0;
        ASSERT_TRUE(AndersonDarlingStatistic(n, c.values, a2, aStar));
        // The reference uses the exact normal distribution function.
        EXPECT_NEAR(a2, c.a2, 1e-4);
        EXPECT_NEAR(aStar, c.aStar, 1e-4);
        std::string text = "unset";
        ASSERT_TRUE(AndersonDarling(n, c.values, text));
        EXPECT_EQ(text, c.text);

        // Single-precision samples give the same verdict.
        std::vector<float> single(c.values.begin(), c.values.end());
        std::string singleText;
        ASSERT_TRUE(AndersonDarling(n, single, singleText));
        EXPECT_EQ(singleText, c.text);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(AndersonDarling, FactorOfTheOneAndTwoStageTests)
{
    // 1..20: A* 0.2511 x 1.4 = 0.3515 (P 0.497); j^2: 0.7111 x 1.2 and x 1.4.
    struct Case {
        std::vector<double> values;
        double factor;
        const char* text;
    };
    const Case cases[] = {
        {NormalSequence(20), 1.2, " > 0.5"}, {NormalSequence(20), 1.4, "0.5"},
        {Squares(20), 1.2, "0.04"},   {Squares(20), 1.4, "0.02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        std::string text;
        ASSERT_TRUE(AndersonDarling(20, c.values, text, c.factor));
        EXPECT_EQ(text, c.text);
    }
}

TEST(AndersonDarling, TextOfTheModifiedStatistic)
{
    struct Case {
        double aStar;
        const char* text;
    };
    const Case cases[] = {
        {std::nextafter(0.35, 0.0), " > 0.5"}, // just below the first node
        {0.35, "0.5"},                         // a node opens the band above it
        {0.49, "0.25"},
        {0.576, "0.15"},
        {0.656, "0.1"},
        {0.787, "0.05"},
        {0.4795, "0.27"},  // P = 0.26875 by hand
        {1.0, "0.02"},     // P = 0.05 - 0.04 (0.213 / 0.303) = 0.02188
        {std::nextafter(1.09, 0.0), "0.01"},
        {1.09, " < 0.01"},
        {0.0, " > 0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aStar);
        EXPECT_EQ(AndersonDarlingPText(c.aStar), c.text);
    }
}

TEST(AndersonDarling, SmallSamplesAlwaysAboveHalf)
{
    // 1 + 4/n - 25/n^2 is negative for n = 2 and 3.
    std::string text;
    ASSERT_TRUE(AndersonDarling(2, OneBased<double>({1, 100}), text));
    EXPECT_EQ(text, " > 0.5");
    ASSERT_TRUE(AndersonDarling(3, OneBased<double>({1, 2, 50}), text));
    EXPECT_EQ(text, " > 0.5");
}

TEST(AndersonDarling, FailuresShowTheirMessagesAndKeepTheText)
{
    std::vector<double> farOut = NormalSequence(99);
    farOut.push_back(10000); // about 9.9 SD above the mean: Phi rounds to 1
    struct Case {
        const char* name;
        int n;
        std::vector<double> values;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"equal values", 20, std::vector<double>(21, 3.5), {"Error in Anderson-Darling test"}},
        // Their rounded mean is 0.09999999999999999: the SD is rounding.
        {"equal values whose mean rounds", 10, std::vector<double>(11, 0.1), {"Error in Anderson-Darling test"}},
        {"one value", 1, OneBased<double>({4}), {"Error occurred", "Error in Anderson-Darling test"}},
        {"no value", 0, OneBased<double>({}), {"Error occurred", "Error in Anderson-Darling test"}},
        {"value far out", 100, farOut, {"Error in Anderson-Darling test"}},
        {"array too short", 5, OneBased<double>({1, 2, 3}), {"Error in Anderson-Darling test"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageLog messages;
        std::string text = "before";
        EXPECT_FALSE(AndersonDarling(c.n, c.values, text));
        EXPECT_EQ(text, "before");
        EXPECT_EQ(messages.Messages(), c.messages);
    }
}

TEST(Moments, SkewnessAndKurtosisOfSmallSamples)
{
    double skew = -9;
    ASSERT_TRUE(Skewness(3, OneBased<double>({1, 2, 3}), skew));
    EXPECT_NEAR(skew, 0, 1e-15);
    ASSERT_TRUE(Skewness(3, OneBased<double>({1, 1, 4}), skew));
    EXPECT_REL_NEAR(skew, 0.70710678, 1e-8);
    double kurt = -9;
    ASSERT_TRUE(Kurtosis(4, OneBased<double>({1, 2, 3, 4}), kurt));
    EXPECT_REL_NEAR(kurt, -1.36, 1e-12);

    // Single-precision values and output.
    float skewSingle = 0, kurtSingle = 0;
    ASSERT_TRUE(Skewness(3, OneBased<float>({1, 1, 4}), skewSingle));
    EXPECT_REL_NEAR(skewSingle, 0.70710678, 1e-6);
    ASSERT_TRUE(Kurtosis(4, OneBased<float>({1, 2, 3, 4}), kurtSingle));
    EXPECT_REL_NEAR(kurtSingle, -1.36, 1e-6);
}

TEST(Moments, EqualValuesOrNoneFailWithZero)
{
    struct Case {
        int n;
        std::vector<double> values;
    };
    // Three times 0.1 averages to 0.10000000000000002: equal values all the
    // same, not a skewness of -1 and a kurtosis of -2 out of rounding.
    const Case cases[] = {
        {4, std::vector<double>(5, 7.0)}, {3, std::vector<double>(4, 0.1)}, {0, OneBased<double>({})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        MessageLog messages;
        double skew = 5, kurt = 5;
        EXPECT_FALSE(Skewness(c.n, c.values, skew));
        EXPECT_FALSE(Kurtosis(c.n, c.values, kurt));
        EXPECT_EQ(skew, 0);
        EXPECT_EQ(kurt, 0);
        EXPECT_EQ(messages.Messages(),
                  (std::vector<std::string>{"Error in skewness sub", "Error in kurtosis sub"}));
    }
}

} // namespace
} // namespace vq
