// The polynomial linearity evaluation against R (ref/linearity.R: lm(y ~
// poly(x, d, raw = TRUE)), anova() against the fit of one degree less, the
// replicate SDs and CVs by level), its refusals, the figures it leaves
// empty, the verdict and the two plots.
#include "methodeval/calc/PolynomialLinearity.h"

#include "methodeval/calc/LinearityCases.h"
#include "TestPaths.h"
#include "stats/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vq {
namespace {

struct PolyExpected {
    const char* name;
    std::function<LinearityLevels()> levels;
    int degree;
    std::vector<double> b;
    double sdyx, t, se, P;
    double a0, a1, sdyxLine, pooledSd, pooledCv;
    std::vector<double> rangePct, p1, pd, devPct;
};

class PolynomialLinearityFigures : public ::testing::TestWithParam<PolyExpected> {};

TEST_P(PolynomialLinearityFigures, AgreeWithR)
{
    const PolyExpected& e = GetParam();
    test::MessageLog log;
    const LinearityLevels levels = e.levels();
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(levels, e.degree, {true, 5});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_TRUE(r.tableReady);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(r.testFailed);
    const double tol = 2e-9;
    ASSERT_EQ(r.coef.size(), e.b.size() + 1);
    for (size_t j = 0; j < e.b.size(); ++j)
        EXPECT_NEAR(r.coef[j + 1], e.b[j], 1e-8) << "b" << j;
    EXPECT_NEAR(r.sdyxPolynomial, e.sdyx, tol);
    ASSERT_TRUE(r.t && r.se && r.P);
    EXPECT_NEAR(*r.t, e.t, 1e-8);
    EXPECT_NEAR(*r.se, e.se, tol);
    EXPECT_NEAR(*r.P, e.P, 1e-8);
    EXPECT_NEAR(r.a0, e.a0, tol);
    EXPECT_NEAR(r.a1, e.a1, tol);
    EXPECT_NEAR(r.sdyxLine, e.sdyxLine, tol);
    EXPECT_NEAR(r.pooledSd, e.pooledSd, tol);
    ASSERT_TRUE(r.pooledCvPercent);
    EXPECT_NEAR(*r.pooledCvPercent, e.pooledCv, 1e-8);
    for (int k = 1; k <= levels.k; ++k) {
        ASSERT_TRUE(r.rangePct[k]);
        EXPECT_NEAR(*r.rangePct[k], e.rangePct[k - 1], 1e-8) << k;
        EXPECT_NEAR(r.p1[k], e.p1[k - 1], tol) << k;
        EXPECT_NEAR(r.pd[k], e.pd[k - 1], tol) << k;
        EXPECT_NEAR(r.dev[k], e.pd[k - 1] - e.p1[k - 1], tol) << k;
        ASSERT_TRUE(r.devPct[k]);
        EXPECT_NEAR(*r.devPct[k], e.devPct[k - 1], 1e-8) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolynomialLinearityFigures,
    ::testing::Values(
        PolyExpected{"SmallSecond", test::SmallSeries, 2, {0.4, 0.6, 0.1}, 0.141421356, 0.816496581, 0.122474487,
                 0.474021388, 0.066666667, 1.0, 0.135400640, 0.141421356, 8.871319156,
                 {18.181818182, 10.0, 6.451612903}, {1.066666667, 2.066666667, 3.066666667}, {1.1, 2.0, 3.1},
                 {3.125, -3.225806452, 1.086956522}},
        PolyExpected{"DemoSecond", test::DemoSeries, 2, {-1.176872375, 1.661483583, -0.065861123}, 0.183869175,
                 -2.412129902, 0.027304136, 0.039112178, 0.175396382, 1.010954141, 0.223825289, 0.156845166,
                 3.742745804, {9.730171709, 6.805293006, 2.765980616, 6.569717707},
                 {2.661332615, 3.488293102, 4.496719858, 7.353170783},
                 {2.510474556, 3.560544578, 4.721767560, 7.299601869},
                 {-5.668515744, 2.071255886, 5.004708081, -0.728514488}},
        PolyExpected{"DemoThird", test::DemoSeries, 3, {-6.976428425, 6.203636023, -1.162775926, 0.080613329},
                 0.156845166, 2.090102859, 0.038569072, 0.070006876, 0.175396382, 1.010954141, 0.223825289,
                 0.156845166, 3.742745804, {9.730171709, 6.805293006, 2.765980616, 6.569717707},
                 {2.661332615, 3.488293102, 4.496719858, 7.353170783}, {2.446, 3.703, 4.5915, 7.30625},
                 {-8.091157548, 6.155070448, 2.107761772, -0.638102729}},
        PolyExpected{"UnequalSecond", test::UnequalSeries, 2, {0.012651292, 0.989364573, 0.003332516}, 0.156214888,
                 0.372215608, 0.008953186, 0.717499034, -0.033091286, 1.020850622, 0.149973278, 0.163837092,
                 4.670944268, {6.142506143, 7.438016529, 7.594936709, 14.754098361},
                 {8.133713693, 4.050311203, 2.008609959, 0.987759336},
                 {8.140848871, 4.023429833, 2.004710500, 1.005348381},
                 {0.087723502, -0.663686537, -0.194137144, 1.780701434}},
        PolyExpected{"UnequalThird", test::UnequalSeries, 3, {0.133015873, 0.839444444, 0.047638889, -0.003432540},
                 0.163837092, -0.301964687, 0.011367355, 0.769540442, -0.033091286, 1.020850622, 0.149973278,
                 0.163837092, 4.670944268, {6.142506143, 7.438016529, 7.594936709, 14.754098361},
                 {8.133713693, 4.050311203, 2.008609959, 0.987759336}, {8.14, 4.033333333, 1.975, 1.016666667},
                 {0.077287046, -0.419174457, -1.673294428, 2.926556046}}),
    [](const ::testing::TestParamInfo<PolyExpected>& info) { return std::string(info.param.name); });

struct Verdict {
    const char* name;
    bool percent;
    std::optional<double> limit; // none: an empty box
    bool has;
    bool exceeded;
    double g;
};

class PolynomialLinearityVerdict : public ::testing::TestWithParam<Verdict> {};

// The demonstration set's largest |%Dif| is 5.668516 and its largest
// |difference| 0.225048 (second degree).
TEST_P(PolynomialLinearityVerdict, JudgesTheLargestDeviationStrictly)
{
    const Verdict& v = GetParam();
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(test::DemoSeries(), 2, {v.percent, v.limit});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_EQ(r.hasVerdict, v.has);
    EXPECT_EQ(r.exceeded, v.exceeded);
    EXPECT_NEAR(r.g, v.g, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Cases, PolynomialLinearityVerdict,
                         ::testing::Values(Verdict{"PercentExceeded", true, 5, true, true, 0.05},
                                           Verdict{"PercentJustExceeded", true, 5.6685, true, true, 0.056685},
                                           Verdict{"PercentJustNot", true, 5.6686, true, false, 0.056686},
                                           Verdict{"AbsoluteExceeded", false, 0.225, true, true, 0.225},
                                           Verdict{"AbsoluteJustNot", false, 0.2251, true, false, 0.2251},
                                           Verdict{"NoGoal", true, std::nullopt, false, false, 0},
                                           Verdict{"NoAbsoluteGoal", false, std::nullopt, false, false, 0}),
                         [](const ::testing::TestParamInfo<Verdict>& info) { return std::string(info.param.name); });

TEST(PolynomialLinearityTest, RefusesMoreCoefficientsThanTheValuesAllow)
{
    // Three levels of two: N = 6, so d = 3 > N - d - 1 = 2 is refused and
    // d = 2 <= N - d - 1 = 3 is accepted.
    const PolynomialLinearityResult third = EvaluatePolynomialLinearity(test::SmallSeries(), 3, {true, 5});
    EXPECT_EQ(third.status, PolynomialLinearityStatus::kDegreeRefused);
    EXPECT_EQ(third.messages,
              std::vector<std::string>{"Degree of polynomium is higher than sample size minus one: No analysis"});
    EXPECT_FALSE(third.tableReady);
    EXPECT_EQ(EvaluatePolynomialLinearity(test::SmallSeries(), 2, {true, 5}).status,
              PolynomialLinearityStatus::kDone);
}

TEST(PolynomialLinearityTest, AFitThatDoesNotExistEndsWithError)
{
    // Three x values, four coefficients.
    const LinearityLevels lv = MakeLinearityLevels({1, 2, 3}, {{1.0, 1.2, 1.1}, {2.1, 1.9, 2.0}, {3.0, 3.2, 3.1}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 3, {true, 5});
    EXPECT_EQ(r.status, PolynomialLinearityStatus::kFailed);
    EXPECT_EQ(r.messages, std::vector<std::string>{
                              "Error\nA polynomial of degree 3 needs 4 different x values; the levels hold 3."});
    EXPECT_FALSE(r.tableReady);
}

// One level's x so far from the others (3.7E+36 beside 20 to 80) that
// they round together beside it: no fit, and the line names that level's
// cell, its column (the series starts in column 2) and its x in row 1, as
// the x of the polynomial regression is named.
TEST(PolynomialLinearityTest, ALevelFarFromTheOthersIsNamedByItsCell)
{
    const LinearityLevels lv = MakeLinearityLevels(
        {3.7e36, 20, 40, 60, 80},
        {{3.7e37, 3.8e37}, {21.0, 19.5}, {40.5, 39.0}, {59.0, 61.0}, {80.5, 79.0}}, 2);
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {true, 5});
    EXPECT_EQ(r.status, PolynomialLinearityStatus::kFailed);
    EXPECT_EQ(r.messages, std::vector<std::string>{
                              "Error\nColumn 2, row 1 holds 3.7E+36, the x of its level, so far from the others "
                              "that, beside it, fewer than 3 of the levels' x values differ by more than rounding; "
                              "no polynomial of degree 2 fits them."});
    // The far level last: its own column.
    const LinearityLevels last = MakeLinearityLevels(
        {20, 40, 60, 80, -3.7e36},
        {{21.0, 19.5}, {40.5, 39.0}, {59.0, 61.0}, {80.5, 79.0}, {3.7e37, 3.8e37}}, 4);
    EXPECT_EQ(EvaluatePolynomialLinearity(last, 2, {true, 5}).messages,
              std::vector<std::string>{"Error\nColumn 8, row 1 holds -3.7E+36, the x of its level, so far from the "
                                       "others that, beside it, fewer than 3 of the levels' x values differ by more "
                                       "than rounding; no polynomial of degree 2 fits them."});
}

// Without a significant overall F-test the supplementary test does not run:
// t, its SE and P are not computed (not shown as 0).
TEST(PolynomialLinearityTest, NoTTestWithoutASignificantRegression)
{
    const LinearityLevels lv = MakeLinearityLevels({1, 2, 3}, {{1.0, 3.0, 2.0}, {2.5, 0.5, 1.5}, {1.0, 3.0, 2.2}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {true, std::nullopt});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_FALSE(r.t);
    EXPECT_FALSE(r.se);
    EXPECT_FALSE(r.P);
    EXPECT_GT(r.sdyxPolynomial, 0);
}

// A level mean of 0 has no %range; a mean <= 0 anywhere leaves the pooled
// CV out.
TEST(PolynomialLinearityTest, FiguresThatCannotBeFormedStayEmpty)
{
    const LinearityLevels lv = MakeLinearityLevels({-1, 0, 1, 2}, {{-1.1, -0.9}, {-0.1, 0.1}, {1.2, 0.8}, {2.1, 1.9}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {true, 0.0001});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_FALSE(r.rangePct[2]);
    EXPECT_TRUE(r.rangePct[1]);
    EXPECT_FALSE(r.pooledCvPercent);
    EXPECT_NEAR(r.pooledSd, std::sqrt((0.02 + 0.02 + 0.08 + 0.02) / 4), 1e-12);
}

// The run goes on without the F-test of an exact fit: a note, its first
// line the test's message, its second the cause in the level columns.
void ExpectExactFitNote(const PolynomialLinearityResult& r)
{
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].substr(0, r.notes[0].find('\n')), "zero residuals variation: no F-test");
    EXPECT_NE(r.notes[0].find(": the replicates of each level are equal and the level means lie on the fitted "
                              "polynomial, so the residuals are 0."),
              std::string::npos)
        << r.notes[0];
}

// Identical replicates that the polynomial meets exactly (R: residuals below
// 1e-12 of the variation of y, ref/linearity.R): no F-test and no t.
TEST(PolynomialLinearityTest, ExactFitsMakeNoTTest)
{
    const struct {
        const char* name;
        LinearityLevels levels;
    } cases[] = {
        {"parabola", MakeLinearityLevels({1, 2, 3}, {{1.1, 1.1}, {2.3, 2.3}, {3.2, 3.2}})},
        {"line", MakeLinearityLevels({0.5, 1.5, 2.5, 3.5}, {{0.85, 0.85}, {1.15, 1.15}, {1.45, 1.45}, {1.75, 1.75}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PolynomialLinearityResult r = EvaluatePolynomialLinearity(c.levels, 2, {true, 5});
        ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
        EXPECT_TRUE(r.messages.empty());
        ExpectExactFitNote(r);
        EXPECT_EQ(r.sdyxPolynomial, 0.0);
        EXPECT_FALSE(r.t);
        EXPECT_FALSE(r.se);
        EXPECT_FALSE(r.P);
    }
}

// The analysis decides the coefficients it shows: on y = 0.3 x + 0.7 (by
// hand) the second-degree coefficient is 0, though the fit in binary leaves
// it as rounding; the fit itself is kept for the tests. A real curvature of
// 0.001 is shown as fitted.
TEST(PolynomialLinearityTest, TheAnalysisDecidesTheCoefficientsItShows)
{
    const PolynomialLinearityResult line = EvaluatePolynomialLinearity(
        MakeLinearityLevels({0.5, 1.5, 2.5, 3.5}, {{0.85, 0.85}, {1.15, 1.15}, {1.45, 1.45}, {1.75, 1.75}}), 2,
        {true, 5});
    ASSERT_EQ(line.status, PolynomialLinearityStatus::kDone);
    ASSERT_EQ(line.shownCoef.size(), line.coef.size());
    EXPECT_NE(line.coef[3], 0.0); // rounding of the fit in binary
    EXPECT_EQ(line.shownCoef[3], 0.0);
    EXPECT_NEAR(line.shownCoef[1], 0.7, 1e-9);
    EXPECT_NEAR(line.shownCoef[2], 0.3, 1e-9);
    EXPECT_NEAR(line.shownA0, 0.7, 1e-9);
    EXPECT_NEAR(line.shownA1, 0.3, 1e-9);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(line.dev[k], 0.0) << "level " << k;
    // y = 0.001 x^2 + x + 2 at x = 10, 20, 30, 40: 112.1, 222.4, 332.9, 443.6.
    const PolynomialLinearityResult curve = EvaluatePolynomialLinearity(
        MakeLinearityLevels({10, 20, 30, 40}, {{112.1, 112.1}, {222.4, 222.4}, {332.9, 332.9}, {443.6, 443.6}}), 2,
        {true, 5});
    ASSERT_EQ(curve.status, PolynomialLinearityStatus::kDone);
    EXPECT_NEAR(curve.shownCoef[3], 0.001, 1e-9);
    EXPECT_EQ(curve.shownCoef[3], curve.coef[3]);
}

// Levels 1000 to 1004 far from zero (tests/polyreg/calc/ref/exact_offsets.R):
// identical replicates on y = 2x + 1 or y = x^2 + 3 lie exactly on the
// polynomial (no F-test, no t), while replicates 0.0018 either side of a
// gentle curve keep the test of the last coefficient (R: t 24.59549291).
TEST(PolynomialLinearityTest, ExactFitsFarFromZeroMakeNoTTestMeasuredOnesDo)
{
    const auto levels = [](const std::function<double(double)>& f) {
        std::vector<double> x;
        std::vector<std::vector<double>> y;
        for (int k = 0; k < 5; ++k) {
            x.push_back(1000 + k);
            y.push_back({f(1000 + k), f(1000 + k)});
        }
        return MakeLinearityLevels(x, y);
    };
    const struct {
        const char* name;
        LinearityLevels levels;
        int degree;
    } exact[] = {
        {"y = 2x + 1", levels([](double v) { return 2 * v + 1; }), 2},
        {"y = x^2 + 3", levels([](double v) { return v * v + 3; }), 2},
        {"y = x^2 + 3, third degree", levels([](double v) { return v * v + 3; }), 3},
    };
    for (const auto& c : exact) {
        SCOPED_TRACE(c.name);
        const PolynomialLinearityResult r = EvaluatePolynomialLinearity(c.levels, c.degree, {true, 5});
        ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
        EXPECT_TRUE(r.messages.empty());
        ExpectExactFitNote(r);
        EXPECT_EQ(r.sdyxPolynomial, 0.0);
        EXPECT_FALSE(r.t);
        EXPECT_FALSE(r.P);
    }
    const LinearityLevels curved =
        MakeLinearityLevels({1000, 1001, 1002, 1003, 1004}, {{2001.0418, 2001.0382}, {2003.0118, 2003.0082},
                                                             {2005.0018, 2004.9982}, {2007.0118, 2007.0082},
                                                             {2009.0418, 2009.0382}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(curved, 2, {true, 5});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_TRUE(r.t);
    EXPECT_NEAR(*r.t, 24.59549291, 24.6 * 1e-6);
    EXPECT_NEAR(r.coef[3], 0.01, 1e-8);
}

// Five levels 25000.025 to 25000.25 whose replicates differ in the fifth
// decimal (ref/linearity_near_constant.py, exact arithmetic on the values
// as typed): the two fits' predictions differ by -0.0016 to 0.0018 and the
// SDy.x are 0.0023 and 0.0018, figures far above the rounding of values of
// 25000 in double (4e-12), which are shown as computed, not as 0.
TEST(PolynomialLinearityTest, NearConstantLevelsKeepTheirSmallFigures)
{
    const LinearityLevels lv = MakeLinearityLevels(
        {25000.025, 25000.075, 25000.1375, 25000.2, 25000.25},
        {{25000.02566, 25000.02475, 25000.02535, 25000.02562},
         {25000.07502, 25000.07715, 25000.07635, 25000.07595},
         {25000.13421, 25000.13521, 25000.13627, 25000.13504},
         {25000.1943, 25000.19752, 25000.19467},
         {25000.23526, 25000.23998, 25000.24256}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {true, 10});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    const double dev[] = {-0.00160815724228318, 0.000781680887962158, 0.00179517831433143, 0.000615564366881375,
                          -0.00190716698022859};
    const double line[] = {25000.0271101580547, 25000.0747557568389, 25000.1343127553191, 25000.1938697537994,
                           25000.2415153525836};
    // The fits in double of x that differ in their sixth digit: the
    // differences to 1e-7, far below their 4 decimals.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.dev[k], dev[k - 1], 1e-7);
        EXPECT_NEAR(r.p1[k], line[k - 1], 1e-7);
        ASSERT_TRUE(r.devPct[k]);
        EXPECT_NEAR(*r.devPct[k], 100 * dev[k - 1] / line[k - 1], 1e-9);
    }
    EXPECT_NEAR(r.sdyxPolynomial, 0.00176893870021163, 1e-10);
    EXPECT_NEAR(r.sdyxLine, 0.00230034260552066, 1e-10);
    ASSERT_TRUE(r.t);
    EXPECT_NE(*r.t, 0.0);
}

// Levels 10.1 .. 11.3 on y = 0.3 x^2 - 1.7 x + 2.9, typed with three
// decimals (ref/linearity_near_constant.py): on the parabola as typed, so
// its SDy.x is 0 and there is no test of the last coefficient, whatever
// residuals the fit in binary leaves; the line's SDy.x, 0.0505, and the
// differences 0.054, -0.027, -0.054, -0.027, 0.054 as computed.
TEST(PolynomialLinearityTest, PointsOnTheParabolaAsTypedHaveNoSpreadAboutIt)
{
    const LinearityLevels lv = MakeLinearityLevels(
        {10.1, 10.4, 10.7, 11, 11.3},
        {{16.333, 16.333}, {17.668, 17.668}, {19.057, 19.057}, {20.5, 20.5}, {21.997, 21.997}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {true, 10});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_EQ(r.sdyxPolynomial, 0.0);
    EXPECT_FALSE(r.t);
    EXPECT_NEAR(r.shownCoef[3], 0.3, 1e-9);
    EXPECT_NEAR(r.sdyxLine, 0.0505123747214482, 1e-12);
    const double dev[] = {0.054, -0.027, -0.054, -0.027, 0.054};
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(r.dev[k], dev[k - 1], 1e-12) << k;
}

// Levels -1, 0, 1 with means -1, 0, 1: the line passes through 0 at the
// middle level, which has no %Dif; the other two have 0 (hand computation).
TEST(PolynomialLinearityTest, ALineThroughZeroHasNoPercentDeviationThere)
{
    const LinearityLevels lv = MakeLinearityLevels({-1, 0, 1}, {{-1.1, -0.9}, {-0.1, 0.1}, {1.2, 0.8}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {true, 5});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_EQ(r.p1[2], 0.0);
    EXPECT_FALSE(r.devPct[2]);
    ASSERT_TRUE(r.devPct[1] && r.devPct[3]);
    EXPECT_NEAR(*r.devPct[1], 0, 1e-12);
    EXPECT_NEAR(*r.devPct[3], 0, 1e-12);
    EXPECT_FALSE(r.exceeded);
}

// Means -4, -4, 2 at -1, 0, 1 (identical replicates): line -2 + 3x, so the
// differences are 1, -2 and 1 (hand computation). The largest, 2 up to
// rounding, does not exceed a goal of 2; it exceeds 1.9999.
TEST(PolynomialLinearityTest, AGoalEqualToTheLargestDifferenceUpToRoundingIsNotExceeded)
{
    const LinearityLevels lv = MakeLinearityLevels({-1, 0, 1}, {{-4, -4}, {-4, -4}, {2, 2}});
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {false, 2});
    ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
    EXPECT_NEAR(r.dev[2], -2, 1e-12);
    ASSERT_TRUE(r.hasVerdict);
    EXPECT_FALSE(r.exceeded);
    EXPECT_TRUE(EvaluatePolynomialLinearity(lv, 2, {false, 1.9999}).exceeded);
}

// The same levels with the middle mean 1.5e-12 lower (-4.0000000000015,
// typed): by hand the middle difference is (2 m2 - m1 - m3) / 3 =
// -2.000000000001, which exceeds a goal of 2 by 1e-12, far more than the
// rounding of its computation; a middle mean of -4 as typed differs by 2
// and does not exceed it.
TEST(PolynomialLinearityTest, AGoalIsExceededByAnyDifferenceBeyondItAsTyped)
{
    const struct {
        double middle;
        bool exceeded;
    } cases[] = {{-4.0000000000015, true}, {-4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle);
        const LinearityLevels lv = MakeLinearityLevels({-1, 0, 1}, {{-4, -4}, {c.middle, c.middle}, {2, 2}});
        const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {false, 2});
        ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
        ASSERT_TRUE(r.hasVerdict);
        EXPECT_EQ(r.exceeded, c.exceeded);
    }
}

TEST(PolynomialLinearityTest, PlotSeriesReachTheLastLevel)
{
    const LinearityLevels lv = test::SmallSeries();
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(lv, 2, {true, 5});
    const std::vector<PlotPoints> curve = PolynomialLinearitySeries(lv, r);
    ASSERT_EQ(curve.size(), 3u);
    ASSERT_EQ(curve[0].Count(), 100);
    EXPECT_EQ(curve[0].x[0], 1);
    EXPECT_DOUBLE_EQ(curve[0].x[99], 3);
    EXPECT_NEAR(curve[0].y[99], 3.1, 1e-12);
    EXPECT_EQ(curve[1].y, (std::vector<double>{1.1, 2.0, 3.1}));
    EXPECT_EQ(curve[2].x, (std::vector<double>{1, 3}));
    EXPECT_NEAR(curve[2].y[0], 1.066666667, 1e-9);

    const std::vector<PlotPoints> percent = LinearityDifferenceSeries(lv, r, true);
    EXPECT_NEAR(percent[0].x[99], 3.1, 1e-12);
    EXPECT_NEAR(percent[0].y[99], -0.155, 1e-12);
    EXPECT_NEAR(percent[1].y[0], 0.055, 1e-12);
    ASSERT_EQ(percent[2].Count(), 3);
    EXPECT_NEAR(percent[2].y[1], -0.066666667, 1e-9);

    const PolynomialLinearityResult a = EvaluatePolynomialLinearity(lv, 2, {false, 0.04});
    const std::vector<PlotPoints> absolute = LinearityDifferenceSeries(lv, a, false);
    EXPECT_EQ(absolute[0].y[50], -0.04);
    EXPECT_EQ(absolute[1].y[50], 0.04);

    // No goal: both goal curves on 0.
    const PolynomialLinearityResult none = EvaluatePolynomialLinearity(lv, 2, {true, std::nullopt});
    const std::vector<PlotPoints> zero = LinearityDifferenceSeries(lv, none, true);
    for (double y : zero[0].y)
        EXPECT_EQ(y, 0);
    for (double y : zero[1].y)
        EXPECT_EQ(y, 0);
}

// Dilution series far from zero, levels offset + 0..5 (ref/linearity_far_from_zero.py,
// exact rational least squares; its output linearity_far_from_zero.tsv): the
// same figures at every offset from 10 to 1e6, and the same verdict against
// goals just above and just below the largest percent deviation.
std::vector<double> Numbers(const std::string& text, char by)
{
    std::vector<double> values;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        values.push_back(std::strtod(part.c_str(), nullptr));
    return values;
}

TEST(PolynomialLinearityTest, FiguresAreTheSameAtAnyDistanceFromZero)
{
    std::ifstream file(std::string(VORQEL_TEST_SOURCE) + "/methodeval/calc/ref/linearity_far_from_zero.tsv");
    std::string line;
    std::getline(file, line); // the header
    int rows = 0;
    while (std::getline(file, line)) {
        ++rows;
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');)
            cells.push_back(cell);
        ASSERT_EQ(cells.size(), 6u);
        const int degree = std::atoi(cells[0].c_str());
        std::vector<std::vector<double>> replicates;
        std::stringstream levels(cells[1]);
        for (std::string level; std::getline(levels, level, ';');)
            replicates.push_back(Numbers(level, ','));
        const std::vector<double> pd = Numbers(cells[2], ','), p1 = Numbers(cells[3], ',');
        const std::vector<double> pct = Numbers(cells[4], ',');
        const double t = std::strtod(cells[5].c_str(), nullptr);
        double largest = 0;
        for (double v : pct)
            largest = std::max(largest, std::fabs(v));
        char above[32], below[32];
        std::snprintf(above, sizeof above, "%.4f", largest + 0.005);
        std::snprintf(below, sizeof below, "%.4f", largest - 0.005);
        for (double offset : {10.0, 100.0, 1e3, 1e4, 1e5, 1e6}) {
            SCOPED_TRACE("degree " + std::to_string(degree) + " at " + std::to_string(offset));
            std::vector<double> x;
            for (size_t k = 0; k < replicates.size(); ++k)
                x.push_back(offset + static_cast<double>(k));
            const LinearityLevels lv = MakeLinearityLevels(x, replicates);
            const PolynomialLinearityResult r =
                EvaluatePolynomialLinearity(lv, degree, {true, std::strtod(above, nullptr)});
            ASSERT_EQ(r.status, PolynomialLinearityStatus::kDone);
            EXPECT_TRUE(r.messages.empty());
            ASSERT_TRUE(r.t);
            EXPECT_NEAR(*r.t, t, 1e-6 * std::fabs(t));
            for (int k = 1; k <= lv.k; ++k) {
                EXPECT_NEAR(r.pd[k], pd[k - 1], 1e-10 * pd[k - 1]) << k;
                EXPECT_NEAR(r.p1[k], p1[k - 1], 1e-10 * p1[k - 1]) << k;
                ASSERT_TRUE(r.devPct[k]);
                EXPECT_NEAR(*r.devPct[k], pct[k - 1], 1e-7) << k;
            }
            ASSERT_TRUE(r.hasVerdict);
            EXPECT_FALSE(r.exceeded) << above;
            EXPECT_TRUE(EvaluatePolynomialLinearity(lv, degree, {true, std::strtod(below, nullptr)}).exceeded) << below;
            // The curve of the plot passes through the polynomial at the levels.
            const std::vector<PlotPoints> series = PolynomialLinearitySeries(lv, r);
            EXPECT_NEAR(series[0].y.front(), pd.front(), 1e-10 * pd.front());
            EXPECT_NEAR(series[0].y.back(), pd.back(), 1e-10 * pd.back());
        }
    }
    EXPECT_EQ(rows, 2);
}

} // namespace
} // namespace vq
