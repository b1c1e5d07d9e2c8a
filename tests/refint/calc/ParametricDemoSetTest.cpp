// The six parametric procedures on the demonstration set of reference
// values (Carbamide, N = 158). Expected figures: R (ref/parametric.R)
// recomputes every limit and the measures of the transformed values from
// the formulas, given the parameters that the searches report.
#include "refint/calc/ParametricInterval.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vq {
namespace {

// The 158 values carry one decimal, are held in single precision and come unsorted. Values() sorts
// them.
const float kCarbamide[] = {
    3.1, 6.0, 4.5, 6.8, 4.8, 4.8, 4.3, 5.2, 4.9, 5.7, 6.0, 4.5, 4.5, 4.5, 4.9, 5.9, 3.8, 7.3, 4.0, 5.6, 4.9,
    5.1, 2.7, 4.6, 3.8, 4.2, 4.1, 5.0, 7.6, 4.4, 3.8, 5.3, 3.3, 3.5, 5.0, 5.1, 7.1, 4.6, 4.3, 4.2, 6.1, 6.3,
    3.1, 4.2, 6.5, 4.4, 5.9, 5.6, 5.0, 5.0, 3.5, 5.8, 5.5, 5.3, 5.9, 6.6, 4.1, 3.2, 5.5, 7.1, 5.6, 3.4, 5.3,
    3.5, 4.4, 4.1, 5.4, 3.7, 4.5, 3.2, 4.4, 3.4, 5.5, 3.7, 4.2, 4.3, 4.1, 4.0, 5.1, 4.1, 4.6, 4.1, 3.4, 4.1,
    3.9, 5.0, 4.5, 5.9, 2.9, 4.7, 3.5, 3.9, 4.2, 2.5, 4.0, 3.6, 5.4, 5.5, 3.2, 3.6, 5.2, 4.4, 3.1, 6.4, 4.1,
    5.3, 4.8, 5.5, 4.3, 6.6, 6.1, 5.5, 4.0, 6.9, 5.4, 6.1, 4.2, 4.9, 3.8, 4.2, 3.8, 3.2, 4.9, 5.6, 3.7, 5.5,
    5.3, 5.7, 4.3, 7.6, 4.6, 5.8, 4.7, 5.3, 4.2, 3.1, 4.5, 4.4, 4.3, 6.8, 4.0, 4.8, 4.7, 4.1, 5.5, 3.2, 7.5,
    4.2, 5.2, 3.4, 3.5, 4.3, 5.8, 4.6, 4.8, 5.0, 5.1, 5.6};

std::vector<float> Values()
{
    // Index 0 is a placeholder. The values from index 1 are sorted ascending, so x[1] and x[n] are
    // the smallest and largest.
    std::vector<float> x(1, 0.0f);
    x.insert(x.end(), std::begin(kCarbamide), std::end(kCarbamide));
    std::sort(x.begin() + 1, x.end());
    return x;
}

// The limits run: lower limit, its low and high bound, then the upper limit with its bounds. The
// tolerance applies per case to both arrays.
struct DemoCase {
    RefProcedure procedure;
    double parameter, modulus;
    double limits[6];
    // For kDirect the range is read from the raw values. The largest, 7.6, is held in float as
    // 7.5999999046.
    double measures[6]; // range of the transformed values, mean, SD, skewness, kurtosis
    double tolerance;
};

TEST(ParametricDemoSet, EveryProcedureEqualsTheIndependentComputation)
{
    const DemoCase cases[] = {
        // The untransformed values are single precision, and the library sums
        // them, their mean and deviations in their own precision: the figures
        // stand about 2e-6 from R's double sums.
        {RefProcedure::kDirect, 0, 0,
         {2.6574398335, 2.4193217886, 2.8955578783, 6.8374968832, 6.5993788384, 7.0756149281},
         {2.5, 7.5999999046, 4.7474683584, 1.0646430888, 0.4821773069, -0.0579274320}, 1e-5},
        {RefProcedure::kLog, 0, 0,
         {2.9806883160, 2.8347559292, 3.1341332583, 7.1948476950, 6.8425930527, 7.5652363008},
         {0.9162907319, 2.0281482347, 1.5327597122, 0.2244407443, -0.0779331354, -0.2909381287}, 1e-9},
        {RefProcedure::kPower, 0.125, 0,
         {2.9539129838, 2.7624469345, 3.1544795265, 7.1305199755, 6.7155437095, 7.5631199833},
         {0.9708271358, 2.3084100422, 1.6932257721, 0.2716827984, -0.0067289105, -0.3088422521}, 1e-9},
        {RefProcedure::kExponential, -0.1825, 0,
         {2.9372624337, 2.7311390617, 3.1497818659, 7.1485129741, 6.7114668068, 7.6153587823},
         {2.0073676524, 4.1105553049, 3.1333302086, 0.4379015159, 0.0056608240, -0.3955683734}, 1e-9},
        {RefProcedure::kPowerModulus, 0.125, 1.26875,
         {2.9915188306, 2.8245642378, 3.1684692726, 7.0508339180, 6.6903315183, 7.4179544044},
         {-3.2986540264, 2.7477481968, 0.0003434758, 1.1553531576, -0.0142241244, -0.0014077266}, 1e-9},
        {RefProcedure::kExpoModulus, -0.1825, 1.3625,
         {2.9910652062, 2.8204133388, 3.1702433226, 7.0360869098, 6.6757733905, 7.4074471120},
         {-3.4240524954, 2.8947183399, 0.0008549863, 1.2151721379, -0.0000916474, -0.0058025065}, 1e-9},
    };
    const std::vector<float> x = Values();
    // The size minus the placeholder gives N. The ASSERT catches an array that does not hold 158
    // values.
    const int n = static_cast<int>(x.size()) - 1;
    ASSERT_EQ(n, 158);
    for (const DemoCase& c : cases) {
        ParametricResult r;
        ASSERT_TRUE(RefIntervalParametric(c.procedure, n, x, 4.0f, r));
        // The parameter is compared only for the four procedures whose exponent is searched. The
        // 1e-15 tolerance means the search must land on exactly the expected step.
        if (c.procedure != RefProcedure::kDirect && c.procedure != RefProcedure::kLog) {
            EXPECT_NEAR(r.parameter, c.parameter, 1e-15);
        }
        // The modulus exponent is checked for every procedure, and is expected to be 0 outside the
        // two modulus procedures.
        EXPECT_NEAR(r.modulusExponent, c.modulus, 1e-15);
        const RefLimits& l = r.limits;
        const double got[6] = {l.lowerLimit, l.lowerCiLow, l.lowerCiHigh, l.upperLimit, l.upperCiLow, l.upperCiHigh};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], c.limits[i], c.tolerance) << i;
        // r.transformed is 1-based like x, so its first and last entries give the range of the
        // transformed values.
        const double first = c.procedure == RefProcedure::kDirect ? x[1] : r.transformed[1];
        const double last = c.procedure == RefProcedure::kDirect ? x[n] : r.transformed[n];
        const double measures[6] = {first, last, r.mean, r.sd, r.skewness, r.kurtosis};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(measures[i], c.measures[i], c.tolerance) << i;
        // No procedure flags an outlier on this set.
        EXPECT_EQ(r.outlierCount, 0);
    }
}

} // namespace
} // namespace vq
