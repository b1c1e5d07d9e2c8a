// The precision profile figures. Expected figures: ref/precision_profile.R
// (its output in ref/precision_profile.out).
#include "methodeval/calc/PrecisionProfile.h"

#include "methodeval/calc/ColumnsAsRead.h"
#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include <gtest/gtest.h>
#include <limits>

namespace vq {
namespace {

using test::ColumnsAsRead;

using test::OneBased;

// Columns first, first + 1, ... as the reader gives them.
TEST(PrecisionProfilePairs, CvPercentPerLevelWithNotDeterminableAtLevelZero)
{
    PrecisionProfile p;
    ASSERT_EQ(ComputePrecisionProfilePairs(3, OneBased({10.0, 0.0, -20.0}), 3, OneBased({1.0, 0.5, 2.0}), p),
              ProfileStatus::kOk);
    EXPECT_EQ(p.levels, 3);
    EXPECT_EQ(p.notDetermined, 1);
    EXPECT_FALSE(p.AllCvDefined());
    EXPECT_TRUE(p.cvDefined[1]);
    EXPECT_FALSE(p.cvDefined[2]);
    EXPECT_TRUE(p.cvDefined[3]);
    EXPECT_DOUBLE_EQ(p.cv[1], 10);
    EXPECT_DOUBLE_EQ(p.cv[3], 10);
    // Worksheet order, not sorted.
    EXPECT_EQ(p.level, OneBased({10.0, 0.0, -20.0}));
    EXPECT_EQ(p.sd, OneBased({1.0, 0.5, 2.0}));
}

TEST(PrecisionProfilePairs, TheShorterColumnDecidesTheNumberOfLevels)
{
    for (const bool levelsLonger : {true, false}) {
        const auto five = OneBased({1.0, 2.0, 4.0, 8.0, 16.0});
        const auto three = OneBased({0.1, 0.2, 0.3});
        PrecisionProfile p;
        const ProfileStatus s = levelsLonger ? ComputePrecisionProfilePairs(5, five, 3, three, p)
                                             : ComputePrecisionProfilePairs(3, three, 5, five, p);
        ASSERT_EQ(s, ProfileStatus::kOk);
        EXPECT_EQ(p.levels, 3);
        EXPECT_EQ(p.level.size(), 4u);
        EXPECT_EQ(p.cv.size(), 4u);
        EXPECT_TRUE(p.AllCvDefined());
    }
}

TEST(PrecisionProfilePairs, RefusesWhatCannotBeTabulated)
{
    const double huge = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        int nLevels;
        std::vector<double> level;
        int nSd;
        std::vector<double> sd;
        ProfileStatus status;
    };
    const Case cases[] = {
        {"a negative SD", 3, OneBased({1.0, 2.0, 3.0}), 3, OneBased({0.1, -0.2, 0.3}), ProfileStatus::kNegativeSd},
        {"a negative SD beside a level 0", 2, OneBased({0.0, 2.0}), 2, OneBased({-0.1, 0.2}),
         ProfileStatus::kNegativeSd},
        {"a CV% beyond the double range", 1, OneBased({1e-300}), 1, OneBased({huge}), ProfileStatus::kFailure},
        {"no level", 0, OneBased<double>({}), 2, OneBased({0.1, 0.2}), ProfileStatus::kFailure},
        {"counts beyond the arrays", 3, OneBased({1.0, 2.0}), 3, OneBased({0.1, 0.2}), ProfileStatus::kFailure},
    };
    for (const Case& c : cases) {
        PrecisionProfile p;
        p.levels = -7;
        EXPECT_EQ(ComputePrecisionProfilePairs(c.nLevels, c.level, c.nSd, c.sd, p), c.status) << c.what;
        EXPECT_EQ(p.levels, -7) << c.what;
    }
    // The SD of a surplus row beyond the shorter column is not looked at.
    PrecisionProfile p;
    EXPECT_EQ(ComputePrecisionProfilePairs(1, OneBased({5.0}), 2, OneBased({0.5, -1.0}), p), ProfileStatus::kOk);
}

TEST(PrecisionProfileRaw, MeansSdsCvAndCountsPerColumn)
{
    OutlierState o;
    PrecisionProfile p;
    ASSERT_EQ(ComputePrecisionProfileRaw(ColumnsAsRead(3, {{10, 11, 9}, {100, 104, 96, 100}, {0.5, 0.5, 0.7}}), 4.0f, o, p),
              ProfileStatus::kOk);
    ASSERT_EQ(p.levels, 3);
    const int n[] = {3, 4, 3};
    const double mean[] = {10, 100, 0.56666666666666665};
    const double sd[] = {1, 3.2659863237109041, 0.11547005383792512};
    const double cv[] = {10, 3.2659863237109037, 20.377068324339728};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(p.columns[j - 1].column, 2 + j);
        EXPECT_EQ(p.columns[j - 1].N, n[j - 1]);
        EXPECT_NEAR(p.level[j], mean[j - 1], 1e-13);
        EXPECT_NEAR(p.sd[j], sd[j - 1], 1e-13);
        EXPECT_NEAR(p.cv[j], cv[j - 1], 1e-12);
        EXPECT_FALSE(p.columns[j - 1].hasOutliers);
    }
}

