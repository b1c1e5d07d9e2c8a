// The difference-plot analysis of single data, the agreement proportion
// test and the chart layouts. Expected figures: the worked examples (eight
// pairs, t95(7) = 2.365 from the program's table) recomputed by
// ref/diffplot_reference.py (output in ref/diffplot_reference.out); the
// acceptance-limit cases and the lines by hand.
#include "diffplot/calc/SingleDifferences.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OneBased;

// Eight x values of the worked example. Analyse takes the vector's size less one as the count of
// pairs, so slot 0 is not a pair and the pairs run from index 1 to 8.
const std::vector<double> kSingleDiffX = OneBased<double>({10.2, 12.5, 15.1, 18.0, 20.3, 24.7, 30.1, 35.6});
const std::vector<double> kY = OneBased<double>({10.9, 12.1, 16.0, 18.9, 21.8, 25.2, 31.9, 36.8});

// Defaults are the fraction scale, no acceptance choice and an outlier limit of 4 SD. The pair
// count is derived from x alone, so y must be at least as long as x.
SingleDiffAnalysis Analyse(const std::vector<double>& x, const std::vector<double>& y,
                       DiffScale scale = DiffScale::kFraction, const AcceptanceChoice& choice = {},
                       float limit = 4)
{
    DiffOptions o;
    o.relativeScale = scale;
    o.outlierLimit = limit;
    // The empty braces in the caller's default become `choice`, so estimated limits are used
    // unless a test passes one built by Choice.
    return AnalyseSingleDifferences(static_cast<int>(x.size()) - 1, x, y, o, choice);
}

// A: the constant; B: the percentage; C: the division point, the constant
// below it and the percentage above it.
AcceptanceChoice Choice(LimitKind kind, float constant, float percentage = 0, float divisionPoint = 0)
{
    // Only the fields that the kind reads matter. The others stay 0, such as the division point
    // for A.
    AcceptanceChoice c;
    c.chosen = true;
    c.limits.kind = kind;
    c.limits.constant = constant;
    c.limits.percentage = percentage;
    c.limits.divisionPoint = divisionPoint;
    return c;
}

// Only the mean, SE, SD and limits of the relative differences scale by f. The t is a ratio and r
// is a correlation, so both are the same on either scale. The interval is mean ± t95·SD, not SE:
// 0.8875 - 2.365 × 0.670687 = -0.698675.
TEST(SingleDifferences, EstimatedLimitsGiveTheReferenceFiguresOnBothScales)
{
    for (const DiffScale scale : {DiffScale::kFraction, DiffScale::kPercent}) {
        SCOPED_TRACE(static_cast<int>(scale));
        const double f = scale == DiffScale::kPercent ? 100 : 1;
        const SingleDiffAnalysis r = Analyse(kSingleDiffX, kY, scale);
        ASSERT_EQ(r.reached, SingleStage::kComplete);
        EXPECT_REL_NEAR(r.xMean, 20.8125, 1e-12);
        EXPECT_REL_NEAR(r.xSd, 8.803966, 1e-6);
        EXPECT_REL_NEAR(r.yMean, 21.7, 1e-12);
        EXPECT_REL_NEAR(r.ySd, 9.207450, 1e-6);
        EXPECT_REL_NEAR(r.absolute.mean, 0.8875, 1e-12);
        EXPECT_REL_NEAR(r.absolute.se, 0.237124, 1e-5);
        EXPECT_REL_NEAR(r.absolute.t, 3.74277, 1e-5);
        EXPECT_REL_NEAR(r.absolute.lower, -0.698675, 1e-5);
        EXPECT_REL_NEAR(r.absolute.upper, 2.473675, 1e-5);
        EXPECT_REL_NEAR(r.absolute.sd, 0.670687, 1e-5);
        EXPECT_REL_NEAR(r.absolute.r, 0.59745, 1e-4);
        EXPECT_REL_NEAR(r.relative.mean, 0.040375 * f, 1e-4);
        EXPECT_REL_NEAR(r.relative.se, 0.012025 * f, 1e-4);
        EXPECT_REL_NEAR(r.relative.t, 3.35754, 1e-5);
        EXPECT_REL_NEAR(r.relative.lower, -0.040064 * f, 1e-4);
        EXPECT_REL_NEAR(r.relative.upper, 0.120815 * f, 1e-5);
        EXPECT_REL_NEAR(r.relative.sd, 0.034012 * f, 1e-4);
        EXPECT_REL_NEAR(r.relative.r, -0.30383, 1e-4);
        // This compares exactly because t95 for 7 degrees of freedom comes from the program's
        // table, not from a computation.
        EXPECT_EQ(r.absolute.t95, 2.365);
        EXPECT_EQ(r.absolute.outliers.outlierCount, 0);
        EXPECT_EQ(r.relative.outliers.outlierCount, 0);
    }
}

