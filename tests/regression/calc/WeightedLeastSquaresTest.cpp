// Weighted least-squares fit and analysis.
// Expected figures: R's lm(y ~ x, weights = 1/max(x, L)^e) and predict(...,
// se.fit = TRUE), printed by ref/wls_reference.R; the single-precision sum of
// squares by ref/wls_single_sxx.py; the weights by hand from the definition.
#include "regression/calc/WeightedLeastSquares.h"

#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <limits>

namespace vq {
namespace {

using test::OneBased;

constexpr double kRel = 1e-6; // the single-precision Sxx limits agreement with R

// The dialog's options: the weighting (and the truncation limit as typed,
// for the line that names its box) and those of every regression.
struct WlsOptions {
    float exponent = 2;
    float truncation = 0;
    std::optional<double> criticalX1, criticalX2;
    float outlierLimit = 4;
    bool bandTable = false;
    std::string truncationText = "0";
};

RegressionResult Analyse(int n, const std::vector<double>& x, const std::vector<double>& y, const WlsOptions& o)
{
    return AnalyseWeightedLeastSquares(n, x, y, RegressionOptions{o.criticalX1, o.criticalX2, o.outlierLimit, o.bandTable, {}, {}},
                                       WeightingOptions{o.exponent, o.truncation, "Lower limit of truncation:",
                                                        o.truncationText});
}

const std::vector<double> kWlsX = OneBased<double>({2, 4, 6, 8, 10});
const std::vector<double> kWlsY = OneBased<double>({2.2, 3.9, 6.3, 7.8, 10.4});

std::vector<double> WlsPositions(double xmin, double xmax)
{
    return BandPositions(xmin, xmax);
}

struct FitCall {
    LineFit fit;
    int16_t flag = 0;
    bool ok = false;
};

FitCall Fit(const std::vector<double>& x, const std::vector<double>& y, float e, float L, double xc1 = 0,
            double xc2 = 0, int16_t flag = 0)
{
    FitCall c;
    c.flag = flag;
    const int n = static_cast<int>(x.size()) - 1;
    c.ok = FitWeightedLeastSquares(n, x, y, e, L, LinePoints{xc1, xc2, WlsPositions(x[1], x[n])}, c.fit, c.flag);
    return c;
}

TEST(WeightedLeastSquaresFit, WeightsFromExponentAndTruncation)
{
    // x = 1, 2, 4 with e = 2: 1/x^2, and with L = 2 the x of 1 is raised to 2
    // for its weight only.
    const auto x = OneBased<double>({1, 2, 4});
    const auto y = OneBased<double>({1.3, 2.1, 4.4});
    const struct {
        float L;
        std::vector<double> w;
        double b, a, seB, seA;
    } cases[] = {
        {0, {0, 1, 0.25, 0.0625}, 0.975, 0.3, 0.1145643924, 0.1732050808},
        {2, {0, 0.25, 0.25, 0.0625}, 1.005882353, 0.2117647059, 0.1235294118, 0.2470588235},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.L);
        const FitCall f = Fit(x, y, 2, c.L);
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.flag, 0);
        ASSERT_EQ(f.fit.w.size(), 4u);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(f.fit.w[i], c.w[i]) << i;
        // The means and sums use the untruncated x = 1 (R's lm on x, not on
        // the truncated x).
        EXPECT_REL_NEAR(f.fit.b, c.b, kRel);
        EXPECT_REL_NEAR(f.fit.a, c.a, kRel);
        EXPECT_REL_NEAR(f.fit.seB, c.seB, kRel);
        EXPECT_REL_NEAR(f.fit.seA, c.seA, kRel);
    }
}

