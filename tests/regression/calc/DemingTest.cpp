// Deming estimators, jackknife and the analyses of single and duplicate data.
// Expected figures: the worked cases in double precision from
// ref/deming_reference.R (its output agrees with the five-digit figures
// quoted beside each case), those of duplicate data also with Sxx held in
// single precision from ref/deming_single_sxx.py; the estimator cases by hand (points on a line
// give its slope and intercept for every lambda; lambda = Dx / Dy).
// Single data are held in single precision: their tolerances allow for it.
#include "regression/calc/Deming.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace vq {
namespace {

using test::OneBased;

// --- the estimators --------------------------------------------------------

TEST(DemingEstimate, CasesOfTheLine)
{
    const auto x = OneBased<double>({1, 2, 3, 4, 5});
    const struct {
        const char* what;
        std::vector<double> y;
        double lambda;
        double slope, intercept;
    } cases[] = {
        {"y = x, lambda 1", OneBased<double>({1, 2, 3, 4, 5}), 1, 1, 0},
        {"y = 2x, lambda 1", OneBased<double>({2, 4, 6, 8, 10}), 1, 2, 0},
        {"y = 2x + 1, lambda 0.25", OneBased<double>({3, 5, 7, 9, 11}), 0.25, 2, 1},
        {"y = 2x + 1, lambda 1", OneBased<double>({3, 5, 7, 9, 11}), 1, 2, 1},
        {"y = 2x + 1, lambda 4", OneBased<double>({3, 5, 7, 9, 11}), 4, 2, 1},
        {"y = 2x + 1, lambda 100", OneBased<double>({3, 5, 7, 9, 11}), 100, 2, 1},
        {"y = -x + 6, lambda 1", OneBased<double>({5, 4, 3, 2, 1}), 1, -1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DemingLine<double> line;
        int16_t flag = 0;
        ASSERT_TRUE(DemingEstimate(5, x, c.y, c.lambda, line, flag));
        EXPECT_EQ(flag, 0);
        EXPECT_NEAR(line.slope, c.slope, 1e-12);
        EXPECT_NEAR(line.intercept, c.intercept, 1e-12);
        EXPECT_EQ(line.meanX, 3);
        // In single precision the same line.
        const std::vector<float> xs(x.begin(), x.end()), ys(c.y.begin(), c.y.end());
        DemingLine<float> single;
        ASSERT_TRUE(DemingEstimate(5, xs, ys, static_cast<float>(c.lambda), single, flag));
        EXPECT_NEAR(single.slope, c.slope, 1e-6);
        EXPECT_NEAR(single.intercept, c.intercept, 1e-5);
    }
}

TEST(DemingEstimate, ANegativeCovarianceGivesANegativeSlope)
{
    DemingLine<double> line;
    int16_t flag = 0;
    ASSERT_TRUE(DemingEstimate(4, OneBased<double>({1, 2, 3, 4}), OneBased<double>({4.1, 2.9, 2.2, 0.8}), 1.0, line,
                               flag));
    EXPECT_LT(line.slope, 0);
}

TEST(DemingEstimate, FailuresSetTheFlagAndLeaveTheLine)
{
    const struct {
        const char* what;
        int n;
        std::vector<double> x, y;
    } cases[] = {
        {"all x equal", 3, OneBased<double>({2, 2, 2}), OneBased<double>({1, 2, 3})},
        {"all y equal", 3, OneBased<double>({1, 2, 3}), OneBased<double>({4, 4, 4})},
        {"one pair", 1, OneBased<double>({1}), OneBased<double>({2})},
        {"no pairs", 0, OneBased<double>({}), OneBased<double>({})},
        {"arrays shorter than n", 4, OneBased<double>({1, 2, 3}), OneBased<double>({1, 2, 3})},
        {"a value beyond double", 3, OneBased<double>({1, 2, std::numeric_limits<double>::infinity()}),
         OneBased<double>({1, 2, 3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DemingLine<double> line;
        line.slope = 42;
        line.intercept = 7;
        int16_t flag = 0;
        EXPECT_FALSE(DemingEstimate(c.n, c.x, c.y, 1.0, line, flag));
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(line.slope, 42);
        EXPECT_EQ(line.intercept, 7);
    }
}

TEST(DemingEstimateDuplicate, LambdaFromTheReplicateDifferences)
{
    // Sum (x1 - x2)^2 = 4, sum (y1 - y2)^2 = 1: lambda 4.
    const auto x1 = OneBased<double>({1, 3, 5}), x2 = OneBased<double>({1, 3, 7});
    const auto y1 = OneBased<double>({1.5, 3, 6}), y2 = OneBased<double>({1.5, 3, 7});
    double lambda = 0;
    DemingLine<double> line;
    int16_t flag = 0;
    ASSERT_TRUE(DemingEstimateDuplicate(3, x1, x2, y1, y2, lambda, line, flag));
    EXPECT_EQ(lambda, 4.0);
    EXPECT_EQ(flag, 0);
    // The grand means of the six replicate points.
    EXPECT_DOUBLE_EQ(line.meanX, 20.0 / 6);
    EXPECT_DOUBLE_EQ(line.meanY, 22.0 / 6);
}

TEST(DemingEstimateDuplicate, Failures)
{
    const auto x1 = OneBased<double>({1, 2, 3, 4}), y1 = OneBased<double>({1.1, 2.0, 3.2, 3.9});
    const auto y2 = OneBased<double>({1.0, 2.2, 3.1, 4.0});
    const auto none = OneBased<double>({});
    const struct {
        const char* what;
        int n;
        std::vector<double> x1, x2, y1, y2;
        double lambda; // after the call (9 = untouched)
    } cases[] = {
        {"x replicates agree: lambda 0, written, then the line fails", 4, x1, x1, y1, y2, 0},
        {"y replicates agree: lambda untouched", 4, x1, y2, y1, y1, 9},
        {"no samples", 0, none, none, none, none, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double lambda = 9;
        DemingLine<double> line;
        line.slope = 42;
        int16_t flag = 0;
        EXPECT_FALSE(DemingEstimateDuplicate(c.n, c.x1, c.x2, c.y1, c.y2, lambda, line, flag));
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(lambda, c.lambda);
        EXPECT_EQ(line.slope, 42);
    }
}

// Values so small that their squares vanish below single precision, where
// Sxx is held: the estimate fails naming the step, never a slope from a sum
// that lost its value; values so large that they overflow it, likewise.
TEST(DemingEstimate, SumsBeyondSinglePrecisionNameTheirStep)
{
    const struct {
        const char* what;
        double scale;
        bool underflow;
    } cases[] = {{"x 1e-30", 1e-30, true}, {"x 1e20", 1e20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x1 = OneBased<double>({1, 2, 3, 4, 5}), x2 = OneBased<double>({1.1, 2.1, 2.9, 4.2, 5.0});
        std::vector<double> y1 = OneBased<double>({1.2, 1.9, 3.1, 4.1, 5.2}), y2 = OneBased<double>({1, 2, 3, 4, 5});
        for (auto* v : {&x1, &x2, &y1, &y2})
            for (double& e : *v)
                e *= c.scale;
        double lambda = 0;
        DemingLine<double> line;
        line.slope = 42;
        int16_t flag = 0;
        OverflowStep step;
        EXPECT_FALSE(DemingEstimateDuplicate(5, x1, x2, y1, y2, lambda, line, flag, &step));
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(line.slope, 42);
        EXPECT_EQ(step.step, "the sum of squares of x about its mean");
        EXPECT_EQ(step.underflow, c.underflow);
        // Single data alike.
        const std::vector<float> xs(x1.begin(), x1.end()), ys(y1.begin(), y1.end());
        DemingLine<float> single;
        OverflowStep singleStep;
        EXPECT_FALSE(DemingEstimate(5, xs, ys, 1.0f, single, flag, &singleStep));
        EXPECT_EQ(singleStep.step, "the sum of squares of x about its mean");
        EXPECT_EQ(singleStep.underflow, c.underflow);
    }
}

// --- the analyses -----------------------------------------------------------

const std::vector<double> kDemingX = OneBased<double>({2, 4, 6, 8, 10});
const std::vector<double> kDemingY = OneBased<double>({2.2, 3.9, 6.3, 7.8, 10.4});

// Single precision: about 7 digits, a little less after the jackknife.
constexpr double kSingle = 2e-5;

TEST(AnalyseDemingSingle, RatioOneAgreesWithTheReference)
{
    test::MessageLog log;
    RegressionOptions options;
    options.criticalX1 = 5;
    options.bandTable = true;
    const RegressionResult r = AnalyseDemingSingle(5, kDemingX, kDemingY, 1, options);
    ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
    EXPECT_EQ(r.reached, RegressionStage::kComplete);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(r.df, 3);
    EXPECT_EQ(r.t975, 3.182);
    // Slope 1.01824, SE 0.06371, CI 0.81551 to 1.22097, t 0.2863.
    EXPECT_REL_NEAR(r.fit.b, 1.01824223, kSingle);
    EXPECT_REL_NEAR(r.fit.seB, 0.06371203, kSingle);
    EXPECT_REL_NEAR(r.slope.lower, 0.81551055, kSingle);
    EXPECT_REL_NEAR(r.slope.upper, 1.22097390, kSingle);
    EXPECT_REL_NEAR(r.slope.t, 0.28632311, 1e-4);
    // r 0.99687, SDyx 0.29406.
    EXPECT_REL_NEAR(r.r, 0.99687222, kSingle);
    EXPECT_REL_NEAR(r.sdyx, 0.29406376, kSingle);
    // Intercept 0.01055, SE 0.35700, CI -1.12543 to 1.14653, t 0.0295.
    EXPECT_NEAR(r.fit.a, 0.01054664, 2e-6);
    EXPECT_REL_NEAR(r.fit.seA, 0.35700167, kSingle);
    EXPECT_NEAR(r.intercept.lower, -1.12543268, 1e-5);
    EXPECT_NEAR(r.intercept.upper, 1.14652596, 1e-5);
    EXPECT_NEAR(r.intercept.t, 0.02954228, 1e-5);
    // Xc1 = 5: 0.10176 with SE 0.14672.
    ASSERT_TRUE(r.xc1Given);
    EXPECT_NEAR(r.yc1 - r.xc1, 0.10175777, 2e-6);
    EXPECT_REL_NEAR(r.fit.seXc1, 0.14671935, kSingle);
    // Band at 2 and at 10.
    EXPECT_NEAR(r.band.estimate[1], 2.04703110, 1e-5);
    EXPECT_NEAR(r.band.lower[1], 1.26290592, 1e-5);
    EXPECT_NEAR(r.band.upper[1], 2.83115627, 1e-5);
    EXPECT_NEAR(r.band.estimate[11], 10.19296890, 1e-5);
    EXPECT_NEAR(r.band.lower[11], 9.09730655, 1e-5);
    EXPECT_NEAR(r.band.upper[11], 11.28863126, 1e-5);
    // Standardized residuals at an angle to the line, not centred.
    const double z[] = {0, 0.600663, -0.720611, 0.706806, -1.399808, 0.812949};
    const double resX[] = {0, 2.10068501, 3.94917820, 6.15080606, 7.89840362, 10.20092711};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.z[i], z[i], 2e-5);
        EXPECT_NEAR(r.resX[i], resX[i], 2e-5);
        EXPECT_EQ(r.z[i], static_cast<float>(r.z[i])); // held in single precision
    }
    EXPECT_EQ(r.fit.lambda, 1.0);
    EXPECT_EQ(r.outliers.outlierCount, 0);
}

TEST(AnalyseDemingSingle, RatioTwoSquaresToLambdaFour)
{
    const RegressionResult r = AnalyseDemingSingle(5, kDemingX, kDemingY, 2, RegressionOptions{});
    ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
    EXPECT_EQ(r.fit.lambda, 4.0);
    EXPECT_REL_NEAR(r.fit.b, 1.02013862, kSingle);
    EXPECT_REL_NEAR(r.fit.seB, 0.06364854, kSingle);
    EXPECT_REL_NEAR(r.fit.seA, 0.36242128, kSingle);
    EXPECT_NEAR(r.z[4], -1.412971, 2e-5);
}

TEST(AnalyseDemingSingle, OutlierLimitFlagsTheLargestDistance)
{
    // The fourth distance lies 1.40 SD from their mean (about 0), the next
    // farthest 0.81 SD (the reference's signed distances): a limit of 1.3
    // flags it alone.
    RegressionOptions options;
    options.outlierLimit = 1.3;
    const RegressionResult r = AnalyseDemingSingle(5, kDemingX, kDemingY, 1, options);
    ASSERT_EQ(r.status, RegressionStatus::kOk);
    EXPECT_EQ(r.outliers.outlierCount, 1);
    EXPECT_EQ(r.outliers.flags, (std::vector<int16_t>{0, 0, 0, 0, 1, 0}));
    EXPECT_NEAR(r.outliers.values[4], -0.24978397, 1e-6);
}

TEST(AnalyseDemingDuplicate, AgreesWithTheReference)
{
    const auto x1 = OneBased<double>({1.0, 2.1, 2.9, 4.2, 5.0, 6.1});
    const auto x2 = OneBased<double>({1.2, 1.9, 3.1, 3.8, 5.2, 5.9});
    const auto y1 = OneBased<double>({1.3, 2.2, 3.4, 4.1, 5.6, 6.3});
    const auto y2 = OneBased<double>({1.1, 2.4, 3.0, 4.5, 5.2, 6.5});
    RegressionOptions options;
    options.criticalX1 = 3;
    const RegressionResult r = AnalyseDemingDuplicate(6, x1, x2, y1, y2, options);
    ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
    constexpr double kRel = 1e-6;
    // lambda 0.6, SD ratio 0.77460.
    EXPECT_NEAR(r.fit.lambda, 0.6, 1e-12);
    EXPECT_EQ(r.df, 3);
    EXPECT_EQ(r.t975, 3.182);
    EXPECT_REL_NEAR(r.fit.b, 1.04449581, kRel);
    EXPECT_REL_NEAR(r.fit.seB, 0.02092957, kRel);
    EXPECT_REL_NEAR(r.slope.lower, 0.97789791, kRel);
    EXPECT_REL_NEAR(r.slope.upper, 1.11109370, kRel);
    // Sxx held in single precision moves t by about 1e-6 of itself
    // (ref/deming_single_sxx.py: 2.1259780376 with Sxx in double); the
    // figures with it held so, to their last digits.
    EXPECT_REL_NEAR(r.slope.t, 2.1259757531, 1e-9);
    EXPECT_REL_NEAR(r.fit.seB, 0.0209295873, 1e-9);
    EXPECT_REL_NEAR(r.fit.seA, 0.0982747234, 1e-9);
    EXPECT_REL_NEAR(r.intercept.t, 1.1136962466, 1e-9);
    EXPECT_REL_NEAR(r.r, 0.99953554, kRel);
    EXPECT_REL_NEAR(r.sdyx, 0.06634166, kRel);
    EXPECT_REL_NEAR(r.fit.a, 0.10944815, kRel);
    EXPECT_REL_NEAR(r.fit.seA, 0.09827465, kRel);
    EXPECT_REL_NEAR(r.intercept.lower, -0.20326179, kRel);
    EXPECT_REL_NEAR(r.intercept.upper, 0.42215809, kRel);
    EXPECT_REL_NEAR(r.intercept.t, 1.11369662, kRel);
    EXPECT_REL_NEAR(r.yc1 - r.xc1, 0.24293557, kRel);
    EXPECT_REL_NEAR(r.fit.seXc1, 0.04020372, kRel);
    EXPECT_REL_NEAR(r.band.lower[1], 1.01618890, kRel);
    EXPECT_REL_NEAR(r.band.upper[11], 6.49799101, kRel);
    // The correlation coefficient is classed with n - 2 = 4 degrees of freedom.
    EXPECT_EQ(r.rClass, " P < 0.001 ");
    const double z[] = {0, -0.984087, 1.711561, -0.723579, 0.211815, -0.613046, 0.397335};
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(r.z[i], z[i], 1e-6) << i;
}

TEST(AnalyseDemingDuplicate, CriticalValueEqualToTheLargestMeanIsGiven)
{
    // The largest pair mean is 10.3; typed "10.3" it is inside the range
    // (compared in double, not in single precision).
    const auto x1 = OneBased<double>({1.0, 2.1, 2.9, 4.2, 5.0, 10.2});
    const auto x2 = OneBased<double>({1.2, 1.9, 3.1, 3.8, 5.2, 10.4});
    const auto y1 = OneBased<double>({1.3, 2.2, 3.4, 4.1, 5.6, 10.3});
    const auto y2 = OneBased<double>({1.1, 2.4, 3.0, 4.5, 5.2, 10.5});
    RegressionOptions options;
    options.criticalX2 = 10.3;
    const RegressionResult r = AnalyseDemingDuplicate(6, x1, x2, y1, y2, options);
    ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
    EXPECT_EQ(r.xmax, 10.3);
    EXPECT_TRUE(r.xc2Given);
    EXPECT_EQ(r.xc2, 10.3);
}

TEST(AnalyseDemingDuplicate, CriticalValuesEqualToTheEndsAsShownAreGiven)
{
    // The smallest pair mean, of 0.1 and 0.2, is 0.15000000000000002 in
    // double and the largest, of 0.7 and 0.2, 0.44999999999999996; both show
    // as 0.15 and 0.45, and typed so they are the ends of the range.
    const auto x1 = OneBased<double>({0.1, 0.2, 0.3, 0.35, 0.7});
    const auto x2 = OneBased<double>({0.2, 0.21, 0.3, 0.37, 0.2});
    const auto y1 = OneBased<double>({0.12, 0.22, 0.29, 0.37, 0.46});
    const auto y2 = OneBased<double>({0.16, 0.2, 0.33, 0.35, 0.42});
    RegressionOptions options;
    options.criticalX1 = 0.15;
    options.criticalX2 = 0.45;
    const RegressionResult r = AnalyseDemingDuplicate(5, x1, x2, y1, y2, options);
    ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
    EXPECT_TRUE(r.xc1Given);
    EXPECT_TRUE(r.xc2Given);
    EXPECT_EQ(r.xc1, 0.15);
    EXPECT_EQ(r.xc2, 0.45);
    EXPECT_NEAR(r.yc1 - r.xc1, 0.01219678, 1e-8);
    EXPECT_NEAR(r.yc2 - r.xc2, -0.01548877, 1e-8);
    // Just beyond the ends as shown: not given.
    options.criticalX1 = 0.14999999999999;
    options.criticalX2 = 0.45000000000001;
    const RegressionResult beyond = AnalyseDemingDuplicate(5, x1, x2, y1, y2, options);
    EXPECT_FALSE(beyond.xc1Given);
    EXPECT_FALSE(beyond.xc2Given);
}

TEST(AnalyseDeming, Stops)
{
    const std::string couldNot = "  Deming regression analysis could not be computed ";
    const auto x1 = OneBased<double>({1, 2, 3, 4, 5});
    const auto y1 = OneBased<double>({1.1, 2.0, 3.2, 3.9, 5.2});
    const auto y2 = OneBased<double>({1.0, 2.2, 3.1, 4.0, 5.0});
    const auto differ = OneBased<double>({1.1, 2.1, 3.1, 4.1, 5.1});
    const struct {
        const char* what;
        RegressionResult run;
        RegressionStatus status;
        std::string message;
        RegressionStage reached;
    } cases[] = {
        {"three pairs", AnalyseDemingSingle(3, kDemingX, kDemingY, 1, {}), RegressionStatus::kTooFewPairs,
         " n < 4: No regression analysis", RegressionStage::kNone},
        {"all x equal", AnalyseDemingSingle(4, OneBased<double>({3, 3, 3, 3}), kDemingY, 1, {}),
         RegressionStatus::kNoDispersion, " No dispersion of x values: no regression analysis ",
         RegressionStage::kNone},
        {"points on y = 2x + 1: SE b = 0",
         AnalyseDemingSingle(5, kDemingX, OneBased<double>({5, 9, 13, 17, 21}), 1, {}), RegressionStatus::kErrorOccurred,
         "Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line.", RegressionStage::kNone},
        // Every y one value (98.6, held only approximately, as any): no
        // slope, refused before the fit.
        {"all y 98.6", AnalyseDemingSingle(5, kDemingX, OneBased<double>({98.6, 98.6, 98.6, 98.6, 98.6}), 1, {}),
         RegressionStatus::kNotComputed, couldNot, RegressionStage::kNone},
        // Without a point the means of x are 3.6 and so on: the refits' sums
        // about them are no whole numbers, and every refit still has the
        // slope 2 exactly.
        {"points on y = 2x + 1, x = 1 to 6: SE b = 0",
         AnalyseDemingSingle(6, OneBased<double>({1, 2, 3, 4, 5, 6}), OneBased<double>({3, 5, 7, 9, 11, 13}), 1, {}),
         RegressionStatus::kErrorOccurred,
         "Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line.", RegressionStage::kNone},
        {"ratio squared beyond single precision", AnalyseDemingSingle(5, kDemingX, kDemingY, 1e30, {}),
         RegressionStatus::kErrorOccurred,
         "Error occurred\nThe square of the SD ratio is beyond the single-precision range.", RegressionStage::kNone},
        // 1e-40 squared is 1e-80, 0 in single precision: no lambda Sxy to
        // divide by.
        {"ratio squared vanishing in single precision", AnalyseDemingSingle(5, kDemingX, kDemingY, 1e-40f, {}),
         RegressionStatus::kNotComputed,
         couldNot + "\nThe x/y analytical standard deviation ratio is too small: its square, lambda, vanishes in "
                    "single precision (below about 1.4E-45), and the slope divides by lambda Sxy.",
         RegressionStage::kNone},
        // lambda 1e-18: lambda Syy and 4 lambda Sxy^2 are below half an ulp
        // of Sxx and Sxx^2 in double, so sqrt(D) is Sxx and the numerator
        // lambda Syy - Sxx + sqrt(D) is 0 by hand.
        {"ratio so small that the slope's numerator is lost", AnalyseDemingSingle(5, kDemingX, kDemingY, 1e-9f, {}),
         RegressionStatus::kNotComputed,
         couldNot + "\nThe x/y analytical standard deviation ratio is too small for these data: the slope's "
                    "numerator, lambda Syy - Sxx + sqrt(D) with lambda its square, is lost in rounding and comes out "
                    "as 0.",
         RegressionStage::kNone},
        {"duplicates, three samples", AnalyseDemingDuplicate(3, x1, x1, y1, y2, {}), RegressionStatus::kTooFewPairs,
         " n < 4: No regression analysis", RegressionStage::kNone},
        {"duplicates with x1 = x2 throughout", AnalyseDemingDuplicate(5, x1, x1, y1, y2, {}),
         RegressionStatus::kNotComputed, couldNot, RegressionStage::kNone},
        {"duplicates with one sample whose y replicates differ",
         AnalyseDemingDuplicate(5, x1, differ, y1, OneBased<double>({1.1, 2.0, 3.2, 3.9, 5.0}), {}),
         RegressionStatus::kNotComputed, couldNot, RegressionStage::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run.status, c.status);
        EXPECT_EQ(c.run.message, c.message);
        EXPECT_EQ(c.run.reached, c.reached);
    }
}

TEST(AnalyseDemingSingle, FourPairsRunWithTwoDegreesOfFreedom)
{
    const RegressionResult r =
        AnalyseDemingSingle(4, OneBased<double>({1, 2, 3, 4}), OneBased<double>({1.1, 1.9, 3.2, 3.9}), 1, {});
    ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
    EXPECT_EQ(r.df, 2);
    EXPECT_EQ(r.t975, 4.303);
}

// --- the jackknife's leave-one-out lines -------------------------------------

// The line without sample j, from the moments of all samples, is the
// estimate on the points left but for rounding, and fails where it fails:
// every j of a set, single data (float) and duplicate data (double), sets
// on which some refits fail (all x but one equal; y replicates that agree
// but in one sample; x and y that covary only through one sample) and the
// others go through.
TEST(DemingRefits, EachIsTheEstimateOnThePointsLeft)
{
    const struct {
        const char* what;
        std::vector<float> x1, x2, y1, y2;
    } sets[] = {
        {"scattered", OneBased<float>({1.1f, 2.3f, 2.9f, 4.2f, 5.05f, 6.1f, 7.3f}),
         OneBased<float>({1.2f, 1.9f, 3.1f, 3.8f, 5.2f, 5.9f, 7.0f}),
         OneBased<float>({1.3f, 2.2f, 3.4f, 4.1f, 5.6f, 6.3f, 6.9f}),
         OneBased<float>({1.1f, 2.4f, 3.0f, 4.5f, 5.2f, 6.5f, 7.2f})},
        {"one x apart", OneBased<float>({3, 3, 3, 7, 3}), OneBased<float>({3, 3, 3, 7, 3}),
         OneBased<float>({1, 2, 3, 4, 5}), OneBased<float>({1.5f, 2, 3, 4, 5})},
        {"one y pair apart", OneBased<float>({1, 2, 3, 4, 5}), OneBased<float>({1.2f, 2.1f, 2.8f, 4.1f, 5.3f}),
         OneBased<float>({1, 2, 3, 4, 5}), OneBased<float>({1, 2.5f, 3, 4, 5})},
        {"covarying through one", OneBased<float>({1, 2, 1, 2, 9}), OneBased<float>({1, 2, 1, 2, 9}),
         OneBased<float>({1, 1, 2, 2, 9}), OneBased<float>({1.5f, 1, 2, 2.5f, 9})},
    };
    const auto relative = [](double a, double b) { return std::fabs(a - b) / std::fabs(b); };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.what);
        const int n = static_cast<int>(set.x1.size()) - 1;
        const std::vector<double> d1(set.x1.begin(), set.x1.end()), d2(set.x2.begin(), set.x2.end());
        const std::vector<double> e1(set.y1.begin(), set.y1.end()), e2(set.y2.begin(), set.y2.end());
        const LineRefit single = DemingRefitsSingle(n, set.x1, set.y1, 0.8f)();
        const LineRefit duplicate = DemingRefitsDuplicate(n, d1, d2, e1, e2)();
        for (int j = 1; j <= n; ++j) {
            SCOPED_TRACE(j);
            const auto left = [n, j](const auto& v) {
                std::remove_const_t<std::remove_reference_t<decltype(v)>> r{0};
                for (int i = 1; i <= n; ++i)
                    if (i != j)
                        r.push_back(v[i]);
                return r;
            };
            DemingLine<float> alone;
            DemingLine<double> aloneDouble;
            int16_t flag = 0;
            double lambdaDouble = 0;
            const bool ok = DemingEstimate(n - 1, left(set.x1), left(set.y1), 0.8f, alone, flag);
            const bool okDouble =
                DemingEstimateDuplicate(n - 1, left(d1), left(d2), left(e1), left(e2), lambdaDouble, aloneDouble, flag);
            double a = 0, b = 0;
            EXPECT_EQ(single(j, a, b), ok);
            // Sxx is held in single precision: the lines agree to about its
            // rounding, the intercept on the scale of b times the mean of x.
            if (ok) {
                EXPECT_LT(relative(b, alone.slope), 1e-6) << b << " " << alone.slope;
                EXPECT_LT(std::fabs(a - alone.intercept), 1e-6 * (std::fabs(alone.intercept) + std::fabs(b * alone.meanX)))
                    << a << " " << alone.intercept;
            }
            EXPECT_EQ(duplicate(j, a, b), okDouble);
            if (okDouble) {
                EXPECT_LT(relative(b, aloneDouble.slope), 1e-6) << b << " " << aloneDouble.slope;
                EXPECT_LT(std::fabs(a - aloneDouble.intercept),
                          1e-6 * (std::fabs(aloneDouble.intercept) + std::fabs(b * aloneDouble.meanX)))
                    << a << " " << aloneDouble.intercept;
            }
        }
    }
}

// Far from 0 with a small spread (1e9 with a spread of about 1, and the
// same times 1e-9 and 1e-18): the update keeps the digits of the sums about the
// means, where sums of the raw values would cancel. Against the line of the
// points left by the same formulas in long double, from their own means.
TEST(DemingRefits, FarFromZeroTheLinesKeepTheirDigits)
{
    const std::vector<double> base = {0.13, 0.48, 0.22, 0.91, 0.37, 0.64, 0.05, 0.77, 0.56, 0.29, 0.83, 0.41};
    const std::vector<double> other = {0.11, 0.52, 0.20, 0.87, 0.40, 0.61, 0.09, 0.75, 0.58, 0.31, 0.86, 0.38};
    for (const double level : {1e9, 1.0, 1e-9}) { // x about level, spread level * 1e-9
        SCOPED_TRACE(level);
        const int n = static_cast<int>(base.size());
        std::vector<double> x1{0}, x2{0}, y1{0}, y2{0};
        for (int i = 0; i < n; ++i) {
            x1.push_back(level * (1 + 1e-9 * base[i]));
            x2.push_back(x1.back() + level * 1e-11 * ((i % 3) - 1));
            y1.push_back(level * (1 + 1e-9 * other[i]));
            y2.push_back(y1.back() + level * 2e-11 * ((i % 2) - 0.5));
        }
        const LineRefit refit = DemingRefitsDuplicate(n, x1, x2, y1, y2)();
        for (int j = 1; j <= n; ++j) {
            long double sx = 0, sy = 0, dx = 0, dy = 0;
            for (int i = 1; i <= n; ++i) {
                if (i == j)
                    continue;
                sx += static_cast<long double>(x1[i]) + x2[i];
                sy += static_cast<long double>(y1[i]) + y2[i];
                dx += (static_cast<long double>(x1[i]) - x2[i]) * (static_cast<long double>(x1[i]) - x2[i]);
                dy += (static_cast<long double>(y1[i]) - y2[i]) * (static_cast<long double>(y1[i]) - y2[i]);
            }
            const long double mx = sx / (2 * (n - 1)), my = sy / (2 * (n - 1)), lambda = dx / dy;
            long double sxx = 0, syy = 0, sxy = 0;
            for (int i = 1; i <= n; ++i) {
                if (i == j)
                    continue;
                for (const auto& [u, v] : {std::pair<long double, long double>{x1[i] - mx, y1[i] - my},
                                           std::pair<long double, long double>{x2[i] - mx, y2[i] - my}}) {
                    sxx += u * u;
                    syy += v * v;
                    sxy += u * v;
                }
            }
            const long double slope =
                (lambda * syy - sxx + std::sqrt((sxx - lambda * syy) * (sxx - lambda * syy) + 4 * lambda * sxy * sxy)) /
                (2 * lambda * sxy);
            double a = 0, b = 0;
            ASSERT_TRUE(refit(j, a, b)) << j;
            // Sxx is held in single precision: about 1e-7 of the slope.
            EXPECT_LT(std::fabs(b - static_cast<double>(slope)), 1e-6 * std::fabs(static_cast<double>(slope))) << j;
        }
    }
}

} // namespace
} // namespace vq
