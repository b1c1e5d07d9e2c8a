// The difference-plot analysis of duplicate data. Expected figures: the
// worked example (six samples, t95(5) = 2.571 from the program's table),
// recomputed in single precision by ref/diffplot_reference.py (output in
// ref/diffplot_reference.out).
#include "diffplot/calc/DuplicateDifferences.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OneBased;

struct Sets {
    std::vector<float> x1, x2, y1, y2;
    std::vector<std::string> ids;
    int n() const { return static_cast<int>(x1.size()) - 1; }
};

Sets Example()
{
    Sets s;
    s.x1 = OneBased<float>({10.1f, 12.4f, 15.2f, 17.9f, 20.2f, 24.8f});
    s.x2 = OneBased<float>({10.3f, 12.6f, 15.0f, 18.1f, 20.4f, 24.6f});
    s.y1 = OneBased<float>({10.8f, 12.2f, 16.1f, 18.8f, 21.7f, 25.3f});
    s.y2 = OneBased<float>({11.0f, 12.0f, 15.9f, 19.0f, 21.9f, 25.1f});
    s.ids = OneBased<std::string>({"S1", "S2", "S3", "S4", "S5", "S6"});
    return s;
}

DuplicateDiffAnalysis Analyse(const Sets& s, DiffScale scale = DiffScale::kFraction, float limit = 4)
{
    DiffOptions o;
    o.relativeScale = scale;
    o.outlierLimit = limit;
    return AnalyseDuplicateDifferences(s.n(), s.ids, s.x1, s.x2, s.y1, s.y2, o);
}

