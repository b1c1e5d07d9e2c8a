// Whether points lie on one line as typed: each one's residual from the
// least-squares line through the points as typed is 0 within its bound.
// Expected by hand: y = 10 x of values typed with one decimal lies on a
// line however binary rounds them (13.6 is 13.5999999999999996 in double
// and 13.6000003814697266 in single); 40 results and their copy that differ
// in 4 low results by 0.01 lie on no line (the residuals of those points
// are near 0.005, where a value's own rounding is none).
#include "regression/calc/RegressionCommon.h"
#include "regression/calc/Deming.h"
#include "regression/calc/OrdinaryLeastSquares.h"
#include "regression/calc/WeightedDemingAnalysis.h"
#include "regression/calc/WeightedLeastSquares.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

const std::vector<double> kTenthsX = OneBased<double>({13.6, 17.7, 16.1, 8.8, 16.6, 14.6, 7.7, 8.3, 9.2, 10.6});
const std::vector<double> kTenthsY = OneBased<double>({136, 177, 161, 88, 166, 146, 77, 83, 92, 106});

// The interface check: the instrument's results and the laboratory
// system's copy, identical but for four low results.
const std::vector<double> kInstrument = OneBased<double>(
    {1.64,     28.06,   0.90,     29785.48, 151604.44, 54.66,    4.31,     11082.68, 123571.23, 53.00,
     120139.83, 1359.16, 2227.97,  440.45,   112302.35, 2175.95,  60420.32, 24.10,    4338.15,   6202.55,
     0.92,     76505.90, 94533.37, 2258.78,  24412.51,  2279.01,  10.73,    111.69,   8092.87,   14531.30,
     12255.58, 18424.80, 14418.26, 60115.59, 0.72,      1359.40,  38620.86, 527.87,   2344.02,   176.57});

std::vector<double> LaboratoryCopy()
{
    std::vector<double> y = kInstrument;
    y[1] = 1.63;
    y[3] = 0.91;
    y[6] = 54.65;
    y[18] = 24.11;
    return y;
}

std::vector<double> Times(const std::vector<double>& v, double factor, double offset)
{
    std::vector<double> out(v.size(), 0.0);
    for (std::size_t i = 1; i < v.size(); ++i)
        out[i] = v[i] * factor + offset;
    return out;
}

std::vector<double> AsSingles(const std::vector<double>& v)
{
    std::vector<double> out(v.size(), 0.0);
    for (std::size_t i = 1; i < v.size(); ++i)
        out[i] = static_cast<float>(v[i]);
    return out;
}

TEST(PointsOnALine, EachPointAgainstTheLineOfThePointsAsTyped)
{
    const int n = 10, m = 40;
    const struct {
        const char* what;
        int n;
        std::vector<double> x, y;
        bool single, onALine;
    } cases[] = {
        {"y = 10 x, tenths, in double", n, kTenthsX, kTenthsY, false, true},
        {"y = 10 x, tenths, in single", n, AsSingles(kTenthsX), AsSingles(kTenthsY), true, true},
        {"y = 2.5 x - 1.25 of hundredths", n, Times(kTenthsX, 1, 0.05), Times(kTenthsX, 2.5, -1.125), false, true},
        {"a copy of every result, in single", m, AsSingles(kInstrument), AsSingles(kInstrument), true, true},
        {"a copy but for four low results, in single", m, AsSingles(kInstrument), AsSingles(LaboratoryCopy()), true,
         false},
        {"a copy but for four low results, in double", m, kInstrument, LaboratoryCopy(), false, false},
        {"the same in units of 1e-6", m, Times(kInstrument, 1e-6, 0), Times(LaboratoryCopy(), 1e-6, 0), false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PointsOnALine(c.n, TypedPointsOf(c.n, c.x, c.y, c.single)), c.onALine);
    }
}

// Pair means of replicates lie on a line as typed where the replicates' means
// do: 1.1 and 1.3 give 1.2, whose double is no mean of the doubles.
TEST(PointsOnALine, PairMeansFormedFromTheReplicates)
{
    const std::vector<double> x1 = OneBased<double>({1.1, 2.3, 3.9, 5.2, 6.6});
    const std::vector<double> x2 = OneBased<double>({1.3, 2.1, 4.3, 5.0, 6.8});
    // y = 2 x + 0.1 of the pair means.
    const std::vector<double> y1 = OneBased<double>({2.4, 4.4, 8.2, 10.2, 13.4});
    const std::vector<double> y2 = OneBased<double>({2.6, 4.6, 8.4, 10.4, 13.6});
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "in single" : "in double");
        const std::vector<double> a1 = single ? AsSingles(x1) : x1, a2 = single ? AsSingles(x2) : x2;
        const std::vector<double> b1 = single ? AsSingles(y1) : y1, b2 = single ? AsSingles(y2) : y2;
        EXPECT_TRUE(PointsOnALine(5, TypedPairMeans(5, a1, a2, b1, b2, single)));
        std::vector<double> off = b2;
        off[3] = single ? static_cast<float>(8.5) : 8.5;
        EXPECT_FALSE(PointsOnALine(5, TypedPairMeans(5, a1, a2, b1, off, single)));
    }
}

