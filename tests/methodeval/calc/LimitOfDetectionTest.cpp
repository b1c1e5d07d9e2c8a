// Limit of blank and limit of detection. Expected figures from
// ref/detection_limit.R: quantile(type = 5), the Wichmann-Hill bootstrap
// written out, sigma(lm(y ~ factor(sample))) and the LoD formulas.
#include "methodeval/calc/LimitOfBlank.h"
#include "methodeval/calc/LimitOfDetection.h"
#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

// Builds 2.0 down to 0.1 in steps of 0.1 after a leading slot 0. The descending order makes the
// call's sort visible in the checks.
std::vector<double> Blanks01To20()
{
    std::vector<double> x(1, 0.0);
    for (int i = 20; i >= 1; --i)
        x.push_back(i / 10.0);
    return x;
}

// n is the number of values, without slot 0.
LowSample Sample(std::initializer_list<double> v)
{
    LowSample s;
    s.values = OneBased(v);
    s.n = static_cast<int>(v.size());
    return s;
}

// Fifteen values in three samples give a pooled df of 15 - 3 = 12.
std::vector<LowSample> ThreeLowSamples()
{
    return {Sample({2.1, 2.5, 2.3, 2.8, 2.2}), Sample({3.0, 3.4, 2.9, 3.1, 3.3}), Sample({2.6, 2.4, 2.9, 2.7, 2.5})};
}

// Five samples of four give a df of 20 - 5 = 15.
std::vector<LowSample> DemonstrationSamples()
{
    return {Sample({15.47, 15.08, 10.26, 18.96}), Sample({16.02, 17.78, 10.35, 17.97}),
            Sample({13.92, 16.28, 10.44, 19.67}), Sample({14.21, 18.48, 12.53, 18.68}),
            Sample({13.49, 18.07, 9.55, 19.81})};
}

std::vector<double> DemonstrationBlanks()
{
    return OneBased({7.33, 2.35, 3.21, 3.2, 5.53, 3.56, 3.41, 4.24, 2.83, 3.37, 2.91, 2.17, 2.68, 2.58, 1.62, 3.43,
                     4.12, 3.17, 3.21, 4.5});
}

TEST(LimitOfBlank, PercentileAndBootstrapSe)
{
    std::vector<double> x = Blanks01To20();
    ResultFigure lob, se;
    std::string message;
    // For alpha 5 the rank is r = 20 x 95 / 100 + 0.5 = 19.5, so the LoB is the midpoint of the
    // 19th and 20th ascending values, (1.9 + 2.0) / 2 = 1.95.
    ASSERT_TRUE(ComputeLimitOfBlank(20, x, 5, lob, se, message));
    EXPECT_NEAR(lob, 1.95, 1e-12);
    EXPECT_NEAR(se, 0.1001644377, 1e-9);
    // The caller's array comes back ascending.
    EXPECT_DOUBLE_EQ(x[1], 0.1);
    EXPECT_DOUBLE_EQ(x[20], 2.0);

    std::vector<double> demo = DemonstrationBlanks();
    ASSERT_TRUE(ComputeLimitOfBlank(20, demo, 5, lob, se, message));
    // The two largest demonstration blanks are 5.53 and 7.33, and their midpoint is 6.43.
    EXPECT_NEAR(lob, 6.43, 1e-12);
    EXPECT_NEAR(se, 1.041366747, 1e-8);
    // The same again: the bootstrap starts from its seeds at every call.
    ResultFigure se2;
    std::vector<double> again = DemonstrationBlanks();
    ASSERT_TRUE(ComputeLimitOfBlank(20, again, 5, lob, se2, message));
    // The check uses exact equality, since reseeding at each call must reproduce the SE bit for
    // bit.
    EXPECT_EQ(se.Value(), se2.Value());
}

struct RankCase {
    const char* what;
    int n;
    float alpha;
    bool accepted;
    double lob;         // 1..n: quantile(1:n, 1 - alpha / 100, type = 5)
    const char* message;
};