TEST(DuplicateDifferences, ExampleGivesTheReferenceFiguresOnBothScales)
{
    test::MessageLog log;
    for (const DiffScale scale : {DiffScale::kFraction, DiffScale::kPercent}) {
        SCOPED_TRACE(static_cast<int>(scale));
        const double f = scale == DiffScale::kPercent ? 100 : 1;
        const DuplicateDiffAnalysis r = Analyse(Example(), scale);
        EXPECT_EQ(r.reached, DuplicateStage::kComplete);
        EXPECT_EQ(r.message, "");
        EXPECT_REL_NEAR(r.xMean, 16.8, 1e-6);
        EXPECT_REL_NEAR(r.xSd, 5.311120, 1e-6);
        EXPECT_REL_NEAR(r.xMin, 10.2, 1e-6);
        EXPECT_REL_NEAR(r.xMax, 24.7, 1e-6);
        EXPECT_REL_NEAR(r.yMean, 17.483333, 1e-6);
        EXPECT_REL_NEAR(r.ySd, 5.562523, 1e-6);
        const ScaleFigures<float>& d = r.absolute;
        EXPECT_REL_NEAR(d.mean, 0.683333, 1e-5);
        EXPECT_REL_NEAR(d.sd, 0.627428, 1e-5);
        EXPECT_REL_NEAR(d.se, 0.256147, 1e-5);
        EXPECT_REL_NEAR(d.t, 2.66774, 1e-5);
        EXPECT_REL_NEAR(d.lower, -0.929785, 1e-5);
        EXPECT_REL_NEAR(d.upper, 2.296452, 1e-5);
        EXPECT_REL_NEAR(d.r, 0.27824, 1e-4);
        const ScaleFigures<float>& q = r.relative;
        EXPECT_REL_NEAR(q.mean, 0.038631 * f, 1e-4);
        EXPECT_REL_NEAR(q.sd, 0.039280 * f, 1e-4);
        EXPECT_REL_NEAR(q.se, 0.016036 * f, 1e-4);
        EXPECT_REL_NEAR(q.t, 2.40904, 1e-5);
        EXPECT_REL_NEAR(q.lower, -0.062357 * f, 1e-4);
        EXPECT_REL_NEAR(q.upper, 0.139620 * f, 1e-4);
        EXPECT_REL_NEAR(q.r, -0.34789, 1e-4);
        EXPECT_EQ(d.outliers.outlierCount, 0);
        EXPECT_EQ(q.outliers.outlierCount, 0);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST(DuplicateDifferences, SampleTwoIsAnOutlierOnBothScalesAtOneAndAHalfSD)
{
    const DuplicateDiffAnalysis r = Analyse(Example(), DiffScale::kFraction, 1.5f);
    ASSERT_EQ(r.reached, DuplicateStage::kComplete);
    for (const OutlierState* o : {&r.absolute.outliers, &r.relative.outliers}) {
        EXPECT_EQ(o->outlierCount, 1);
        EXPECT_EQ(o->flags[2], 1);
        EXPECT_FLOAT_EQ(o->limit, 1.5f);
    }
    EXPECT_FLOAT_EQ(r.X[2], 12.5f);
    EXPECT_FLOAT_EQ(r.Y[2], 12.1f);
}

TEST(DuplicateDifferences, DataThatStopBeforeAnythingIsWritten)
{
    const struct {
        const char* name;
        std::vector<float> x1, x2;
        const char* message;
        const char* step; // the step that overflowed, for the window to name
    } cases[] = {
        {"two sets", {0, 1, 2}, {0, 1, 2}, " n < 3: No analysis ", ""},
        {"no sets", {0}, {0}, " n < 3: No analysis ", ""},
        {"first-method averages all 2", {0, 1, 2, 3}, {0, 3, 2, 1}, " No dispersion in x: No analysis ", ""},
        {"a mean beyond single precision", {0, 3e38f, 2, 3}, {0, 3e38f, 2, 3},
         "Error occurred in Difference Plot analysis", "a mean of two replicates"},
        // Means within single precision whose sum is beyond it.
        {"a sum beyond single precision", {0, 3e38f, 3e38f, 3e38f}, {0, 1e37f, 2e37f, 3e37f},
         "Error occurred in Difference Plot analysis", "the sum of the values of x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::MessageLog log;
        Sets s;
        s.x1 = c.x1;
        s.x2 = c.x2;
        s.y1 = c.x1;
        s.y2 = c.x2;
        for (float& v : s.y1)
            v += 1;
        const DuplicateDiffAnalysis r = Analyse(s);
        EXPECT_EQ(r.reached, DuplicateStage::kNone);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.overflow.step, c.step);
        EXPECT_EQ(r.overflow.single, *c.step != '\0');
        // One failure, one box: the library's message is held.
        EXPECT_TRUE(log.Messages().empty());
    }
}

// Differences without spread leave out their t-test and correlation with a
// note; the rest of the run, both scales and both charts, stands.
TEST(DuplicateDifferences, ConstantDifferencesLeaveOutTheirTestAndGoOn)
{
    test::MessageLog log;
    Sets s;
    s.x1 = s.x2 = OneBased<float>({1, 2, 3});
    s.y1 = s.y2 = OneBased<float>({2, 3, 4});
    const DuplicateDiffAnalysis r = Analyse(s);
    EXPECT_EQ(r.reached, DuplicateStage::kComplete);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.note, "Left out: the t-test and the correlation of the differences.\n"
                      "All differences are equal: their SD is 0.");
    EXPECT_TRUE(r.absolute.noSpread);
    EXPECT_EQ(r.absolute.mean, 1.0f);
    EXPECT_EQ(r.absolute.sd, 0.0f);
    EXPECT_EQ(r.absolute.lower, 1.0);
    EXPECT_EQ(r.absolute.upper, 1.0);
    EXPECT_FALSE(r.absolute.rComputed);
    EXPECT_EQ(r.absolute.outliers.outlierCount, 0);
    EXPECT_FALSE(r.relative.noSpread);
    // The zero spread is named in the run's one note: no other message.
    EXPECT_TRUE(log.Messages().empty());
}

TEST(DuplicateDifferences, ConstantRelativeDifferencesLeaveOutTheirTestAndGoOn)
{
    test::MessageLog log;
    Sets s;
    s.x1 = s.x2 = OneBased<float>({1, 2, 3});
    s.y1 = s.y2 = OneBased<float>({3, 6, 9});
    const DuplicateDiffAnalysis r = Analyse(s, DiffScale::kPercent);
    EXPECT_EQ(r.reached, DuplicateStage::kComplete);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.note, "Left out: the t-test and the correlation of the relative differences.\n"
                      "All relative differences are equal: their SD is 0.");
    EXPECT_FLOAT_EQ(r.relative.mean, 100.0f);
    EXPECT_TRUE(r.relative.noSpread);
    // Differences 2, 4, 6 at averages 2, 4, 6: r = 1; no outlier message there.
    EXPECT_TRUE(r.absolute.rComputed);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(DuplicateDifferences, AReplicateOfZeroSkipsTheRelativePartWithoutAMessage)
{
    Sets s = Example();
    s.y2[3] = 0;
    const DuplicateDiffAnalysis r = Analyse(s);
    EXPECT_EQ(r.reached, DuplicateStage::kAbsolute);
    EXPECT_TRUE(r.relativeSkipped);
    EXPECT_EQ(r.message, "");
}

TEST(DuplicateDifferences, EqualAbsoluteDifferencesLeaveTheCorrelationUnset)
{
    test::MessageLog log;
    Sets s;
    s.x1 = s.x2 = OneBased<float>({10, 20, 30, 40});
    s.y1 = s.y2 = OneBased<float>({11, 19, 31, 39});
    const DuplicateDiffAnalysis r = Analyse(s);
    EXPECT_EQ(r.reached, DuplicateStage::kComplete);
    EXPECT_FALSE(r.absolute.rComputed);
    EXPECT_TRUE(r.absolute.rClass.empty());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in correlation computation\n"
                                                       "Every absolute difference is 1: they do not vary."});
}

