// Expected figures: the worked construction by hand, and
// ref/roc_reference.R (the area as R's Mann-Whitney statistic W / (n1 n2),
// the bootstrap standard error with R's own Wichmann-Hill generator).
#include "diagnostic/calc/RocCurve.h"

#include "DiagnosticGroups.h"
#include "stats/MessageLog.h"
#include "stats/ParallelBlocks.h"
#include "stats/Resampling.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

using test::Count;
using test::GeneratedGroup;
using test::Group;
using test::MessageLog;
using test::Sorted;

// Pooled values 1, 2, 2, 3, 4 give n = 5 and six points, stored from index 1, and a value equal to
// a cut counts as negative. At cut 2 the healthy 1 and 2 lie at or below it (specificity 2/3) and
// only the diseased 4 lies above (sensitivity 0.5). For the area, the diseased 4 beats all three
// healthy values (3), and the diseased 2 beats 1, ties with 2 (0.5) and loses to 3, so 4.5 of 6
// pairs give 0.75.
TEST(BuildRocCurve, ConstructionWithATiedPair)
{
    const auto h = Group({3, 1, 2});
    const auto d = Group({4, 2});
    RocCurve c;
    ASSERT_TRUE(BuildRocCurve(3, h, 2, d, c));
    ASSERT_EQ(c.n, 5);
    // The first cut lies just below the smallest value, the tied 2 gives a cut at the value
    // itself, the others lie halfway between neighbours, and the last lies at the largest value.
    const double cut[] = {0.99999, 1.5, 2, 2.5, 3.5, 4};
    const double specificity[] = {0, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1, 1};
    const double sensitivity[] = {1, 1, 0.5, 0.5, 0.5, 0};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(c.cut[k], cut[k - 1], 1e-9);
        EXPECT_FLOAT_EQ(c.specificity[k], static_cast<float>(specificity[k - 1]));
        EXPECT_FLOAT_EQ(c.sensitivity[k], static_cast<float>(sensitivity[k - 1]));
    }
    EXPECT_FLOAT_EQ(c.area, 0.75f);
    // Neither group is touched.
    EXPECT_EQ(h, Group({3, 1, 2}));
}

// Whatever the overlap, the curve runs from specificity 0 and sensitivity 1 at point 1 to
// specificity 1 and sensitivity 0 at point n + 1; groups that are equal value for value, or all
// tied, give 0.5.
TEST(BuildRocCurve, SeparationReversalAndIdenticalGroups)
{
    struct Case {
        std::vector<float> h, d;
        float area;
    };
    const Case cases[] = {
        {Group({1, 2, 3, 4, 5}), Group({6, 7, 8}), 1.0f},
        {Group({6, 7, 8}), Group({1, 2, 3, 4, 5}), 0.0f},
        {Group({1, 2, 2, 3, 5}), Group({1, 2, 2, 3, 5}), 0.5f},
        {Group({4, 4, 4}), Group({4, 4}), 0.5f},
    };
    for (const Case& c : cases) {
        RocCurve curve;
        ASSERT_TRUE(BuildRocCurve(Count(c.h), c.h, Count(c.d), c.d, curve));
        EXPECT_FLOAT_EQ(curve.area, c.area);
        EXPECT_FLOAT_EQ(curve.specificity[1], 0.0f);
        EXPECT_FLOAT_EQ(curve.sensitivity[1], 1.0f);
        EXPECT_FLOAT_EQ(curve.specificity[curve.n + 1], 1.0f);
        EXPECT_FLOAT_EQ(curve.sensitivity[curve.n + 1], 0.0f);
    }
}

TEST(BuildRocCurve, EmptyGroupIsRefused)
{
    RocCurve c;
    EXPECT_FALSE(BuildRocCurve(0, Group({}), 2, Group({1, 2}), c));
    // A count larger than the number of values the group holds is refused, as well as a count of
    // 0.
    EXPECT_FALSE(BuildRocCurve(3, Group({1, 2}), 2, Group({1, 2}), c));
}

