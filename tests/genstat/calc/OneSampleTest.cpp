// One-sample figures. Small samples by hand (1, 2, 3: SD 1, skewness 0,
// kurtosis -1.5; 1..4: kurtosis -1.36); random samples against R
// (ref/one_sample.R, its output in ref/one_sample.out); the bootstrap
// standard errors are the program's documented figures for 1..20 and 1..250.
#include "genstat/calc/OneSample.h"
#include "stats/LibMessage.h"
#include "stats/PercentileRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vq {
namespace {

// Sorts ascending, then puts a 0 in front so the smallest value sits at index 1; DescribeOneSample
// and ComputePercentiles are given such one-based vectors, with slot 0 unused. For example,
// {7.861, 6.717, 3.853} becomes {0, 3.853, 6.717, 7.861}.
std::vector<double> SortedOneBased(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    v.insert(v.begin(), 0.0);
    return v;
}

// Builds {0, 1, ..., n}, of size n + 1: already sorted and one-based, as the calculations expect.
std::vector<double> OneSampleOneTo(int n)
{
    std::vector<double> v(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        v[i] = i;
    return v;
}

// While it lives, it routes every library message into shown, so a test can check which messages
// the calls raised, or that none were. The destructor puts the earlier sink back, so it must be
// created before the calls it should watch.
class Messages {
public:
    Messages()
    {
        // The lambda captures this, so messages land in this object's shown as long as the sink
        // stays installed.
        previous_ = SetLibraryMessageSink([this](const std::string& t) { shown.push_back(t); });
    }
    ~Messages() { SetLibraryMessageSink(previous_); }
    std::vector<std::string> shown;

private:
    LibraryMessageSink previous_;
};

TEST(OneSample, SmallSamplesByHand)
{
    Messages m;
    OutlierState o;
    OneSampleFigures f;
    // For 1, 2, 3: mean 2, SD 1, SEM 1 / sqrt(3) = 0.57735. Excess kurtosis from the central
    // moments is (2/3) / (2/3)^2 - 3 = -1.5. The expected SDs of skewness and kurtosis match
    // sqrt(6 / n) and sqrt(24 / n), which are sqrt(2) and 2 sqrt(2) for n = 3.
    DescribeOneSample(3, OneSampleOneTo(3), 4.0f, o, f);
    EXPECT_DOUBLE_EQ(f.median, 2);
    EXPECT_DOUBLE_EQ(f.sd, 1);
    EXPECT_NEAR(f.sem, 0.57735027, 1e-8);
    ASSERT_TRUE(f.skewness && f.kurtosis);
    EXPECT_NEAR(*f.skewness, 0, 1e-12);
    EXPECT_NEAR(*f.kurtosis, -1.5, 1e-12);
    EXPECT_NEAR(f.skewnessSd, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(f.kurtosisSd, 2 * std::sqrt(2.0), 1e-12);
    EXPECT_EQ(o.outlierCount, 0);

    // o and f are reused, and the second call must overwrite them. For 1..4: m2 = 1.25 and m4 =
    // 2.5625, so the kurtosis is 1.64 - 3 = -1.36. The SD is sqrt(5/3), its SEM half of that, and
    // sqrt(6/4) = 1.2247 and sqrt(24/4) = 2.4495.
    DescribeOneSample(4, OneSampleOneTo(4), 4.0f, o, f);
    EXPECT_DOUBLE_EQ(f.median, 2.5);
    EXPECT_NEAR(f.sd, std::sqrt(5.0 / 3), 1e-12);
    EXPECT_NEAR(f.sem, 0.6454972, 1e-7);
    EXPECT_NEAR(*f.kurtosis, -1.36, 1e-12);
    EXPECT_NEAR(f.skewnessSd, 1.2247449, 1e-7);
    EXPECT_NEAR(f.kurtosisSd, 2.4494897, 1e-7);
    EXPECT_TRUE(m.shown.empty());
}

TEST(OneSample, AllEqualLeavesSkewnessAndKurtosisEmpty)
{
    Messages m;
    OutlierState o;
    OneSampleFigures f;
    // The leading 0 is the unused slot. With an SD of 0, the four failing steps report in this
    // order, and the optional figures stay empty.
    DescribeOneSample(4, std::vector<double>{0, 5, 5, 5, 5}, 4.0f, o, f);
    EXPECT_FALSE(f.skewness);
    EXPECT_FALSE(f.kurtosis);
    EXPECT_DOUBLE_EQ(f.sd, 0);
    EXPECT_TRUE(f.normality.empty());
    EXPECT_EQ(o.outlierCount, 0);
    const std::vector<std::string> expected = {
        "Error in outlier evaluation\nAll 4 values screened are equal, so their SD is 0.",
        "Error in Anderson-Darling test", "Error in skewness sub", "Error in kurtosis sub"};
    EXPECT_EQ(m.shown, expected);
}

TEST(OneSample, RandomSamplesAgreeWithR)
{
    struct Sample {
        std::vector<double> values;
        double percentiles[9];
        double mean, sd, median, skew, kurt;
    };
    // Each row holds the values, then the 10th to 90th percentiles, then the mean, SD, median,
    // skewness and kurtosis.
    const Sample samples[] = {
        {{7.861, 6.717, 3.853, 2.814, 3.360, 5.443, 5.010},
         {2.9232, 3.3054, 3.6558, 4.2001, 5.0100, 5.3131, 5.9526, 6.8314, 7.6322},
         5.0082857143, 1.8308961116, 5.01, 0.3432081212, -1.1461972237},
        {{6.736, 8.202, 5.357, 3.072, 5.052, 7.355, 5.237, 3.881, 3.397, 2.559, 3.397, 4.961,
          5.479, 4.138, 3.272, 5.131, 4.895, 0.503, 3.164, 3.504, 5.504, 6.943, 5.492},
         {2.9694, 3.2845, 3.4398, 4.0609, 4.9610, 5.1628, 5.4302, 5.5028, 7.0254},
         4.6622173913, 1.7390316521, 4.961, -0.0923372728, 0.1089016409},
    };
    for (const Sample& s : samples) {
        const std::vector<double> x = SortedOneBased(s.values);
        const int n = static_cast<int>(s.values.size());
        OutlierState o;
        OneSampleFigures f;
        DescribeOneSample(n, x, 4.0f, o, f);
        EXPECT_NEAR(f.mean, s.mean, 1e-9);
        EXPECT_NEAR(f.sd, s.sd, 1e-9);
        EXPECT_NEAR(f.median, s.median, 1e-12);
        EXPECT_NEAR(*f.skewness, s.skew, 1e-9);
        EXPECT_NEAR(*f.kurtosis, s.kurt, 1e-9);
        PercentileBlock b;
        // The empty braces ask for no user percentiles, so only the nine fixed ones are compared.
        ASSERT_TRUE(ComputePercentiles(n, x, {}, {}, b));
        for (int j = 0; j < 9; ++j)
            EXPECT_NEAR(b.fixed[j], s.percentiles[j], 1e-9) << "percentile " << 10 * (j + 1);
    }
}

TEST(OneSample, PercentilesOfOneToFive)
{
    PercentileBlock b;
    // The rank is 0.5 + n p / 100: the 10th gives rank 1, value 1; the 20th gives rank 1.5,
    // interpolated to 1.5; and so on up to the 90th at rank 5.
    ASSERT_TRUE(ComputePercentiles(5, OneSampleOneTo(5), {}, {}, b));
    for (int j = 0; j < 9; ++j)
        EXPECT_DOUBLE_EQ(b.fixed[j], 1 + 0.5 * j);
}

TEST(OneSample, SmallSamplesFailBeforeReadingOutside)
{
    PercentileBlock b;
    // The 90th percentile's rank, 3.2 for n = 3 or 4.1 for n = 4, lies beyond n, so the call
    // fails. The user percentile requested with n = 4 stays invalid.
    EXPECT_FALSE(ComputePercentiles(3, OneSampleOneTo(3), {}, {}, b));
    EXPECT_FALSE(ComputePercentiles(4, OneSampleOneTo(4), {50.0f, false}, {}, b));
    EXPECT_FALSE(b.first.valid);
}

TEST(OneSample, UserPercentilesWithBootstrap)
{
    Messages m;
    PercentileBlock b;
    // The second member turns on the bootstrap SE. The 25th percentile of 1..20 has rank 0.5 + 5 =
    // 5.5, so value 5.5; the 90th has rank 18.5.
    ASSERT_TRUE(ComputePercentiles(20, OneSampleOneTo(20), {25.0f, true}, {90.0f, true}, b));
    ASSERT_TRUE(b.first.valid && b.second.valid);
    EXPECT_DOUBLE_EQ(b.first.value, 5.5);
    EXPECT_NEAR(b.first.se, 1.842757, 5e-7);
    EXPECT_DOUBLE_EQ(b.second.value, 18.5);
    EXPECT_NEAR(b.second.se, 1.3883850566, 1e-9);

    // Outside the ranks of 20 values: skipped without a message.
    ASSERT_TRUE(ComputePercentiles(20, OneSampleOneTo(20), {0.0f, true}, {100.0f, true}, b));
    // The call still succeeds, since the fixed percentiles come out, but neither user percentile
    // is marked valid.
    EXPECT_FALSE(b.first.valid);
    EXPECT_FALSE(b.second.valid);
    EXPECT_TRUE(m.shown.empty());
}

// The ranks of 20 values reach the percentiles 50 / 20 = 2.5 to 97.5; of
// 250 values 0.2 to 99.8 (the single-precision rank of 99.8 is exactly 250).
TEST(OneSample, UserPercentilesInRangeOfTheirRanks)
{
    const struct {
        int n;
        float p;
        bool in;
    } cases[] = {{20, 2.5f, true},   {20, 2.4f, false},  {20, 97.5f, true}, {20, 97.6f, false}, {20, 1, false},
                 {20, 50, true},     {250, 99.8f, true}, {250, 0.2f, true}, {250, 0.1f, false}, {1, 50, true},
                 {1, 49.9f, false},  {3, 0, false},      {3, 100, false}};
    // A percentile is in range when 50/n <= p <= 100 - 50/n, so that its rank lies within 1..n.
    // For n = 1, only 50 qualifies; 0 and 100 never do.
    for (const auto& c : cases)
        EXPECT_EQ(UserPercentileInRange(c.n, c.p), c.in) << c.n << " " << c.p;
}

// 50 / 3 is no single: the single nearest it (16.666666) gives the rank
// 0.5 + 3 x 0.16666666 a hair below 1. Each bound, as single precision
// holds it, is the percentile of rank 1 or n; a single beyond it is not.
TEST(OneSample, EachBoundOfThreeValuesIsAccepted)
{
    const float low = static_cast<float>(50.0 / 3), high = static_cast<float>(100.0 - 50.0 / 3);
    EXPECT_TRUE(UserPercentileInRange(3, low));
    EXPECT_TRUE(UserPercentileInRange(3, high));
    EXPECT_FALSE(UserPercentileInRange(3, std::nextafter(low, 0.0f)));
    EXPECT_FALSE(UserPercentileInRange(3, std::nextafter(high, 100.0f)));
    EXPECT_FALSE(UserPercentileInRange(3, 16.6666f));
    EXPECT_FALSE(UserPercentileInRange(3, 83.3334f));
    EXPECT_DOUBLE_EQ(LowestRankPercentile(3), 50.0 / 3);
    EXPECT_DOUBLE_EQ(HighestRankPercentile(3), 100.0 - 50.0 / 3);

    // So with 6 values (enough for the fixed percentiles): 50 / 6 has the
    // rank 1, its value the smallest; with its bootstrap SE.
    const float low6 = static_cast<float>(50.0 / 6);
    // In single precision, the rank comes out a hair below 1, yet the percentile is still taken as
    // rank 1, giving value 1.
    EXPECT_LT(0.5 + static_cast<double>(6.0f * (low6 / 100.0f)), 1.0);
    Messages m;
    PercentileBlock b;
    ASSERT_TRUE(ComputePercentiles(6, OneSampleOneTo(6), {low6, true}, {static_cast<float>(100.0 - 50.0 / 6), false}, b));
    ASSERT_TRUE(b.first.valid && b.second.valid);
    EXPECT_EQ(b.first.value, 1);
    EXPECT_EQ(b.second.value, 6);
    EXPECT_GT(b.first.se, 0);
    EXPECT_TRUE(m.shown.empty());
}

TEST(OneSample, EdgePercentileBootstrapsAtItsOwnRank)
{
    // 99.8 of 250: the single-precision rank is exactly 250.
    Messages m;
    PercentileBlock b;
    // 0.5 + 250 x 0.998 = 250, the last rank, so the value is 250 and the bootstrap works at that
    // rank.
    ASSERT_TRUE(ComputePercentiles(250, OneSampleOneTo(250), {99.8f, true}, {}, b));
    ASSERT_TRUE(b.first.valid);
    EXPECT_DOUBLE_EQ(b.first.value, 250);
    EXPECT_NEAR(b.first.se, 0.879698, 5e-7);
    EXPECT_TRUE(m.shown.empty());
}

} // namespace
} // namespace vq