// Near 9,000,000 a single holds whole numbers only: the mean of 9000000 and
// 9000001 is held as 9000000, so sample 1's difference is computed as 1
// where it is 0.5 as typed. Its rounding outweighs it, so it shows 0, but
// the mean, SD and t are those of the differences as computed, 1 4 6 3
// (by hand: mean 3.5, SD sqrt(13 / 3) = 2.0817), not of 0 4 6 3.
TEST(DuplicateDifferences, ADifferenceShownAsZeroStillCountsAsComputed)
{
    test::MessageLog log;
    Sets s;
    s.x1 = OneBased<float>({9000000, 9000000, 9000002, 9000010});
    s.x2 = OneBased<float>({9000001, 9000000, 9000002, 9000010});
    s.y1 = s.y2 = OneBased<float>({9000001, 9000004, 9000008, 9000013});
    s.ids = OneBased<std::string>({"S1", "S2", "S3", "S4"});
    const DuplicateDiffAnalysis r = Analyse(s);
    ASSERT_EQ(r.reached, DuplicateStage::kComplete);
    EXPECT_EQ(r.d[1], 1.0f);
    EXPECT_EQ(r.shownD[1].Value(), 0.0);
    EXPECT_EQ(r.shownD[2].Value(), 4.0);
    EXPECT_REL_NEAR(r.absolute.mean, 3.5, 1e-6);
    EXPECT_REL_NEAR(r.absolute.sd, 2.0816660, 1e-6);
}

// The interval of the differences lies about the mean shown. Near
// 9,000,000 a single holds whole numbers only: the means of 9000000 and
// 9000001, 9000010 and 9000011, 9000020 and 9000021 are held as 9000000,
// 9000010 and 9000020, so the differences 0.5 -1.5 2.5 -1 as typed (mean
// 0.125) are computed as 1 -1 3 -1 (mean 0.5, by hand). The mean's
// rounding (0.375) outweighs it: it shows 0, and so does its t; 0 lies
// nearer the mean as typed than 0.5 does, and the interval is 0 -/+
// t95(3) SD, SD = sqrt(11 / 3) = 1.9148542 (of the differences as
// computed) and t95(3) = 3.182 from the program's table (SciPy: 3.182446).
TEST(DuplicateDifferences, TheIntervalLiesAboutTheMeanShown)
{
    test::MessageLog log;
    Sets s;
    s.x1 = OneBased<float>({9000000, 9000010, 9000020, 9000030});
    s.x2 = OneBased<float>({9000001, 9000011, 9000021, 9000030});
    s.y1 = s.y2 = OneBased<float>({9000001, 9000009, 9000023, 9000029});
    s.ids = OneBased<std::string>({"S1", "S2", "S3", "S4"});
    const DuplicateDiffAnalysis r = Analyse(s);
    ASSERT_EQ(r.reached, DuplicateStage::kComplete);
    EXPECT_EQ(r.absolute.mean.Value(), 0.0);
    EXPECT_EQ(r.absolute.t.Value(), 0.0);
    EXPECT_REL_NEAR(r.absolute.sd, 1.9148542, 1e-6);
    EXPECT_NEAR((r.absolute.lower + r.absolute.upper) / 2, 0.0, 1e-6);
    EXPECT_REL_NEAR((r.absolute.upper - r.absolute.lower) / 2, 3.182 * 1.9148542, 1e-6);
}

TEST(DuplicateDifferences, TenThousandSetsRunInLinearTime)
{
    Sets s;
    s.x1 = s.x2 = s.y1 = s.y2 = {0};
    for (int i = 1; i <= 10000; ++i) {
        const float v = 10.0f + static_cast<float>(i % 97);
        s.x1.push_back(v);
        s.x2.push_back(v + 0.2f);
        s.y1.push_back(v * 1.01f);
        s.y2.push_back(v * 1.02f + static_cast<float>(i % 7) * 0.1f);
    }
    s.ids.assign(10001, "");
    const DuplicateDiffAnalysis r = Analyse(s, DiffScale::kPercent);
    EXPECT_EQ(r.reached, DuplicateStage::kComplete);
    EXPECT_TRUE(std::isfinite(r.relative.upper));
}

} // namespace
} // namespace vq