TEST(WeightedLeastSquaresFit, AgreesWithR)
{
    // e = 2 (proportional), e = 1 with L = 3 (the x of 2 weighs 1/3), and
    // e = 0, the unweighted line.
    const struct {
        float e, L;
        double xc1, xc2;
        double b, a, seB, seA, r, seXc1, seXc2;
    } cases[] = {
        {2, 0, 3.5, 7, 0.9824478617, 0.1994984161, 0.04097496757, 0.1514679569, 0.9974009551, 0.08270323444,
         0.17852544134},
        {1, 3, 2, 10, 1.003257329, 0.09381107492, 0.04370131286, 0.2397026774, 0.9971659581, 0.1689165752,
         0.2561619259},
        {0, 0, 6, 10, 1.015, 0.03, 0.04645786622, 0.3081666216, 0.9968722186, 0.1314026890, 0.2275961335},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "e " << c.e << ", L " << c.L);
        const FitCall f = Fit(kWlsX, kWlsY, c.e, c.L, c.xc1, c.xc2);
        ASSERT_TRUE(f.ok);
        EXPECT_REL_NEAR(f.fit.b, c.b, kRel);
        EXPECT_REL_NEAR(f.fit.a, c.a, kRel);
        EXPECT_REL_NEAR(f.fit.seB, c.seB, kRel);
        EXPECT_REL_NEAR(f.fit.seA, c.seA, kRel);
        EXPECT_REL_NEAR(f.fit.r, c.r, kRel);
        EXPECT_REL_NEAR(f.fit.seXc1, c.seXc1, kRel);
        EXPECT_REL_NEAR(f.fit.seXc2, c.seXc2, kRel);
        if (c.e == 0) {
            for (int i = 1; i <= 5; ++i)
                EXPECT_EQ(f.fit.w[i], 1.0);
        }
    }
}

TEST(WeightedLeastSquaresFit, BandStandardErrorsAgreeWithR)
{
    const FitCall f = Fit(kWlsX, kWlsY, 2, 0, 3.5, 7);
    ASSERT_TRUE(f.ok);
    const double se[] = {0, 0.09329601014, 0.08227776351, 0.08357133855, 0.09668381605, 0.11773022272,
                         0.14325537964, 0.17126837317, 0.20073031883, 0.23108768801, 0.26202944796,
                         0.29337075015};
    for (int k = 1; k <= kBandPositions; ++k) {
        SCOPED_TRACE(k);
        EXPECT_REL_NEAR(f.fit.seBand[k], se[k], kRel);
    }
}

TEST(WeightedLeastSquaresFit, StandardErrorOfTheLine)
{
    // The SE is that of the line at X: seA is the value at 0; positions the
    // same distance from the weighted mean have the same SE.
    const FitCall f = Fit(kWlsX, kWlsY, 0, 0, 0, 2);
    ASSERT_TRUE(f.ok);
    EXPECT_DOUBLE_EQ(f.fit.seXc1, f.fit.seA);
    EXPECT_DOUBLE_EQ(f.fit.seBand[1], f.fit.seBand[11]);
    EXPECT_DOUBLE_EQ(f.fit.seBand[1], f.fit.seXc2);
    for (int k = 1; k <= kBandPositions; ++k)
        EXPECT_GE(f.fit.seBand[k], f.fit.seBand[6]) << k; // 6 is the mean of x
}

TEST(WeightedLeastSquaresFit, SumOfSquaresIsSinglePrecision)
{
    // x near 10^6 with a spread below 2: the figures follow the Sxx rounded to
    // single precision after every addition (a double Sxx gives b
    // 0.99147720963741037, 5.5e-8 away).
    const auto x = OneBased<double>({1e6 + 0.1, 1e6 + 0.35, 1e6 + 0.6, 1e6 + 0.9, 1e6 + 1.3});
    const auto y = OneBased<double>({1e6 + 0.2, 1e6 + 0.3, 1e6 + 0.75, 1e6 + 0.8, 1e6 + 1.4});
    const FitCall f = Fit(x, y, 2, 0);
    ASSERT_TRUE(f.ok);
    EXPECT_REL_NEAR(f.fit.b, 0.99147715555212435, 1e-10);
    EXPECT_REL_NEAR(f.fit.seB, 0.13333723747356929, 1e-10);
}

