// Expected figures: R (tests/polyreg/calc/ref/f_tests.R, output beside it):
// lm(y ~ poly(x, d, raw = TRUE)), residuals over sigma() for the
// standardized residuals, |e - mean e| > k sigma for the flags, qt() beside
// the program's own t table.
#include "polyreg/calc/PolynomialRegression.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::MessageLog;
using test::OneBased;

const std::vector<double> kTenX = OneBased<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
const std::vector<double> kTenY = OneBased<double>({2.1, 3.9, 6.2, 8.1, 9.8, 12.5, 13.9, 16.2, 18.1, 19.7});
const std::vector<double> kDemoX = OneBased<double>({6, 7, 8, 9, 10, 11, 12, 13});
const std::vector<double> kDemoY = OneBased<double>({0.029, 0.052, 0.079, 0.125, 0.181, 0.261, 0.425, 0.738});

std::vector<double> Based(const std::vector<double>& values)
{
    std::vector<double> out{0.0};
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

PolynomialRegressionOptions Options(int degree, float limit = 4, std::optional<double> xValue = std::nullopt,
                                    bool band = false)
{
    PolynomialRegressionOptions o;
    o.degree = degree;
    o.outlierLimit = limit;
    o.xValue = xValue;
    o.band = band;
    return o;
}

TEST(PolynomialRegression, TenPairsOfTheSecondDegree)
{
    MessageLog log;
    const auto r = AnalysePolynomialRegression(10, kTenX, kTenY, Options(2));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(r.status, PolynomialStatus::kOk);
    EXPECT_EQ(r.stage, PolynomialStage::kComplete);
    EXPECT_FALSE(r.errorFlag);
    EXPECT_REL_NEAR(r.coef[1], -0.113333333333, 1e-10);
    EXPECT_REL_NEAR(r.coef[2], 2.103939393939, 1e-11);
    EXPECT_REL_NEAR(r.coef[3], -0.010606060606, 1e-9);
    EXPECT_REL_NEAR(r.sdyx, 0.242676275915, 1e-10);
    EXPECT_REL_NEAR(r.r, 0.999368078953, 1e-12);
    EXPECT_REL_NEAR(r.limitPassed, 4.5355736761, 1e-9);
    EXPECT_EQ(r.outliers.outlierCount, 0);
    EXPECT_EQ(r.outliers.limit, 4.0f);
    EXPECT_EQ(r.t95, 2.365); // the program's table for 7 degrees of freedom
    const double stdres[] = {0.4944859136, -0.6268483046, 0.3995845766, -0.1348597946, -1.4060382290,
                             1.5309084092, -0.8016665569, 0.6618119550, 0.5644132145,  -0.6817911839};
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(r.stdres[i], stdres[i - 1], 1e-9) << i;
}

TEST(PolynomialRegression, OutlierScreenWithTheScaledLimit)
{
    const auto r = AnalysePolynomialRegression(10, kTenX, kTenY, Options(2, 1.5f));
    EXPECT_EQ(r.status, PolynomialStatus::kOk);
    EXPECT_REL_NEAR(r.limitPassed, 1.7008401285, 1e-9);
    EXPECT_EQ(r.outliers.outlierCount, 1);
    EXPECT_EQ(r.outliers.valueCount, 10);
    EXPECT_EQ(r.outliers.limit, 1.5f); // the user's limit stored back
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(r.flags[i], i == 6 ? 1 : 0) << i;
    EXPECT_TRUE(r.outliers.flags.empty()); // its own flags, not the shared ones
    EXPECT_NEAR(r.tests.yest[6], 12.1284848485, 1e-9);
    EXPECT_NEAR(r.stdres[6], 1.5309084092, 1e-9);
    // The residuals screened in single precision.
    EXPECT_EQ(r.outliers.values[6], static_cast<float>(12.5 - r.tests.yest[6]));
}

TEST(PolynomialRegression, DemonstrationSetWithXValueAndBand)
{
    const auto r = AnalysePolynomialRegression(8, kDemoX, kDemoY, Options(2, 4, 10, true));
    EXPECT_EQ(r.status, PolynomialStatus::kOk);
    EXPECT_REL_NEAR(r.coef[1], 1.063571428571, 1e-11);
    EXPECT_REL_NEAR(r.coef[2], -0.284309523810, 1e-11);
    EXPECT_REL_NEAR(r.coef[3], 0.019619047619, 1e-11);
    EXPECT_REL_NEAR(r.tests.F, 83.4282705324, 1e-9);
    EXPECT_REL_NEAR(r.tests.Flast, 27.4361450652, 1e-9);
    EXPECT_REL_NEAR(r.r, 0.985345607533, 1e-11);
    ASSERT_TRUE(r.hasXValue);
    EXPECT_EQ(r.xValue, 10.0);
    EXPECT_NEAR(r.yestAtX, 0.1823809524, 1e-10);
    EXPECT_EQ(r.t95, 2.571);
    const double low[] = {-0.0608168142, -0.0900787190, -0.0801025285, -0.0308882428,
                          0.0575641382,  0.1852546144,  0.3521831858,  0.5583498525};
    const double high[] = {0.1888168142, 0.1595549094, 0.1695310999, 0.2187453856,
                           0.3071977666, 0.4348882428, 0.6018168142, 0.8079834809};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_NEAR(r.bandLow[i], low[i - 1], 1e-9) << i;
        EXPECT_NEAR(r.bandHigh[i], high[i - 1], 1e-9) << i;
    }
}

