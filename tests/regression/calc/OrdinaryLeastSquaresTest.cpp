// Ordinary least-squares fit and analysis.
// Expected figures: the three-pair and forty-pair cases from R's lm
// (ref/ols_reference.R, output reproduced in the comments below; the
// three-pair figures are also easy to check by hand: mx = my = 2, Sxx = 2,
// Sxy = 1, SSres = 1.5); the single-precision Sxx case from numpy's float32
// (ref/ols_single_sxx.py).
#include "regression/calc/OrdinaryLeastSquares.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>

#include <optional>

namespace vq {
namespace {

using test::OneBased;

// Builds a one-based vector of band positions. Slot 0 stays 0, and slots 1 to kBandPositions lie
// at fractions 0, 0.1, ..., 1 of the range, so Positions(1, 3) gives 1, 1.2, ..., 3. The loop
// reads f[k] for every k up to kBandPositions.
std::vector<double> Positions(double xmin, double xmax)
{
    std::vector<double> p(kBandPositions + 1, 0.0);
    const double f[] = {0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
    for (int k = 1; k <= kBandPositions; ++k)
        p[k] = xmin + f[k] * (xmax - xmin);
    // The last slot is set to xmax itself, because xmin + 1 * (xmax - xmin) can round to a
    // neighbour of xmax.
    p[kBandPositions] = xmax;
    return p;
}

// Three pairs whose least-squares line is y = 1 + 0.5x. The residuals are -0.5, 1 and -0.5, and
// SDyx^2 = 1.5 / (3 - 2) = 1.5; most hand figures below follow from these.
const std::vector<double> kX3 = OneBased<double>({1, 2, 3});
const std::vector<double> kY3 = OneBased<double>({1, 3, 2});

// ---------------------------------------------------------------- the fit

TEST(FitOrdinaryLeastSquares, ThreePairsGiveTheHandFigures)
{
    LineFit fit;
    int16_t flag = 0;
    // LinePoints carries the two critical X values, here 2 and 3, followed by the band positions.
    ASSERT_TRUE(FitOrdinaryLeastSquares(3, kX3, kY3, LinePoints{2.0, 3.0, Positions(1, 3)}, fit, flag));
    EXPECT_EQ(flag, 0);
    EXPECT_DOUBLE_EQ(fit.b, 0.5);
    EXPECT_DOUBLE_EQ(fit.a, 1.0);
    EXPECT_REL_NEAR(fit.seB, std::sqrt(1.5 / 2), 1e-14);             // 0.866025403784438
    // SE(a) = SDyx * sqrt(1/n + mx^2 / Sxx), with mx = 2 and Sxx = 2.
    EXPECT_REL_NEAR(fit.seA, std::sqrt(1.0 / 3 + 4.0 / 2) * std::sqrt(1.5), 1e-14); // 1.87082869338697
    EXPECT_REL_NEAR(fit.seXc1, std::sqrt(1.5) / std::sqrt(3.0), 1e-14); // at X = mx
    // At X = 3: sqrt(1.5 * (1/3 + (3 - 2)^2 / 2)) = sqrt(1.25) = 1.11803.
    EXPECT_REL_NEAR(fit.seXc2, 1.11803398874989, 1e-13);
    // R: predict(se.fit) at 1, 1.2, ..., 3.
    const double seP[] = {0,
                          1.11803398874989,  0.989949493661167, 0.877496438739212, 0.787400787401181,
                          0.728010988928052, 0.707106781186547, 0.728010988928051, 0.787400787401181,
                          0.877496438739212, 0.989949493661166, 1.11803398874989};
    for (int k = 1; k <= kBandPositions; ++k) {
        SCOPED_TRACE(k);
        // seBand[k] is the SE of the line at position k, SDyx * sqrt(1/3 + (X - 2)^2 / 2). At X =
        // 2 this is sqrt(0.5) = 0.707107.
        EXPECT_REL_NEAR(fit.seBand[k], seP[k], 1e-13);
    }
    // Symmetric about the mean of x, smallest at it.
    for (int k = 1; k <= 5; ++k) {
        // Positions k and 12 - k lie equally far on either side of position 6, which is x = 2, the
        // mean of x.
        EXPECT_REL_NEAR(fit.seBand[k], fit.seBand[12 - k], 1e-14);
        EXPECT_GT(fit.seBand[k], fit.seBand[6]);
    }
}

// The fit succeeds on points that lie exactly on a line, with every SE 0.
// AnalyseOrdinaryLeastSquares stops on the same points; see the "points on a line" case below.
TEST(FitOrdinaryLeastSquares, PointsOnALineGiveZeroStandardErrors)
{
    LineFit fit;
    int16_t flag = 0;
    ASSERT_TRUE(FitOrdinaryLeastSquares(3, kX3, OneBased<double>({2, 4, 6}), LinePoints{1.5, 2.5, Positions(1, 3)}, fit,
                                        flag));
    // With x = 1, 2, 3 and y = 2x every deviation and sum is exact in binary, so exact equality
    // holds.
    EXPECT_EQ(fit.b, 2.0);
    EXPECT_EQ(fit.a, 0.0);
    EXPECT_EQ(fit.seB, 0.0);
    EXPECT_EQ(fit.seA, 0.0);
    EXPECT_EQ(fit.seXc1, 0.0);
    for (int k = 1; k <= kBandPositions; ++k)
        EXPECT_EQ(fit.seBand[k], 0.0);
    EXPECT_EQ(flag, 0);
}

// Each case must fail and write nothing to the fit. The flag must become 1.
TEST(FitOrdinaryLeastSquares, FailuresSetTheFlagAndWriteNothing)
{
    struct Case {
        const char* what;
        std::vector<double> x;
    };
    const Case cases[] = {
        {"all x equal", OneBased<double>({2, 2, 2})},
        // Deviations whose squares vanish in single precision.
        {"Sxx zero in single precision", OneBased<double>({1e-30, 2e-30, 3e-30})},
        // Squares beyond the range of a single.
        {"Sxx overflows a single", OneBased<double>({-1e20, 0, 1e20})},
        {"x beyond double", OneBased<double>({-1e308, 1e308, 1e308})},
    };
    for (const Case& c : cases) {
        LineFit fit;
        // Sentinels: a failed fit must leave b and the band exactly as they were.
        fit.b = 42;
        fit.seBand[3] = 7;
        int16_t flag = 0;
        EXPECT_FALSE(FitOrdinaryLeastSquares(3, c.x, kY3, LinePoints{0, 0, Positions(0, 1)}, fit, flag)) << c.what;
        EXPECT_EQ(flag, 1) << c.what;
        EXPECT_EQ(fit.b, 42) << c.what;
        EXPECT_EQ(fit.seBand[3], 7) << c.what;
    }
}

// The flag is only ever raised, never cleared. A success leaves an earlier 1 in place, so a caller
// that reuses the flag must reset it to 0 itself.
TEST(FitOrdinaryLeastSquares, NeverClearsTheFlag)
{
    LineFit fit;
    int16_t flag = 1;
    ASSERT_TRUE(FitOrdinaryLeastSquares(3, kX3, kY3, LinePoints{2, 2, Positions(1, 3)}, fit, flag));
    EXPECT_EQ(flag, 1);
}

// The x values lie near 1e6 and spread over only 1.2. Squared deviations summed in a float lose
// digits that a double sum keeps.
TEST(FitOrdinaryLeastSquares, SumOfSquaresOfXIsSinglePrecision)
{
    // ref/ols_single_sxx.py: Sxx rounded to a float after every addition.
    const auto x = OneBased<double>({1000000.1, 1000000.3, 1000000.35, 1000000.6, 1000000.9, 1000001.3});
    const auto y = OneBased<double>({10.2, 10.1, 10.6, 10.9, 11.3, 11.0});
    LineFit fit;
    int16_t flag = 0;
    ASSERT_TRUE(FitOrdinaryLeastSquares(6, x, y, LinePoints{1000000.5, 1000000.5, Positions(1000000.1, 1000001.3)}, fit,
                                        flag));
    EXPECT_REL_NEAR(fit.b, 0.8595672576394261, 1e-12);
    EXPECT_REL_NEAR(fit.a, -859557.0828833869, 1e-10);
    EXPECT_REL_NEAR(fit.seB, 0.31212873926337054, 1e-12);
    EXPECT_REL_NEAR(fit.seA, 312128.9239395668, 1e-10);
    // A double-precision Sxx (scipy's linregress) differs in the eighth digit.
    EXPECT_GT(std::fabs(fit.b - 0.8595672464339823), 1e-9);
    EXPECT_GT(std::fabs(fit.seB - 0.31212873722603146), 1e-10);
}

// ------------------------------------------------------------ the analysis

TEST(AnalyseOrdinaryLeastSquares, ThreePairsReproduceEveryFigure)
{
    // The log collects library messages; this run must leave it empty.
    test::MessageLog log;
    RegressionOptions options;
    // A critical value equal to xmin or xmax counts as given, because the range check includes its
    // bounds.
    options.criticalX1 = 1; // equal to xmin: given (bounds inclusive)
    options.criticalX2 = 3; // equal to xmax: given
    options.bandTable = true;
    const RegressionResult a = AnalyseOrdinaryLeastSquares(3, kX3, kY3, options);
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_EQ(a.reached, RegressionStage::kComplete);
    EXPECT_EQ(a.message, "");

    EXPECT_DOUBLE_EQ(a.fit.b, 0.5);
    EXPECT_DOUBLE_EQ(a.fit.a, 1.0);
    EXPECT_NEAR(a.sdyx, 1.224745, 5e-7);
    EXPECT_REL_NEAR(a.sdyx, 1.22474487139159, 1e-13);
    EXPECT_NEAR(a.fit.seB, 0.866025, 5e-7);
    EXPECT_NEAR(a.fit.seA, 1.870829, 5e-7);
    EXPECT_DOUBLE_EQ(a.r, 0.5);
    EXPECT_EQ(a.df, 1);
    // 12.706 is the table's 97.5% t value for df = n - 2 = 1.
    EXPECT_EQ(a.t975, 12.706);
    // R (t = 12.706 from the table): CI b, CI a0, tb, ta.
    EXPECT_REL_NEAR(a.slope.lower, -10.5037187804851, 1e-13);
    EXPECT_REL_NEAR(a.slope.upper, 11.5037187804851, 1e-13);
    // The CI of a is built the same way: 1 ± 12.706 * 1.870829 = 1 ± 23.77075.
    EXPECT_REL_NEAR(a.intercept.lower, -22.7707493781748, 1e-13);
    EXPECT_REL_NEAR(a.intercept.upper, 24.7707493781748, 1e-13);
    // The slope is tested against 1, (0.5 - 1) / 0.866025 = -0.57735. The intercept is tested
    // against 0, 1 / 1.870829 = 0.534522.
    EXPECT_REL_NEAR(a.slope.t, -0.577350269189627, 1e-13);
    EXPECT_REL_NEAR(a.intercept.t, 0.53452248382485, 1e-13);
    // Class strings are compared with their padding, which differs: the runs class carries a
    // trailing space that the t and r classes lack.
    EXPECT_EQ(a.slope.tClass, " n.s.");
    EXPECT_EQ(a.intercept.tClass, " n.s.");
    EXPECT_EQ(a.rClass, " n.s.");
    EXPECT_EQ(a.runsClass, " n.s. ");

    EXPECT_EQ(a.xmin, 1);
    EXPECT_EQ(a.xmax, 3);
    EXPECT_EQ(a.ymin, 1);
    EXPECT_EQ(a.ymax, 3);
    ASSERT_TRUE(a.xc1Given);
    ASSERT_TRUE(a.xc2Given);
    EXPECT_EQ(a.xc1, 1);
    EXPECT_EQ(a.xc2, 3);
    // yc - xc is the line's bias at a critical value. At X = 1 it is 1 + 0.5 * 1 - 1 = 0.5; at X =
    // 3 it is 1 + 1.5 - 3 = -0.5.
    EXPECT_REL_NEAR(a.yc1 - a.xc1, 0.5, 1e-14);
    // X = 1 and X = 3 lie equally far from mx = 2, so both SEs are sqrt(1.25).
    EXPECT_REL_NEAR(a.fit.seXc1, 1.11803398874989, 1e-13);
    EXPECT_REL_NEAR(a.yc2 - a.xc2, -0.5, 1e-14);
    EXPECT_REL_NEAR(a.fit.seXc2, 1.11803398874989, 1e-13);

    // Band at 1, 1.2, ..., 3 (R: fit -/+ 12.706 se.fit).
    const double lower[] = {0, -12.7057398610562, -10.9782982664588, -9.44946975062043, -8.20471440471941,
                            -7.35010762531982, -6.98449876175627, -7.15010762531982, -7.8047144047194,
                            -8.84946975062042, -10.1782982664588, -11.7057398610562};
    const double upper[] = {0, 15.7057398610562, 14.1782982664588, 12.8494697506204, 11.8047144047194,
                            11.1501076253198, 10.9844987617563, 11.3501076253198, 12.2047144047194,
                            13.4494697506204, 14.9782982664588, 16.7057398610562};
    ASSERT_TRUE(a.band.finite);
    for (int k = 1; k <= kBandPositions; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(a.positions[k], 1 + 0.2 * (k - 1), 1e-15) << k;
        EXPECT_NEAR(a.band.estimate[k], 1 + 0.5 * a.positions[k], 1e-14) << k;
        // Each limit is the estimate ∓ 12.706 * seBand. At k = 1: 1.5 - 12.706 * 1.118034 =
        // -12.70574.
        EXPECT_REL_NEAR(a.band.lower[k], lower[k], 1e-13);
        EXPECT_REL_NEAR(a.band.upper[k], upper[k], 1e-13);
    }

    // Residuals -0.5, 1, -0.5; standardized by SDyx.
    const double e[] = {0, -0.5, 1, -0.5};
    // Each z is the residual divided by SDyx = 1.224745, so 1 / 1.224745 = 0.816497.
    const double z[] = {0, -0.408248290463863, 0.816496580927726, -0.408248290463863};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(a.e[i], e[i], 1e-15);
        EXPECT_NEAR(a.fitted[i], 1 + 0.5 * i, 1e-15);
        EXPECT_REL_NEAR(a.z[i], z[i], 1e-13);
    }
    EXPECT_REL_NEAR(a.zmax, 0.816496580927726, 1e-13);

    // Limit 4: no outlier (the largest residual lies 1.1547 SD from the mean).
    EXPECT_EQ(a.outliers.valueCount, 3);
    // No outlierLimit is set in this test, so 4 is the default. Residuals reach the outlier test
    // as floats, hence the float comparisons.
    EXPECT_EQ(a.outliers.limit, 4.0f);
    EXPECT_EQ(a.outliers.outlierCount, 0);
    EXPECT_EQ(a.outliers.values[2], 1.0f);
}

TEST(AnalyseOrdinaryLeastSquares, OutlierLimitOneFlagsTheSecondSample)
{
    RegressionOptions options;
    // At limit 1 only residual 2 is flagged. The residuals have mean 0 and SD sqrt(1.5 / 2) =
    // 0.866, so residual 2 lies 1.1547 SDs out and the others 0.577.
    options.outlierLimit = 1;
    const RegressionResult a = AnalyseOrdinaryLeastSquares(3, kX3, kY3, options);
    ASSERT_EQ(a.reached, RegressionStage::kComplete);
    EXPECT_EQ(a.outliers.outlierCount, 1);
    // flags is one-based: slot 0 stays 0, and only sample 2 carries a 1.
    EXPECT_EQ(a.outliers.flags, (std::vector<int16_t>{0, 0, 1, 0}));
    EXPECT_EQ(a.outliers.limit, 1.0f);
}

TEST(AnalyseOrdinaryLeastSquares, FortyPairsAgreeWithR)
{
    // ref/ols_reference.R, data set "forty pairs".
    const auto x = OneBased<double>({17.57, 17.40, 16.60, 6.71,  3.39,  19.04, 13.05, 2.05,  18.39, 19.73,
                                     7.15,  16.65, 3.48,  9.89,  16.72, 9.36,  11.32, 4.11,  16.65, 10.96,
                                     6.47,  15.98, 19.63, 11.69, 15.27, 19.87, 2.54,  12.78, 19.41, 4.11,
                                     6.02,  11.90, 15.00, 11.95, 11.86, 2.93,  15.31, 7.77,  3.33,  19.25});
    const auto y = OneBased<double>({17.25, 16.74, 16.64, 6.30,  3.40,  18.51, 13.22, 2.37,  18.30, 19.53,
                                     7.00,  16.64, 4.17,  9.88,  16.74, 9.34,  11.64, 6.92,  16.76, 11.05,
                                     7.15,  15.67, 19.22, 11.43, 15.33, 19.36, 2.54,  12.95, 19.53, 4.49,
                                     5.20,  11.51, 14.47, 11.47, 11.66, 3.78,  15.04, 7.58,  3.77,  19.00});
    RegressionOptions options;
    options.criticalX1 = 5;
    options.criticalX2 = 10;
    options.outlierLimit = 3;
    options.bandTable = true;
    const RegressionResult a = AnalyseOrdinaryLeastSquares(40, x, y, options);
    ASSERT_EQ(a.reached, RegressionStage::kComplete);

    // Sxx is accumulated in single precision, so R (all double) agrees to
    // about 1e-7 relative; the intercept loses a further factor of b mx / a0
    // (about 20) by cancellation and is compared absolutely.
    const double rel = 2e-7;
    EXPECT_REL_NEAR(a.fit.b, 0.95308983306143, rel);
    EXPECT_REL_NEAR(a.fit.seB, 0.0143379356461938, rel);
    EXPECT_NEAR(a.fit.a, 0.561552822758902, 1e-6);
    EXPECT_REL_NEAR(a.fit.seA, 0.188828338463151, rel);
    EXPECT_REL_NEAR(a.r, 0.995727628373292, 1e-13);
    EXPECT_REL_NEAR(a.sdyx, 0.524404639842076, rel);
    // The same fit with numpy's float32 Sxx (ref/ols_single_sxx.py) agrees
    // to the last digits.
    EXPECT_REL_NEAR(a.fit.b, 0.953089868991688, 1e-13);
    EXPECT_REL_NEAR(a.fit.seB, 0.01433793591645584, 1e-13);
    EXPECT_REL_NEAR(a.fit.a, 0.5615523976230996, 1e-12);
    EXPECT_REL_NEAR(a.fit.seA, 0.18882834133617724, 1e-13);
    EXPECT_REL_NEAR(a.sdyx, 0.5244046398421188, 1e-13);
    // df 38: the table interpolates 2.030 - 3/5 * 0.009 (R's qt gives 2.0244).
    EXPECT_NEAR(a.t975, 2.0246, 1e-12);
    EXPECT_REL_NEAR(a.slope.lower, 0.924061248552146, rel);
    EXPECT_REL_NEAR(a.slope.upper, 0.982118417570714, rel);
    EXPECT_NEAR(a.intercept.lower, 0.179250968706407, 1e-6);
    EXPECT_NEAR(a.intercept.upper, 0.943854676811397, 1e-6);
    // The slope is tested against 1: (0.953090 - 1) / 0.014338 = -3.2718.
    EXPECT_REL_NEAR(a.slope.t, -3.27175181254373, 1e-6);
    EXPECT_REL_NEAR(a.intercept.t, 2.97388001890663, 1e-5);
    // R's P: 0.0023 (tb), 0.0051 (ta), 6e-41 (r).
    EXPECT_EQ(a.slope.tClass, " 0.002 < P < 0.01 ");
    EXPECT_EQ(a.intercept.tClass, " 0.002 < P < 0.01 ");
    EXPECT_EQ(a.rClass, " P < 0.001 ");

    EXPECT_TRUE(a.xc1Given);
    EXPECT_TRUE(a.xc2Given);
    // Bias at X = 5: a + (b - 1) * 5 = 0.561553 - 0.234551 = 0.327002. At X = 10 the same formula
    // gives 0.092451.
    EXPECT_REL_NEAR(a.yc1 - a.xc1, 0.327001988066053, 1e-6);
    EXPECT_REL_NEAR(a.fit.seXc1, 0.128340320822915, rel);
    EXPECT_REL_NEAR(a.yc2 - a.xc2, 0.0924511533732026, 1e-6);
    EXPECT_REL_NEAR(a.fit.seXc2, 0.0869778961623189, rel);

    const double seP[] = {0, 0.1629328319233, 0.141536982748968, 0.121753656322745, 0.10450269731147,
                          0.0912321228401959, 0.083853516954416, 0.0839353915131193, 0.0914577124491796,
                          0.10483082542627, 0.122147928053691, 0.141973082910833};
    const double lower[] = {0, 2.18551316902292, 3.92723728777674, 5.66569669297474, 7.39902906710444,
                            9.12430275469445, 10.8376475626863, 12.5358878819702, 14.2190642735185,
                            15.8903951515006, 17.5537410280365, 19.2120091020282};
    const double upper[] = {0, 2.84526079204675, 4.50034883832386, 6.1587015981568, 7.82218138905804,
                            9.49371986649897, 11.1771872235381, 12.8757590692851, 14.5893948427677,
                            16.3148761298166, 18.0483424183116, 19.7868865093508};
    for (int k = 1; k <= kBandPositions; ++k) {
        SCOPED_TRACE(k);
        // The band positions run from xmin 2.05 to xmax 19.87. Position 1 has estimate 0.561553 +
        // 0.953090 * 2.05 = 2.51539, the midpoint of its limits.
        EXPECT_REL_NEAR(a.fit.seBand[k], seP[k], rel);
        EXPECT_REL_NEAR(a.band.lower[k], lower[k], rel);
        EXPECT_REL_NEAR(a.band.upper[k], upper[k], rel);
    }
    // Residual 18 (2.44124796335863, z 4.65527529293755) lies 4.716 SD from
    // the residuals' mean: the only outlier at limit 3.
    EXPECT_REL_NEAR(a.e[18], 2.44124796335863, 1e-6);
    EXPECT_REL_NEAR(a.z[18], 4.65527529293755, 1e-6);
    EXPECT_REL_NEAR(a.zmax, 4.65527529293755, 1e-6);
    // Sample 31 has z = -2.096, which stays within the limit of 3.
    EXPECT_REL_NEAR(a.z[31], -2.09600284642735, 1e-6);
    EXPECT_EQ(a.outliers.outlierCount, 1);
    EXPECT_EQ(a.outliers.flags[18], 1);
    // 19 non-negative and 21 negative residuals in 20 runs (R): not significant.
    EXPECT_EQ(a.runsClass, " n.s. ");
}

TEST(AnalyseOrdinaryLeastSquares, CriticalValuesInsideTheRangeAreGiven)
{
    struct Case {
        std::optional<double> xc1;
        std::optional<double> xc2;
        bool given1, given2;
        double xc1Value, xc2Value;
    };
    // x = 1, 2, 3: the defaults are 1.5 and 2.5.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false, 1.5, 2.5},
        {std::nullopt, 2.2, false, true, 1.5, 2.2},
        {0.999, 3.001, false, false, 1.5, 2.5},
        {2, 1, true, true, 2, 1},
        {3, 10, true, false, 3, 2.5},
    };
    for (const Case& c : cases) {
        RegressionOptions options;
        options.criticalX1 = c.xc1;
        options.criticalX2 = c.xc2;
        const RegressionResult a = AnalyseOrdinaryLeastSquares(3, kX3, kY3, options);
        ASSERT_EQ(a.reached, RegressionStage::kComplete) << c.xc1Value << " / " << c.xc2Value;
        EXPECT_EQ(a.xc1Given, c.given1) << c.xc1Value;
        EXPECT_EQ(a.xc2Given, c.given2) << c.xc2Value;
        EXPECT_DOUBLE_EQ(a.xc1, c.xc1Value) << c.xc1Value;
        EXPECT_DOUBLE_EQ(a.xc2, c.xc2Value) << c.xc2Value;
    }
    // At X = mx the difference is 0 and the SE is SDyx / sqrt(n).
    RegressionOptions mid;
    mid.criticalX1 = 2;
    const RegressionResult a = AnalyseOrdinaryLeastSquares(3, kX3, kY3, mid);
    EXPECT_NEAR(a.yc1 - a.xc1, 0, 1e-15);
    // At X = mx the SE reduces to SDyx / sqrt(n) = 1.224745 / 1.732051 = 0.707107.
    EXPECT_REL_NEAR(a.fit.seXc1, 0.707106781186547, 1e-13);
}

TEST(AnalyseOrdinaryLeastSquares, CriticalValueEqualToADecimalMaximumIsGiven)
{
    // 0.3 as a single is 0.30000001192..., beyond the double maximum 0.3; the
    // value is compared (and used) in double, so it is given.
    RegressionOptions options;
    options.criticalX1 = 0.1;
    options.criticalX2 = 0.3;
    const RegressionResult a = AnalyseOrdinaryLeastSquares(3, OneBased<double>({0.1, 0.2, 0.3}), kY3, options);
    ASSERT_EQ(a.reached, RegressionStage::kComplete);
    EXPECT_TRUE(a.xc1Given);
    EXPECT_TRUE(a.xc2Given);
    EXPECT_EQ(a.xc2, 0.3);
}

TEST(AnalyseOrdinaryLeastSquares, StopsWithTheirMessagesAndStages)
{
    struct Case {
        const char* what;
        int n;
        std::vector<double> x, y;
        std::optional<double> xc1;
        float limit;
        const char* message;
        RegressionStage reached;
        const char* libraryMessage;
    };
    // Every case stops at stage kNone with the analysis's own message, compared with its exact
    // spacing and line break. Slot 0 of the fifteen-y vector is filled too but is not a sample.
    const Case cases[] = {
        {"two samples", 2, OneBased<double>({1, 2}), OneBased<double>({1, 2}), std::nullopt, 4,
         " n < 3: No regression analysis", RegressionStage::kNone, nullptr},
        {"no samples", 0, OneBased<double>({}), OneBased<double>({}), std::nullopt, 4, " n < 3: No regression analysis",
         RegressionStage::kNone, nullptr},
        {"all x equal", 3, OneBased<double>({2, 2, 2}), kY3, std::nullopt, 4,
         " No dispersion of x values: no regression analysis ", RegressionStage::kNone, nullptr},
        {"Sxx zero in single precision", 3, OneBased<double>({1e-30, 2e-30, 3e-30}), kY3, std::nullopt, 4,
         "  Regression result could not be computed ", RegressionStage::kNone, nullptr},
        {"points on a line: SE(b) 0", 3, kX3, OneBased<double>({2, 4, 6}), std::nullopt, 4, "Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line.",
         RegressionStage::kNone, nullptr},
        // Every y one value: stopped before the fit, the window naming the
        // column; 98.6, which binary holds only approximately, as 5 (its
        // sums would give a slope of rounding noise, t = -1E+16).
        {"all y equal", 3, kX3, OneBased<double>({5, 5, 5}), std::nullopt, 4, "Error occurred", RegressionStage::kNone,
         nullptr},
        {"all y 98.6", 3, kX3, OneBased<double>({98.6, 98.6, 98.6}), std::nullopt, 4, "Error occurred",
         RegressionStage::kNone, nullptr},
        {"fifteen y 123456.7", 15, OneBased<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
         std::vector<double>(16, 123456.7), std::nullopt, 4, "Error occurred", RegressionStage::kNone, nullptr},
        {"residuals overflow", 3, kX3, OneBased<double>({1e300, -1e300, 1e300}), std::nullopt, 4,
         "  Regression result could not be computed ", RegressionStage::kNone, nullptr},
    };
    for (const Case& c : cases) {
        test::MessageLog log;
        RegressionOptions options;
        options.criticalX1 = c.xc1;
        options.outlierLimit = c.limit;
        const RegressionResult a = AnalyseOrdinaryLeastSquares(c.n, c.x, c.y, options);
        EXPECT_EQ(a.message, c.message) << c.what;
        EXPECT_EQ(a.reached, c.reached) << c.what;
        // Where a case names a library message, the log must hold exactly that one message;
        // otherwise the log must be empty.
        if (c.libraryMessage)
            EXPECT_EQ(log.Messages(), std::vector<std::string>{c.libraryMessage}) << c.what;
        else
            EXPECT_TRUE(log.Messages().empty()) << c.what;
    }
}

// Values of huge magnitude: the run stops before anything is written, with
// the analysis's message alone (the library's is held) and the step that
// overflowed for its window to name; never "no dispersion" after a mean
// and SD that failed.
TEST(AnalyseOrdinaryLeastSquares, AStepThatOverflowsIsNamed)
{
    // 1.7e308 + 1.6e308 already exceeds the largest double, so the sum of x fails first. With
    // 1e300 the sum holds but its squared deviation, about 1e600, does not. Double overflows in x
    // give kErrorOccurred; the single-precision Sxx and the residual sums give kNotComputed.
    struct Case {
        const char* what;
        std::vector<double> x, y;
        RegressionStatus status;
        const char* message;
        const char* step;
        bool single, inX;
    } cases[] = {
        {"x of 1e300", OneBased<double>({1, 2, 1e300, 4}), OneBased<double>({1, 2, 3, 4}),
         RegressionStatus::kErrorOccurred, "Error occurred", "the sum of squares about the mean of x", false, true},
        {"x near the largest double", OneBased<double>({1.7e308, 1.6e308, 1.5e308, 1.4e308}),
         OneBased<double>({1, 2, 3, 4}), RegressionStatus::kErrorOccurred, "Error occurred",
         "the sum of the values of x", false, true},
        // Sxx is held in single precision: (3.5e38 - mean)^2 is beyond it.
        {"x of 3.5e38", OneBased<double>({1, 2, 3.5e38, 4}), OneBased<double>({1, 2, 3, 4}),
         RegressionStatus::kNotComputed, "  Regression result could not be computed ",
         "the sum of squares of x about its mean", true, false},
        {"y of 1e300", OneBased<double>({1, 2, 3, 4}), OneBased<double>({1, 2, 1e300, 4}),
         RegressionStatus::kNotComputed, "  Regression result could not be computed ",
         "the sum of squared residuals about the line", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        const RegressionResult r = AnalyseOrdinaryLeastSquares(4, c.x, c.y, {});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
        // overflow.single is true only for the step held in a float, the sum of squares of x about
        // its mean.
        EXPECT_EQ(r.overflow.step, c.step);
        EXPECT_EQ(r.overflow.single, c.single);
        EXPECT_EQ(r.overflowInX, c.inX);
        EXPECT_EQ(r.reached, RegressionStage::kNone);
        EXPECT_TRUE(log.Messages().empty());
    }
}

// PairMeans averages each duplicate pair, one-based: (1 + 1.2) / 2 = 1.1 and (3.3 + 2.9) / 2 =
// 3.1.
TEST(AnalyseOrdinaryLeastSquares, PairMeansAreTheAnalysedValues)
{
    const auto x1 = OneBased<double>({1, 2, 3, 4.5});
    const auto x2 = OneBased<double>({1.2, 2.2, 2.8, 4.3});
    const auto y1 = OneBased<double>({1.1, 3.3, 2.0, 4.0});
    const auto y2 = OneBased<double>({0.9, 2.9, 2.2, 4.4});
    const auto x = PairMeans(4, x1, x2);
    const auto y = PairMeans(4, y1, y2);
    EXPECT_EQ(x, OneBased<double>({1.1, 2.1, 2.9, 4.4}));
    EXPECT_DOUBLE_EQ(y[2], 3.1);
    const RegressionResult a = AnalyseOrdinaryLeastSquares(4, x, y, RegressionOptions{});
    ASSERT_EQ(a.reached, RegressionStage::kComplete);
    // The result holds the analysed x and y exactly as they were passed in.
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(a.y, y);
}

TEST(AnalyseOrdinaryLeastSquares, ReversedRowsGiveTheSameFitAndReversedResiduals)
{
    const auto x = OneBased<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const auto y = OneBased<double>({1.3, 1.7, 3.2, 3.9, 5.4, 5.6, 7.3, 7.8, 9.1, 10.0, 11.2, 11.9});
    const RegressionResult a = AnalyseOrdinaryLeastSquares(12, x, y, RegressionOptions{});
    ASSERT_EQ(a.reached, RegressionStage::kComplete);
    std::vector<double> xr(13), yr(13);
    for (int i = 1; i <= 12; ++i) {
        xr[i] = x[13 - i];
        yr[i] = y[13 - i];
    }
    const RegressionResult b = AnalyseOrdinaryLeastSquares(12, xr, yr, RegressionOptions{});
    ASSERT_EQ(b.reached, RegressionStage::kComplete);
    // The loose tolerances allow for Sxx being summed in a float in the opposite order. The
    // intercept, a difference of larger figures, gets a wider tolerance still.
    EXPECT_REL_NEAR(b.fit.b, a.fit.b, 1e-6);
    EXPECT_REL_NEAR(b.fit.a, a.fit.a, 1e-5);
    EXPECT_REL_NEAR(b.sdyx, a.sdyx, 1e-6);
    // Row 1 of the reversed data is row 12 of the original, so their residuals match.
    EXPECT_NEAR(b.e[1], a.e[12], 1e-6);
}

} // namespace
} // namespace vq
