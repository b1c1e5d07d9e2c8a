// The weighted Deming analyses of single and duplicate data.
// Expected figures: ref/weighted_deming_reference.R and, for 1500 samples,
// ref/weighted_deming_large.R (double precision; the analyses hold their
// figures in single precision) and hand reasoning for the stops.
#include "regression/calc/WeightedDemingAnalysis.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

using test::OneBased;

constexpr double kWdaSingle = 3e-5;
const std::vector<double> kWdaX = OneBased<double>({2, 4, 6, 8, 10});
const std::vector<double> kWdaY = OneBased<double>({2.2, 3.9, 6.3, 7.8, 10.4});
const std::vector<double> kX1 = OneBased<double>({1.0, 2.1, 2.9, 4.2, 5.0, 6.1});
const std::vector<double> kX2 = OneBased<double>({1.2, 1.9, 3.1, 3.8, 5.2, 5.9});
const std::vector<double> kY1 = OneBased<double>({1.3, 2.2, 3.4, 4.1, 5.6, 6.3});
const std::vector<double> kY2 = OneBased<double>({1.1, 2.4, 3.0, 4.5, 5.2, 6.5});

WeightingOptions Weighting(float exponent, float limit)
{
    WeightingOptions w;
    w.exponent = exponent;
    w.truncation = limit;
    return w;
}

// Figures the fit in double precision reaches where single precision could
// not: values of a unit 3e-20 as large (weights 1/z^2 up to about 3e38, whose
// sum single precision cannot hold) and a truncation limit above every value
// (every weight 1/L^2 = 1e-60, below single precision; equal weights give
// the unweighted line). Expected: ref/weighted_deming_units.R.
TEST(AnalyseWeightedDemingSingle, WeightsBeyondSinglePrecision)
{
    const struct {
        double scale;
        float limit;
        double b, seB, a, seA, r;
    } cases[] = {
        {3e-20, 0, 0.983919942, 0.0692275223, 5.69503303e-21, 1.21576087e-20, 0.997318415},
        {1, 1e30f, 1.01824223, 0.0637120296, 0.0105466428, 0.357001672, 0.996872219},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        std::vector<double> x = kWdaX, y = kWdaY;
        for (size_t i = 1; i < x.size(); ++i) {
            x[i] *= c.scale;
            y[i] *= c.scale;
        }
        test::MessageLog log;
        const WeightedDemingResult w =
            AnalyseWeightedDemingSingle(5, x, y, 1, Weighting(2, c.limit), RegressionOptions{});
        const RegressionResult& r = w.run;
        ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_REL_NEAR(r.fit.b, c.b, kWdaSingle);
        EXPECT_REL_NEAR(r.fit.seB, c.seB, 1e-4);
        EXPECT_REL_NEAR(r.fit.a, c.a, 1e-4);
        EXPECT_REL_NEAR(r.fit.seA, c.seA, 1e-4);
        EXPECT_REL_NEAR(r.r, c.r, kWdaSingle);
    }
}

// Points exactly on y = 2 x in binary (x of many digits): the fit and each
// jackknife refit give the slope 2 exactly, so SE b is 0 and the run stops
// before its first figure; the same of duplicate data (lambda 1/4 exactly).
TEST(AnalyseWeightedDemingSingle, PointsExactlyOnALineStopAtTheZeroSlopeError)
{
    const std::vector<double> x = OneBased<double>({1.37, 2.91, 3.05, 4.77, 5.13, 6.49, 7.21, 8.83});
    std::vector<double> y = x, x2 = x, y2 = x;
    for (size_t i = 1; i < x.size(); ++i) {
        x2[i] = static_cast<float>(x[i] + 0.25);
        y[i] = 2 * static_cast<double>(static_cast<float>(x[i]));
        y2[i] = 2 * x2[i];
    }
    for (const bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate);
        test::MessageLog log;
        const WeightedDemingResult w =
            duplicate ? AnalyseWeightedDemingDuplicate(8, x, x2, y, y2, Weighting(2, 0), RegressionOptions{})
                      : AnalyseWeightedDemingSingle(8, x, y, 1, Weighting(2, 0), RegressionOptions{});
        EXPECT_EQ(w.run.status, RegressionStatus::kErrorOccurred) << w.run.message;
        EXPECT_NE(w.run.message.find("The standard error of the slope is 0"), std::string::npos) << w.run.message;
        EXPECT_EQ(w.run.reached, RegressionStage::kNone);
    }
}