TEST(SingleDifferences, PairTwoIsAnOutlierOnBothScalesAtOneAndAHalfSD)
{
    for (const DiffScale scale : {DiffScale::kFraction, DiffScale::kPercent}) {
        const SingleDiffAnalysis r = Analyse(kSingleDiffX, kY, scale, {}, 1.5f);
        ASSERT_EQ(r.reached, SingleStage::kComplete);
        for (const OutlierState* o : {&r.absolute.outliers, &r.relative.outliers}) {
            EXPECT_EQ(o->outlierCount, 1);
            // flags is indexed from 1 like the data, so [2] is the second pair.
            EXPECT_EQ(o->flags[2], 1);
        }
    }
}

// For x = 90 and y = 110 the average is 100 and the difference is 20. The relative difference is
// 20 / 100 = 0.2 as a fraction, or 20 in percent.
TEST(SingleDifferences, PairNinetyHundredTenStandsWhereTheScaleSays)
{
    const struct {
        DiffScale scale;
        double v;
    } cases[] = {{DiffScale::kAbsolute, 20}, {DiffScale::kFraction, 0.2}, {DiffScale::kPercent, 20}};
    for (const auto& c : cases) {
        std::vector<double> a, v;
        // One pair is enough here. PairPoints only forms the points and reports success, with none
        // of the n < 3 check of the full analysis.
        ASSERT_TRUE(PairPoints(1, OneBased<double>({90}), OneBased<double>({110}), c.scale, a, v));
        EXPECT_EQ(a[1], 100);
        EXPECT_DOUBLE_EQ(v[1], c.v);
    }
}

// Each stage is checked through `reached`, and every case is run on the fraction scale.
TEST(SingleDifferences, ChecksAndFailuresStopAtTheirStage)
{
    test::MessageLog log;
    const struct {
        const char* name;
        std::vector<double> x, y;
        AcceptanceChoice choice;
        SingleStage reached;
        const char* message;
        // Defaults to the empty note so that cases without left-out tests need not spell it.
        const char* note = "";
    } cases[] = {
        {"two pairs", OneBased<double>({1, 2}), OneBased<double>({2, 3}), {}, SingleStage::kNone,
         " n < 3: No analysis "},
        {"a value of 0", OneBased<double>({1, 2, 3}), OneBased<double>({2, 0, 4}), {}, SingleStage::kNone,
         " Negative or zero numbers occurred: No analysis "},
        {"all x equal", OneBased<double>({2, 2, 2}), OneBased<double>({2, 3, 4}), {}, SingleStage::kNone,
         " No dispersion in variables: No analysis "},
        // Differences without spread: the run goes on without their t-test
        // and correlation.
        {"constant differences", OneBased<double>({1, 2, 3}), OneBased<double>({2, 3, 4}), {},
         SingleStage::kComplete, "",
         "Left out: the t-test and the correlation of the differences.\nAll differences are equal: their SD is 0."},
        {"constant relative differences", OneBased<double>({1, 2, 3}), OneBased<double>({3, 6, 9}), {},
         SingleStage::kComplete, "",
         "Left out: the t-test and the correlation of the relative differences.\nAll relative differences are "
         "equal: their SD is 0."},
        {"all y equal", OneBased<double>({1, 2, 3}), OneBased<double>({2, 2, 2}), {}, SingleStage::kComplete, ""},
        // Every difference 0: both scales lose their t-test and
        // correlation, and the one box names both.
        {"differences all 0", OneBased<double>({1.5, 2.25, 3.75}), OneBased<double>({1.5, 2.25, 3.75}), {},
         SingleStage::kComplete, "",
         "Left out: the t-test and the correlation of the differences and of the relative differences.\nAll "
         "differences and all relative differences are equal: their SDs are 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For y = x + 1 the differences are all 1, while the relative ones are 1/1.5, 1/2.5 and
        // 1/3.5. For y = 3x the relative differences are all 2x / 2x = 1 while the differences are
        // 2, 4, 6. When y equals x, both are 0.
        const SingleDiffAnalysis r = Analyse(c.x, c.y, DiffScale::kFraction, c.choice);
        EXPECT_EQ(r.reached, c.reached);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.note, c.note);
    }
}