TEST(PolynomialRegression, TheCurveRunsFromTheSmallestToTheLargestX)
{
    const auto r = AnalysePolynomialRegression(8, kDemoX, kDemoY, Options(2, 4, std::nullopt, true));
    ASSERT_TRUE(r.curveOk);
    ASSERT_EQ(r.curveX.size(), static_cast<size_t>(kCurvePoints) + 1);
    EXPECT_EQ(r.curveX[1], 6.0);
    EXPECT_EQ(r.curveX[kCurvePoints], 13.0);
    EXPECT_NEAR(r.curveX[2], 6 + 7.0 / 99, 1e-14);
    for (int i = 1; i <= kCurvePoints; ++i) {
        const double v = r.curveX[i];
        EXPECT_NEAR(r.curveY[i], r.coef[1] + r.coef[2] * v + r.coef[3] * v * v, 1e-14);
        EXPECT_NEAR(r.curveBandHigh[i] - r.curveY[i], 2.571 * r.sdyx, 1e-14);
        EXPECT_NEAR(r.curveY[i] - r.curveBandLow[i], 2.571 * r.sdyx, 1e-14);
    }
}

TEST(PolynomialRegression, DegreeAgainstSampleSize)
{
    struct Case {
        int n, degree;
        bool accepted;
    };
    const Case cases[] = {{3, 1, true}, {3, 2, false}, {6, 5, false}, {7, 5, true}, {10, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", degree " << c.degree);
        MessageLog log;
        const auto r = AnalysePolynomialRegression(c.n, kTenX, kTenY, Options(c.degree));
        EXPECT_EQ(r.status, c.accepted ? PolynomialStatus::kOk : PolynomialStatus::kDegreeTooHigh);
        EXPECT_EQ(r.stage, c.accepted ? PolynomialStage::kComplete : PolynomialStage::kNone);
        if (c.accepted && c.n == 3) {
            EXPECT_EQ(r.t95, 12.706); // one residual degree of freedom
        }
    }
}

TEST(PolynomialRegression, XValueIsReadInDoublePrecision)
{
    const auto r = AnalysePolynomialRegression(10, kTenX, kTenY, Options(1, 4, 0.1));
    EXPECT_EQ(r.xValue, 0.1);
    EXPECT_EQ(r.yestAtX, r.coef[1] + r.coef[2] * 0.1);
}

// An x where the polynomial has no value in double precision (a parabola
// at 1e160 is about 1e320, a line at 1e308 about 2e308) is the x typed that
// fails, not the data: its own status, nothing estimated there; a line at
// 1e160 has its value.
TEST(PolynomialRegression, XValueWhereThePolynomialOverflowsHasItsOwnStatus)
{
    for (const auto& [degree, x] : {std::pair{2, 1e160}, std::pair{2, -1e160}, std::pair{1, 1e308}}) {
        SCOPED_TRACE(x);
        MessageLog log;
        const auto r = AnalysePolynomialRegression(10, kTenX, kTenY, Options(degree, 4, x));
        EXPECT_EQ(r.status, PolynomialStatus::kXValueOutOfReach);
        EXPECT_FALSE(r.hasXValue);
        EXPECT_LT(r.stage, PolynomialStage::kValueAtX);
        EXPECT_TRUE(log.Messages().empty());
    }
    const auto r = AnalysePolynomialRegression(10, kTenX, kTenY, Options(1, 4, 1e160));
    EXPECT_EQ(r.status, PolynomialStatus::kOk);
    EXPECT_TRUE(r.hasXValue);
    EXPECT_NEAR(r.yestAtX / 1e160, r.coef[2], 1e-12 * std::fabs(r.coef[2]));
}

