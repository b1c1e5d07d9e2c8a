// The ROC areas of the demonstration data sets in other units and far from
// 0. Expected figures: ref/roc_units.R (the share of pairs in order, on the
// values as single precision holds them) and ref/roc_se_units.R (the
// standard error of the paired comparison).
#include "diagnostic/calc/Classification.h"
#include "diagnostic/calc/CutoffSelection.h"
#include "diagnostic/calc/PairedRocAreas.h"
#include "diagnostic/calc/RocCurve.h"

#include "DiagnosticGroups.h"

#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

std::vector<float> RocInUnit(const std::vector<float>& g, double factor, double offset)
{
    std::vector<float> out{0.0f};
    for (std::size_t i = 1; i < g.size(); ++i)
        out.push_back(static_cast<float>(static_cast<double>(g[i]) * factor + offset));
    return out;
}

struct RocUnitCase {
    double factor, offset;
    double single, paired1, paired2; // the single test; the two paired tests
};

// roc_units.R
const RocUnitCase kRocUnitCases[] = {
    {9.9999999999999995e-07, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {0.001, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {1, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {18, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {100, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {1000, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {1000000, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {10000000000, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {100000000000, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {1e+20, 0, 0.8880000000, 0.8752000000, 0.9360000000},
    {1, 100, 0.8880000000, 0.8752000000, 0.9360000000},
    {1, 1000, 0.8880000000, 0.8752000000, 0.9360000000},
    {1, 10000, 0.8880000000, 0.8752000000, 0.9360000000},
    {1, 100000, 0.8880000000, 0.8752000000, 0.9360000000},
    {1, 1000000, 0.8888000000, 0.8760000000, 0.9368000000},
    {1, 10000000, 0.8880000000, 0.8808000000, 0.9360000000},
};

TEST(RocUnits, AreaIsTheShareOfPairsInAnyUnitAndAtAnyOffset)
{
    float base = 0;
    ASSERT_TRUE(RocArea(25, test::DemoHealthy(), 25, test::DemoDiseased(), base));
    for (const RocUnitCase& c : kRocUnitCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.factor << " + " << c.offset);
        const auto h = RocInUnit(test::DemoHealthy(), c.factor, c.offset);
        const auto d = RocInUnit(test::DemoDiseased(), c.factor, c.offset);
        RocCurve curve;
        ASSERT_TRUE(BuildRocCurve(25, h, 25, d, curve));
        EXPECT_NEAR(curve.area, c.single, 1e-6);
        // The curve starts with every value positive and ends with every
        // value negative, whatever the magnitude.
        EXPECT_EQ(curve.specificity[1], 0.0f);
        EXPECT_EQ(curve.sensitivity[1], 1.0f);
        EXPECT_EQ(curve.specificity[51], 1.0f);
        EXPECT_EQ(curve.sensitivity[51], 0.0f);
        if (c.offset == 0) {
            EXPECT_EQ(curve.area, base); // the same figure, not only a near one
        }

        const PairedTests tests{{25, h},
                                {25, RocInUnit(test::DemoDiseased1(), c.factor, c.offset)},
                                {25, RocInUnit(test::DemoHealthy2(), c.factor, c.offset)},
                                {25, RocInUnit(test::DemoDiseased2(), c.factor, c.offset)}};
        RocComparison compared;
        ASSERT_TRUE(CompareRocAreas(tests, false, compared));
        EXPECT_NEAR(compared.curve1.area, c.paired1, 1e-6);
        EXPECT_NEAR(compared.curve2.area, c.paired2, 1e-6);
    }
}

struct RocSeUnitCase {
    double factor, se;
};

// roc_se_units.R
const RocSeUnitCase kRocSeUnitCases[] = {
    {1e-41, 0.0250588564},
    {1.0000000000000001e-31, 0.0250587676},
    {9.9999999999999996e-24, 0.0250587658},
    {9.9999999999999998e-13, 0.0250587659},
    {1, 0.0250587666},
    {88.400000000000006, 0.0250587669},
    {6020000000000, 0.0250587680},
    {1e+19, 0.0250587658},
    {1e+20, 0.0250587650},
};

// The standard error of the paired comparison, whose correlations of the
// two tests are formed in single precision, in units where the products of
// the deviations would underflow (1e-23 and below) or overflow (1e19 and
// above) single precision.
TEST(RocUnits, PairedStandardErrorInAnyUnit)
{
    for (const RocSeUnitCase& c : kRocSeUnitCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.factor);
        const PairedTests tests{{25, RocInUnit(test::DemoHealthy(), c.factor, 0)},
                                {25, RocInUnit(test::DemoDiseased1(), c.factor, 0)},
                                {25, RocInUnit(test::DemoHealthy2(), c.factor, 0)},
                                {25, RocInUnit(test::DemoDiseased2(), c.factor, 0)}};
        RocComparison compared;
        ASSERT_TRUE(CompareRocAreas(tests, true, compared));
        // The group means and SDs are formed in single precision (of the
        // subnormal singles of 1e-41, about five digits): as at 1.
        EXPECT_NEAR(compared.se, c.se, 1e-6);
    }
}

// Two neighbours one unit in the last place apart, in different groups, are
// told apart: the cut-off between them is the lower, never the upper.
TEST(RocUnits, AdjacentSingleValuesAreSplit)
{
    const float a = 16777216.0f; // 2^24: the next single value is 2^24 + 2
    const float b = 16777218.0f;
    EXPECT_EQ(CutBetween(a, b), a);
    EXPECT_EQ(CutBetween(a, a), a);
    EXPECT_EQ(CutBetween(1.0f, 2.0f), 1.5f);
    EXPECT_LT(CutBelow(2.521e11f), static_cast<double>(2.521e11f));
    EXPECT_LT(CutBelow(3.0e38f), static_cast<double>(3.0e38f));
    EXPECT_LT(CutBelow(-3.0e38f), static_cast<double>(-3.0e38f));
    EXPECT_NEAR(CutBelow(1.0f), 0.99999, 1e-12); // at ordinary values as before

    float area = 0;
    ASSERT_TRUE(RocArea(3, test::Group({a, a, a}), 3, test::Group({b, b, b}), area));
    EXPECT_EQ(area, 1.0f);
}

// The optimum cut-off of groups that do not overlap lies between them at
// any magnitude.
TEST(RocUnits, OptimumCutoffSeparatesGroupsFarFromZero)
{
    const auto h = RocInUnit(test::Group({1, 2, 3, 4}), 1e11, 0);
    const auto d = RocInUnit(test::Group({5, 6, 7, 8}), 1e11, 0);
    float cutoff = 0;
    ASSERT_TRUE(CutoffMaxSensitivityPlusSpecificity(4, h, 4, d, cutoff));
    EXPECT_EQ(cutoff, 4.5e11f);
}

} // namespace
} // namespace vq