// Ordinary least squares of the interface check (ref/interface_check_exact.py,
// exact rational arithmetic): the intercept as typed is 1.16990E-07 and its
// interval -0.0012166 to 0.0012168; the slope as typed is 1 - 4.7e-12, SE b
// 1.2565e-08, its interval about 1 -/+ 2.5e-08, holding 1. With Sxx held in
// single precision the intercept is computed as about -0.0013 and the slope
// off 1 by more than the exact one: both their roundings outweigh them, so
// the intercept and its t, and the slope's t, show 0. The intervals lie
// about 0 and 1: within 0.0004 of the exact intercept's interval, and the
// slope's holding 1 as its test finds (about the slope computed it lay
// above 1, beside "n.s."). t975(38) 2.024394 (SciPy; the program's own to
// 5e-4).
TEST(PointsOnALine, IntervalsLieAboutTheFiguresShown)
{
    test::MessageLog log;
    const RegressionResult r = AnalyseOrdinaryLeastSquares(40, kInstrument, LaboratoryCopy(), RegressionOptions{});
    ASSERT_EQ(r.reached, RegressionStage::kComplete);
    ASSERT_GT(std::fabs(r.fit.a), 1e-4); // the rounding the single-precision Sxx leaves
    EXPECT_EQ(r.shown.a.Value(), 0.0);
    EXPECT_EQ(r.intercept.t.Value(), 0.0);
    EXPECT_NEAR(r.t975, 2.024394, 5e-4);
    EXPECT_NEAR((r.intercept.lower + r.intercept.upper) / 2, 0.0, 1e-12);
    EXPECT_NEAR((r.intercept.upper - r.intercept.lower) / 2, r.t975 * r.fit.seA, 1e-9 * r.fit.seA);
    EXPECT_NEAR(r.intercept.lower, -0.0012166, 0.0004);
    EXPECT_NEAR(r.intercept.upper, 0.0012168, 0.0004);
    EXPECT_EQ(r.slope.t.Value(), 0.0);
    EXPECT_NEAR((r.slope.lower + r.slope.upper) / 2, 1.0, 1e-15);
    EXPECT_LT(r.slope.lower, 1.0);
    EXPECT_GT(r.slope.upper, 1.0);
}


// A second interface check: 12 results and their copy, identical but for
// 740.99/740.98 and 84.72/84.71 (ref/interface_check_exact.py, exact
// rational arithmetic): the slope as typed lies 2.499e-08 above 1 and its
// SE is 3.6e-08.
const std::vector<double> kTwelve = OneBased<double>(
    {18.31, 56174.5, 4138.17, 117.95, 107946, 155.20, 10531.6, 1531.00, 267.48, 4303.72, 740.99, 84.72});

std::vector<double> TwelveCopy()
{
    std::vector<double> y = kTwelve;
    y[11] = 740.98;
    y[12] = 84.71;
    return y;
}

// Ordinary least squares computes the slope of the twelve from sums in
// single precision, more than twice as far from the slope as typed as 1
// is: its difference from 1 shows 0, so the slope shows 1, as its test
// finds, and its interval lies about it. Every regression of both checks
// shows its slope and its intercept within their own intervals.
TEST(PointsOnALine, EachFigureShownLiesInItsOwnInterval)
{
    constexpr double kTypedSlopeAboveOne = 2.499207608694652e-08;
    test::MessageLog log;
    const RegressionResult ols = AnalyseOrdinaryLeastSquares(12, kTwelve, TwelveCopy(), RegressionOptions{});
    ASSERT_EQ(ols.reached, RegressionStage::kComplete);
    ASSERT_GT(std::fabs(ols.fit.b - 1 - kTypedSlopeAboveOne), kTypedSlopeAboveOne);
    EXPECT_EQ(ols.slope.t.Value(), 0.0);
    EXPECT_EQ(ols.shown.b.Value(), 1.0);

    const struct {
        const char* what;
        RegressionResult r;
    } cases[] = {
        {"ordinary least squares, twelve", ols},
        {"ordinary least squares, forty", AnalyseOrdinaryLeastSquares(40, kInstrument, LaboratoryCopy(), {})},
        {"weighted least squares, twelve", AnalyseWeightedLeastSquares(12, kTwelve, TwelveCopy(), {}, {})},
        {"weighted least squares, forty", AnalyseWeightedLeastSquares(40, kInstrument, LaboratoryCopy(), {}, {})},
        {"Deming, twelve", AnalyseDemingSingle(12, kTwelve, TwelveCopy(), 1, {})},
        {"Deming, forty", AnalyseDemingSingle(40, kInstrument, LaboratoryCopy(), 1, {})},
        {"weighted Deming, twelve", AnalyseWeightedDemingSingle(12, kTwelve, TwelveCopy(), 1, {}, {}).run},
        {"weighted Deming, forty", AnalyseWeightedDemingSingle(40, kInstrument, LaboratoryCopy(), 1, {}, {}).run},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RegressionResult& r = c.r;
        ASSERT_GE(r.reached, RegressionStage::kIntercept);
        EXPECT_LE(r.slope.lower.Value(), r.shown.b.Value());
        EXPECT_GE(r.slope.upper.Value(), r.shown.b.Value());
        EXPECT_LE(r.intercept.lower.Value(), r.shown.a.Value());
        EXPECT_GE(r.intercept.upper.Value(), r.shown.a.Value());
        // The slope shows 1 exactly where its difference from 1 does.
        EXPECT_EQ(r.shown.b.Value() == 1.0, r.slope.t.Value() == 0.0);
        for (std::size_t k = 1; k < r.shown.bandEstimate.size(); ++k) {
            EXPECT_LE(r.shown.bandLower[k].Value(), r.shown.bandEstimate[k].Value()) << k;
            EXPECT_GE(r.shown.bandUpper[k].Value(), r.shown.bandEstimate[k].Value()) << k;
        }
    }
}