TEST(PrecisionProfileRaw, DemonstrationSet)
{
    OutlierState o;
    PrecisionProfile p;
    ASSERT_EQ(ComputePrecisionProfileRaw(ColumnsAsRead(2, {{1.0, 0.8, 1.3, 0.9, 1.115, 0.99},
                                                     {5.1, 4.8, 4.7, 5.3, 6.4},
                                                     {10.1, 11.3, 13.5, 9.7, 10.3, 12.4, 9.4, 10.9}}),
                                         4.0f, o, p),
              ProfileStatus::kOk);
    const double mean[] = {1.0175, 5.26, 10.95};
    const double cv[] = {17.106807925778032, 12.936141320307229, 12.841179177418692};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(p.level[j], mean[j - 1], 1e-13);
        EXPECT_NEAR(p.cv[j], cv[j - 1], 1e-12);
        EXPECT_FALSE(p.columns[j - 1].hasOutliers);
    }
}

TEST(PrecisionProfileRaw, FlaggedColumnKeepsItsValueInTheFigures)
{
    OutlierState o;
    PrecisionProfile p;
    ASSERT_EQ(ComputePrecisionProfileRaw(ColumnsAsRead(4, {{1, 2, 3}, {10, 10, 10, 10, 10, 10, 10, 10, 50}}), 2.0f, o, p),
              ProfileStatus::kOk);
    EXPECT_FALSE(p.columns[0].hasOutliers);
    EXPECT_TRUE(p.columns[1].hasOutliers);
    EXPECT_EQ(p.columns[1].column, 5);
    EXPECT_NEAR(p.level[2], 14.444444444444445, 1e-13);
    EXPECT_NEAR(p.cv[2], 92.307692307692321, 1e-12);
}

TEST(PrecisionProfileRaw, MeanZeroIsNotDeterminableAndEqualValuesHaveCvZero)
{
    test::MessageLog log;
    OutlierState o;
    PrecisionProfile p;
    ASSERT_EQ(ComputePrecisionProfileRaw(ColumnsAsRead(1, {{-1, 1, -1, 1}, {5, 5, 5}}), 4.0f, o, p), ProfileStatus::kOk);
    EXPECT_FALSE(p.cvDefined[1]);
    EXPECT_EQ(p.notDetermined, 1);
    EXPECT_TRUE(p.cvDefined[2]);
    EXPECT_EQ(p.sd[2], 0);
    EXPECT_EQ(p.cv[2], 0);
    EXPECT_FALSE(p.columns[1].hasOutliers);
    // The screen's note waits for the window, which shows it once the run
    // goes on.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(p.screenMessage,
              "Left out: the outlier test of this column.\nCol. no. 2: all 3 values are equal, so their SD is 0.");
}

TEST(PrecisionProfileRaw, TheFirstFailingColumnStops)
{
    struct Case {
        const char* what;
        LevelColumnValues read;
        ProfileStatus status;
    };
    LevelColumnValues unread = ColumnsAsRead(1, {{1, 2}});
    unread.readFailed = true;
    const Case cases[] = {
        {"a column of one value", ColumnsAsRead(1, {{1, 2}, {3}, {4, 5}}), ProfileStatus::kTooFewValues},
        {"an empty column", ColumnsAsRead(1, {{}, {4, 5}}), ProfileStatus::kTooFewValues},
        {"a column that could not be read", unread, ProfileStatus::kFailure},
        {"no column", ColumnsAsRead(1, {}), ProfileStatus::kFailure},
    };
    for (const Case& c : cases) {
        OutlierState o;
        PrecisionProfile p;
        p.levels = -7;
        EXPECT_EQ(ComputePrecisionProfileRaw(c.read, 4.0f, o, p), c.status) << c.what;
        EXPECT_EQ(p.levels, -7) << c.what;
    }
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// 1e150 - 1e150 + 1e-300: a mean of 3.3E-301 lies far within the rounding
// the values carry from their reading (about 1e134): it is 0, and the CV%
// of the level is not defined, where the figure as computed overflowed.
TEST(PrecisionProfileRaw, AMeanWithinTheValuesRoundingIsZero)
{
    OutlierState o;
    PrecisionProfile p;
    ASSERT_EQ(ComputePrecisionProfileRaw(ColumnsAsRead(1, {{1e150, -1e150, 1e-300}}), 4.0f, o, p),
              ProfileStatus::kOk);
    EXPECT_EQ(p.level[1], 0.0);
    EXPECT_FALSE(p.cvDefined[1]);
}

} // namespace
} // namespace vq
