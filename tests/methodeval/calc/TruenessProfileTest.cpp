// The trueness profile. Expected figures: ref/level_columns.R (its output in
// ref/level_columns.out); the chart tops of the small cases by hand.
#include "methodeval/calc/TruenessProfile.h"

#include "stats/MessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

// Profile columns as read from `first` on, each given without its index 0.
LevelColumnValues ProfileColumns(int first, const std::vector<std::vector<double>>& columns, bool readFailed = false)
{
    // A 0 is prepended to each column so that its first cell sits at index 1, as the reader gives
    // it.
    LevelColumnValues read;
    read.firstColumn = first;
    for (const auto& c : columns) {
        std::vector<double> v{0.0};
        v.insert(v.end(), c.begin(), c.end());
        read.columns.push_back(v);
    }
    read.readFailed = readFailed;
    return read;
}

TruenessStatus Compute(const LevelColumnValues& read, float limit, TruenessProfile& p)
{
    // A fresh state is made for each call, for tests that don't inspect the screen.
    OutlierState o;
    return ComputeTruenessProfile(read, limit, o, p);
}

TEST(TruenessProfile, OneLevel)
{
    TruenessProfile p;
    // The first cell is the true value 100, and the other three are measurements. Their SD is 2,
    // so the SEM is 2 / sqrt 3 = 1.1547 and both percentages are 100 × figure / 100.
    ASSERT_EQ(Compute(ProfileColumns(1, {{100, 98, 102, 100}}), 4, p), TruenessStatus::Done);
    ASSERT_EQ(p.levels.size(), 1u);
    const TruenessLevel& l = p.levels[0];
    EXPECT_EQ(l.column, 1);
    EXPECT_DOUBLE_EQ(l.trueValue, 100);
    EXPECT_EQ(l.N, 3);
    EXPECT_DOUBLE_EQ(l.mean, 100);
    EXPECT_NEAR(l.sem, 1.15470053838, 1e-11);
    EXPECT_TRUE(l.percentDetermined);
    EXPECT_DOUBLE_EQ(l.percentMean, 100);
    EXPECT_NEAR(l.percentSem, 1.15470053838, 1e-9);
    EXPECT_FALSE(l.hasOutliers);
    EXPECT_FALSE(p.anyUndetermined());
}

TEST(TruenessProfile, LinearityDemonstrationSet)
{
    // Each column's first cell is its true value. For example, level 1 has measurements 2.362,
    // 2.376 and 2.6, with mean 2.446 and %mean 100 × 2.446 / 2.459 = 99.47.
    const LevelColumnValues read = ProfileColumns(
        2, {{2.459, 2.362, 2.376, 2.6}, {3.277, 3.548, 3.761, 3.8}, {4.2745, 4.528, 4.655}, {7.1, 7.325, 7.53, 7.32, 7.05}});
    TruenessProfile p;
    ASSERT_EQ(Compute(read, 4, p), TruenessStatus::Done);
    ASSERT_EQ(p.levels.size(), 4u);
    const double t[] = {2.459, 3.277, 4.2745, 7.1};
    const int n[] = {3, 3, 2, 4};
    const double mean[] = {2.446, 3.703, 4.5915, 7.30625};
    const double sem[] = {0.077105987662, 0.0783134726596, 0.0635, 0.0984330356131};
    const double pm[] = {99.4713298089, 112.999694843, 107.416072055, 102.904929577};
    const double ps[] = {3.13566440268, 2.38979165882, 1.48555386595, 1.38638078328};
    for (int k = 0; k < 4; ++k) {
        const TruenessLevel& l = p.levels[k];
        EXPECT_EQ(l.column, k + 2);
        EXPECT_DOUBLE_EQ(l.trueValue, t[k]);
        EXPECT_EQ(l.N, n[k]);
        EXPECT_NEAR(l.mean, mean[k], 1e-11);
        EXPECT_NEAR(l.sem, sem[k], 1e-11);
        EXPECT_NEAR(l.percentMean, pm[k], 1e-9);
        EXPECT_NEAR(l.percentSem, ps[k], 1e-10);
        EXPECT_FALSE(l.hasOutliers);
    }
    // The chart top is the largest mean plus SEM, 7.30625 + 0.09843 = 7.40468, which is above
    // every true value. The percent top is 112.9997 + 2.3898 = 115.3895.
    double top = 0;
    ASSERT_TRUE(TruenessChartTop(p, top));
    EXPECT_NEAR(top, 7.40468303561, 1e-10);
    ASSERT_TRUE(TruenessPercentChartTop(p, top));
    EXPECT_NEAR(top, 115.389486502, 1e-8);
}