TEST(WeightedLeastSquaresFit, Failures)
{
    const double huge = 1e200;
    const double tiny = 1e-200;
    const struct {
        const char* what;
        std::vector<double> x, y;
        float e, L;
    } cases[] = {
        {"negative x, whatever the limit", OneBased<double>({-1, 2, 4}), OneBased<double>({1, 2, 3}), 2, 5},
        {"x of 0 with limit 0", OneBased<double>({0, 2, 4}), OneBased<double>({1, 2, 3}), 2, 0},
        {"identical y", OneBased<double>({1, 2, 4}), OneBased<double>({3, 3, 3}), 2, 0},
        // The weighted mean of these y is 4.999999999999999 in double
        // precision: their squares about it are not 0, but they have no spread.
        {"identical y, their weighted mean rounded", OneBased<double>({1, 3, 7}), OneBased<double>({5, 5, 5}), 2, 0},
        {"identical x", OneBased<double>({2, 2, 2}), OneBased<double>({1, 2, 3}), 2, 0},
        {"two points", OneBased<double>({1, 2}), OneBased<double>({1, 3}), 2, 0},
        {"no points", OneBased<double>({}), OneBased<double>({}), 2, 0},
        {"x^e overflows", OneBased<double>({1, 2, huge}), OneBased<double>({1, 2, 3}), 2, 0},
        {"1/x^e overflows", OneBased<double>({tiny, 2, 4}), OneBased<double>({1, 2, 3}), 2, 0},
        {"sum overflows", OneBased<double>({1, 2, 4}), OneBased<double>({1, 2, 1e308}), 0, 0},
        {"array shorter than n", OneBased<double>({1, 2, 4}), OneBased<double>({1, 2}), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FitCall f;
        f.fit.b = 42;
        const int n = static_cast<int>(c.x.size()) - 1;
        f.ok = FitWeightedLeastSquares(n, c.x, c.y, c.e, c.L, LinePoints{0, 0, WlsPositions(1, 4)}, f.fit, f.flag);
        EXPECT_FALSE(f.ok);
        EXPECT_EQ(f.flag, 1);
        EXPECT_EQ(f.fit.b, 42); // untouched
    }
}

TEST(WeightedLeastSquaresFit, ZeroXPassesWithAPositiveLimit)
{
    const auto x = OneBased<double>({0, 2, 4});
    const auto y = OneBased<double>({0.1, 2, 4.2});
    const FitCall f = Fit(x, y, 2, 0.5f);
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.fit.w[1], 4.0); // 1 / 0.5^2
}

TEST(WeightedLeastSquaresFit, FlagAlreadySetStopsAtOnceAndStays)
{
    FitCall f = Fit(kWlsX, kWlsY, 2, 0, 0, 0, /*flag*/ 1);
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.flag, 1);
    EXPECT_TRUE(f.fit.w.empty());
    // A successful fit never clears a flag: it is the caller's to clear.
    f = Fit(kWlsX, kWlsY, 2, 0, 0, 0, 0);
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.flag, 0);
}

// --- the analysis ---------------------------------------------------------

TEST(WeightedLeastSquaresAnalysis, ProportionalWeightingRunsThrough)
{
    WlsOptions o;
    o.criticalX1 = 3.5;
    o.criticalX2 = 7;
    o.bandTable = true;
    const RegressionResult r = Analyse(5, kWlsX, kWlsY, o);
    ASSERT_EQ(r.reached, RegressionStage::kComplete) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.fit.w[1], 0.25); // 1 / 2^2: the exponent typed
    EXPECT_EQ(r.fit.w[5], 0.01);
    EXPECT_EQ(r.df, 3);
    EXPECT_DOUBLE_EQ(r.t975, 3.182); // the program's t table
    EXPECT_EQ(r.xmin, 2);
    EXPECT_EQ(r.xmax, 10);
    EXPECT_EQ(r.ymin, 2.2);
    EXPECT_EQ(r.ymax, 10.4);
    EXPECT_TRUE(r.xc1Given);
    EXPECT_TRUE(r.xc2Given);
    EXPECT_EQ(r.xc1, 3.5f);
    EXPECT_REL_NEAR(r.yc1, 0.1994984161 + 0.9824478617 * 3.5, kRel);
    EXPECT_REL_NEAR(r.slope.t, (0.9824478617 - 1) / 0.04097496757, 1e-5);
    EXPECT_REL_NEAR(r.slope.lower, 0.9824478617 - 3.182 * 0.04097496757, kRel);
    EXPECT_REL_NEAR(r.intercept.upper, 0.1994984161 + 3.182 * 0.1514679569, kRel);
    EXPECT_REL_NEAR(r.intercept.t, 0.1994984161 / 0.1514679569, kRel);
    EXPECT_EQ(r.slope.tClass, " n.s.");
    EXPECT_EQ(r.intercept.tClass, " n.s.");
    EXPECT_EQ(r.rClass, " P < 0.001 ");
    // With 1/x^2 weights the weighted residuals are the residuals relative
    // to x, and the SDy.x factor is R's residual SD.
    EXPECT_REL_NEAR(r.sdyx, 0.049133138, kRel);
    const double stres[] = {0, 0.3623405919, -1.1666762599, 0.6981520765, -0.6591307820, 0.7653143735};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(r.u[i], r.e[i] / kWlsX[i]);
        EXPECT_REL_NEAR(r.z[i], stres[i], 1e-5);
    }
    EXPECT_REL_NEAR(r.zmax, 1.1666762599, 1e-5);
    EXPECT_EQ(r.outliers.valueCount, 5);
    EXPECT_EQ(r.outliers.limit, 4.0f);
    EXPECT_EQ(r.outliers.outlierCount, 0);
    EXPECT_EQ(r.outliers.values[2], static_cast<float>(r.u[2]));
    // The band: the fitted line -/+ t975 SE at the 11 positions.
    EXPECT_DOUBLE_EQ(r.positions[2], 2.8);
    EXPECT_REL_NEAR(r.band.estimate[1], 0.1994984161 + 0.9824478617 * 2, kRel);
    EXPECT_REL_NEAR(r.band.lower[1], 0.1994984161 + 0.9824478617 * 2 - 3.182 * 0.09329601014, kRel);
    EXPECT_REL_NEAR(r.band.upper[11], 0.1994984161 + 0.9824478617 * 10 + 3.182 * 0.29337075015, kRel);
    EXPECT_TRUE(r.band.finite);
}

