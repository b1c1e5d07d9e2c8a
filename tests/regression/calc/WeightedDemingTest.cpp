// Weighted Deming fits of single and duplicate data.
// Expected figures: the one-point projections by hand; the whole fits from
// ref/weighted_deming_reference.R (double precision; the fits here hold
// their figures in single precision, so the tolerances allow for that).
#include "regression/calc/WeightedDeming.h"

#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

std::vector<float> Ones(std::initializer_list<float> v)
{
    std::vector<float> out{0.0f};
    out.insert(out.end(), v);
    return out;
}

const std::vector<float> kWdX = Ones({2, 4, 6, 8, 10});
const std::vector<float> kWdY = Ones({2.2f, 3.9f, 6.3f, 7.8f, 10.4f});
const std::vector<float> kSteepY = Ones({88, 156, 252, 312, 416});
const std::vector<float> kSteepY2 = Ones({88, 157, 252, 312, 416});

// The fits and the round in the arguments of single and duplicate data.
bool FitWeightedDeming(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda, float limit,
                       float exponent, double& slope, double& intercept, double& r, std::vector<double>& w,
                       int16_t& flag, OverflowStep* step = nullptr)
{
    WeightedDemingFit fit;
    const bool done = FitWeightedDeming(WeightedDemingPoints{n, &x, &y}, lambda, limit, exponent, fit, flag, step);
    slope = fit.slope;
    intercept = fit.intercept;
    r = fit.r;
    w = fit.weights;
    return done;
}

bool FitWeightedDemingDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                const std::vector<float>& y1, const std::vector<float>& y2, double& lambda,
                                float exponent, float limit, double& slope, double& intercept, double& r,
                                std::vector<double>& w, int16_t& flag, OverflowStep* step = nullptr)
{
    WeightedDemingFit fit;
    const bool done =
        FitWeightedDeming(WeightedDemingPoints{n, &x1, &y1, &x2, &y2}, 0, limit, exponent, fit, flag, step);
    if (done) {
        slope = fit.slope;
        intercept = fit.intercept;
        lambda = fit.lambda;
        r = fit.r;
        w = fit.weights;
    }
    return done;
}

bool WeightedDemingRound(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda, float limit,
                         float exponent, double b, double& meanX, double& meanY, double& slope, double& r,
                         std::vector<double>& w)
{
    WeightedDemingLine line{b, meanX, meanY, lambda};
    const bool done = WeightedDemingRound(WeightedDemingPoints{n, &x, &y}, limit, exponent, line, r, w);
    meanX = line.meanX;
    meanY = line.meanY;
    slope = line.slope;
    return done;
}

// --- one round: the projection and weight of one point ----------------------

