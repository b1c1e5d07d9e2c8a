// Figures formed again from the values as typed. Expected figures: exact
// rational arithmetic on the decimals and NumPy's least-squares polynomial
// (typed_figures_cases.py beside this file).
#include "stats/TypedFigures.h"

#include "stats/OneBased.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

TEST(TypedFigures, MomentsOfTheValuesAsTyped)
{
    // Symmetric about 2.36: the third moment is 0 as typed (its doubles
    // give 6.9E-19), the kurtosis -0.6849112426035503.
    const std::vector<double> symmetric = OneBased<double>({2.31, 2.35, 2.36, 2.37, 2.41});
    const ReckonedMoments m = CentralMoments(5, TypedValues(5, symmetric));
    EXPECT_TRUE(m.third.MayBeZero());
    EXPECT_TRUE(MomentSkewness(m).MayBeZero());
    EXPECT_NEAR(MomentKurtosis(m).Value(), -0.6849112426035503, 1e-15);
    EXPECT_NEAR(m.mean.Value(), 2.36, 1e-15);
    // Skewed values: skewness 1.1946631446083573, kurtosis -0.15668225253453172.
    const std::vector<double> skewed = OneBased<double>({1.2, 1.9, 2.4, 3.3, 7.8});
    const ReckonedMoments s = CentralMoments(5, TypedValues(5, skewed));
    EXPECT_FALSE(MomentSkewness(s).MayBeZero());
    EXPECT_NEAR(MomentSkewness(s).Value(), 1.1946631446083573, 1e-14);
    EXPECT_NEAR(MomentKurtosis(s).Value(), -0.15668225253453172, 1e-14);
}

TEST(TypedFigures, SinglesStandForTheirOwnShortestText)
{
    // 4.4 as typed in both samples: the singles' means differ by 1.7E-08
    // in binary, as typed by nothing.
    const std::vector<float> p = OneBased<float>({1.1f, 2.2f, 3.3f, 4.4f, 5.5f, 6.6f, 7.7f});
    const std::vector<float> q = OneBased<float>({1.2f, 2.1f, 3.3f, 4.5f, 5.4f, 6.7f, 7.6f});
    const Reckoned difference = ReckonedMean(7, TypedValues(7, q)) - ReckonedMean(7, TypedValues(7, p));
    EXPECT_TRUE(difference.MayBeZero());
    // Widened to double, the same as singles.
    const std::vector<double> widened(q.begin(), q.end());
    EXPECT_TRUE((ReckonedMean(7, TypedValues(7, widened, true)) - ReckonedMean(7, TypedValues(7, q))).MayBeZero());
    EXPECT_FALSE(VariesAsTyped(3, OneBased<float>({0.7f, 0.7f, 0.7f})));
    EXPECT_TRUE(VariesAsTyped(3, TypedValues(3, OneBased<double>({0.7, 0.7, 0.70000000001}))));
}

TEST(TypedFigures, ValueAtARank)
{
    const std::vector<Reckoned> v = TypedValues(4, OneBased<double>({1.5, 2.5, 4.0, 7.25}));
    EXPECT_EQ(ReckonedAtRank(v, 2).Value(), 2.5);
    EXPECT_NEAR(ReckonedAtRank(v, 2.5).Value(), 3.25, 1e-15);
    // Between -0.3 and 0.7 at 0.3 of the way: 0 as typed, though the rank
    // 1.3 in double is 1.3000000000000000444 (a fraction 4.4e-17 more).
    const std::vector<Reckoned> w = TypedValues(2, OneBased<double>({-0.3, 0.7}));
    EXPECT_TRUE(ReckonedAtRank(w, 1.3).MayBeZero());
    // At a tenth of a millionth from there, the value is that.
    EXPECT_FALSE(ReckonedAtRank(w, 1.3000001).MayBeZero());
    EXPECT_NEAR(ReckonedAtRank(w, 1.3000001).Value(), 1e-7, 1e-15);
}

TEST(TypedFigures, PolynomialOfTheValuesAsTyped)
{
    // Points typed on y = 0.25 x^2 - 1.5 x + 3.2 lie on the parabola fitted
    // to them, and its coefficients are those.
    const std::vector<double> x = OneBased<double>({0.3, 1.1, 2.7, 3.4, 5.9, 7.25});
    const std::vector<double> y = OneBased<double>({2.7725, 1.8525, 0.9725, 0.99, 3.0525, 5.465625});
    const std::vector<Reckoned> tx = TypedValues(6, x), ty = TypedValues(6, y);
    const TypedPolynomial parabola = FitPolynomialAsTyped(6, tx, ty, 2);
    EXPECT_TRUE(OnThePolynomial(6, tx, ty, parabola));
    EXPECT_TRUE((parabola.coef[1] - Reckoned::Typed(3.2)).MayBeZero());
    EXPECT_TRUE((parabola.coef[2] - Reckoned::Exact(-1.5)).MayBeZero());
    EXPECT_TRUE((parabola.coef[3] - Reckoned::Exact(0.25)).MayBeZero());
    // Fitted with a cubic, its x^3 coefficient is 0; a line leaves them off.
    const TypedPolynomial cubic = FitPolynomialAsTyped(6, tx, ty, 3);
    EXPECT_TRUE(cubic.coef[4].MayBeZero());
    EXPECT_FALSE(OnThePolynomial(6, tx, ty, FitPolynomialAsTyped(6, tx, ty, 1)));
    // Measured values: NumPy's cubic.
    const std::vector<double> mx = OneBased<double>({0.5, 1.3, 2.2, 3.8, 4.1, 5.6, 6.9, 8.4});
    const std::vector<double> my = OneBased<double>({2.31, 2.95, 4.12, 7.70, 8.05, 12.9, 17.4, 24.6});
    const TypedPolynomial measured = FitPolynomialAsTyped(8, TypedValues(8, mx), TypedValues(8, my), 3);
    const double expected[] = {1.918931911773188, 0.5238040312165555, 0.2358030479913507, 0.002651243523510031};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(measured.coef[static_cast<std::size_t>(k) + 1].Value(), expected[k], 1e-12 * std::fabs(expected[k]))
            << "x^" << k;
        EXPECT_FALSE(measured.coef[static_cast<std::size_t>(k) + 1].MayBeZero());
    }
    EXPECT_FALSE(OnThePolynomial(8, TypedValues(8, mx), TypedValues(8, my), measured));
}

} // namespace
} // namespace vq
