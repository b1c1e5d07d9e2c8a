// Expected figures: by hand (SE = sqrt(p (1 - p) / n), limits p -/+ 1.96
// SE held within 0 and 1) and ref/roc_reference.R for the demonstration
// data set.
#include "diagnostic/calc/SensitivitySpecificity.h"

#include "DiagnosticGroups.h"
#include "stats/MessageLog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Group;
using test::MessageLog;
using test::Sorted;

// For 9 of 10, SE = sqrt(0.9 x 0.1 / 10) = 0.0949, and the limits 0.9 -/+ 0.1859 give 0.7141 and
// 1.0859, with the upper limit held at 1; 0 of 10 gives SE 0 and both limits 0.
TEST(EstimateProportion, LimitsHeldWithinZeroAndOne)
{
    const ProportionEstimate nine = EstimateProportion(9, 10, 1.96);
    EXPECT_DOUBLE_EQ(nine.p, 0.9);
    EXPECT_NEAR(nine.se, 0.09486832981, 1e-11);
    EXPECT_NEAR(nine.lower, 0.71405807358, 1e-10);
    EXPECT_EQ(nine.upper, 1.0); // 1.0859 lowered
    const ProportionEstimate none = EstimateProportion(0, 10, 1.96);
    EXPECT_EQ(none.p, 0.0);
    EXPECT_EQ(none.se, 0.0);
    EXPECT_EQ(none.lower, 0.0);
    EXPECT_EQ(none.upper, 0.0);
}

TEST(SensitivitySpecificityAtCutoff, CutoffBelowEveryValueAndAtTheLargestHealthyValue)
{
    const auto h = Group({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const auto d = Group({5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    // A cut-off of 0.5 lies below every value: no healthy value is at or below it and every
    // diseased value is above it, so both proportions sit at an end with SE 0.
    SensitivitySpecificityFigures f = SensitivitySpecificityAtCutoff(10, h, 10, d, {0.5, ""});
    EXPECT_EQ(f.specificity.p, 0.0);
    EXPECT_EQ(f.specificity.se, 0.0);
    EXPECT_EQ(f.specificity.lower, 0.0);
    EXPECT_EQ(f.specificity.upper, 0.0);
    EXPECT_EQ(f.sensitivity.p, 1.0);
    EXPECT_EQ(f.sensitivity.lower, 1.0);
    EXPECT_EQ(f.sensitivity.upper, 1.0);
    // At 10 every healthy value is at or below the cut-off, and of the diseased values only 11 to
    // 14 lie above it: 4 of 10.
    f = SensitivitySpecificityAtCutoff(10, h, 10, d, {10, ""});
    EXPECT_EQ(f.specificity.p, 1.0);
    EXPECT_DOUBLE_EQ(f.sensitivity.p, 0.4); // a value equal to the cut-off is negative
}

TEST(EvaluateSensitivitySpecificityFigures, DemoDataSetAtTheNinetiethPercentile)
{
    const auto h = Sorted(test::DemoHealthy()), d = Sorted(test::DemoDiseased());
    SensitivitySpecificityFigures f;
    // The 90th-percentile cut-off is 19.25; 23 of 25 healthy values (0.92, SE sqrt(0.92 x 0.08 /
    // 25) = 0.0543) and 12 of 25 diseased values (0.48) fall on their own sides of it.
    ASSERT_TRUE(EvaluateSensitivitySpecificityFigures({CutoffRule::kPercentile, 0, 90}, 25, h, 25, d, f));
    EXPECT_NEAR(f.cutoff.cutoff, 19.25, 1e-6);
    EXPECT_DOUBLE_EQ(f.specificity.p, 0.92);
    EXPECT_NEAR(f.specificity.se, 0.05425863987, 1e-11);
    EXPECT_DOUBLE_EQ(f.sensitivity.p, 0.48);
    EXPECT_NEAR(f.sensitivity.se, 0.09991996797, 1e-11);
}

TEST(EvaluateSensitivitySpecificityFigures, CutoffFailureShowsItsOwnMessageOnly)
{
    const auto x = Group({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    MessageLog log;
    SensitivitySpecificityFigures f;
    // A 4th percentile of 10 values is too extreme, and the failure reports only the cut-off's
    // message, with nothing added by the figures routine.
    EXPECT_FALSE(EvaluateSensitivitySpecificityFigures({CutoffRule::kPercentile, 0, 4}, 10, x, 10, x, f));
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "Specified percentile as cut-off could not be computed because too extreme in relation to sample size"}));
}

} // namespace
} // namespace vq