TEST(PolynomialRegression, ExactFitEndsAtTheStandardizedResiduals)
{
    // y = x, a fit whose residuals come out exactly 0.
    const auto x = OneBased<double>({1, 2, 4, 8});
    MessageLog log;
    const auto r = AnalysePolynomialRegression(4, x, x, Options(1));
    EXPECT_EQ(r.status, PolynomialStatus::kError);
    EXPECT_EQ(r.stage, PolynomialStage::kCurve);
    EXPECT_FALSE(r.errorFlag);
    // One box for the exact fit: the outlier screen's, naming it.
    const std::vector<std::string> expected{std::string("Error in outlier evaluation\n") + kExactFitCause};
    EXPECT_EQ(log.Messages(), expected);
    EXPECT_TRUE(r.causeShown);
    EXPECT_FALSE(r.tests.generalTestRan);
    EXPECT_EQ(r.r, 1.0);
    EXPECT_EQ(r.outliers.outlierCount, 0);
    EXPECT_TRUE(r.curveOk);
}

// Every y one value: the exact fit's box names the y column by the caption
// given, and the value as typed (98.6, which binary holds only
// approximately, as 5); without a column, as any exact fit.
TEST(PolynomialRegression, AnExactFitOfEqualYNamesTheColumn)
{
    const auto x = OneBased<double>({1, 2, 4, 8, 9});
    const NamedColumn y{"Y values  Col. no.:", 3};
    const struct {
        double value;
        const NamedColumn* column;
        std::string cause;
    } cases[] = {
        {5, &y, "Y values  Col. no.: every value of column 3 is 5, so every point lies on the fitted polynomial: the "
                "residuals and SDy.x are 0."},
        {98.6, &y, "Y values  Col. no.: every value of column 3 is 98.6, so every point lies on the fitted "
                   "polynomial: the residuals and SDy.x are 0."},
        {98.6, nullptr, kExactFitCause},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        MessageLog log;
        const auto r = AnalysePolynomialRegression(5, x, std::vector<double>(6, c.value), Options(2), c.column);
        EXPECT_EQ(r.status, PolynomialStatus::kError);
        EXPECT_EQ(r.stage, PolynomialStage::kCurve);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in outlier evaluation\n" + c.cause});
    }
}

TEST(PolynomialRegression, FitsExactButForRoundingTakeTheZeroResidualsPath)
{
    // R: residuals below 1e-12 of the variation of y (ref/f_tests.R).
    const std::vector<double> seven{0.3, 1.7, 2.9, 4.1, 5.3, 6.7, 7.9};
    const std::vector<double> six{0.5, 1.5, 2.5, 3.5, 4.5, 5.5};
    std::vector<double> line, square;
    for (double v : seven)
        line.push_back(2 * v + 1);
    for (double v : six)
        square.push_back(v * v);
    const struct {
        const char* name;
        std::vector<double> x, y;
        int degree;
    } cases[] = {
        {"y = 2x + 1", seven, line, 1},
        {"y = x", {1.1, 2.3, 3.7}, {1.1, 2.3, 3.7}, 1},
        {"y = x^2", six, square, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.x.size());
        MessageLog log;
        const auto r = AnalysePolynomialRegression(n, Based(c.x), Based(c.y), Options(c.degree));
        const std::vector<std::string> expected{std::string("Error in outlier evaluation\n") + kExactFitCause};
        EXPECT_EQ(log.Messages(), expected);
        EXPECT_TRUE(r.causeShown);
        EXPECT_EQ(r.tests.SSres, 0.0);
        EXPECT_EQ(r.sdyx, 0.0);
        EXPECT_FALSE(r.tests.generalTestRan);
        EXPECT_FALSE(r.tests.supplementaryTestRan);
        EXPECT_EQ(r.tests.F, 0.0);
        EXPECT_EQ(r.r, 1.0);
        EXPECT_EQ(r.outliers.outlierCount, 0);
        // No residual plot: the run ends at the standardized residuals.
        EXPECT_EQ(r.status, PolynomialStatus::kError);
        EXPECT_EQ(r.stage, PolynomialStage::kCurve);
        EXPECT_TRUE(r.curveOk);
    }
}