TEST(LimitOfBlank, Ranks)
{
    // Ranks follow r = n (100 - alpha) / 100 + 0.5. For n 10 and alpha 5, r = 10 is accepted as
    // the largest value, while alpha 1 gives 10.4 > n and is refused. Alpha 0 gives r = n + 0.5
    // and alpha 100 gives 0.5 < 1, both refused. For n 2 and alpha 50, r = 1.5 is the mean of 1
    // and 2.
    const RankCase cases[] = {
        {"n 20, alpha 5: rank 19.5", 20, 5, true, 19.5, ""},
        {"n 10, alpha 5: rank 10, the largest", 10, 5, true, 10, ""},
        {"n 10, alpha 1: rank 10.4", 10, 1, false, 0, "Selected percentile as LoB too extreme at given sample size"},
        {"alpha 0", 20, 0, false, 0, "Selected percentile as LoB too extreme at given sample size"},
        {"alpha 100", 20, 100, false, 0, "Selected percentile as LoB too extreme at given sample size"},
        {"n 2, alpha 50: the mean", 2, 50, true, 1.5, ""},
        {"n 4, alpha 25: rank 3.5", 4, 25, true, 3.5, ""},
    };
    test::MessageLog log;
    for (const RankCase& c : cases) {
        std::vector<double> x(1, 0.0);
        for (int i = c.n; i >= 1; --i)
            x.push_back(i);
        // Preset to -1 so the test can tell that a refusal leaves both outputs untouched.
        ResultFigure lob = ResultFigure::AsHeld(-1), se = ResultFigure::AsHeld(-1);
        std::string message;
        EXPECT_EQ(ComputeLimitOfBlank(c.n, x, c.alpha, lob, se, message), c.accepted) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(lob, c.lob) << c.what;
            EXPECT_GE(se, 0) << c.what;
        } else {
            EXPECT_EQ(lob, -1) << c.what;
            EXPECT_EQ(se, -1) << c.what;
        }
        // Sorted also after a refusal.
        EXPECT_DOUBLE_EQ(x[1], 1) << c.what;
    }
    // Refusals arrive only through the message string, never as a logged box.
    EXPECT_TRUE(log.Messages().empty());
}

// Too few blanks for the percentile: the least count by the rank's rule
// r = n (100 - alpha) / 100 + 0.5 within 1 to n, i.e. n >= 50 / alpha and
// n >= 50 / (100 - alpha) (worked by hand).
TEST(LimitOfBlank, TooFewBlanksNameTheLeastCount)
{
    // For alpha 5, 50 / 5 = 10 dominates 50 / 95. Alpha 1 and alpha 99 both need 50 blanks, and
    // alpha 50 needs 1.
    EXPECT_EQ(LeastBlanksForPercentile(5.0f), 10);
    EXPECT_EQ(LeastBlanksForPercentile(1.0f), 50);
    EXPECT_EQ(LeastBlanksForPercentile(99.0f), 50);
    EXPECT_EQ(LeastBlanksForPercentile(50.0f), 1);
    EXPECT_EQ(LeastBlanksForPercentile(0.0f), 0); // no count serves
    EXPECT_EQ(TooFewBlanksLine({"Blank measurements from Data Column No.:", 2}, 2, 5.0f),
              "Blank measurements from Data Column No.: column 2 has 2 values, too few for the LoB as percentile 95 "
              "(at least 10 are needed).");
    // 50 / 0.001 = 50000 is past 32767, so no count is named.
    EXPECT_EQ(TooFewBlanksLine({"Blank measurements from Data Column No.:", 4}, 1, 0.001f),
              "Blank measurements from Data Column No.: column 4 has 1 value, too few for the LoB as percentile "
              "99.999 (no count up to 32767 serves).");
}