// An interface check of 31 results from 1.24 to 85,995.72 and their copy,
// equal but for 63451.51/63451.52. Ordinary least squares computes the
// slope and intercept in single precision (0.9999999949 and 0.0003977);
// both are decided as 1 and 0, as the exact figures are nearer (by hand
// from the values as typed the line gives 1.2399042 at 1.24). The band's
// fitted values lie on the line shown, y = x: 1.24 at the position 1.24,
// and the band about each; so in every regression, whatever it shows.
const std::vector<double> kThirtyOne = OneBased<double>(
    {85995.72, 63451.51, 1666.78, 32.60,   38493.85, 225.98,  25.99,    3802.98, 774.67,   13196.21, 3.01,
     3.05,     6364.50,  25650.88, 34316.24, 1348.10,  13683.53, 6.31,    76616.46, 17557.24, 1250.30,  21.76,
     1066.77,  1.32,     1.24,     65.27,   24.57,    1048.16, 29432.83, 41653.30, 12.44});

std::vector<double> ThirtyOneCopy()
{
    std::vector<double> y = kThirtyOne;
    y[2] = 63451.52;
    return y;
}

TEST(PointsOnALine, TheBandLiesAboutTheLineShown)
{
    test::MessageLog log;
    RegressionOptions options;
    options.bandTable = true;
    const RegressionResult ols = AnalyseOrdinaryLeastSquares(31, kThirtyOne, ThirtyOneCopy(), options);
    ASSERT_EQ(ols.reached, RegressionStage::kComplete);
    ASSERT_NE(ols.fit.b, 1.0);
    ASSERT_NE(ols.fit.a, 0.0);
    EXPECT_EQ(ols.shown.b.Value(), 1.0);
    EXPECT_EQ(ols.shown.a.Value(), 0.0);
    EXPECT_EQ(ols.shown.positions[1].Value(), 1.24);
    EXPECT_EQ(ols.shown.bandEstimate[1].Value(), 1.24);
    const struct {
        const char* what;
        RegressionResult r;
    } cases[] = {
        {"ordinary least squares", ols},
        {"weighted least squares", AnalyseWeightedLeastSquares(31, kThirtyOne, ThirtyOneCopy(), options, {})},
        {"Deming", AnalyseDemingSingle(31, kThirtyOne, ThirtyOneCopy(), 1, options)},
        {"weighted Deming", AnalyseWeightedDemingSingle(31, kThirtyOne, ThirtyOneCopy(), 1, {}, options).run},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RegressionResult& r = c.r;
        ASSERT_EQ(r.reached, RegressionStage::kComplete);
        const double a = r.shown.a, b = r.shown.b;
        for (int k = 1; k <= kBandPositions; ++k) {
            const std::size_t at = static_cast<std::size_t>(k);
            const double x = r.shown.positions[at], estimate = r.shown.bandEstimate[at];
            const double lower = r.shown.bandLower[at], upper = r.shown.bandUpper[at];
            EXPECT_NEAR(estimate, a + b * x, 1e-15 * std::fabs(x) + 1e-15) << k;
            EXPECT_NEAR((lower + upper) / 2, estimate, 1e-12 * std::fabs(x) + 1e-12) << k;
            EXPECT_NEAR((upper - lower) / 2, r.band.upper[at] - r.band.estimate[at], 1e-9 * std::fabs(x)) << k;
        }
    }
}

} // namespace
} // namespace vq