TEST(TruenessProfile, FlaggedValueStaysInMeanAndSem)
{
    std::vector<double> cells{12};
    cells.insert(cells.end(), 8, 10);
    cells.push_back(50);
    OutlierState o;
    TruenessProfile p;
    // Column 4 holds true value 12, eight 10s and a 50. At limit 2, the 50 is flagged but kept:
    // the mean is 130 / 9 = 14.444 and the %mean is 100 × 14.444 / 12 = 120.37.
    ASSERT_EQ(ComputeTruenessProfile(ProfileColumns(3, {{5, 5.1, 4.9, 5}, cells}), 2, o, p), TruenessStatus::Done);
    EXPECT_EQ(p.levels[1].column, 4);
    EXPECT_FALSE(p.levels[0].hasOutliers);
    const TruenessLevel& l = p.levels[1];
    EXPECT_TRUE(l.hasOutliers);
    EXPECT_EQ(l.N, 9);
    EXPECT_NEAR(l.mean, 14.4444444444, 1e-10);
    EXPECT_NEAR(l.sem, 4.44444444444, 1e-10);
    EXPECT_NEAR(l.percentMean, 120.37037037, 1e-8);
    EXPECT_NEAR(l.percentSem, 37.037037037, 1e-9);
    // The state holds the last level's screen.
    EXPECT_EQ(o.valueCount, 9);
    EXPECT_EQ(o.outlierCount, 1);
    EXPECT_FLOAT_EQ(o.limit, 2);
}

TEST(TruenessProfile, TrueValueZeroIsNotDeterminable)
{
    TruenessProfile p;
    // A true value of 0 gives no percentages for that level, but the other level still gets them.
    ASSERT_EQ(Compute(ProfileColumns(1, {{0, 0.1, -0.1, 0.3}, {10, 9, 11, 10}}), 4, p), TruenessStatus::Done);
    EXPECT_FALSE(p.levels[0].percentDetermined);
    EXPECT_TRUE(p.levels[1].percentDetermined);
    EXPECT_TRUE(p.anyUndetermined());
    double top = 0;
    ASSERT_TRUE(TruenessChartTop(p, top));
    // The second level, with mean 10 and SD 1, sets the top at 10 + 1 / sqrt 3.
    EXPECT_NEAR(top, 10.57735026919, 1e-10); // 10 + 1 / sqrt(3) by hand: above the true value 10
}

TEST(TruenessProfile, NegativeTrueValueGivesAPositiveSemPercentage)
{
    TruenessProfile p;
    // The measurements -49, -51 and -52 have mean -50.667, so the %mean is 100 × -50.667 / -50 =
    // 101.333. The SEM of 0.8819 gives a %SEM of 1.7638, positive as its own sign would make it.
    ASSERT_EQ(Compute(ProfileColumns(1, {{-50, -49, -51, -52}}), 4, p), TruenessStatus::Done);
    EXPECT_NEAR(p.levels[0].percentMean, 101.333333333, 1e-8);
    EXPECT_NEAR(p.levels[0].percentSem, 1.76383420738, 1e-10);
    double top = 0;
    ASSERT_TRUE(TruenessPercentChartTop(p, top));
    // The percent top is 101.333 + 1.764 = 103.097.
    EXPECT_NEAR(top, 103.097167541, 1e-8);
    // Every bar and dot below zero: the trueness chart's range is not set.
    top = -1;
    EXPECT_FALSE(TruenessChartTop(p, top));
    EXPECT_EQ(top, -1);
}