TEST(PolynomialRegression, SmallResidualsOfARealFitAreTested)
{
    // y = 2x + 1 off by -/+ 1e-6; R: F 1.29155558642e14, SDy.x 1.17097931945e-6.
    const std::vector<double> x{0.3, 1.7, 2.9, 4.1, 5.3, 6.7, 7.9};
    std::vector<double> y;
    for (std::size_t i = 0; i < x.size(); ++i)
        y.push_back(2 * x[i] + 1 + (i % 2 == 0 ? 1e-6 : -1e-6));
    MessageLog log;
    const auto r = AnalysePolynomialRegression(7, Based(x), Based(y), Options(1));
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_TRUE(r.tests.generalTestRan);
    EXPECT_REL_NEAR(r.tests.F, 1.29155558642e14, 1e-6);
    EXPECT_REL_NEAR(r.sdyx, 1.17097931945e-6, 1e-6);
    EXPECT_EQ(r.status, PolynomialStatus::kOk);
    EXPECT_EQ(r.stage, PolynomialStage::kComplete);
    EXPECT_REL_NEAR(r.stdres[2], -0.9866911593, 1e-5);
}

// y symmetric about its mean along x: the line's slope is 0 exactly, so are
// the regression's sum of squares, F and R (R2 = 1 - SSres/SStot lies
// below 0 in binary where SSres comes out above SStot). By hand: mean 5.5,
// SSres 1.26 = 0.09 + 0.36 + 0.36 + 0.36 + 0.09, m1sq 0.42, P of F = 0 is 1;
// with 0.21 .. 0.34 at x 0.1 .. 0.5, mean 0.254 and SSres 0.02572.
TEST(PolynomialRegression, ASlopeOfZeroHasNoRegressionAndIsNoError)
{
    const struct {
        std::vector<double> x, y;
        double mean, ssRes;
    } cases[] = {
        {{10, 20, 30, 40, 50}, {5.2, 6.1, 4.9, 6.1, 5.2}, 5.5, 1.26},
        {{0.1, 0.2, 0.3, 0.4, 0.5}, {0.21, 0.34, 0.17, 0.34, 0.21}, 0.254, 0.02572},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mean);
        MessageLog log;
        const auto r = AnalysePolynomialRegression(5, Based(c.x), Based(c.y), Options(1));
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(r.status, PolynomialStatus::kOk);
        EXPECT_EQ(r.stage, PolynomialStage::kComplete);
        EXPECT_EQ(r.shown.coef[2], 0.0);
        EXPECT_NEAR(r.shown.coef[1], c.mean, 1e-12);
        EXPECT_EQ(r.shown.SSreg, 0.0);
        EXPECT_EQ(r.shown.m2sq, 0.0);
        EXPECT_EQ(r.shown.F, 0.0);
        EXPECT_EQ(r.shown.r, 0.0);
        EXPECT_NEAR(r.shown.P, 1.0, 1e-12);
        EXPECT_NEAR(r.shown.SSres, c.ssRes, 1e-12);
        EXPECT_NEAR(r.shown.m1sq, c.ssRes / 3, 1e-12);
    }
}

// Points symmetric about their centre: each (x, y) has its partner
// (2 cx - x, 2 cy - y), so by hand the coefficient of x^2 of the fitted
// parabola is exactly 0 (the parabola turned about the centre fits as well,
// and the fit is unique), and so is the extra sum of squares of the last
// coefficient: its F is 0 and the P of an F of 0 is 1, whatever rounding
// the two fits in binary leave in their residual sums. The band holds each
// fitted value shown.
TEST(PolynomialRegression, ALastCoefficientOfZeroHasAnFOfZero)
{
    const std::vector<double> x = {2.10, 4.70, 6.30, 9.90, 12.40, 13.80, 27.90, 25.30, 23.70, 20.10, 17.60, 16.20};
    const std::vector<double> y = {4.55, 9.10, 13.02, 19.75, 25.31, 27.48, 55.45, 50.90, 46.98, 40.25, 34.69, 32.52};
    std::vector<double> far = x;
    for (double& v : far)
        v += 1000;
    const struct {
        const char* what;
        std::vector<double> x;
    } cases[] = {{"about (15, 30)", x}, {"about (1015, 30)", far}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageLog log;
        const auto r = AnalysePolynomialRegression(12, Based(c.x), Based(y), Options(2, 2.5f, std::nullopt, true));
        ASSERT_EQ(r.stage, PolynomialStage::kComplete);
        ASSERT_TRUE(r.tests.supplementaryTestRan);
        EXPECT_EQ(r.shown.coef[3], 0.0);
        EXPECT_EQ(r.shown.Flast, 0.0);
        EXPECT_EQ(r.shown.Plast, 1.0);
        for (std::size_t i = 1; i < r.shown.bandLow.size(); ++i) {
            EXPECT_LE(r.shown.bandLow[i], r.shown.yest[i]) << i;
            EXPECT_GE(r.shown.bandHigh[i], r.shown.yest[i]) << i;
        }
    }
}

