// Expected figures: R (tests/polyreg/calc/ref/f_tests.R, output beside it):
// lm(y ~ poly(x, d, raw = TRUE)), anova() of the fits of degree d - 1 and d,
// summary()$fstatistic and summary()$r.squared.
#include "stats/PolynomialFTests.h"

#include "stats/PolynomialFit.h"

#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

const std::vector<double> kFTestsTenX = OneBased<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
const std::vector<double> kFTestsTenY = OneBased<double>({2.1, 3.9, 6.2, 8.1, 9.8, 12.5, 13.9, 16.2, 18.1, 19.7});
const std::vector<double> kFTestsDemoX = OneBased<double>({6, 7, 8, 9, 10, 11, 12, 13});
const std::vector<double> kFTestsDemoY = OneBased<double>({0.029, 0.052, 0.079, 0.125, 0.181, 0.261, 0.425, 0.738});
// A dilution series with two replicates per level, as the linearity
// evaluation hands it over.
const std::vector<double> kSeriesX = OneBased<double>({1, 1, 2, 2, 3, 3, 4, 4, 5, 5});
const std::vector<double> kSeriesY =
    OneBased<double>({1.02, 0.98, 2.05, 1.97, 3.10, 2.96, 3.98, 4.06, 4.70, 4.82});
// General P just below and just above 0.05 (degree 2, six pairs).
const std::vector<double> kSixX = OneBased<double>({1, 2, 3, 4, 5, 6});
const std::vector<double> kBelowY = OneBased<double>(
    {1.0319391244, 0.9638782488, 2.9958173732, 2.7277564976, 4.2596956220, 3.9916347464});
const std::vector<double> kAboveY = OneBased<double>(
    {1.0308501363, 0.9617002726, 2.9925504089, 2.7234005453, 4.2542506816, 3.9851008179});
// The linearity evaluation's series (tests/methodeval/calc/ref/linearity.R):
// three levels of two replicates, and the linearity demonstration set.
const std::vector<double> kLevelsX = OneBased<double>({1, 1, 2, 2, 3, 3});
const std::vector<double> kLevelsY = OneBased<double>({1.0, 1.2, 2.1, 1.9, 3.0, 3.2});
const std::vector<double> kLinDemoX =
    OneBased<double>({2.459, 2.459, 2.459, 3.277, 3.277, 3.277, 4.2745, 4.2745, 7.1, 7.1, 7.1, 7.1});
const std::vector<double> kLinDemoY =
    OneBased<double>({2.362, 2.376, 2.6, 3.548, 3.761, 3.8, 4.528, 4.655, 7.325, 7.53, 7.32, 7.05});
const std::vector<double> kThreeX = OneBased<double>({1, 2, 4});
const std::vector<double> kThreeY = OneBased<double>({1.1, 1.9, 4.3});

std::vector<double> FittedCoefficients(int n, const std::vector<double>& x, const std::vector<double>& y, int degree)
{
    std::vector<double> coef(degree + 2, 0.0);
    double sdRes = 0;
    PolynomialFit(n, x, y, degree, sdRes, coef);
    return coef;
}

struct FitCase {
    const char* name;
    int n;
    const std::vector<double>* x;
    const std::vector<double>* y;
    int degree;
    double SSres, SSreg, m1sq, m2sq, F, P;
    bool supplementary;
    double Flast, Plast;
    double R2;
};