TEST(RocArea, EqualsTheMannWhitneyShareOfR)
{
    struct Case {
        int n1, n2;
        std::uint32_t seed1, seed2;
        double offset2, area;
    };
    // roc_reference.R, "generated groups".
    const Case cases[] = {
        {25, 30, 11, 12, 20, 0.56},
        {200, 150, 7, 8, 40, 0.8381333333},
        {1000, 800, 3, 5, 30, 0.766331875},
        {10000, 10000, 21, 22, 25, 0.717767785},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n1);
        const auto h = GeneratedGroup(c.n1, c.seed1, 0);
        const auto d = GeneratedGroup(c.n2, c.seed2, c.offset2);
        float area = 0;
        ASSERT_TRUE(RocArea(c.n1, h, c.n2, d, area));
        // The area comes back in single precision, so it is held to within 1e-5 of R's figure,
        // even at 10,000 by 10,000 values.
        EXPECT_NEAR(area, c.area, 1e-5);
    }
}

TEST(RocArea, DemoDataSet)
{
    float area = 0;
    const auto h = test::DemoHealthy(), d = test::DemoDiseased();
    ASSERT_TRUE(RocArea(25, h, 25, d, area));
    // 0.888 is 555 of the 625 pairs of the 25 by 25 values.
    EXPECT_NEAR(area, 0.888, 1e-6);
}