// A last coefficient that is not 0 as typed but shows 0: y = 2 x + 7 with
// noise in the 13th decimal, whose exact coefficient of x^2 is -6.49e-14
// (ref/last_coefficient_shown_zero.py, exact rational arithmetic, and its
// output), below what the fit in double tells from 0. The F-tests find an
// extra sum of squares (their F is not 0); the F shown beside the 0 is 0,
// with P 1, as of every coefficient that shows 0.
TEST(PolynomialRegression, ALastCoefficientThatShowsZeroHasAnFOfZero)
{
    const std::vector<double> x = {101, 102, 103, 104, 105, 106, 107, 108};
    const std::vector<double> y = {209.0000000000321, 210.9999999999628, 213.0000000000228, 215.0000000000465,
                                   216.9999999999794, 219.0000000000094, 221.0000000000018, 223.0000000000037};
    MessageLog log;
    const auto r = AnalysePolynomialRegression(8, Based(x), Based(y), Options(2, 100));
    ASSERT_EQ(r.stage, PolynomialStage::kComplete);
    ASSERT_TRUE(r.tests.supplementaryTestRan);
    ASSERT_EQ(r.shown.coef[3], 0.0);
    ASSERT_NE(r.tests.Flast, 0.0); // only the coefficient shown decides
    EXPECT_EQ(r.shown.Flast, 0.0);
    EXPECT_EQ(r.shown.Plast, 1.0);
}

TEST(PolynomialRegression, TooFewDistinctXFailsTheFit)
{
    const auto x = OneBased<double>({1, 1, 1, 2, 2});
    const auto y = OneBased<double>({1, 2, 3, 4, 5});
    const auto r = AnalysePolynomialRegression(5, x, y, Options(2));
    EXPECT_EQ(r.status, PolynomialStatus::kError);
    EXPECT_EQ(r.stage, PolynomialStage::kNone);
    EXPECT_TRUE(r.noFit);
    // One x of huge magnitude among small ones: the others differ from one
    // another by less than its rounding.
    const auto huge = OneBased<double>({1, 2, 3, 3.5e38, 5});
    const auto h = AnalysePolynomialRegression(5, huge, y, Options(2));
    EXPECT_EQ(h.status, PolynomialStatus::kError);
    EXPECT_TRUE(h.noFit);
    EXPECT_FALSE(h.overflow.Named());
}

TEST(PolynomialRegression, AFitThatOverflowsNamesItsStep)
{
    struct Case {
        std::vector<double> x, y;
        const char* step;
    } cases[] = {
        {OneBased<double>({1, 2, 1e300, 4, 5}), OneBased<double>({1, 2, 3, 4, 5}),
         "the norm of an orthogonal polynomial over the x values"},
        {OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({1, 2, 1e300, 4, 5}),
         "the residual sum of squares of the fit"},
    };
    for (const Case& c : cases) {
        MessageLog log;
        const auto r = AnalysePolynomialRegression(5, c.x, c.y, Options(2));
        EXPECT_EQ(r.status, PolynomialStatus::kError) << c.step;
        EXPECT_EQ(r.stage, PolynomialStage::kNone) << c.step;
        EXPECT_EQ(r.overflow.step, c.step);
        EXPECT_FALSE(r.overflow.single);
        EXPECT_TRUE(log.Messages().empty()) << c.step;
    }
}

TEST(PolynomialRegression, FittedValuesBeyondTheDoubleRangeSetTheErrorFlag)
{
    // The fit exists, its fifth powers of x do not.
    std::vector<double> x{0}, y{0};
    for (int i = 1; i <= 8; ++i) {
        x.push_back(1e62 * i);
        y.push_back(i * i % 5);
    }
    MessageLog log;
    const auto r = AnalysePolynomialRegression(8, x, y, Options(5));
    // The F-tests' "Error" is the run's to tell, once, naming the step.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(r.overflow.step, "the value of the polynomial at an x value");
    EXPECT_TRUE(r.errorFlag);
    EXPECT_FALSE(r.curveOk);
    EXPECT_EQ(r.status, PolynomialStatus::kError); // no SDy.x for the standardized residuals
    EXPECT_EQ(r.stage, PolynomialStage::kCurve);
}

} // namespace
} // namespace vq
