// Precision from a single run: figures, the outlier screen on single-
// precision values, and the stops. Figures from ref/single_run_ref.py.
#include "methodeval/calc/SingleRun.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OneBased;

std::vector<double> Repeat(std::vector<double> front, double value, int count)
{
    // Because the front vector is taken by value, calls can be nested to build runs of repeated
    // values.
    front.insert(front.end(), static_cast<size_t>(count), value);
    return front;
}

// This bundles the figures, the outlier state the screen filled, and the 1-based positions it
// flagged.
struct Screened {
    SingleRunFigures f;
    OutlierState o;
    std::vector<int> flagged; // positions
};

Screened Evaluate(const std::vector<double>& values, float limit)
{
    Screened r;
    const std::vector<double> x = OneBased(values);
    // The values are passed 1-based with their count, and the state is filled by the screen.
    r.f = ComputeSingleRunPrecision(static_cast<int>(values.size()), x, limit, r.o);
    // Flags are only gathered when the analysis finished; otherwise the state may not describe
    // this run.
    if (r.f.status == SingleRunStatus::kDone)
        for (int i = 1; i <= r.o.valueCount; ++i)
            if (r.o.flags[static_cast<size_t>(i)] == 1)
                r.flagged.push_back(i);
    return r;
}

TEST(SingleRunTest, Figures)
{
    struct Case {
        const char* what;
        std::vector<double> values;
        float limit;
        double mean, sd, cv; // cv < 0: not defined
        std::vector<int> flagged;
    };
    // The two values {10, 12} give mean 11, SD sqrt 2, and CV 100 × 1.4142 / 11 = 12.856. For the
    // case with nine 10s and a 30, the mean is 12 and the SD is sqrt((9 × 4 + 324) / 9) = 6.3246.
    // The negative-mean case shows the same positive CV, so the CV uses the magnitude of the mean.
    const Case cases[] = {
        {"two values", {10, 12}, 4, 11, 1.41421356237309504880, 12.8564869306645004437, {}},
        {"fourth of ten flagged", Repeat({10, 10, 10, 30}, 10, 6), 2, 12, 6.32455532033675866400,
         52.7046276694729888666, {4}},
        {"six flagged", Repeat(Repeat({}, 10, 24), 20, 6), 1.5, 12, 4.06838102172486229913,
         33.9031751810405191594, {25, 26, 27, 28, 29, 30}},
        {"five flagged", Repeat(Repeat({}, 10, 24), 20, 5), 1.5, 11.7241379310344827586, 3.84425872219244751493,
         32.7892655716414640979, {25, 26, 27, 28, 29}},
        {"precision demonstration level 1", {1.0, 0.8, 1.3, 0.9, 1.115, 0.99}, 4, 1.0175,
         0.174061770644791500122, 17.1068079257780344100, {}},
        {"mean 0", {-1, 1, -2, 2}, 4, 0, 1.82574185835055371152, -1, {}},
        {"negative mean", {-10, -12}, 4, -11, 1.41421356237309504880, 12.8564869306645004437, {}},
    };
    for (const Case& c : cases) {
        const Screened r = Evaluate(c.values, c.limit);
        ASSERT_EQ(r.f.status, SingleRunStatus::kDone) << c.what;
        EXPECT_TRUE(r.f.described) << c.what;
        EXPECT_EQ(r.f.n, static_cast<int>(c.values.size())) << c.what;
        EXPECT_NEAR(r.f.mean, c.mean, 1e-12) << c.what;
        EXPECT_NEAR(r.f.sd, c.sd, 1e-12) << c.what;
        // A negative expected CV marks a case where the CV must not be defined, as with mean 0.
        if (c.cv < 0) {
            EXPECT_FALSE(r.f.cvDefined) << c.what;
        } else {
            ASSERT_TRUE(r.f.cvDefined) << c.what;
            EXPECT_NEAR(r.f.cv, c.cv, 1e-11) << c.what;
        }
        EXPECT_EQ(r.flagged, c.flagged) << c.what;
        EXPECT_EQ(r.o.outlierCount, static_cast<int>(c.flagged.size())) << c.what;
        // The state keeps the limit exactly as passed, and the count of values screened.
        EXPECT_EQ(r.o.limit, c.limit) << c.what;
        EXPECT_EQ(r.o.valueCount, r.f.n) << c.what;
    }
}

TEST(SingleRunTest, ScreenRunsOnSinglePrecisionCopies)
{
    OutlierState o;
    const std::vector<double> x{0, 0.1, 0.2, 0.30000000000000004};
    // The array carries an unused slot 0 and n = 3. The screen's copy has the same length and
    // stores each value in single precision.
    const SingleRunFigures f = ComputeSingleRunPrecision(3, x, 4, o);
    ASSERT_EQ(f.status, SingleRunStatus::kDone);
    ASSERT_EQ(o.values.size(), 4u);
    EXPECT_EQ(o.values[3], 0.3f);
}

TEST(SingleRunTest, Stops)
{
    struct Case {
        std::vector<double> values;
        SingleRunStatus expected;
        bool described;
    };
    // A stop found before the figures are described leaves described false. Values of 1e39 are
    // described in double precision and then fail when converted to single precision.
    const Case cases[] = {
        {{}, SingleRunStatus::kSampleSize, false},
        {{5}, SingleRunStatus::kSampleSize, false},
        {{5, 5, 5}, SingleRunStatus::kNoDispersion, false},
        {{1e308, -1e308, 1e308}, SingleRunStatus::kFailed, false}, // SD overflows
        {{1e39, 2e39}, SingleRunStatus::kFailed, true},            // beyond single precision
    };
    // This gathers any message the stops report; the content is not checked here.
    test::MessageLog log;
    for (const Case& c : cases) {
        const Screened r = Evaluate(c.values, 4);
        EXPECT_EQ(r.f.status, c.expected) << c.values.size();
        EXPECT_EQ(r.f.described, c.described) << c.values.size();
    }
    // The texts are compared exactly, including their leading and trailing spaces.
    EXPECT_STREQ(SingleRunMessage(SingleRunStatus::kSampleSize), " Sample size < 2: No analysis ");
    EXPECT_STREQ(SingleRunMessage(SingleRunStatus::kNoDispersion), " No dispersion in variables: No analysis ");
    EXPECT_STREQ(SingleRunMessage(SingleRunStatus::kFailed), "Error occurred in Precision analysis");
}

TEST(SingleRunTest, ValuesEqualInSinglePrecisionFlagNothing)
{
    // Different doubles, one single: the screen reports its failure, saying
    // that the values are equal only in single precision, and the run goes
    // on without flags.
    test::MessageLog log;
    // 1.00000001 and 1.00000002 both round to 1.0f, so the screen sees no spread. The run still
    // finishes with all flags 0.
    const Screened r = Evaluate({1.00000001, 1.00000002}, 4);
    ASSERT_EQ(r.f.status, SingleRunStatus::kDone);
    EXPECT_EQ(r.o.outlierCount, 0);
    // There is one flag per value plus the unused slot 0.
    ASSERT_EQ(r.o.flags.size(), 3u);
    EXPECT_EQ(r.o.flags[1], 0);
    EXPECT_EQ(r.o.flags[2], 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in outlier evaluation\nThe 2 values screened "
                                                       "differ, but the single precision the screening "
                                                       "computes in holds every one as 1, so their SD is 0."});
}

} // namespace
} // namespace vq