TEST(LimitOfDetection, PooledSdOfSeveralSamples)
{
    test::MessageLog log;
    OutlierState o;
    LimitOfDetectionFigures f;
    std::string refusal;
    // cbeta = 1.645 / (1 - 1 / (4 x 12)) = 1.645 x 48 / 47 = 1.68, and the LoD = LoB + cbeta x
    // pooled SD = 1.95 + 1.68 x 0.22876 = 2.33432.
    ASSERT_TRUE(ComputeLimitOfDetection(ThreeLowSamples(), 1.95, 0.1001644377, false, 4.0f, o, f, refusal));
    EXPECT_NEAR(f.pooledSd, 0.2287647992, 1e-9);
    EXPECT_EQ(f.df, 12);
    EXPECT_NEAR(f.cbeta, 1.68, 1e-12);
    EXPECT_NEAR(f.lod, 2.3343248626, 1e-9);
    EXPECT_NEAR(f.seLod, 0.1272293778, 1e-9);
    // allValues holds 15 values behind slot 0. Index 6 is the first value of sample 2, and counts
    // is 1-based per sample.
    ASSERT_EQ(f.allValues.size(), 16u);
    EXPECT_DOUBLE_EQ(f.allValues[6], 3.0);
    EXPECT_EQ(f.counts[3], 5);

    // With the flag set, z becomes 2.327, and cbeta = 2.327 x 48 / 47 = 2.37651.
    ASSERT_TRUE(ComputeLimitOfDetection(ThreeLowSamples(), 1.95, 0.1001644377, true, 4.0f, o, f, refusal));
    EXPECT_DOUBLE_EQ(f.z, 2.327);
    EXPECT_NEAR(f.cbeta, 2.3765106383, 1e-9);
    EXPECT_NEAR(f.lod, 2.4936619789, 1e-9);
    EXPECT_NEAR(f.seLod, 0.1494933523, 1e-9);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(LimitOfDetection, DemonstrationSet)
{
    std::vector<double> blanks = DemonstrationBlanks();
    ResultFigure lob, se;
    std::string message;
    ASSERT_TRUE(ComputeLimitOfBlank(20, blanks, 5, lob, se, message));
    OutlierState o;
    LimitOfDetectionFigures f;
    std::string refusal;
    // With df 15, cbeta = 1.645 / (1 - 1 / 60) = 1.67288; the LoB and SE come from the call just
    // above.
    ASSERT_TRUE(ComputeLimitOfDetection(DemonstrationSamples(), lob, se, false, 4.0f, o, f, refusal));
    EXPECT_NEAR(f.pooledSd, 3.783670616, 1e-8);
    EXPECT_EQ(f.df, 15);
    EXPECT_NEAR(f.cbeta, 1.672881356, 1e-8);
    EXPECT_NEAR(f.lod, 12.759632031, 1e-8);
    EXPECT_NEAR(f.seLod, 1.555609020, 1e-8);
    ASSERT_TRUE(ComputeLimitOfDetection(DemonstrationSamples(), lob, se, true, 4.0f, o, f, refusal));
    EXPECT_NEAR(f.cbeta, 2.366440678, 1e-8);
    EXPECT_NEAR(f.lod, 15.383832059, 1e-8);
    EXPECT_NEAR(f.seLod, 1.938250496, 1e-8);
}

TEST(LimitOfDetection, WorkedFormulas)
{
    // LoB 0.5, SE 0.1, pooled SD 0.2 with df 12 (three samples of five).
    EXPECT_NEAR(CBeta(1.645, 12), 1.68, 1e-12);
    // For df 1 the factor is 1 / (1 - 1 / 4), so 1.645 / 0.75 = 2.19333 and 2.327 / 0.75 =
    // 3.10267.
    EXPECT_NEAR(CBeta(1.645, 1), 2.193333333, 1e-9);
    EXPECT_NEAR(CBeta(2.327, 1), 3.102666667, 1e-9);
    OutlierState o;
    LimitOfDetectionFigures f;
    std::string refusal;
    // Three samples of five with SD 0.2 each: -0.2, -0.1, 0, 0.1, 0.2 scaled.
    const double s = 0.2 / std::sqrt(0.025);
    // The offsets -0.2, -0.1, 0, 0.1, 0.2 have variance 0.1 / 4 = 0.025, so scaling them by s
    // gives each sample an SD of 0.2. The LoD is then 0.5 + 1.68 x 0.2 = 0.836.
    std::vector<LowSample> samples;
    for (double base : {1.0, 2.0, 3.0})
        samples.push_back(Sample({base - 0.2 * s, base - 0.1 * s, base, base + 0.1 * s, base + 0.2 * s}));
    ASSERT_TRUE(ComputeLimitOfDetection(samples, 0.5, 0.1, false, 4.0f, o, f, refusal));
    EXPECT_NEAR(f.pooledSd, 0.2, 1e-12);
    EXPECT_NEAR(f.lod, 0.836, 1e-12);
    EXPECT_NEAR(f.seLod, 0.1212600511, 1e-9);
    // One sample of two values: df 1.
    ASSERT_TRUE(ComputeLimitOfDetection({Sample({1.0, 2.0})}, 0.5, 0.1, true, 4.0f, o, f, refusal));
    // A single sample of two values has df 2 - 1 = 1, so the pooled SD is sd(1, 2) = 0.70711 and
    // cbeta takes the z of 2.327.
    EXPECT_EQ(f.df, 1);
    EXPECT_NEAR(f.cbeta, 3.102666667, 1e-9);
    EXPECT_NEAR(f.pooledSd, 0.7071067812, 1e-9);
}

TEST(LimitOfDetection, OutlierMarksAndConstantSamples)
{
    test::MessageLog log;
    OutlierState o;
    LimitOfDetectionFigures f;
    std::string refusal;
    // Sample 2 holds an outlier at limit 1; samples 3 and 4 are constant:
    // they stay in the pool with weights 2 and 1, and one note for the run
    // to show names their columns.
    std::vector<LowSample> samples = {Sample({1.0, 2.0, 3.0}), Sample({1.0, 1.0, 1.0, 1.0, 9.0}),
                                      Sample({4.0, 4.0, 4.0}), Sample({5.0, 5.0})};
    // These column numbers are the ones the note names for the constant samples.
    samples[2].column = 7;
    samples[3].column = 8;
    ASSERT_TRUE(ComputeLimitOfDetection(samples, 0, 0, false, 1.0f, o, f, refusal));
    EXPECT_FALSE(f.hasOutliers[1]);
    EXPECT_TRUE(f.hasOutliers[2]);
    EXPECT_FALSE(f.hasOutliers[3]);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(f.note, "Left out: the outlier test of these low samples.\nCol. no. 7 and 8: all values of each are "
                      "equal (3 and 2 values), so their SDs are 0.");
    // (2 x 1 + 4 x 12.8 + 2 x 0 + 1 x 0) / 9
    EXPECT_NEAR(f.pooledSd, std::sqrt((2 * 1.0 + 4 * 12.8) / 9), 1e-12);
    // The weights are n - 1, that is 2 + 4 + 2 + 1 = 9. Sample 2 has mean 2.6 and squared
    // deviations 4 x 2.56 + 40.96 = 51.2, which over 4 gives 12.8. In sample 1, the values 1 and 3
    // lie exactly 1 SD from the mean 2 and are not flagged, which matches hasOutliers[1] being
    // false.
    EXPECT_EQ(f.df, 9);
}

struct LodRefusalCase {
    const char* what;
    std::vector<LowSample> samples;
    const char* message;
};

TEST(LimitOfDetection, Refusals)
{
    // A sample marked unreadable holds no values.
    LowSample unread;
    unread.readFailed = true;
    // The sample-size refusal outranks a read failure in a later sample, and even several constant
    // samples are refused rather than pooled to an SD of 0.
    const LodRefusalCase cases[] = {
        {"one sample of one value", {Sample({1.0})}, " Sample size < 2: No analysis "},
        {"second sample of one value", {Sample({1.0, 2.0}), Sample({1.0})}, " Sample size < 2: No analysis "},
        {"second column empty", {Sample({1.0, 2.0}), LowSample{}}, " Sample size < 2: No analysis "},
        {"unreadable column", {Sample({1.0, 2.0}), unread}, "Error occurred in DL/LOQ analysis"},
        {"the size comes before a later reading failure", {Sample({1.0}), unread}, " Sample size < 2: No analysis "},
        {"one constant sample", {Sample({2.0, 2.0, 2.0})}, " No dispersion in variables: No analysis "},
        // Several constant samples: a pooled SD of 0 would leave the type II
        // error out of the LoD.
        {"every sample constant", {Sample({2.0, 2.0}), Sample({3.0, 3.0, 3.0})},
         " No dispersion in variables: No analysis "},
    };
    test::MessageLog log;
    for (const LodRefusalCase& c : cases) {
        OutlierState o;
        LimitOfDetectionFigures f;
        std::string refusal;
        EXPECT_FALSE(ComputeLimitOfDetection(c.samples, 0.5, 0.1, false, 4.0f, o, f, refusal)) << c.what;
        EXPECT_EQ(refusal, c.message) << c.what;
    }
    // The refusal is the one failure: no box for a sample's screening.
    EXPECT_TRUE(log.Messages().empty());
}

} // namespace
} // namespace vq
