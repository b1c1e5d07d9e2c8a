// Precision from several runs. Expected figures: R's analysis of variance in
// ref/precision_runs.R (its output in ref/precision_runs.out).
#include "methodeval/calc/PrecisionRuns.h"

#include "methodeval/calc/ColumnsAsRead.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::ColumnsAsRead;

// Three runs read from column 2 up to 4. The combined count is 3 + 5 + 4 = 12. The effective run
// size is n0 = (12 - (9 + 25 + 16) / 12) / 2 = 3.9167. The grand mean is (30.2 + 53.1 + 40.2) / 12
// = 10.2917.
TEST(PrecisionRuns, ThreeRunsOfUnequalSize)
{
    OutlierState o;
    PrecisionRuns r;
    ASSERT_EQ(ComputePrecisionRuns(ColumnsAsRead(2, {{10.0, 10.4, 9.8}, {10.6, 10.9, 10.3, 10.8, 10.5}, {9.9, 10.2, 10.1, 10.0}}),
                                   4, 4.0f, o, r),
              PrecisionRunsStatus::kDone);
    EXPECT_EQ(r.runs, 3);
    const RunComponents& c = r.components;
    EXPECT_EQ(c.N, 12);
    EXPECT_NEAR(c.n0, 3.9166666666666665, 1e-13);
    EXPECT_NEAR(c.grandMean, 10.291666666666666, 1e-13);
    EXPECT_NEAR(c.sWithin, 0.22722154305793615, 1e-13);
    EXPECT_FALSE(c.negativeEstimate);
    EXPECT_NEAR(c.sBetween, 0.32378888723799304, 1e-13);
    EXPECT_NEAR(c.sTotal, 0.39556146567688732, 1e-13);
    // The run means are indexed from 1, so slot 0 is unused and the size is the run count plus
    // one.
    ASSERT_EQ(r.runMeans.size(), 4u);
    EXPECT_NEAR(r.runMeans[1], 10.066666666666666, 1e-13);
    EXPECT_NEAR(r.runMeans[2], 10.62, 1e-13);
    EXPECT_NEAR(r.runMeans[3], 10.05, 1e-13);
    // Every value once, in run order and worksheet order.
    const std::vector<double> all{0, 10.0, 10.4, 9.8, 10.6, 10.9, 10.3, 10.8, 10.5, 9.9, 10.2, 10.1, 10.0};
    // The leading 0 fills slot 0, so the 12 values sit at positions 1 to 12.
    EXPECT_EQ(r.allValues, all);
    // The run entries are indexed from 0, so run[2] is the third run; counting from column 2, it
    // was read from column 4.
    EXPECT_EQ(r.run[2].column, 4);
    // At limit 4, no run in this data is flagged.
    for (const LevelColumn& run : r.run)
        EXPECT_FALSE(run.hasOutliers);
}

TEST(PrecisionRuns, IdenticalRunMeansAreTheNegativeEstimate)
{
    OutlierState o;
    PrecisionRuns r;
    // Both runs have mean 2, so the between-run mean square is 0, below the within-run mean
    // square. With SDs of sqrt 2 and 0, the pooled within-run variance is (2 + 0) / 2 = 1.
    ASSERT_EQ(ComputePrecisionRuns(ColumnsAsRead(1, {{1, 3}, {2, 2}}), 2, 4.0f, o, r), PrecisionRunsStatus::kDone);
    EXPECT_TRUE(r.components.negativeEstimate);
    EXPECT_NEAR(r.components.sWithin, 1, 1e-15);
}

// At limit 2, the 50 among eight 10s is flagged. It still counts in its run's mean, which is (80 +
// 50) / 9 = 14.444.
TEST(PrecisionRuns, AnOutlierMarksItsRunAndChangesNoFigure)
{
    const std::vector<double> outlierRun{10, 10, 10, 10, 10, 10, 10, 10, 50};
    const std::vector<double> calmRun{9, 10, 11, 10, 12, 8, 10, 11, 9};
    OutlierState o;
    PrecisionRuns flagged, calm;
    ASSERT_EQ(ComputePrecisionRuns(ColumnsAsRead(3, {{9, 11, 10}, outlierRun, {10, 12}}), 5, 2.0f, o, flagged),
              PrecisionRunsStatus::kDone);
    EXPECT_FALSE(flagged.run[0].hasOutliers);
    EXPECT_TRUE(flagged.run[1].hasOutliers);
    EXPECT_FALSE(flagged.run[2].hasOutliers);
    EXPECT_NEAR(flagged.runMeans[2], 14.444444444444445, 1e-13);
    // The state holds the last run's screen.
    EXPECT_EQ(o.valueCount, 2);
    // The same state is reused, and a run with no outlier leaves no flag from the earlier call.
    ASSERT_EQ(ComputePrecisionRuns(ColumnsAsRead(3, {{9, 11, 10}, calmRun, {10, 12}}), 5, 2.0f, o, calm),
              PrecisionRunsStatus::kDone);
    EXPECT_FALSE(calm.run[1].hasOutliers);
}

TEST(PrecisionRuns, RunsThatStopTheAnalysis)
{
    struct Case {
        const char* what;
        LevelColumnValues read;
        int last;
        PrecisionRunsStatus status;
    };
    LevelColumnValues unread = ColumnsAsRead(1, {{1, 2}});
    unread.readFailed = true;
    const Case cases[] = {
        {"columns 29 to 31: 29 and 30 read, then 31 refused", ColumnsAsRead(29, {{1, 2}, {3, 4}}), 31,
         PrecisionRunsStatus::kColumnRange},
        {"first column beyond 30", ColumnsAsRead(31, {}), 32, PrecisionRunsStatus::kColumnRange},
        {"a short run before column 31", ColumnsAsRead(29, {{1}, {3, 4}}), 31, PrecisionRunsStatus::kTooFewValues},
        {"an empty run", ColumnsAsRead(1, {{1, 2}, {}, {3, 4}}), 3, PrecisionRunsStatus::kTooFewValues},
        {"a column that could not be read", unread, 2, PrecisionRunsStatus::kFailure},
        {"a single run (first = last)", ColumnsAsRead(5, {{1, 2, 3}}), 5, PrecisionRunsStatus::kSingleRun},
    };
    for (const Case& c : cases) {
        OutlierState o;
        PrecisionRuns r;
        // This sentinel checks that every stop leaves the result untouched.
        r.runs = -7;
        EXPECT_EQ(ComputePrecisionRuns(c.read, c.last, 4.0f, o, r), c.status) << c.what;
        EXPECT_EQ(r.runs, -7) << c.what;
    }
}

// Two runs of 16384 values give 32768 in all, one more than 32767. The second call has 16383 +
// 16382 + 2 = 32767 values, which is accepted, so the bound is inclusive. Slot 0 makes allValues
// one longer.
TEST(PrecisionRuns, MoreThan32767ValuesFail)
{
    OutlierState o;
    PrecisionRuns r;
    std::vector<double> big(16384);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<double>(i % 7);
    EXPECT_EQ(ComputePrecisionRuns(ColumnsAsRead(1, {big, big}), 2, 4.0f, o, r), PrecisionRunsStatus::kFailure);
    big.pop_back();
    const std::vector<double> smaller(big.begin(), big.end() - 1);
    ASSERT_EQ(ComputePrecisionRuns(ColumnsAsRead(1, {big, smaller, {1, 2}}), 3, 4.0f, o, r), PrecisionRunsStatus::kDone);
    EXPECT_EQ(r.components.N, 32767);
    EXPECT_EQ(r.allValues.size(), 32768u);
}

} // namespace
} // namespace vq
