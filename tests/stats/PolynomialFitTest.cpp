// Expected figures: R's lm(y ~ poly(x, k, raw = TRUE)) with the residual SD
// taken with divisor n - 1 (tests/stats/ref/statslib2_reference.R).
#include "stats/PolynomialFit.h"

#include "platform/basic/VbError.h"

#include "OneBased.h"
#include "Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

const std::vector<double> kFitX = OneBased<double>({1, 2, 3, 4, 5, 6, 7, 8});
const std::vector<double> kFitY = OneBased<double>({2.1, 3.9, 9.2, 15.8, 26.1, 35.9, 50.2, 63.8});

TEST(PolynomialFit, CoefficientsAndResidualSdOfTheWorkedExample)
{
    struct Case {
        int degree;
        std::vector<double> coef; // constant term first
        double sdRes;
    };
    const Case cases[] = {
        {0, {25.875}, 22.546063958039},
        {1, {-14.507142857143, 8.973809523810}, 5.014923307720},
        {2, {0.725, -0.165476190476, 1.015476190476}, 0.633127428040},
        {3, {2.9, -2.428354978355, 1.608658008658, -0.043939393939}, 0.486846147468},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degree);
        int degree = c.degree;
        std::vector<double> coef(c.degree + 4, -99.0);
        double sdRes = -1;
        PolynomialFit(8, kFitX, kFitY, degree, sdRes, coef);
        EXPECT_EQ(degree, c.degree); // the caller's degree is not changed
        for (int k = 1; k <= c.degree + 1; ++k) {
            SCOPED_TRACE(k);
            EXPECT_REL_NEAR(coef[k], c.coef[k - 1], 1e-10);
        }
        EXPECT_REL_NEAR(sdRes, c.sdRes, 1e-10);
        // Index 0 and entries above degree + 1 are left alone.
        EXPECT_EQ(coef[0], -99.0);
        EXPECT_EQ(coef[c.degree + 2], -99.0);
    }
}

TEST(PolynomialFit, DegreeZeroComputesItsOwnResidualSd)
{
    // A degree-3 fit first: degree 0 must not hand back its residual SD.
    std::vector<double> coef(6, 0.0);
    double sdRes = 0;
    PolynomialFit(8, kFitX, kFitY, 3, sdRes, coef);
    PolynomialFit(8, kFitX, kFitY, 0, sdRes, coef);
    EXPECT_REL_NEAR(coef[1], 25.875, 1e-14);
    EXPECT_REL_NEAR(sdRes, 22.546063958039, 1e-12);
}

TEST(PolynomialFit, ExactPolynomialsAndShiftedAbscissae)
{
    // y = 1 + 2x - 0.5x^2 exactly: no residual.
    std::vector<double> y{0};
    for (int i = 1; i <= 8; ++i)
        y.push_back(1 + 2.0 * i - 0.5 * i * i);
    std::vector<double> coef(4, 0.0);
    double sdRes = -1;
    PolynomialFit(8, kFitX, y, 2, sdRes, coef);
    EXPECT_NEAR(coef[1], 1, 1e-12);
    EXPECT_NEAR(coef[2], 2, 1e-12);
    EXPECT_NEAR(coef[3], -0.5, 1e-12);
    EXPECT_NEAR(sdRes, 0, 1e-12);

    // Eight points, degree 7: the interpolating polynomial.
    std::vector<double> coef7(9, 0.0);
    PolynomialFit(8, kFitX, kFitY, 7, sdRes, coef7);
    EXPECT_NEAR(sdRes, 0, 1e-9);

    // Abscissae 1000.1 .. 1000.8: the same residual SD as the centred fit.
    std::vector<double> shifted{0};
    for (int i = 1; i <= 8; ++i)
        shifted.push_back(1000 + i / 10.0);
    PolynomialFit(8, shifted, kFitY, 2, sdRes, coef);
    EXPECT_REL_NEAR(sdRes, 0.633127428037, 1e-8);
    EXPECT_REL_NEAR(coef[3], 1.0154761905e+02, 1e-7);
    EXPECT_REL_NEAR(coef[2], -2.0309689286e+05, 1e-7);
    EXPECT_REL_NEAR(coef[1], 1.0154927453e+08, 1e-7);
}

// Six levels in triplicate, as a linearity or calibration set has them.
const std::vector<double> kFitLevelsX =
    OneBased<double>({0, 0, 0, 50, 50, 50, 100, 100, 100, 200, 200, 200, 400, 400, 400, 800, 800, 800});
const std::vector<double> kFitLevelsY = OneBased<double>(
    {0.2, 0.1, 0.3, 51, 49, 52, 99, 101, 100.5, 198, 202, 199, 395, 405, 401, 770, 780, 775});