TEST(PolynomialFTests, FiguresOfFittedPolynomials)
{
    const FitCase cases[] = {
        {"ten pairs", 10, &kFTestsTenX, &kFTestsTenY, 1, 0.471636363636, 325.813363636, 0.0589545454545, 325.813363636,
         5526.51811874, 1.19440063963e-12, false, 0, 0, 0.998554526369},
        {"ten pairs", 10, &kFTestsTenX, &kFTestsTenY, 2, 0.412242424242, 325.872757576, 0.0588917748918, 162.936378788,
         2766.70857836, 7.16876775627e-11, true, 1.00852690385, 0.348700522417, 0.99873655723},
        {"ten pairs", 10, &kFTestsTenX, &kFTestsTenY, 3, 0.356853146853, 325.928146853, 0.0594755244755, 108.642715618,
         1826.67940427, 2.86053413238e-09, true, 0.93129531648, 0.371795021683, 0.998906314581},
        {"ten pairs", 10, &kFTestsTenX, &kFTestsTenY, 4, 0.348111888112, 325.936888112, 0.0696223776224, 81.484222028,
         1170.37402069, 1.30029328935e-07, true, 0.125552430695, 0.737542509266, 0.998933104837},
        {"ten pairs", 10, &kFTestsTenX, &kFTestsTenY, 5, 0.334983682984, 325.950016317, 0.0837459207459, 65.1900032634,
         778.426013861, 4.60664907824e-06, true, 0.156762323601, 0.712365851611, 0.99897334023},
        {"demonstration set", 8, &kFTestsDemoX, &kFTestsDemoY, 2, 0.0117845238095, 0.39326497619, 0.0023569047619,
         0.196632488095, 83.4282705324, 0.000144380933176, true, 27.4361450652, 0.00335953292707,
         0.970905966284},
        {"dilution series", 10, &kSeriesX, &kSeriesY, 2, 0.0386457142857, 18.2105942857, 0.00552081632653,
         9.10529714286, 1649.2664498, 4.37016612231e-10, true, 8.40714180098, 0.0230020932722, 0.997882338427},
        {"dilution series", 10, &kSeriesX, &kSeriesY, 3, 0.0251257142857, 18.2241142857, 0.00418761904762,
         6.0747047619, 1450.63452354, 5.70616882761e-09, true, 3.22856493063, 0.122490523499, 0.998623191197},
        {"three levels", 6, &kLevelsX, &kLevelsY, 2, 0.06, 4.01333333333, 0.02, 2.00666666667, 100.333333333,
         0.00178773008508, true, 0.666666666667, 0.474021388495, 0.9852700491},
        {"linearity demonstration set", 12, &kLinDemoX, &kLinDemoY, 2, 0.304270861727, 45.2925560549,
         0.0338078735253, 22.6462780275, 669.852187259, 1.61981659819e-10, true, 5.8183706638, 0.0391121782068,
         0.993326929036},
        {"linearity demonstration set", 12, &kLinDemoX, &kLinDemoY, 3, 0.19680325, 45.4000236667, 0.02460040625,
         15.1333412222, 615.166313452, 8.52589628321e-10, true, 4.36852995984, 0.0700068756825, 0.995683838914},
        // n = degree + 2: one residual degree of freedom.
        {"three pairs", 3, &kThreeX, &kThreeY, 1, 0.0457142857143, 5.50095238095, 0.0457142857143,
         5.50095238095, 120.333333333, 0.0578746566984, false, 0, 0, 0.991758241758},
        // Just significant: the last coefficient is tested.
        {"P 0.0499", 6, &kSixX, &kBelowY, 2, 1.35228571429, 8.62474776841, 0.450761904762, 4.31237388421,
         9.5668552259, 0.0498999999998, true, 0.237692795267, 0.65928380864, 0.864460140719},
        // Just not significant: it is not.
        {"P 0.0501", 6, &kSixX, &kAboveY, 2, 1.35228571426, 8.59817775305, 0.450761904752, 4.29908887653,
         9.53738288707, 0.0500999999965, false, 0, 0, 0.864098218269},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", degree " << c.degree);
        const auto coef = FittedCoefficients(c.n, *c.x, *c.y, c.degree);
        const auto r = PolynomialFTests(c.n, *c.x, *c.y, c.degree, coef);
        EXPECT_FALSE(r.failed);
        EXPECT_TRUE(r.messages.empty());
        ASSERT_TRUE(r.sumsComputed);
        ASSERT_TRUE(r.generalTestRan);
        EXPECT_REL_NEAR(r.SSres, c.SSres, 1e-9);
        EXPECT_REL_NEAR(r.SSreg, c.SSreg, 1e-10);
        EXPECT_REL_NEAR(r.m1sq, c.m1sq, 1e-9);
        EXPECT_REL_NEAR(r.m2sq, c.m2sq, 1e-10);
        EXPECT_REL_NEAR(r.F, c.F, 1e-9);
        EXPECT_REL_NEAR(r.P, c.P, 1e-8);
        EXPECT_EQ(r.supplementaryTestRan, c.supplementary);
        EXPECT_REL_NEAR(r.Flast, c.Flast, 1e-8);
        EXPECT_REL_NEAR(r.Plast, c.Plast, 1e-8);
        ASSERT_TRUE(r.r2Computed);
        EXPECT_REL_NEAR(r.R2, c.R2, 1e-11);
        // The fitted values are the polynomial at each x.
        ASSERT_EQ(r.yest.size(), static_cast<std::size_t>(c.n) + 1);
        for (int i = 1; i <= c.n; ++i) {
            double v = coef[1];
            for (int j = 1; j <= c.degree; ++j)
                v += coef[j + 1] * std::pow((*c.x)[i], j);
            EXPECT_DOUBLE_EQ(r.yest[i], v);
        }
    }
}

