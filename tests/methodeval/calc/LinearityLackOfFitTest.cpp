// The lack-of-fit linearity evaluation against R (ref/linearity.R: lm with
// weights, anova of the line against the level means), its error exits and
// its outlier listings.
#include "methodeval/calc/LinearityLackOfFit.h"

#include "methodeval/calc/LinearityCases.h"
#include "stats/MessageLog.h"

#include <gtest/gtest.h>

#include <functional>

namespace vq {
namespace {

struct Expected {
    const char* name;
    std::function<LinearityLevels()> levels;
    bool weighted;
    float exponent;
    float truncation;
    double b, seB, a0, seA0, s1, s2, F, P, pooled;
    std::vector<double> z, u;
};

class LackOfFitFigures : public ::testing::TestWithParam<Expected> {};

TEST_P(LackOfFitFigures, AgreeWithR)
{
    const Expected& e = GetParam();
    test::MessageLog log;
    const LinearityLevels levels = e.levels();
    LackOfFitOptions o;
    o.weighted = e.weighted;
    o.exponent = e.exponent;
    o.truncation = e.truncation;
    const LackOfFitResult r = EvaluateLinearityLackOfFit(levels, o);
    ASSERT_EQ(r.status, LackOfFitStatus::kDone) << r.message;
    const double tol = 2e-9;
    EXPECT_NEAR(r.b, e.b, tol);
    EXPECT_NEAR(r.seB, e.seB, tol);
    EXPECT_NEAR(r.a0, e.a0, tol);
    EXPECT_NEAR(r.seA0, e.seA0, tol);
    EXPECT_NEAR(r.s1Squared, e.s1, tol);
    EXPECT_NEAR(r.s2Squared, e.s2, tol);
    EXPECT_NEAR(r.F, e.F, 1e-8);
    EXPECT_NEAR(r.P, e.P, 1e-8);
    EXPECT_NEAR(r.pooledSquared, e.pooled, tol);
    ASSERT_EQ(r.z.size(), e.z.size() + 1);
    for (size_t m = 0; m < e.z.size(); ++m)
        EXPECT_NEAR(r.z[m + 1], e.z[m], tol) << "z " << m + 1;
    ASSERT_EQ(r.u.size(), e.u.size() + 1);
    for (size_t i = 0; i < e.u.size(); ++i)
        EXPECT_NEAR(r.u[i + 1], e.u[i], tol) << "u " << i + 1;
    EXPECT_EQ(r.N, levels.Total());
    EXPECT_EQ(r.within.count, 0);
    EXPECT_EQ(r.aroundLine.count, 0);
    EXPECT_TRUE(log.Messages().empty());
}

const std::vector<double> kSmallZ = {-0.912870929, 0.912870929, 0.912870929, -0.912870929, -0.912870929, 0.912870929};
const std::vector<double> kSmallU = {0.577350269, -1.154700538, 0.577350269};

INSTANTIATE_TEST_SUITE_P(
    Cases, LackOfFitFigures,
    ::testing::Values(
        Expected{"SmallOrdinary", test::SmallSeries, false, 2, 0, 1.0, 0.067700320, 0.066666667, 0.146249406,
                 0.02, 0.013333333, 0.666666667, 0.474021388, 0.018333333, kSmallZ, kSmallU},
        // Exponent 0: every weight 1, the ordinary figures.
        Expected{"SmallExponent0", test::SmallSeries, true, 0, 0, 1.0, 0.067700320, 0.066666667, 0.146249406,
                 0.02, 0.013333333, 0.666666667, 0.474021388, 0.018333333, kSmallZ, kSmallU},
        Expected{"SmallProportional", test::SmallSeries, true, 2, 0, 0.969230769, 0.084485380, 0.123076923,
                 0.125428260, 0.009074074, 0.003076923, 0.339089482, 0.601230869, 0.007574786,
                 {-1.525095174, 1.525095174, 0.381273794, -0.381273794, -0.169455019, 0.169455019}, kSmallU},
        // A truncation above every x: the same weight 0.04 everywhere.
        Expected{"SmallTruncatedAbove", test::SmallSeries, true, 2, 5, 1.0, 0.067700320, 0.066666667,
                 0.146249406, 0.0008, 0.000533333, 0.666666667, 0.474021388, 0.000733333, kSmallZ, kSmallU},
        Expected{"SmallSquareRoot", test::SmallSeries, true, 1, 0, 0.983333333, 0.070464727, 0.1, 0.127475488,
                 0.012222222, 0.006666667, 0.545454545, 0.513712711, 0.010833333,
                 {-1.355261854, 1.355261854, 0.677630927, -0.677630927, -0.451753951, 0.451753951}, kSmallU},
        Expected{"SmallTruncatedBelow", test::SmallSeries, true, 1.5, 2, 0.987756283, 0.073133676, 0.082991623,
                 0.144253316, 0.005997046, 0.004136871, 0.689818117, 0.467147619, 0.005532002,
                 {-1.043412515, 1.043412515, 1.043412515, -1.043412515, -0.567961834, 0.567961834}, kSmallU},
        Expected{"DemoOrdinary", test::DemoSeries, false, 2, 0, 1.010954141, 0.033695533, 0.175396382,
                 0.165228101, 0.024600406, 0.152087176, 6.182303417, 0.023815287, 0.050097760,
                 {-0.627999786, -0.523333155, 1.151332941, -1.158809129, 0.433618900, 0.725190229, -0.474737933,
                  0.474737933, 0.140178524, 1.672797048, 0.102797584, -1.915773156},
                 {-1.225290170, 1.094516157, 0.447582937, -0.316808925}},
        Expected{"DemoProportional", test::DemoSeries, true, 2, 0, 1.063301694, 0.051864127, -0.038200342,
                 0.182956858, 0.001509242, 0.015489715, 10.263243670, 0.006185385, 0.004305336,
                 {-1.247232621, -1.039360517, 2.286593138, -1.295877794, 0.484909110, 0.810968684, -0.312024226,
                  0.312024226, 0.033394105, 0.398502985, 0.024489010, -0.456386100},
                 {-1.179114479, 1.225906229, 0.206547844, -0.253339594}},
        Expected{"UnequalOrdinary", test::UnequalSeries, false, 2, 0, 1.020850622, 0.014220060, -0.033091286,
                 0.076780218, 0.026842593, 0.002914246, 0.108567985, 0.898275011, 0.022491984,
                 {1.127657262, -1.691485893, 1.832443051, -0.986700104, -0.281914315, 1.174642981, -0.939714385,
                  -0.234928596, 0.528589342, -0.528589342, 0.587321491, -0.469857192, -0.117464298},
                 {0.371413441, -0.481152110, -1.090670585, 1.200409254}},
        Expected{"UnequalTruncated", test::UnequalSeries, true, 1, 3, 1.019509216, 0.013723386, -0.029291583,
                 0.058708783, 0.004533951, 0.000895431, 0.197494613, 0.824248193, 0.003872402,
                 {0.767413579, -1.151120369, 1.247047066, -0.671486882, -0.191853395, 1.598778290, -1.279022632,
                  -0.319755658, 0.959266974, -0.959266974, 1.065852193, -0.852681754, -0.213170439},
                 {0.335350137, -0.302970615, -1.198396358, 1.166016836}}),
    [](const ::testing::TestParamInfo<Expected>& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    LinearityLevels levels;
    bool weighted;
    float exponent;
    LackOfFitStatus status;
    const char* message;
};

class LackOfFitFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(LackOfFitFailures, EndWithTheirStatusAndMessage)
{
    const Failure& f = GetParam();
    test::MessageLog log;
    LackOfFitOptions o;
    o.weighted = f.weighted;
    o.exponent = f.exponent;
    const LackOfFitResult r = EvaluateLinearityLackOfFit(f.levels, o);
    EXPECT_EQ(r.status, f.status);
    EXPECT_EQ(r.message, f.message);
    EXPECT_TRUE(log.Messages().empty());
}

const LinearityLevels kSameX = MakeLinearityLevels({2, 2, 2}, {{1.0, 1.2}, {2.1, 1.9}, {3.0, 3.2}});
// Every replicate equal to its level mean: s1^2 = 0.
const LinearityLevels kNoPureError = MakeLinearityLevels({1, 2, 3}, {{1, 1}, {2.5, 2.5}, {3, 3}});
// Level means exactly on the line: the residuals of the means have no SD.
const LinearityLevels kMeansOnLine = MakeLinearityLevels({1, 2, 3}, {{0.5, 1.5}, {1.5, 2.5}, {2.5, 3.5}});

INSTANTIATE_TEST_SUITE_P(
    Cases, LackOfFitFailures,
    ::testing::Values(
        Failure{"AllXEqualOrdinary", kSameX, false, 2, LackOfFitStatus::kErrorExit, "Error in linearity evaluation"},
        Failure{"AllXEqualWeighted", kSameX, true, 2, LackOfFitStatus::kErrorExit, "Error in linearity evaluation"},
        Failure{"NoPureErrorOrdinary", kNoPureError, false, 2, LackOfFitStatus::kErrorExit,
                "Error in linearity evaluation"},
        // The weighted evaluation has no handler: only the driver reports it.
        Failure{"NoPureErrorWeighted", kNoPureError, true, 2, LackOfFitStatus::kFailed, ""},
        Failure{"MeansOnLine", kMeansOnLine, false, 2, LackOfFitStatus::kErrorExit, "Error in linearity evaluation"},
        Failure{"MeansOnLineWeighted", kMeansOnLine, true, 0, LackOfFitStatus::kErrorExit,
                "Error in linearity evaluation"},
        Failure{"ZeroX", MakeLinearityLevels({0, 2, 3}, {{1.0, 1.2}, {2.1, 1.9}, {3.0, 3.2}}), true, 0,
                LackOfFitStatus::kRefused, "Negative or zero x values in weighted linearity evaluation: no analysis"},
        Failure{"NegativeX", MakeLinearityLevels({1, -2, 3}, {{1.0, 1.2}, {2.1, 1.9}, {3.0, 3.2}}), true, 2,
                LackOfFitStatus::kRefused, "Negative or zero x values in weighted linearity evaluation: no analysis"},
        // 1e300 squared is beyond the double range.
        Failure{"WeightOverflow", MakeLinearityLevels({1, 2, 1e300}, {{1.0, 1.2}, {2.1, 1.9}, {3.0, 3.2}}), true, 2,
                LackOfFitStatus::kFailed, ""},
        // A sum beyond the double range in the ordinary evaluation.
        Failure{"SumOverflow", MakeLinearityLevels({1, 2, 3}, {{1e308, 1.7e308}, {2.1, 1.9}, {3.0, 3.2}}), false, 2,
                LackOfFitStatus::kErrorExit, "Error in linearity evaluation"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// A negative x is refused only by the weighted evaluation.
TEST(LackOfFitTest, OrdinaryEvaluationTakesNegativeX)
{
    const LinearityLevels levels = MakeLinearityLevels({-1, 0, 1}, {{1.0, 1.2}, {2.1, 1.9}, {3.0, 3.2}});
    const LackOfFitResult r = EvaluateLinearityLackOfFit(levels, {});
    ASSERT_EQ(r.status, LackOfFitStatus::kDone);
    EXPECT_NEAR(r.b, 1.0, 1e-12);
    EXPECT_NEAR(r.a0, 2.066666667, 1e-9);
}

// Limit 0: every value that differs from the mean is flagged; the first
// five in level order are listed (the y values, and the level means).
TEST(LackOfFitTest, ListsTheFirstFiveFlaggedInLevelOrder)
{
    test::MessageLog log;
    LackOfFitOptions o;
    o.outlierLimit = 0;
    const LackOfFitResult r = EvaluateLinearityLackOfFit(test::SmallSeries(), o);
    ASSERT_EQ(r.status, LackOfFitStatus::kDone);
    EXPECT_EQ(r.within.count, 6);
    EXPECT_EQ(std::vector<double>(r.within.listed.begin(), r.within.listed.end()),
              (std::vector<double>{1.0, 1.2, 2.1, 1.9, 3.0}));
    EXPECT_EQ(r.aroundLine.count, 3);
    ASSERT_EQ(r.aroundLine.listed.size(), 3u);
    EXPECT_NEAR(r.aroundLine.listed[0], 1.1, 1e-12);
    EXPECT_NEAR(r.aroundLine.listed[1], 2.0, 1e-12);
    EXPECT_NEAR(r.aroundLine.listed[2], 3.1, 1e-12);
    // The outlier state keeps the screening around the line.
    EXPECT_EQ(r.outliers.valueCount, 3);
    EXPECT_EQ(r.outliers.outlierCount, 3);
    EXPECT_EQ(r.outliers.limit, 0.0f);
}

// The weighted screening within sets takes the weighted residuals, the
// screening around the line the unweighted residuals of the means.
TEST(LackOfFitTest, WeightedScreeningsTakeTheirResiduals)
{
    LackOfFitOptions o;
    o.weighted = true;
    o.exponent = 2;
    const LinearityLevels levels = test::SmallSeries();
    const LackOfFitResult r = EvaluateLinearityLackOfFit(levels, o);
    ASSERT_EQ(r.status, LackOfFitStatus::kDone);
    EXPECT_NEAR(r.w[2], 0.25, 1e-15);
    EXPECT_NEAR(r.w[3], 1.0 / 9, 1e-15);
    ASSERT_EQ(r.outliers.valueCount, 3);
    const double fitted1 = r.a0 + r.b * 1;
    EXPECT_FLOAT_EQ(r.outliers.values[1], static_cast<float>(1.1 - fitted1));
    EXPECT_EQ(r.exponent, 2.0f);
    EXPECT_EQ(r.truncation, 0.0f);
}

TEST(LackOfFitTest, PlotSeries)
{
    const LinearityLevels levels = test::SmallSeries();
    const LackOfFitResult r = EvaluateLinearityLackOfFit(levels, {});
    ASSERT_EQ(r.status, LackOfFitStatus::kDone);
    const std::vector<PlotPoints> line = LinearityLineSeries(levels, r);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].x, (std::vector<double>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(line[0].y, (std::vector<double>{1.0, 1.2, 2.1, 1.9, 3.0, 3.2}));
    ASSERT_EQ(line[1].Count(), 2);
    EXPECT_EQ(line[1].x, (std::vector<double>{1, 3}));
    EXPECT_NEAR(line[1].y[0], 1.066666667, 1e-9);
    EXPECT_NEAR(line[1].y[1], 3.066666667, 1e-9);
    const std::vector<PlotPoints> within = LinearityWithinSeries(levels, r);
    ASSERT_EQ(within[0].Count(), 6);
    EXPECT_NEAR(within[0].y[0], -0.912870929, 1e-9);
    EXPECT_EQ(within[0].x[5], 3);
    const std::vector<PlotPoints> means = LinearityMeansSeries(levels, r);
    ASSERT_EQ(means[0].Count(), 3);
    EXPECT_NEAR(means[0].y[1], -1.154700538, 1e-9);

    // Levels in descending order: the line still runs from the smallest x
    // to the largest; the within-set plot holds every value.
    const LinearityLevels down = test::UnequalSeries();
    const LackOfFitResult d = EvaluateLinearityLackOfFit(down, {});
    ASSERT_EQ(d.status, LackOfFitStatus::kDone);
    const std::vector<PlotPoints> downLine = LinearityLineSeries(down, d);
    EXPECT_EQ(downLine[1].x, (std::vector<double>{1, 8}));
    EXPECT_EQ(LinearityWithinSeries(down, d)[0].Count(), 13);
}

} // namespace
} // namespace vq