TEST(WeightedLeastSquaresAnalysis, UnitWeightsGiveTheResidualSD)
{
    WlsOptions o;
    o.exponent = 0;
    const RegressionResult r = Analyse(5, kWlsX, kWlsY, o);
    ASSERT_EQ(r.reached, RegressionStage::kComplete) << r.message;
    EXPECT_REL_NEAR(r.fit.b, 1.015, kRel);
    EXPECT_REL_NEAR(r.sdyx, 0.2938253449, kRel);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(r.u[i], r.e[i]);
}

TEST(WeightedLeastSquaresAnalysis, OutliersAmongTheWeightedResiduals)
{
    const auto x = OneBased<double>({1.2, 2.0, 2.9, 4.1, 5.0, 6.2, 7.1, 7.9, 9.0, 10.2, 11.1, 12.0});
    const auto y = OneBased<double>({1.3, 2.1, 3.0, 4.0, 5.3, 6.1, 9.9, 8.0, 9.2, 10.0, 11.3, 12.2});
    WlsOptions o;
    o.outlierLimit = 2.5; // sample 7 lies 3.07 SD from the mean of u, the others below 0.7
    const RegressionResult r = Analyse(12, x, y, o);
    ASSERT_EQ(r.reached, RegressionStage::kComplete) << r.message;
    EXPECT_REL_NEAR(r.fit.b, 1.045412581, kRel);
    EXPECT_REL_NEAR(r.fit.seA, 0.1594794326, kRel);
    EXPECT_REL_NEAR(r.z[7], 2.92941072151, 1e-5);
    EXPECT_REL_NEAR(r.zmax, 2.92941072151, 1e-5);
    EXPECT_EQ(r.outliers.outlierCount, 1);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(r.outliers.flags[i], i == 7 ? 1 : 0) << i;
    EXPECT_EQ(r.outliers.limit, 2.5f);

    o.outlierLimit = 4;
    EXPECT_EQ(Analyse(12, x, y, o).outliers.outlierCount, 0);
}