TEST(TruenessProfile, Stops)
{
    struct Case {
        const char* what;
        std::vector<double> third; // column 3; columns 1 and 2 are good
        bool readFailed;           // a column after the third cannot be read
        TruenessStatus status;
    };
    // A short third column stops the run before the later column that cannot be read is reached. A
    // true value of 1e-300 puts the percentage beyond double range.
    const Case cases[] = {
        {"true value and one measurement", {7, 7.1}, false, TruenessStatus::TooFewValues},
        {"true value only", {7}, false, TruenessStatus::TooFewValues},
        {"empty column", {}, false, TruenessStatus::TooFewValues},
        {"too few before a column that cannot be read", {7}, true, TruenessStatus::TooFewValues},
        {"a column that cannot be read", {7, 7.1, 6.9}, true, TruenessStatus::Failed},
        {"a percentage beyond the doubles", {1e-300, 1e300, 1.1e300}, false, TruenessStatus::Failed},
        {"values whose SD overflows", {1, 1e300, -1e300, 1e300}, false, TruenessStatus::Failed},
        {"three levels", {7, 7.1, 6.9}, false, TruenessStatus::Done},
    };
    for (const Case& c : cases) {
        test::MessageLog log;
        TruenessProfile p;
        EXPECT_EQ(Compute(ProfileColumns(1, {{1, 1.1, 0.9}, {2, 2.2, 1.8}, c.third}, c.readFailed), 4, p), c.status)
            << c.what;
        // A stop leaves no levels; only a finished profile holds all three.
        EXPECT_EQ(p.levels.size(), c.status == TruenessStatus::Done ? 3u : 0u) << c.what;
    }
    EXPECT_EQ(TruenessStopMessage(TruenessStatus::TooFewValues),
                 " Sample size for measured values at given level < 2: No analysis ");
    EXPECT_EQ(TruenessStopMessage(TruenessStatus::Failed), "Error occurred in Trueness Profile analysis");
}

TEST(TruenessProfile, ChartTops)
{
    // The levels are built directly, skipping the computation, so each chart top can be tried on
    // chosen figures.
    auto profile = [](std::vector<std::vector<double>> rows) { // t, mean, sem, %mean, %sem
        TruenessProfile p;
        for (const auto& r : rows) {
            TruenessLevel l;
            l.trueValue = r[0];
            l.mean = ResultFigure::AsHeld(r[1]);
            l.sem = ResultFigure::AsHeld(r[2]);
            l.percentMean = ResultFigure::AsHeld(r[3]);
            l.percentSem = ResultFigure::AsHeld(r[4]);
            l.percentDetermined = true;
            p.levels.push_back(l);
        }
        return p;
    };
    double top = 0;
    // True 100 and 200, means 98 and 205, SEMs 1 and 2: 205 + 2 passes 200.
    ASSERT_TRUE(TruenessChartTop(profile({{100, 98, 1, 95, 2}, {200, 205, 2, 95, 2}}), top));
    EXPECT_DOUBLE_EQ(top, 207);
    // %Mean 95 and %SEM 2 everywhere: at least 100.
    ASSERT_TRUE(TruenessPercentChartTop(profile({{100, 98, 1, 95, 2}, {200, 205, 2, 95, 2}}), top));
    EXPECT_DOUBLE_EQ(top, 100);
    // One level at 103 + 2.
    ASSERT_TRUE(TruenessPercentChartTop(profile({{1, 1, 0, 95, 2}, {1, 1, 0, 103, 2}}), top));
    EXPECT_DOUBLE_EQ(top, 105);
    // Means below zero do not lower the top.
    ASSERT_TRUE(TruenessChartTop(profile({{10, -5, 1, 0, 0}, {20, 21, 1, 0, 0}}), top));
    EXPECT_DOUBLE_EQ(top, 22);
    EXPECT_FALSE(TruenessChartTop(TruenessProfile{}, top));
}

} // namespace
} // namespace vq