TEST(PolynomialFTests, SupplementaryTestOnlyForHigherDegreesAndPBelowFivePercent)
{
    struct Case {
        int degree;
        double P;
        bool wanted;
    };
    const Case cases[] = {
        {1, 0.001, false}, {2, 0.05, false}, {2, 0.0499, true}, {3, 0.05, false},
        {3, 0.0499, true}, {5, 0.0, true},   {4, 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degree << ", " << c.P);
        EXPECT_EQ(SupplementaryTestWanted(c.degree, c.P), c.wanted);
    }
}

TEST(PolynomialFTests, ExactFitMakesNoTestAndGivesR2One)
{
    // y = 1 - x + 0.5 x^2 exactly in binary, coefficients given.
    const auto x = OneBased<double>({1, 2, 3, 4, 5});
    const auto y = OneBased<double>({0.5, 1, 2.5, 5, 8.5});
    const auto coef = OneBased<double>({1, -1, 0.5});
    const auto r = PolynomialFTests(5, x, y, 2, coef);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.messages, std::vector<std::string>{kZeroResidualsMessage});
    ASSERT_TRUE(r.sumsComputed);
    EXPECT_EQ(r.SSres, 0.0);
    EXPECT_EQ(r.m1sq, 0.0);
    EXPECT_DOUBLE_EQ(r.SSreg, 43.5); // sum (y - 3.5)^2
    EXPECT_DOUBLE_EQ(r.m2sq, 21.75);
    EXPECT_FALSE(r.generalTestRan);
    EXPECT_FALSE(r.supplementaryTestRan);
    EXPECT_EQ(r.F, 0.0);
    EXPECT_EQ(r.P, 0.0);
    ASSERT_TRUE(r.r2Computed);
    EXPECT_EQ(r.R2, 1.0);
}

TEST(PolynomialFTests, WorseThanTheLowerFitGivesNoSupplementaryTest)
{
    // Coefficients given that fit worse than the best straight line.
    const auto x = OneBased<double>({1, 2, 3, 4, 5, 6});
    const auto y = OneBased<double>({2.1, 3.9, 6.2, 8.1, 9.8, 12.5});
    const auto coef = OneBased<double>({0.2, 2.0, 0.01});
    const auto r = PolynomialFTests(6, x, y, 2, coef);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.messages, std::vector<std::string>{kSupplementaryImpossibleMessage});
    EXPECT_REL_NEAR(r.SSres, 0.6295, 1e-12);
    EXPECT_REL_NEAR(r.SSreg, 75.3695, 1e-12);
    ASSERT_TRUE(r.generalTestRan);
    EXPECT_REL_NEAR(r.F, 179.593725179, 1e-10);
    EXPECT_REL_NEAR(r.P, 0.000753844524834, 1e-8);
    EXPECT_FALSE(r.supplementaryTestRan);
    EXPECT_EQ(r.Flast, 0.0);
    EXPECT_EQ(r.Plast, 0.0);
    ASSERT_TRUE(r.r2Computed);
    EXPECT_REL_NEAR(r.R2, 0.99143537415, 1e-11);
}

// Values all one lie on the line fitted to them as typed, whatever
// residuals the coefficients handed over leave (a slope of 1e-12): an exact
// fit, without a test, and R2 1.
TEST(PolynomialFTests, AllYEqualWithResidualsGivesR2One)
{
    const auto x = OneBased<double>({1, 2, 3, 4, 5});
    const auto y = OneBased<double>({0.1, 0.1, 0.1, 0.1, 0.1});
    const auto coef = OneBased<double>({0.1, 1e-12});
    const auto r = PolynomialFTests(5, x, y, 1, coef);
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.exactFit);
    EXPECT_FALSE(r.generalTestRan);
    EXPECT_EQ(r.SSres, 0.0);
    ASSERT_TRUE(r.r2Computed);
    EXPECT_EQ(r.R2, 1.0);
}

// Every y one value, fitted as such: no variation, so the regression's sum
// of squares is exactly 0 (by hand), whether binary holds the value exactly
// or not (ten times 98.6 sum to a mean off 98.6, which alone would leave a
// regression sum of about 2E-27).
TEST(PolynomialFTests, EqualYFittedExactlyHaveNoVariationWhateverTheValue)
{
    const std::vector<double> x = OneBased<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (const double value : {5.0, 98.6, 0.1, 123456.7}) {
        SCOPED_TRACE(value);
        const std::vector<double> y(11, value);
        const auto r = PolynomialFTests(10, x, y, 2, FittedCoefficients(10, x, y, 2));
        EXPECT_FALSE(r.failed);
        ASSERT_TRUE(r.sumsComputed);
        EXPECT_EQ(r.SSres, 0.0);
        EXPECT_EQ(r.SSreg, 0.0);
        EXPECT_EQ(r.m2sq, 0.0);
        EXPECT_FALSE(r.generalTestRan);
    }
}