TEST(DrawBootstrapSample, FirstResampleFollowsTheGenerator)
{
    const auto h = Group({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const auto d = Group({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    std::int32_t s1 = 4, s2 = 4, s3 = 4;
    std::vector<float> hs, ds;
    ASSERT_TRUE(DrawBootstrapSample(s1, s2, s3, 10, h, 10, d, hs, ds));
    // The healthy resample is indexed from 1 like its group and holds the values picked by the
    // first ten draws.
    EXPECT_EQ(hs, Group({1, 5, 6, 2, 3, 6, 6, 3, 8, 1}));
    // The diseased draws run on from the same seeds: 20 draws in all.
    std::int32_t t1 = 4, t2 = 4, t3 = 4;
    int index = 0;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(RandomIndex(10, t1, t2, t3, index));
    // DrawBootstrapSample leaves the seeds where twenty separate RandomIndex calls leave them, so
    // the next resample continues the same stream.
    EXPECT_EQ(s1, t1);
    EXPECT_EQ(s2, t2);
    EXPECT_EQ(s3, t3);
    for (int i = 1; i <= 10; ++i)
        EXPECT_GE(ds[i], 11.0f);
}

TEST(BootstrapSeRocArea, MatchesRWichmannHill)
{
    struct Case {
        int n1, n2;
        std::uint32_t seed1, seed2;
        double offset2, se;
    };
    const Case cases[] = {
        {25, 30, 11, 12, 20, 0.08574407042},
        {200, 150, 7, 8, 40, 0.02074610585},
        {1000, 800, 3, 5, 30, 0.01193922214},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n1);
        const auto h = Sorted(GeneratedGroup(c.n1, c.seed1, 0));
        const auto d = Sorted(GeneratedGroup(c.n2, c.seed2, c.offset2));
        double se = -1;
        ASSERT_TRUE(BootstrapSeRocArea(c.n1, h, c.n2, d, se));
        EXPECT_NEAR(se, c.se, 2e-6);
    }
}

TEST(BootstrapSeRocArea, DemoDataSetAndRepeatable)
{
    const auto h = Sorted(test::DemoHealthy()), d = Sorted(test::DemoDiseased());
    double first = 0, second = 0;
    ASSERT_TRUE(BootstrapSeRocArea(25, h, 25, d, first));
    ASSERT_TRUE(BootstrapSeRocArea(25, h, 25, d, second));
    EXPECT_NEAR(first, 0.04408091293, 1e-6);
    // Two calls on the same groups give exactly the same figure, so a call's result does not
    // depend on the call before it.
    EXPECT_EQ(first, second);
}

TEST(BootstrapSeRocArea, ManyValuesOnAnyNumberOfThreadsGiveTheResamplesDrawnOneAfterAnother)
{
    // Two groups with many ties, unsorted, large enough for the resamples to
    // be spread over threads.
    std::vector<float> healthy{0}, diseased{0};
    // Healthy values step by 0.25 within 0 to 99.75 and diseased values within 20 to 144.75, so
    // the groups overlap and hold many ties.
    for (int i = 1; i <= 1500; ++i) {
        healthy.push_back(static_cast<float>((i * 7919) % 400) / 4);
        diseased.push_back(static_cast<float>((i * 104729) % 500) / 4 + 20);
    }
    // The resamples drawn one after another, each area from its groups.
    std::int32_t s1 = 4, s2 = 4, s3 = 4;
    std::vector<float> areas;
    std::vector<float> hs, ds;
    for (int b = 1; b <= 100; ++b) {
        ASSERT_TRUE(DrawBootstrapSample(s1, s2, s3, 1500, healthy, 1500, diseased, hs, ds));
        float area = 0;
        ASSERT_TRUE(RocArea(1500, hs, 1500, ds, area));
        areas.push_back(area);
    }
    // The mean is summed in single precision in draw order and the squares in double, with divisor
    // 99 for 100 resamples; EXPECT_EQ then demands this figure bit for bit on each thread count.
    float mean = 0;
    for (const float a : areas)
        mean = mean + a;
    mean = mean / 100;
    double squares = 0;
    for (const float a : areas)
        squares += (a - mean) * static_cast<double>(a - mean);
    const double expected = std::sqrt(squares / 99);
    for (const int threads : {1, 3, 8}) {
        const int before = SetCalculationThreads(threads);
        double se = -1;
        const bool ok = BootstrapSeRocArea(1500, healthy, 1500, diseased, se);
        // The previous thread count is restored before ASSERT_TRUE, which would return early and
        // leave the setting changed.
        SetCalculationThreads(before);
        ASSERT_TRUE(ok);
        EXPECT_EQ(se, expected) << threads << " threads";
    }
}

TEST(BootstrapSeRocArea, PerfectSeparationGivesZero)
{
    const auto h = Group({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const auto d = Group({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    double se = -1;
    ASSERT_TRUE(BootstrapSeRocArea(10, h, 10, d, se));
    // Every resample still has all its healthy values below all its diseased ones, so each area is
    // 1 and their SD is exactly 0.
    EXPECT_EQ(se, 0.0);
}

TEST(BootstrapSeRocArea, EmptyGroupFailsWithBothMessages)
{
    MessageLog log;
    double se = 7;
    EXPECT_FALSE(BootstrapSeRocArea(0, Group({}), 3, Group({1, 2, 3}), se));
    // On failure se keeps its value, and the resampling routine's message comes before the
    // standard-error routine's.
    EXPECT_EQ(se, 7);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Error in Bootstrap sample sub",
                                                         "Error in resampling SEarea ROC-Curve routine"}));
}

} // namespace
} // namespace vq

namespace vq {
namespace {

TEST(BuildRocCurve, MoreThan32767PooledValues)
{
    std::vector<float> h{0.0f}, d{0.0f};
    for (int i = 1; i <= 20000; ++i) {
        h.push_back(static_cast<float>(i));
        d.push_back(static_cast<float>(20000 + i));
    }
    RocCurve c;
    ASSERT_TRUE(BuildRocCurve(20000, h, 20000, d, c));
    // 40,000 pooled values take n past 32,767; at point 20,001, the cut between 20,000 and 20,001,
    // all healthy values lie at or below it and all diseased values above it.
    EXPECT_EQ(c.n, 40000);
    EXPECT_FLOAT_EQ(c.area, 1.0f);
    EXPECT_FLOAT_EQ(c.specificity[20001], 1.0f);
    EXPECT_FLOAT_EQ(c.sensitivity[20001], 1.0f);
}

} // namespace
} // namespace vq