TEST(WeightedDemingRound, WeightOfOnePointByHand)
{
    // Line b = 1 through (10, 10); the point (8, 10) projects to (9, 9) with
    // lambda 1 (z = 9, w = 1/81), to (9.6, 9.6) with lambda 4 (w = 1/9.6^2);
    // with the limit 10, z <= 10 so w = 1/10^2. The second point only makes
    // the round's sums formable.
    const auto x = Ones({8, 12});
    const auto y = Ones({10, 13});
    const struct {
        const char* what;
        float lambda, limit;
        double weight;
    } cases[] = {
        {"lambda 1", 1, 0, 1.0 / 81},
        {"lambda 1, limit 10", 1, 10, 0.01},
        {"lambda 4", 4, 0, 1.0 / (9.6 * 9.6)},
        {"limit equal to z truncates", 1, 9, 1.0 / 81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double mx = 10, my = 10;
        double slope = 0, r = 0;
        std::vector<double> w;
        (void)WeightedDemingRound(2, x, y, c.lambda, c.limit, 2, 1, mx, my, slope, r, w);
        ASSERT_EQ(w.size(), 3u);
        EXPECT_NEAR(w[1], c.weight, 1e-7);
    }
}

TEST(WeightedDemingRound, ProjectionAtOrBelowZeroFailsAndLeavesLaterWeightsZero)
{
    // Line y = x through (1, 1): the point (0, 0) projects onto (0, 0).
    const auto x = Ones({1, 0, 3});
    const auto y = Ones({1, 0, 3});
    double mx = 1, my = 1;
    double slope = 7, r = 0;
    std::vector<double> w;
    EXPECT_FALSE(WeightedDemingRound(3, x, y, 1, 0, 2, 1, mx, my, slope, r, w));
    ASSERT_EQ(w.size(), 4u);
    EXPECT_NEAR(w[1], 1.0, 1e-7);
    EXPECT_EQ(w[2], 0.0f);
    EXPECT_EQ(w[3], 0.0f);
    // Nothing handed back: the line is the one the round started from.
    EXPECT_EQ(slope, 1);
    EXPECT_EQ(mx, 1);
    EXPECT_EQ(my, 1);
}

// --- whole fits of single data ---------------------------------------------

TEST(FitWeightedDeming, WholeFitsAgainstTheReference)
{
    const struct {
        const char* what;
        const std::vector<float>* y;
        float lambda, limit, exponent;
        double slope, intercept, r;
        std::vector<double> w;
    } cases[] = {
        {"e 2, no truncation", &kWdY, 1, 0, 2, 0.9839199, 0.1898344, 0.9973184,
         {0.2267947, 0.06406241, 0.02644655, 0.01601875, 0.009614545}},
        {"e 2, limit 5", &kWdY, 1, 5, 2, 1.004731, 0.07286759, 0.9966771,
         {0.04, 0.04, 0.02643728, 0.01602456, 0.009611067}},
        {"e 0: the unweighted Deming line", &kWdY, 1, 0, 0, 1.018242, 0.01054664, 0.9968722, {1, 1, 1, 1, 1}},
        {"e 0 with a limit: still weight 1", &kWdY, 1, 5, 0, 1.018242, 0.01054664, 0.9968722, {1, 1, 1, 1, 1}},
        {"lambda 4, e 1", &kWdY, 4, 0, 1, 1.002284, 0.1062971, 0.9973671,
         {0.462956, 0.2551071, 0.1602547, 0.1275529, 0.0968983}},
        // Steep lines: the stored slope settles although single precision
        // cannot hold it to 1e-6.
        {"steep, lambda 1", &kSteepY, 1, 0, 2, 39.42475, 7.159164, 0.9972377,
         {0.0004932877, 0.0001566783, 5.999722e-05, 3.912625e-05, 2.200422e-05}},
        {"steep, lambda 2: settles farther than 1e-6 from any single", &kSteepY, 2, 0, 2, 39.42547, 7.155844,
         0.9972377, {0.0002838979, 9.025479e-05, 3.457429e-05, 2.255107e-05, 1.268371e-05}},
        {"steep, y(2) = 157", &kSteepY2, 1, 0, 2, 39.44327, 7.32309, 0.9975174,
         {0.0004933423, 0.000154699, 6.000042e-05, 3.912811e-05, 2.200513e-05}},
        {"steep, lambda 0.025", &kSteepY, 0.025f, 0, 2, 39.39415, 7.301402, 0.9972399,
         {0.05827372, 0.01778529, 0.006722929, 0.004346173, 0.002438731}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double slope = 0, intercept = 0;
        double r = 0;
        std::vector<double> w;
        int16_t flag = 0;
        ASSERT_TRUE(FitWeightedDeming(5, kWdX, *c.y, c.lambda, c.limit, c.exponent, slope, intercept, r, w, flag));
        EXPECT_EQ(flag, 0);
        const double scale = std::max(1.0, std::fabs(c.slope));
        EXPECT_NEAR(slope, c.slope, 5e-6 * scale);
        EXPECT_NEAR(intercept, c.intercept, 2e-5 * scale);
        EXPECT_NEAR(r, c.r, 2e-6);
        ASSERT_EQ(w.size(), 6u);
        for (int i = 1; i <= 5; ++i)
            EXPECT_NEAR(w[i], c.w[i - 1], 2e-6 * c.w[i - 1]) << "weight " << i;
    }
}

TEST(FitWeightedDeming, SlopesSwingingBetweenNeighbouringSinglesSettle)
{
    // Glucose, mmol/L against mg/dL, without sample 5 (one of the refits of
    // the jackknife): the rounds end alternately on two singles near
    // 18.16624, 1.9e-6 apart. The fit takes that as settled.
    const auto x = Ones({14.3f, 23.9f, 6.2f, 23.9f, 12.3f, 21.2f, 12.0f, 15.1f, 3.6f, 19.6f, 14.8f, 10.3f, 20.3f, 9.7f,
                         13.0f, 5.9f, 11.9f, 7.5f, 8.8f});
    const auto y =
        Ones({258, 427, 116, 444, 209, 380, 214, 274, 65, 376, 258, 184, 388, 178, 239, 105, 204, 136, 159});
    double slope = 0, intercept = 0;
    double r = 0;
    std::vector<double> w;
    int16_t flag = 0;
    ASSERT_TRUE(FitWeightedDeming(19, x, y, 1, 0, 2, slope, intercept, r, w, flag));
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(slope, 18.16624, 5e-6 * 18);
    EXPECT_NEAR(intercept, -1.025429, 5e-4);
    EXPECT_NEAR(r, 0.9981762, 2e-6);
    ASSERT_EQ(w.size(), 20u);
    EXPECT_NEAR(w[1], 5.396213e-05, 2e-6 * 5.396213e-05);
    EXPECT_NEAR(w[9], 0.0008491808, 2e-6 * 0.0008491808);
}

TEST(FitWeightedDeming, FailuresSetTheFlag)
{
    const struct {
        const char* what;
        int n;
        std::vector<float> x, y;
        float lambda;
    } cases[] = {
        {"all x equal", 4, Ones({3, 3, 3, 3}), Ones({1, 2, 3, 4}), 1},
        {"y on a falling line through zero: a projection below zero", 4, Ones({1, 2, 3, 4}), Ones({3, 2, 1, 0}), 1},
        {"a point at the origin on y = x", 4, Ones({0, 1, 2, 3}), Ones({0, 1, 2, 3}), 1},
        {"lambda 0", 4, Ones({1, 2, 3, 4}), Ones({1, 2.5f, 2.9f, 4}), 0},
        {"a value beyond single range in the sums", 3, Ones({1, 2, 3e38f}), Ones({1, 2, 3e38f}), 1},
        {"no pairs", 0, Ones({}), Ones({}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double slope = 0, intercept = 0;
        double r = 0;
        std::vector<double> w;
        int16_t flag = 0;
        EXPECT_FALSE(FitWeightedDeming(c.n, c.x, c.y, c.lambda, 0, 2, slope, intercept, r, w, flag));
        EXPECT_EQ(flag, 1);
        EXPECT_TRUE(std::isfinite(slope));
    }
}

std::vector<float> Scaled(const std::vector<float>& v, float by)
{
    std::vector<float> out(v);
    for (float& value : out)
        value *= by;
    return out;
}

// The step a fit of five points that fails names (none: empty).
OverflowStep FailedStartStep(const std::vector<float>& x, const std::vector<float>& y)
{
    double slope = 0, intercept = 0;
    double r = 0;
    std::vector<double> weights;
    int16_t flag = 0;
    OverflowStep step;
    EXPECT_FALSE(FitWeightedDeming(5, x, y, 1, 0, 2, slope, intercept, r, weights, flag, &step));
    EXPECT_EQ(flag, 1);
    return step;
}

// The start's sums are single precision: x of 2e20 to 1e21 deviate from
// their mean 6e20 by up to 4e20, whose square 1.6e41 is beyond 3.4e38;
// x of 2e-30 to 1e-29 square to about 1e-59, below 1.2e-38. A start that
// fails for another cause names no step.
TEST(FitWeightedDeming, AStartThatFailsInANamedStepTellsIt)
{
    const struct {
        const char* what;
        std::vector<float> x, y;
        const char* step;
        bool underflow;
    } cases[] = {
        {"x1e20", Scaled(kWdX, 1e20f), Scaled(kWdY, 1e20f), "the sum of squares of x about its mean", false},
        {"x1e-30", Scaled(kWdX, 1e-30f), Scaled(kWdY, 1e-30f), "the sum of squares of x about its mean", true},
        {"a projection below zero", Ones({1, 2, 3, 4, 5}), Ones({4, 3, 2, 1, 0}), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OverflowStep step = FailedStartStep(c.x, c.y);
        EXPECT_EQ(step.step, c.step);
        EXPECT_EQ(step.underflow, c.underflow);
        EXPECT_EQ(step.single, *c.step != '\0');
    }
}

TEST(FitWeightedDeming, PointsOnALineGiveThatLine)
{
    double slope = 0, intercept = 0;
    double r = 0;
    std::vector<double> w;
    int16_t flag = 0;
    ASSERT_TRUE(FitWeightedDeming(5, kWdX, Ones({5, 9, 13, 17, 21}), 1, 0, 2, slope, intercept, r, w, flag));
    EXPECT_NEAR(slope, 2, 1e-6);
    EXPECT_NEAR(intercept, 1, 1e-5);
    EXPECT_NEAR(r, 1, 1e-6); // the cross-product sum is single precision
}

TEST(FitWeightedDeming, ASuccessLeavesASetFlagAlone)
{
    double slope = 0, intercept = 0;
    double r = 0;
    std::vector<double> w;
    int16_t flag = 1;
    EXPECT_TRUE(FitWeightedDeming(5, kWdX, kWdY, 1, 0, 2, slope, intercept, r, w, flag));
    EXPECT_EQ(flag, 1);
}

// --- duplicate data ----------------------------------------------------------

const std::vector<float> kWdX1 = Ones({1.0f, 2.1f, 2.9f, 4.2f, 5.0f, 6.1f});
const std::vector<float> kWdX2 = Ones({1.2f, 1.9f, 3.1f, 3.8f, 5.2f, 5.9f});
const std::vector<float> kWdY1 = Ones({1.3f, 2.2f, 3.4f, 4.1f, 5.6f, 6.3f});
const std::vector<float> kWdY2 = Ones({1.1f, 2.4f, 3.0f, 4.5f, 5.2f, 6.5f});

TEST(FitWeightedDemingDuplicate, FitsAgainstTheReference)
{
    const struct {
        const char* what;
        float exponent, limit;
        double slope, intercept, r, lambda;
        std::vector<double> w;
    } cases[] = {
        {"e 2", 2, 0, 1.062763, 0.05451674, 0.9816474, 0.7656727,
         {0.7654062, 0.2200337, 0.1049975, 0.05862697, 0.03657312, 0.02624261}},
        {"e 0: the unweighted duplicate Deming line and its lambda", 0, 0, 1.044496, 0.1094481, 0.9869882, 0.6,
         {1, 1, 1, 1, 1, 1}},
        {"e 1, limit 3", 1, 3, 1.044288, 0.1103045, 0.9856283, 0.5991717,
         {0.3333333, 0.3333333, 0.3252559, 0.2431594, 0.1918635, 0.1625987}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double lambda = 0, slope = 0, intercept = 0;
        double r = 0;
        std::vector<double> w;
        int16_t flag = 0;
        ASSERT_TRUE(FitWeightedDemingDuplicate(6, kWdX1, kWdX2, kWdY1, kWdY2, lambda, c.exponent, c.limit, slope, intercept,
                                               r, w, flag));
        EXPECT_EQ(flag, 0);
        EXPECT_NEAR(slope, c.slope, 5e-6);
        EXPECT_NEAR(intercept, c.intercept, 2e-5);
        EXPECT_NEAR(r, c.r, 2e-6);
        EXPECT_NEAR(lambda, c.lambda, 2e-6);
        ASSERT_EQ(w.size(), 7u);
        for (int i = 1; i <= 6; ++i)
            EXPECT_NEAR(w[i], c.w[i - 1], 2e-6 * c.w[i - 1]) << "weight " << i;
    }
}

// The replicates' start overflows as the single data's does (x1 and x2 of
// 1e20 to 6.1e20 deviate from their mean 3.53e20 by up to 2.6e20, squares
// 6.6e40).
TEST(FitWeightedDemingDuplicate, AStartThatFailsInANamedStepTellsIt)
{
    double slope = 0, intercept = 0, lambda = 0;
    double r = 0;
    std::vector<double> w;
    int16_t flag = 0;
    OverflowStep step;
    EXPECT_FALSE(FitWeightedDemingDuplicate(6, Scaled(kWdX1, 1e20f), Scaled(kWdX2, 1e20f), Scaled(kWdY1, 1e20f),
                                            Scaled(kWdY2, 1e20f), lambda, 2, 0, slope, intercept, r, w, flag, &step));
    EXPECT_EQ(step.step, "the sum of squares of x about its mean");
    EXPECT_TRUE(step.single);
}

TEST(FitWeightedDemingDuplicate, AgreeingYReplicatesFailAtTheStart)
{
    double lambda = -1, slope = -1, intercept = -1;
    double r = 0;
    std::vector<double> w;
    int16_t flag = 0;
    EXPECT_FALSE(FitWeightedDemingDuplicate(6, kWdX1, kWdX2, kWdY1, kWdY1, lambda, 2, 0, slope, intercept, r, w, flag));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(slope, -1);
    EXPECT_EQ(intercept, -1);
}

TEST(FitWeightedDemingDuplicate, AZeroReplicateProjectingBelowZeroFails)
{
    // x1 = 0 with x2 = 4 is a pair mean of 2 and fits; a whole sample at the
    // origin does not.
    auto x1 = kWdX1, x2 = kWdX2, y1 = kWdY1, y2 = kWdY2;
    x1[1] = 0;
    x2[1] = 0;
    y1[1] = 0;
    y2[1] = 0;
    double lambda = 0, slope = 0, intercept = 0;
    double r = 0;
    std::vector<double> w;
    int16_t flag = 0;
    EXPECT_FALSE(FitWeightedDemingDuplicate(6, x1, x2, y1, y2, lambda, 2, 0, slope, intercept, r, w, flag));
    EXPECT_EQ(flag, 1);
}
// --- the jackknife's first rounds from the sums of all samples -----------

// Fifty samples about a line of slope 1.1, levels 5 to 103, with scatter
// that grows with the level (a fixed pattern of signs and sizes).
std::vector<float> Scattered(double slope, double offset, int seed)
{
    std::vector<float> v(51, 0.0f);
    for (int i = 1; i <= 50; ++i) {
        const double level = 5 + 2 * (i - 1);
        const double scatter = 0.03 * level * (((i * 7 + seed) % 11) - 5) / 5.0;
        v[static_cast<size_t>(i)] = static_cast<float>(slope * level + offset + scatter);
    }
    return v;
}

TEST(WeightedFirstRounds, EachIsTheRoundOnTheSamplesLeft)
{
    const std::vector<float> x1 = Scattered(1, 0, 0), x2 = Scattered(1, 0, 3);
    const std::vector<float> y1 = Scattered(1.1, 0.5, 5), y2 = Scattered(1.1, 0.5, 9);
    const struct {
        const char* what;
        WeightedDemingPoints points;
        float limit, exponent;
        WeightedDemingLine line;
    } cases[] = {
        {"single, e 2", {50, &x1, &y1}, 0, 2, {1.09, 55, 61, 1}},
        {"single, e 1, limit 20", {50, &x1, &y1}, 20, 1, {1.12, 52, 58, 0.25}},
        {"duplicate, e 2", {50, &x1, &y1, &x2, &y2}, 0, 2, {1.1, 54, 60, 0.9}},
        {"duplicate, e 1.5, limit 30", {50, &x1, &y1, &x2, &y2}, 30, 1.5f, {1.08, 53, 59, 1.2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WeightedFirstRounds firsts(c.points, c.limit, c.exponent, c.line);
        for (int j = 1; j <= 50; ++j) {
            SCOPED_TRACE(j);
            WeightedDemingLine fast;
            ASSERT_TRUE(firsts.Without(j, fast));
            WeightedDemingPoints left = c.points;
            left.without = j;
            WeightedDemingLine direct = c.line;
            double r = 0;
            std::vector<double> w;
            ASSERT_TRUE(WeightedDemingRound(left, c.limit, c.exponent, direct, r, w));
            EXPECT_REL_NEAR(fast.slope, direct.slope, 1e-12);
            EXPECT_REL_NEAR(fast.meanX, direct.meanX, 1e-12);
            EXPECT_REL_NEAR(fast.meanY, direct.meanY, 1e-12);
            EXPECT_REL_NEAR(fast.lambda, direct.lambda, 1e-12);
        }
    }
}

TEST(WeightedFirstRounds, ASampleThatHoldsNearlyAllTheWeightIsLeftToTheRefit)
{
    // Sample 1 near 0 carries a weight some 1e8 times the others': without
    // it, what is left of the sums is lost to their rounding.
    std::vector<float> x = Scattered(1, 0, 0), y = Scattered(1.1, 0.5, 5);
    x[1] = 1e-4f;
    y[1] = 1.1e-4f;
    const WeightedFirstRounds firsts(WeightedDemingPoints{50, &x, &y}, 0, 2, {1.1, 1, 1.1, 1});
    WeightedDemingLine end;
    EXPECT_FALSE(firsts.Without(1, end));
    EXPECT_TRUE(firsts.Without(2, end));
}

} // namespace
} // namespace vq