TEST(AnalyseWeightedDemingSingle, AgreesWithTheReference)
{
    const struct {
        float limit;
        double b, seB, a, seA, r, sw;
    } cases[] = {
        {0, 0.9839199, 0.06922752, 0.1898344, 0.4052536, 0.9973184, 0.04902237},
        {5, 1.004731, 0.05805254, 0.07286759, 0.3369018, 0.9966771, 0.04228027},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        test::MessageLog log;
        const WeightedDemingResult w =
            AnalyseWeightedDemingSingle(5, kWdaX, kWdaY, 1, Weighting(2, c.limit), RegressionOptions{});
        const RegressionResult& r = w.run;
        ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(r.df, 3);
        EXPECT_EQ(r.t975, 3.182);
        EXPECT_REL_NEAR(r.fit.b, c.b, kWdaSingle);
        EXPECT_REL_NEAR(r.fit.seB, c.seB, 1e-4);
        EXPECT_NEAR(r.fit.a, c.a, 3e-5);
        EXPECT_REL_NEAR(r.fit.seA, c.seA, 1e-4);
        EXPECT_REL_NEAR(r.r, c.r, kWdaSingle);
        EXPECT_REL_NEAR(r.sdyx, c.sw, 1e-4);
        EXPECT_NEAR(r.slope.lower, c.b - 3.182 * c.seB, 1e-4);
        EXPECT_NEAR(r.slope.upper, c.b + 3.182 * c.seB, 1e-4);
        EXPECT_NEAR(r.slope.t, (c.b - 1) / c.seB, 1e-3);
        EXPECT_NEAR(r.intercept.t, c.a / c.seA, 1e-3);
        EXPECT_EQ(w.sdRatio, 1.0);
        EXPECT_EQ(w.exponent, 2.0f);
    }
}

// v(1..n) times a factor, held in single precision.
std::vector<double> WdaScaled(const std::vector<double>& v, double factor)
{
    std::vector<double> out(v);
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i] = static_cast<float>(v[i] * factor);
    return out;
}

TEST(AnalyseWeightedDemingSingle, StopsInTheirOrder)
{
    const struct {
        const char* what;
        int n;
        std::vector<double> x, y;
        float ratio;
        float exponent;
        RegressionStatus status;
        const char* message;
    } cases[] = {
        {"three pairs", 3, OneBased<double>({1, 2, 3}), OneBased<double>({1, 2, 3}), 1, 2,
         RegressionStatus::kTooFewPairs, " n < 4: No regression analysis"},
        {"a zero y before equal x", 4, OneBased<double>({2, 2, 2, 2}), OneBased<double>({1, 0, 3, 4}), 1, 2,
         RegressionStatus::kNonPositive, " Negative or zero numbers: No regression analysis "},
        {"all x equal", 4, OneBased<double>({2, 2, 2, 2}), OneBased<double>({1, 2, 3, 4}), 1, 2,
         RegressionStatus::kNoDispersion, " No dispersion of x values: no regression analysis "},
        {"y = x: SE b 0", 5, kWdaX, kWdaX, 1, 2, RegressionStatus::kErrorOccurred, "Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line."},
        {"ratio 0: the fit cannot start", 5, kWdaX, kWdaY, 0, 2, RegressionStatus::kNotComputed,
         " No convergence in iterative Weighted Deming analysis "},
        // Twenty pairs in a unit 1e20 times smaller: their weights 1/z^2 (up
        // to 1/(5.64E-20)^2 = 3.1E+38) are summed in double precision.
        {"the unit 1e-20: the weights' sum within double precision", 20,
         WdaScaled(OneBased<double>({5.64, 7.78, 9.91, 12.35, 14.15, 17.59, 19.43, 22.79, 23.65, 26.14, 29.11, 31.67,
                                  32.95, 35.43, 39.36, 42.71, 41.41, 42.61, 47.69, 49.83}),
                1e-20),
         WdaScaled(OneBased<double>({6.31, 8.26, 10.34, 13.07, 15.22, 18.41, 20.45, 23.19, 24.61, 27.63, 30.90, 31.96,
                                  33.94, 38.25, 41.18, 41.14, 44.49, 47.15, 51.04, 51.83}),
                1e-20),
         1, 2, RegressionStatus::kOk, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        const WeightedDemingResult w =
            AnalyseWeightedDemingSingle(c.n, c.x, c.y, c.ratio, Weighting(c.exponent, 0), RegressionOptions{});
        EXPECT_EQ(w.run.status, c.status);
        EXPECT_EQ(w.run.message, c.message);
    }
}

TEST(AnalyseWeightedDemingDuplicate, AgreesWithTheReference)
{
    const struct {
        float exponent;
        double b, seB, a, seA, r, sw, ratio;
    } cases[] = {
        {2, 1.062763, 0.04725584, 0.05451674, 0.1737126, 0.9816474, 0.03167762, 0.8750273},
        // Weights 1: the unweighted duplicate Deming line.
        {0, 1.044496, 0.02092957, 0.1094481, 0.09827465, 0.9869882, 0.06634166, 0.7745967},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exponent);
        const WeightedDemingResult w = AnalyseWeightedDemingDuplicate(6, kX1, kX2, kY1, kY2,
                                                                      Weighting(c.exponent, 0), RegressionOptions{});
        const RegressionResult& r = w.run;
        ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
        EXPECT_EQ(r.df, 3);
        EXPECT_REL_NEAR(r.fit.b, c.b, kWdaSingle);
        EXPECT_REL_NEAR(r.fit.seB, c.seB, 1e-4);
        EXPECT_NEAR(r.fit.a, c.a, 3e-5);
        EXPECT_REL_NEAR(r.fit.seA, c.seA, 1e-4);
        EXPECT_REL_NEAR(r.r, c.r, kWdaSingle);
        EXPECT_REL_NEAR(r.sdyx, c.sw, 1e-4);
        EXPECT_REL_NEAR(w.sdRatio, c.ratio, kWdaSingle);
        // The pair means stand for x and y.
        EXPECT_NEAR(r.x[1], 1.1, 1e-6);
        EXPECT_NEAR(r.y[6], 6.4, 1e-6);
    }
}