TEST(PolynomialFTests, NoResidualDegreeOfFreedomFails)
{
    const auto coef = OneBased<double>({0.5, 1.0, 0.1});
    const auto r = PolynomialFTests(3, kThreeX, kThreeY, 2, coef);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.messages.empty()); // the caller tells the failure
    EXPECT_FALSE(r.sumsComputed);
    EXPECT_FALSE(r.generalTestRan);
    EXPECT_FALSE(r.r2Computed);
}

TEST(PolynomialFTests, OverflowingFitFailsWithoutInfinity)
{
    const auto x = OneBased<double>({1e100, 2e100, 3e100, 4e100, 5e100, 6e100});
    const auto y = OneBased<double>({1, 2, 3, 5, 4, 6});
    const auto coef = OneBased<double>({0, 1, 1, 1, 1});
    const auto r = PolynomialFTests(6, x, y, 4, coef);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.messages.empty()); // the caller tells the failure
    EXPECT_FALSE(r.generalTestRan);
}

TEST(PolynomialFTests, DegreeOutsideOneToFiveDoesNothing)
{
    for (int degree : {0, 6}) {
        SCOPED_TRACE(degree);
        const std::vector<double> coef(9, 1.0);
        const auto r = PolynomialFTests(10, kFTestsTenX, kFTestsTenY, degree, coef);
        EXPECT_FALSE(r.failed);
        EXPECT_TRUE(r.messages.empty());
        EXPECT_FALSE(r.sumsComputed);
        EXPECT_TRUE(r.yest.empty());
    }
}

// --- exact data far from zero, and measured data close to a line ----------
// Figures: tests/polyreg/calc/ref/exact_offsets.R (exact_offsets.out).

// The fitted polynomial's F-tests of (x(i), y(i)).
PolynomialFTestsResult FitAndTestPolynomial(const std::vector<double>& x, const std::vector<double>& y, int degree)
{
    const int n = static_cast<int>(x.size());
    const std::vector<double> xs = OneBased(x), ys = OneBased(y);
    return PolynomialFTests(n, xs, ys, degree, FittedCoefficients(n, xs, ys, degree));
}

TEST(PolynomialFTests, ExactDataFarFromZeroMakeNoTestAtAnyOffset)
{
    // Integers on the polynomial in integer arithmetic (R): every residual is
    // rounding of the fit, however far from zero the data lie.
    struct Case {
        std::string what;
        std::vector<double> x, y;
        int degree;
    };
    std::vector<Case> cases;
    for (double offset : {1000.0, 1e4, 1e5, 1e6}) {
        Case c{"y = 2x + 1 from " + std::to_string(offset), {}, {}, 1};
        for (int i = 0; i < 5; ++i) {
            c.x.push_back(offset + i);
            c.y.push_back(2 * (offset + i) + 1);
        }
        cases.push_back(c);
    }
    Case square{"y = x^2 at 300..304", {300, 301, 302, 303, 304}, {}, 2};
    for (double v : square.x)
        square.y.push_back(v * v);
    cases.push_back(square);
    for (int degree = 2; degree <= 5; ++degree) {
        Case c{"y = x^" + std::to_string(degree) + " + 3 from 1000", {}, {}, degree};
        for (int i = 0; i <= degree + 3; ++i) {
            c.x.push_back(1000 + i);
            c.y.push_back(std::pow(1000.0 + i, degree) + 3);
        }
        cases.push_back(c);
    }
    Case line3{"y = 2x + 1 from 1000, degree 3", {}, {}, 3};
    for (int i = 0; i <= 6; ++i) {
        line3.x.push_back(1000 + i);
        line3.y.push_back(2 * (1000 + i) + 1);
    }
    cases.push_back(line3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = FitAndTestPolynomial(c.x, c.y, c.degree);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.messages, std::vector<std::string>{kZeroResidualsMessage});
        EXPECT_EQ(r.SSres, 0.0);
        EXPECT_FALSE(r.generalTestRan);
        EXPECT_EQ(r.R2, 1.0);
        for (size_t i = 1; i < r.yest.size(); ++i)
            EXPECT_EQ(r.yest[i], c.y[i - 1]);
    }
}

