// Duplicate-data Deming regression in any unit and far from 0: one data set
// times a factor from 1e-6 to 1e11 and plus an offset from 1e2 to 1e7 gives
// the slope, intercept and ratio of the same data in double precision.
// Expected figures: ref/deming_duplicate_units.R.
#include "regression/calc/Deming.h"

#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

struct UnitCase {
    double factor;
    double offset;
    double b, a, lambda;
};

const UnitCase kUnitCases[] = {
    {1e-06, 0, 1.0444958072, 1.0944814776e-07, 0.6000000000},
    {0.001, 0, 1.0444958072, 1.0944814776e-04, 0.6000000000},
    {18, 0, 1.0444958072, 1.9700666597e+00, 0.6000000000},
    {1000, 0, 1.0444958072, 1.0944814776e+02, 0.6000000000},
    {1e+06, 0, 1.0444958072, 1.0944814776e+05, 0.6000000000},
    {1e+11, 0, 1.0444958072, 1.0944814776e+10, 0.6000000000},
    {1, 100, 1.0444958072, -4.3401325759e+00, 0.6000000000},
    {1, 10000, 1.0444958072, -4.4484862422e+02, 0.6000000000},
    {1, 100000, 1.0444958072, -4.4494712756e+03, 0.6000000000},
    {1, 1e+06, 1.0444958072, -4.4495697785e+04, 0.5999999996},
    {1, 1e+07, 1.0444958072, -4.4495796225e+05, 0.5999999940},
};

std::vector<double> InUnit(std::vector<double> v, const UnitCase& c)
{
    for (size_t i = 1; i < v.size(); ++i)
        v[i] = v[i] * c.factor + c.offset;
    return v;
}

TEST(DemingDuplicateUnits, TheSameLineInAnyUnitAndFarFromZero)
{
    const auto x1 = OneBased<double>({1.0, 2.1, 2.9, 4.2, 5.0, 6.1});
    const auto x2 = OneBased<double>({1.2, 1.9, 3.1, 3.8, 5.2, 5.9});
    const auto y1 = OneBased<double>({1.3, 2.2, 3.4, 4.1, 5.6, 6.3});
    const auto y2 = OneBased<double>({1.1, 2.4, 3.0, 4.5, 5.2, 6.5});
    for (const UnitCase& c : kUnitCases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.factor << " + " << c.offset);
        const RegressionResult r =
            AnalyseDemingDuplicate(6, InUnit(x1, c), InUnit(x2, c), InUnit(y1, c), InUnit(y2, c), {});
        ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
        EXPECT_REL_NEAR(r.fit.b, c.b, 1e-6);
        EXPECT_REL_NEAR(r.fit.lambda, c.lambda, 1e-6);
        // The intercept far from 0 is the difference of two large figures:
        // it is as exact as the slope times the offset allows.
        EXPECT_NEAR(r.fit.a, c.a, 1e-6 * std::fabs(c.a) + 1e-6 * c.b * (c.offset + 6.1) * c.factor);
    }
}

} // namespace
} // namespace vq