// Glucose in mmol/L (x) against mg/dL (y): a slope of about 18, at which
// neighbouring singles lie 1.9e-6 apart and the rounds of a fit can swing
// between two of them. Every fit of the analysis, the jackknife's too,
// settles; the figures are those of the double-precision reference.
const std::vector<double> kGlucoseX = OneBased<double>(
    {14.3, 23.9, 6.2, 23.9, 9.9, 12.3, 21.2, 12.0, 15.1, 3.6, 19.6, 14.8, 10.3, 20.3, 9.7, 13.0, 5.9, 11.9, 7.5, 8.8});
const std::vector<double> kGlucoseY = OneBased<double>(
    {258, 427, 116, 444, 164, 209, 380, 214, 274, 65, 376, 258, 184, 388, 178, 239, 105, 204, 136, 159});

// A run that went through, with the reference's slope, intercept, their
// jackknife SEs and the weighted correlation coefficient.
void ExpectSteepLine(const RegressionResult& r, double b, double seB, double a, double seA, double rw)
{
    ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
    EXPECT_REL_NEAR(r.fit.b, b, kWdaSingle);
    EXPECT_REL_NEAR(r.fit.seB, seB, 1e-3);
    EXPECT_NEAR(r.fit.a, a, 1e-3);
    EXPECT_REL_NEAR(r.fit.seA, seA, 1e-3);
    EXPECT_REL_NEAR(r.r, rw, kWdaSingle);
}

TEST(AnalyseWeightedDemingSingle, SteepGlucoseConversionSettles)
{
    const WeightedDemingResult w =
        AnalyseWeightedDemingSingle(20, kGlucoseX, kGlucoseY, 1, Weighting(2, 0), RegressionOptions{});
    ExpectSteepLine(w.run, 18.12039, 0.3165219, -1.394308, 2.931701, 0.9974131);
}

TEST(AnalyseWeightedDemingDuplicate, SteepGlucoseConversionSettles)
{
    const auto v = [](std::initializer_list<double> values) { return OneBased<double>(values); };
    const auto x1 = v({20.9, 4.9, 4.3, 3.2, 24.2, 25.5, 3.3, 8.3, 6.6, 7.5, 11.8, 14.6, 15.9, 9.7, 16.9, 16.8, 24.7,
                       3.8, 24.5, 15.6});
    const auto x2 = v({19.8, 5.3, 4.4, 3.1, 23.3, 24.2, 3.3, 8.4, 6.7, 7.5, 12, 14.7, 15.4, 9.7, 18.1, 16.6, 23.8,
                       3.7, 22.2, 16.4});
    const auto y1 = v({363, 92, 77, 56, 438, 442, 60, 141, 121, 137, 213, 273, 285, 174, 311, 324, 449, 71, 397,
                       295});
    const auto y2 = v({394, 91, 80, 57, 460, 469, 59, 147, 128, 141, 199, 261, 283, 171, 302, 328, 428, 69, 414,
                       299});
    const WeightedDemingResult w =
        AnalyseWeightedDemingDuplicate(20, x1, x2, y1, y2, Weighting(2, 0), RegressionOptions{});
    ExpectSteepLine(w.run, 18.22198, 0.2308289, -0.4727162, 1.10768, 0.9969595);
    EXPECT_REL_NEAR(w.sdRatio, std::sqrt(0.003263801), kWdaSingle);
}