TEST(PolynomialFTests, MeasuredDataCloseToALineKeepTheirTests)
{
    const std::vector<double> calibrationX{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200};
    const std::vector<double> calibrationY{0.500005,    25.499745,  50.5002525, 75.4996225, 100.501005, 125.5,
                                           150.498495, 175.5008775, 200.497995, 225.502255, 250.4987475};
    const std::vector<double> farX{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
    const std::vector<double> farY{2001.02001,  2002.97997, 2005.010025, 2006.989965, 2009.02009, 2011,
                                   2012.97987, 2015.010075, 2016.97983, 2019.02019, 2020.989895};
    const std::vector<double> tenX{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<double> tenY{3.0018, 4.9982, 6.9982, 9.0018, 11.0018, 12.9982, 15.0018, 16.9982, 18.9982, 21.0018};
    const std::vector<double> tenFarX{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
    const std::vector<double> tenFarY{2001.0018, 2002.9982, 2004.9982, 2007.0018, 2009.0018,
                                      2010.9982, 2013.0018, 2014.9982, 2016.9982, 2019.0018};
    const struct {
        const char* what;
        const std::vector<double>& x;
        const std::vector<double>& y;
        int degree;
        double F, R2;
    } cases[] = {
        {"calibration, CV 0.001 %", calibrationX, calibrationY, 1, 4.176119679e+10, 0.9999999998},
        {"calibration, CV 0.001 %, degree 2", calibrationX, calibrationY, 2, 1.857802728e+10, 0.9999999998},
        {"y = 2x + 1 at 1000..1010, CV 0.001 %", farX, farY, 1, 1427982.805, 0.9999936974},
        {"R2 0.9999999 at 1..10", tenX, tenY, 1, 81578586.85, 0.9999999019},
        {"R2 0.9999999 at 1000..1009", tenFarX, tenFarY, 1, 81578586.86, 0.9999999019},
        {"R2 0.9999999 at 1000..1009, degree 2", tenFarX, tenFarY, 2, 36129091.64, 0.9999999031},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = FitAndTestPolynomial(c.x, c.y, c.degree);
        EXPECT_FALSE(r.failed);
        ASSERT_TRUE(r.generalTestRan);
        EXPECT_GT(r.SSres, 0.0);
        EXPECT_REL_NEAR(r.F, c.F, 1e-6);
        EXPECT_NEAR(r.R2, c.R2, 2e-10);
    }
}

TEST(PolynomialFTests, MeasuredDataFarFromZeroKeepTheirFigures)
{
    // Far from zero the power series of a fit of high degree loses its
    // figures to cancellation: measured data must neither pass for an exact
    // fit nor get an F ratio of rounding. Expected: R, orthogonal polynomials
    // (tests/stats/ref/polynomial_far_from_zero.R, output beside it).
    const struct {
        const char* what;
        double from;
        std::vector<double> y;
        int degree;
        double F, R2, SSres;
    } cases[] = {
        {"degree 5 at 5001..5011, CV 1 %", 5001,
         {10147.16766741, 10071.30669102, 10010.52569653, 9883.76769324, 10004.8553835, 9918.72994888,
          10005.2107677, 10115.01568759, 10039.4577865, 9999.89565282, 9947.50053031},
         5, 3.254417885, 0.764950217143, 14735.43455},
        {"degree 3 at 200001..200009, CV 1 %", 200001,
         {401768.07631065, 394704.49621442, 396497.00105958, 401617.96069289, 393780.80598344, 400163.67744511,
          394609.99286278, 402965.75583249, 397109.74393858},
         3, 0.2360951621, 0.124080249331, 87302238.03},
        {"degree 4 at 30001..30010, CV 0.001 %", 30001,
         {60003.26627528, 60005.50100145, 60006.54723816, 60009.93100219, 60012.14458515, 60014.44932611,
          60014.19532902, 60017.10376444, 60017.88425217, 60021.22702799},
         4, 136.1945521, 0.990905423454, 2.807246458},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x;
        for (size_t i = 0; i < c.y.size(); ++i)
            x.push_back(c.from + static_cast<double>(i));
        const auto r = FitAndTestPolynomial(x, c.y, c.degree);
        EXPECT_FALSE(r.failed);
        EXPECT_TRUE(r.messages.empty());
        ASSERT_TRUE(r.generalTestRan);
        EXPECT_REL_NEAR(r.F, c.F, 1e-6);
        EXPECT_REL_NEAR(r.SSres, c.SSres, 1e-6);
        EXPECT_NEAR(r.R2, c.R2, 1e-9);
    }
}

} // namespace
} // namespace vq