TEST(PolynomialFit, ReplicatedLevelsUpToOneCoefficientPerLevel)
{
    // R: lm(y ~ poly(x, 5, raw = TRUE)), the interpolating polynomial of the
    // six level means.
    std::vector<double> coef(7, 0.0);
    double sdRes = -1;
    PolynomialFit(18, kFitLevelsX, kFitLevelsY, 5, sdRes, coef);
    const double expected[] = {0.2, 1.02885449735, -0.000513194444444, 2.71412037037e-06, -5.33829365079e-09,
                               3.28703703704e-12};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_REL_NEAR(coef[k], expected[k - 1], 1e-8);
    }
    EXPECT_REL_NEAR(sdRes, 2.61428954095, 1e-10);
}

TEST(PolynomialFit, FarFromZeroTheFitKeepsItsFigures)
{
    // Polynomials at x far from zero beside their range (hand computation):
    // the coefficients of x itself, the fitted values and a residual SD of
    // rounding size. x in steps of 0.1 is not stored exactly, so the sums of
    // a fit formed about the mean of x lose their figures; the data as stored
    // lie on the polynomial to their rounding (exact least squares of them:
    // b0 3.2e-7 for y = 1.5x, the other coefficients within 1e-12).
    const struct {
        const char* what;
        double from, step;
        std::vector<double> b; // y = b0 + b1 x + b2 x^2
    } cases[] = {
        {"y = 2x + 1 at 1e6 .. 1e6 + 0.4", 1e6, 0.1, {1, 2, 0}},
        {"y = 1.5x at 123456.7 .. 123457.5", 123456.7, 0.1, {0, 1.5, 0}},
        {"y = (x - 1e6)^2 / 2 + 3x at 1e6 .. 1e6 + 1.75", 1e6, 0.25, {5e11, 3 - 1e6, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int degree = c.b[2] != 0 ? 2 : 1, n = 8;
        std::vector<double> x{0}, y{0};
        for (int i = 0; i < n; ++i) {
            x.push_back(c.from + c.step * i);
            y.push_back(c.b[2] != 0 ? (x.back() - 1e6) * (x.back() - 1e6) / 2 + 3 * x.back()
                                    : c.b[0] + c.b[1] * x.back());
        }
        std::vector<double> coef(4, 0.0), fitted;
        double sdRes = -1;
        PolynomialFit(n, x, y, degree, sdRes, coef, &fitted);
        for (int j = 0; j <= degree; ++j)
            EXPECT_NEAR(coef[j + 1], c.b[j], 1e-9 * (std::fabs(c.b[j]) + 1) + (j == 0 ? 1e-6 : 0)) << "b" << j;
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(fitted[i], y[i], 1e-12 * std::fabs(y[i])) << i;
        EXPECT_LT(sdRes, 1e-12 * std::fabs(y[n]));
    }
}

TEST(PolynomialFit, FitsThatDoNotExistAreRunTimeErrors)
{
    std::vector<double> twoLevels{0}, manyTwoLevels{0}, yMany{0};
    for (int i = 1; i <= 6; ++i)
        twoLevels.push_back(i <= 3 ? 0.1 : 0.7);
    for (int i = 1; i <= 1000; ++i) {
        manyTwoLevels.push_back(i % 2 ? 0.3 : 1.9);
        yMany.push_back(i * 0.01);
    }
    struct Case {
        const char* name;
        int n;
        std::vector<double> x, y;
        int degree;
        int coefSize;
        int error;
    };
    const Case cases[] = {
        {"all x equal", 5, std::vector<double>(6, 0.3), kFitY, 1, 3, kErrDivisionByZero},
        {"two x levels, degree 2", 6, twoLevels, kFitY, 2, 4, kErrDivisionByZero},
        {"1000 points on two levels, degree 2", 1000, manyTwoLevels, yMany, 2, 4, kErrDivisionByZero},
        {"n <= degree", 3, OneBased<double>({1.1, 2.3, 3.7}), kFitY, 3, 5, kErrDivisionByZero},
        // R gives NA for the seventh coefficient; the last polynomial's norm
        // is rounding left over from six passes, not zero.
        {"six levels in triplicate, degree 6", 18, kFitLevelsX, kFitLevelsY, 6, 8, kErrDivisionByZero},
        {"one point", 1, kFitX, kFitY, 0, 2, kErrDivisionByZero},
        {"no point", 0, kFitX, kFitY, 1, 3, kErrDivisionByZero},
        {"negative degree", 8, kFitX, kFitY, -1, 3, kErrSubscript},
        {"coefficients too short", 8, kFitX, kFitY, 3, 4, kErrSubscript},
        {"x shorter than n", 9, kFitX, kFitY, 1, 3, kErrSubscript},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> coef(c.coefSize, -5.0);
        double sdRes = -5;
        int error = 0;
        try {
            PolynomialFit(c.n, c.x, c.y, c.degree, sdRes, coef);
        } catch (const VbError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(sdRes, -5);
        EXPECT_EQ(coef, std::vector<double>(c.coefSize, -5.0));
    }
}

} // namespace
} // namespace vq