TEST(AnalyseWeightedDemingDuplicate, StopsOnReplicates)
{
    // x1 = 0 with x2 = 4 gives a positive pair mean but is refused.
    auto x1 = kX1, x2 = kX2;
    x1[3] = 0;
    x2[3] = 4;
    const WeightedDemingResult zero =
        AnalyseWeightedDemingDuplicate(6, x1, x2, kY1, kY2, Weighting(2, 0), RegressionOptions{});
    EXPECT_EQ(zero.run.status, RegressionStatus::kNonPositive);
    // Agreeing y replicates: lambda cannot be estimated.
    const WeightedDemingResult same =
        AnalyseWeightedDemingDuplicate(6, kX1, kX2, kY1, kY1, Weighting(2, 0), RegressionOptions{});
    EXPECT_EQ(same.run.status, RegressionStatus::kNotComputed);
    EXPECT_EQ(same.run.message, " No convergence in iterative Weighted Deming analysis ");
    const WeightedDemingResult three =
        AnalyseWeightedDemingDuplicate(3, kX1, kX2, kY1, kY2, Weighting(2, 0), RegressionOptions{});
    EXPECT_EQ(three.run.status, RegressionStatus::kTooFewPairs);
}

// A zero or negative value of any replicate refuses the analysis of duplicate
// data, and a zero x refuses that of single data.
TEST(AnalyseWeightedDeming, AZeroOrNegativeValueIsRefused)
{
    const std::vector<double> zero = OneBased<double>({0, 4, 6, 8, 10});
    const std::vector<double> zeroReplicate = OneBased<double>({0, 2.1, 2.9, 4.2, 5.0, 6.1});
    const std::vector<double> negativeReplicate = OneBased<double>({-1, 2.1, 2.9, 4.2, 5.0, 6.1});
    test::MessageLog log;
    EXPECT_EQ(AnalyseWeightedDemingSingle(5, zero, kWdaY, 1, Weighting(2, 0), RegressionOptions{}).run.status,
              RegressionStatus::kNonPositive);
    for (const std::vector<double>* x1 : {&zeroReplicate, &negativeReplicate}) {
        const RegressionResult refused =
            AnalyseWeightedDemingDuplicate(6, *x1, kX2, kY1, kY2, Weighting(2, 0), RegressionOptions{}).run;
        EXPECT_EQ(refused.status, RegressionStatus::kNonPositive);
        EXPECT_EQ(refused.message, " Negative or zero numbers: No regression analysis ");
    }
}

// 1500 samples, whose refits start from the line on all samples: the
// figures of the fits of their samples on their own in double precision
// (ref/weighted_deming_large.R, its output in ref/weighted_deming_large.out).
// Single precision alone moves the standard errors by up to about 1.5e-3 of
// themselves at this size (the same analyses with every refit made from its
// own points in single precision do so too), the line by about 4e-5 of the
// intercept.
TEST(AnalyseWeightedDeming, ManySamplesAgreeWithTheDoubleReference)
{
    const int n = 1500;
    const auto values = [n](int salt, double slope, double offset) {
        std::vector<double> v(n + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            const double scatter = ((i * 7919 + salt * 104729) % 1000) / 1000.0 - 0.5;
            v[i] = static_cast<float>(offset + slope * (1 + 100.0 * i / n) * (1 + 0.05 * scatter));
        }
        return v;
    };
    const auto x1 = values(1, 1, 0), y1 = values(2, 1.02, 0.1), x2 = values(3, 1, 0), y2 = values(4, 1.02, 0.1);
    const struct {
        const char* what;
        RegressionResult r;
        double b, a, seB, seA;
    } cases[] = {
        {"single, exponent 2", AnalyseWeightedDemingSingle(n, x1, y1, 1, Weighting(2, 0), {}).run, 1.019981765,
         0.09988681075, 0.0006624762104, 0.006847336289},
        {"single, exponent 1", AnalyseWeightedDemingSingle(n, x1, y1, 1, Weighting(1, 0), {}).run, 1.019960281,
         0.1003591359, 0.0008242235863, 0.01274912231},
        {"duplicate, exponent 2", AnalyseWeightedDemingDuplicate(n, x1, x2, y1, y2, Weighting(2, 0), {}).run,
         1.019973074, 0.100588025, 0.0003723358208, 0.003875817009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.r.status, RegressionStatus::kOk) << c.r.message;
        EXPECT_REL_NEAR(c.r.fit.b, c.b, 1e-6);
        EXPECT_NEAR(c.r.fit.a, c.a, 5e-5);
        EXPECT_REL_NEAR(c.r.fit.seB, c.seB, 3e-3);
        EXPECT_REL_NEAR(c.r.fit.seA, c.seA, 3e-3);
    }
}

} // namespace
} // namespace vq