TEST(WeightedLeastSquaresAnalysis, Stops)
{
    const std::string couldNot = "  Weighted l-s regression analysis could not be computed ";
    const struct {
        const char* what;
        std::vector<double> x, y;
        WlsOptions options;
        std::string message;
        RegressionStage reached;
    } cases[] = {
        {"two samples", OneBased<double>({1, 2}), OneBased<double>({1, 2}), {}, " n < 3: No regression analysis",
         RegressionStage::kNone},
        {"a zero y", OneBased<double>({1, 2, 3}), OneBased<double>({1, 0, 3}), {},
         " Negative or zero numbers: No regression analysis ", RegressionStage::kNone},
        {"a zero x (refused before the fit could fail on it)", OneBased<double>({0, 2, 3}),
         OneBased<double>({1, 2, 3}), {}, " Negative or zero numbers: No regression analysis ", RegressionStage::kNone},
        {"all x equal", OneBased<double>({2, 2, 2}), OneBased<double>({1, 2, 3}), {},
         " No dispersion of x values: no regression analysis ", RegressionStage::kNone},
        {"identical y", OneBased<double>({1, 2, 3}), OneBased<double>({4, 4, 4}), {}, couldNot, RegressionStage::kNone},
        {"on a line: SE(b) = 0", OneBased<double>({1, 2, 3}), OneBased<double>({2, 4, 6}),
         {0, 0, std::nullopt, std::nullopt, 4, false}, "Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line.", RegressionStage::kNone},
        // Every weight 1e-60: the weighted sum of squares of x, held in
        // single precision, is 0.
        {"truncation limit so high that every weight vanishes", OneBased<double>({1, 2, 3}),
         OneBased<double>({1, 3, 2}), {2, 1e30f, std::nullopt, std::nullopt, 4, false, "1e30"},
         couldNot + "\nLower limit of truncation: \"1e30\" makes every weight at most 1E-60, too small for the single "
                    "precision the fit's sums are held in (below about 1.2E-38).",
         RegressionStage::kNone},
        {"value that overflows", OneBased<double>({1, 2, 3}),
         OneBased<double>({1, 2, std::numeric_limits<double>::infinity()}), {}, "Error occurred", RegressionStage::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.x.size()) - 1;
        const RegressionResult r = Analyse(n, c.x, c.y, c.options);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.reached, c.reached);
    }
}

TEST(WeightedLeastSquaresAnalysis, ThreeSamplesAreAnalysed)
{
    const auto x = OneBased<double>({1, 2, 4});
    const auto y = OneBased<double>({1.3, 2.1, 4.4});
    WlsOptions o;
    o.truncation = 2;
    const RegressionResult r = Analyse(3, x, y, o);
    ASSERT_EQ(r.reached, RegressionStage::kComplete) << r.message;
    EXPECT_EQ(r.df, 1);
    EXPECT_DOUBLE_EQ(r.t975, 12.706);
    EXPECT_EQ(r.fit.w[1], 0.25); // x = 1 raised to the limit typed, 2
    EXPECT_REL_NEAR(r.sdyx, 0.08405111862, kRel);
}

TEST(WeightedLeastSquaresAnalysis, CriticalValues)
{
    // Inside [xmin, xmax], ends included, a value is given; outside or empty
    // it is not, and stays 0.
    const struct {
        std::optional<double> typed;
        bool given;
        double value;
    } cases[] = {{std::nullopt, false, 0}, {2, true, 2}, {10, true, 10}, {1.99, false, 0}, {10.5, false, 0},
                 {6.1, true, 6.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or(-1));
        WlsOptions o;
        o.criticalX2 = c.typed;
        const RegressionResult r = Analyse(5, kWlsX, kWlsY, o);
        ASSERT_EQ(r.reached, RegressionStage::kComplete);
        EXPECT_FALSE(r.xc1Given);
        EXPECT_EQ(r.xc1, 0.0);
        EXPECT_EQ(r.yc1, 0.0);
        EXPECT_EQ(r.xc2Given, c.given);
        EXPECT_EQ(r.xc2, c.value);
        if (c.given) {
            EXPECT_DOUBLE_EQ(r.yc2, r.fit.a + r.fit.b * static_cast<double>(c.value));
        }
    }
}

TEST(WeightedLeastSquaresAnalysis, CriticalValueTypedAtTheLargestXIsKept)
{
    // 0.3 in single precision lies above the double 0.3, so a comparison in
    // single precision would drop a value typed equal to the largest x.
    const auto x = OneBased<double>({0.1, 0.2, 0.3});
    const auto y = OneBased<double>({0.11, 0.19, 0.32});
    ASSERT_GT(static_cast<double>(0.3f), 0.3);
    WlsOptions o;
    o.criticalX1 = 0.3;
    o.criticalX2 = 0.1;
    const RegressionResult r = Analyse(3, x, y, o);
    ASSERT_EQ(r.reached, RegressionStage::kComplete) << r.message;
    EXPECT_TRUE(r.xc1Given);
    EXPECT_EQ(r.xc1, 0.3);
    EXPECT_TRUE(r.xc2Given);
    EXPECT_EQ(r.xc2, 0.1);
}

} // namespace
} // namespace vq