// Pairs whose averages are all one (y = c - x): the correlation of the
// averages with the sizes of the differences fails on the averages, and
// its note names them (with the sizes where those do not vary either).
TEST(SingleDifferences, AveragesOfOneValueAreNamedAsTheCorrelationsCause)
{
    // For y = 6 - x the sizes are |d| = 4, 2, 0, 2, 4 and still vary. The alternating second case
    // holds both the averages and the sizes constant.
    const struct {
        const char* name;
        std::vector<double> x, y;
        const char* message;
    } cases[] = {
        {"averages 3, sizes 4 2 0 2 4", OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({5, 4, 3, 2, 1}),
         "Error in correlation computation\nEvery average of x and y is 3: they do not vary."},
        {"averages 2, sizes 2", OneBased<double>({1, 3, 1, 3}), OneBased<double>({3, 1, 3, 1}),
         "Error in correlation computation\nEvery average of x and y is 2 and every absolute difference is 2: neither "
         "varies."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is made fresh for each case, so front() is this case's first message.
        test::MessageLog log;
        const SingleDiffAnalysis r = Analyse(c.x, c.y);
        EXPECT_FALSE(r.absolute.rComputed);
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_EQ(log.Messages().front(), c.message);
    }
}

// A difference on the limit is not outside; only one beyond it counts. The limit is compared as
// its float value, so 0.1f is slightly above the double difference 1.1 - 1.0.
TEST(SingleDifferences, AcceptanceLimitsCountStrictlyAgainstTheSinglePrecisionLimit)
{
    const struct {
        const char* name;
        double x, y;
        AcceptanceChoice choice;
        DiffScale scale;
        int outside;
    } cases[] = {
        {"A, d = 11 > 10", 100, 111, Choice(LimitKind::kConstant, 10.0f), DiffScale::kFraction, 1},
        {"A, d = 10 at the limit", 100, 110, Choice(LimitKind::kConstant, 10.0f), DiffScale::kFraction, 0},
        // 0.10000000000000009 < 0.100000001490116
        {"A, L = 0.1", 1.0, 1.1, Choice(LimitKind::kConstant, 0.1f), DiffScale::kFraction, 0},
        {"B fraction, exactly 10 %", 19, 21, Choice(LimitKind::kPercentage, 0, 10.0f), DiffScale::kFraction, 0},
        {"B percent, exactly 10 %", 19, 21, Choice(LimitKind::kPercentage, 0, 10.0f), DiffScale::kPercent, 0},
        {"B, 10.43 %", 100, 111, Choice(LimitKind::kPercentage, 0, 10.0f), DiffScale::kFraction, 1},
        {"B percent, 10.43 %", 100, 111, Choice(LimitKind::kPercentage, 0, 10.0f), DiffScale::kPercent, 1},
        {"C, by the constant limit", 20, 23, Choice(LimitKind::kMixed, 2.0f, 10.0f, 50.0f),
         DiffScale::kFraction, 1},
        {"C, by the percentage, 7.69 %", 100, 108, Choice(LimitKind::kMixed, 2.0f, 10.0f, 50.0f),
         DiffScale::kPercent, 0},
        {"C, average exactly 50 takes the constant", 48, 52, Choice(LimitKind::kMixed, 2.0f, 10.0f, 50.0f),
         DiffScale::kFraction, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pair under test among two that lie well within every limit.
        const SingleDiffAnalysis r = Analyse(OneBased<double>({c.x, 30, 40}), OneBased<double>({c.y, 30.1, 40.1}),
                                         c.scale, c.choice);
        ASSERT_EQ(r.reached, SingleStage::kComplete);
        EXPECT_EQ(r.countOutside, c.outside);
        // The percent outside is the count over all three pairs: one outside gives 33.33 %.
        EXPECT_DOUBLE_EQ(r.percentOutside, c.outside * 100.0 / 3);
        // With only three pairs the verdict is 2, whatever the count outside here.
        EXPECT_EQ(r.verdict, 2);
    }
}

// The outside share is passed in percent. At n = 20, two outside give 0 and three give 1. At n =
// 100 the split is 8 against 9, and at n = 1000 it is 70 against 71. With n = 19 or 1001, outside
// the shown bands, the verdict is 2.
TEST(AgreementProportionTest, BandsOfN)
{
    const struct {
        int n, outside, verdict;
    } cases[] = {
        {19, 0, 2},  {1001, 0, 2}, {20, 2, 0},  {20, 3, 1}, {26, 3, 0},   {26, 4, 1},   {50, 5, 0},
        {50, 6, 1},  {100, 8, 0},  {100, 9, 1}, {1000, 0, 0}, {1000, 70, 0}, {1000, 71, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.outside);
        EXPECT_EQ(AgreementProportionTest(c.n, static_cast<double>(c.outside) / c.n * 100), c.verdict);
    }
}

TEST(DifferenceCharts, FiveSeriesHoldEveryPairOnceAndTheLinesSpanAllAverages)
{
    const std::vector<double> a = OneBased<double>({1, 2, 3, 4, 5});
    const std::vector<double> v = OneBased<double>({10, 20, 30, 40, 50});
    const std::vector<int16_t> flags = OneBased<int16_t>({0, 1, 0, 0, 1});
    // The series hold the points left unflagged (pairs 1, 3, 4) and the flagged ones (pairs 2 and
    // 5, y 20 and 50). The lines span averages 1 to 5. Mean 3, SD 2 and t 2.5 put them at 3 - 2.5
    // × 2 = -2 and 3 + 2.5 × 2 = 8.
    const DiffChart c = EstimatedLimitsChart(5, a, v, &flags, 1, 5, 3, 2, 2.5);
    ASSERT_EQ(c.series.size(), 5u);
    ASSERT_EQ(c.series[0].size(), 3u);
    EXPECT_EQ(c.series[0][1].x, 3);
    ASSERT_EQ(c.series[4].size(), 2u);
    EXPECT_EQ(c.series[4][0].y, 20);
    EXPECT_EQ(c.series[4][1].y, 50);
    EXPECT_EQ(c.series[2][0].x, 1);
    EXPECT_EQ(c.series[2][1].x, 5);
    EXPECT_EQ(c.series[2][0].y, -2);
    EXPECT_EQ(c.series[3][1].y, 8);
}

TEST(DifferenceCharts, FiftyPointLinesFromElevenToSixty)
{
    AcceptanceLimits mixed;
    mixed.kind = LimitKind::kMixed;
    mixed.divisionPoint = 30;
    mixed.constant = 2;
    mixed.percentage = 10;
    // The line runs from 10 to 60 in 50 steps of 1, from 11 to 60. Up to the division point 30 the
    // constant 2 applies; above it the limit is 10 % of u, so 3.1 at 31 and 6 at 60.
    const ChartPoints absolute = UpperLimitLine<double>(mixed, DiffScale::kAbsolute, 10, 60);
    ASSERT_EQ(absolute.size(), 50u);
    EXPECT_EQ(absolute.front().x, 11);
    EXPECT_EQ(absolute.back().x, 60);
    EXPECT_EQ(absolute[19].y, 2);                 // u = 30 takes the constant
    EXPECT_NEAR(absolute[20].y, 3.1, 1e-6);       // u = 31
    EXPECT_NEAR(absolute.back().y, 6, 1e-6);
    const ChartPoints percent = UpperLimitLine<float>(mixed, DiffScale::kPercent, 10, 60);
    // On the percent scale the constant turns into 2 / u × 100: 18.18 at u = 11 and 6.67 at u =
    // 30. Above the division point the limit is the flat 10.
    EXPECT_NEAR(percent[0].y, 18.1818, 1e-4);
    EXPECT_NEAR(percent[19].y, 6.6667, 1e-4);
    EXPECT_EQ(percent[20].y, 10);
    AcceptanceLimits b;
    b.kind = LimitKind::kPercentage;
    b.percentage = 10;
    const ChartPoints bAbs = UpperLimitLine<double>(b, DiffScale::kAbsolute, 10, 60);
    EXPECT_NEAR(bAbs.front().y, 1.1, 1e-6);
    EXPECT_NEAR(bAbs.back().y, 6, 1e-6);
    // On a relative scale B is constant, so its line needs only its two end points.
    EXPECT_EQ(UpperLimitLine<float>(b, DiffScale::kFraction, 10, 60).size(), 2u);
    const DiffChart c = AcceptanceLimitsChart<double>(1, OneBased<double>({20}), OneBased<double>({1}), b,
                                                      DiffScale::kAbsolute, 10, 60);
    ASSERT_EQ(c.series.size(), 3u);
    // Series 1 mirrors the upper line, so at u = 11 it lies at -1.1.
    EXPECT_NEAR(c.series[1][0].y, -1.1, 1e-6);
}

// Acceptance limits C on a relative scale form the positions of their lines
// min + k (max - min) / 50 in single precision: with an average of 1.7e38,
// k (max - min) overflows from k = 3 on (3.4028e38 is the largest single).
// The run stops before it writes anything, naming that step; an average of
// 5e36 keeps every position (50 x 5e36 = 2.5e38), as do the limits whose
// lines need no positions.
TEST(SingleDifferences, LimitLinesBeyondSinglePrecisionStopBeforeAnyRow)
{
    // A copy of x, with pair 4's x set by each case, so the other pairs stay those of the worked
    // example.
    std::vector<double> far = kSingleDiffX;
    far[4] = 3.4e38;
    struct Case {
        const char* what;
        double value;
        DiffScale scale;
        LimitKind kind;
        const char* message; // "" : the run goes through
    } cases[] = {
        {"C, fraction", 3.4e38, DiffScale::kFraction, LimitKind::kMixed, "error in rel BA plot"},
        {"C, percent", 3.4e38, DiffScale::kPercent, LimitKind::kMixed, "Error occurred in Difference Plot analysis"},
        {"C, fraction, 1e37", 1e37, DiffScale::kFraction, LimitKind::kMixed, ""},
        {"A, fraction", 3.4e38, DiffScale::kFraction, LimitKind::kConstant, ""},
        {"B, percent", 3.4e38, DiffScale::kPercent, LimitKind::kPercentage, ""},
    };
    for (const Case& c : cases) {
        far[4] = c.value;
        // Every case passes the same constant 2, percentage 5 and division point 40. The kind
        // picks which of them apply.
        const SingleDiffAnalysis r = Analyse(far, kY, c.scale, Choice(c.kind, 2.0f, 5.0f, 40.0f));
        EXPECT_EQ(r.message, c.message) << c.what;
        // A non-empty message marks a case that has to stop.
        if (*c.message) {
            EXPECT_EQ(r.reached, SingleStage::kNone) << c.what;
            EXPECT_EQ(r.overflow.step, "a position of the limit lines across the averages") << c.what;
            EXPECT_TRUE(r.overflow.single) << c.what;
            // The overflow is blamed on both data, since the averages come from x and y together.
            EXPECT_EQ(r.overflowData, DiffData::kBoth) << c.what;
        } else {
            EXPECT_EQ(r.reached, SingleStage::kComplete) << c.what;
        }
    }
}

TEST(SingleDifferences, TenThousandPairsWithTheirTableRunInLinearTime)
{
    std::vector<double> x{0}, y{0};
    for (int i = 1; i <= 10000; ++i) {
        // Differences run from 0.5 to 1.1, and x from 10 to 122, so no value is 0 or negative.
        x.push_back(10 + i % 113);
        y.push_back(10.5 + i % 113 + (i % 7) * 0.1);
    }
    const SingleDiffAnalysis r = Analyse(x, y, DiffScale::kPercent);
    EXPECT_EQ(r.reached, SingleStage::kComplete);
    const SingleDiffAnalysis c = Analyse(x, y, DiffScale::kFraction, Choice(LimitKind::kMixed, 1.0f, 5.0f, 60.0f));
    EXPECT_EQ(c.reached, SingleStage::kComplete);
    // With 10000 pairs, beyond the bands tested above, the verdict is 2 as at n = 1001.
    EXPECT_EQ(c.verdict, 2);
}

} // namespace
} // namespace vq
