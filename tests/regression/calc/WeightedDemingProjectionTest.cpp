// Where a weighted Deming fit cannot weight a point: a round projects it
// onto the current line at 0 or below. The fit names the point and the
// round; the analysis names the fit too (all rows, or the jackknife's refit
// leaving a row out).
// Expected figures: ref/weighted_deming_projection.R (the rounds in double
// precision; its output in ref/weighted_deming_projection.out).
#include "regression/calc/WeightedDeming.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/ParallelBlocks.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OneBased;

// Columns M2 (x) and M3 (y) of a comparison set whose methods hardly
// correlate.
const std::vector<double> kComparisonX = OneBased<double>({
    14.148, 13.815, 13.137, 12.915, 13.985, 13.713, 13.561, 12.609, 14.369, 14.240, 13.669, 12.998, 13.755,
    14.251, 14.750, 14.972, 15.211, 14.535, 13.612, 14.302, 13.928, 14.516, 13.717, 12.991, 14.180, 13.489,
    13.418, 13.816, 14.572, 14.310, 13.267, 14.430});
const std::vector<double> kComparisonY = OneBased<double>({
    24.006, 21.654, 23.307, 21.499, 24.086, 25.544, 22.286, 23.449, 25.568, 24.222, 21.732, 23.685, 21.000,
    24.029, 23.011, 23.659, 24.040, 23.738, 23.439, 22.888, 25.990, 24.877, 24.557, 24.734, 22.203, 23.616,
    23.953, 23.704, 23.299, 24.292, 22.327, 23.406});

std::vector<double> WithX(int row, double value)
{
    std::vector<double> x = kComparisonX;
    x.at(static_cast<size_t>(row)) = value;
    return x;
}

WeightingOptions SquaredWeights()
{
    WeightingOptions w;
    w.exponent = 2;
    w.truncation = 0;
    return w;
}

// A fit of the five points with exponent 2, no truncation: whether it ran
// and the point it named.
struct FitOutcome {
    bool done = false;
    ProjectedPoint failure;
};

FitOutcome FitFive(const std::vector<float>& x, const std::vector<float>& y, float lambda)
{
    WeightedDemingFit fit;
    int16_t flag = 0;
    FitOutcome out;
    out.done = FitWeightedDeming(WeightedDemingPoints{5, &x, &y}, lambda, 0, 2, fit, flag, nullptr, &out.failure);
    return out;
}

TEST(FitWeightedDeming, NamesThePointProjectedBelowZero)
{
    // A falling line whose first point lies near x = 0, above the line.
    const FitOutcome fit =
        FitFive(OneBased<float>({0.5f, 2, 4, 6, 8}), OneBased<float>({14, 9.5f, 6, 4.5f, 2}), 1);
    const ProjectedPoint& failure = fit.failure;
    EXPECT_FALSE(fit.done);
    EXPECT_EQ(failure.sample, 1);
    EXPECT_EQ(failure.round, 1);
    EXPECT_TRUE(failure.inX);
    EXPECT_REL_NEAR(failure.projected, -0.0165982255, 1e-4);
    EXPECT_EQ(failure.leftOut, 0);
}

TEST(FitWeightedDeming, LeavesTheFailureUnnamedWhenItRunsOrFailsOtherwise)
{
    const std::vector<float> x = OneBased<float>({2, 4, 6, 8, 10});
    const std::vector<float> y = OneBased<float>({2.2f, 3.9f, 6.3f, 7.8f, 10.4f});
    const FitOutcome runs = FitFive(x, y, 1);
    EXPECT_TRUE(runs.done);
    EXPECT_FALSE(runs.failure.Named());
    // Lambda 0: the start fails, no round is made.
    const FitOutcome fails = FitFive(x, y, 0);
    EXPECT_FALSE(fails.done);
    EXPECT_FALSE(fails.failure.Named());
}

TEST(AnalyseWeightedDemingSingle, NamesTheFitAndRoundThatCannotWeightAPoint)
{
    const struct {
        const char* what;
        int row;         // the x cell that holds 1e-39
        int leftOut;     // 0: the fit on all rows
        int round;
        double projected; // x
    } cases[] = {
        {"the fit on all rows", 17, 0, 1, -0.00434024846},
        {"the refit without row 6", 16, 6, 2, -0.000337048547},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(threads);
            const int before = SetCalculationThreads(threads);
            test::MessageLog log;
            const WeightedDemingResult w = AnalyseWeightedDemingSingle(32, WithX(c.row, 1e-39), kComparisonY, 1,
                                                                       SquaredWeights(), RegressionOptions{});
            SetCalculationThreads(before);
            const RegressionResult& r = w.run;
            EXPECT_EQ(r.status, RegressionStatus::kNotComputed);
            EXPECT_EQ(r.reached, RegressionStage::kNone);
            EXPECT_EQ(r.message, " No convergence in iterative Weighted Deming analysis ");
            EXPECT_TRUE(log.Messages().empty());
            EXPECT_EQ(r.projected.sample, c.row);
            EXPECT_EQ(r.projected.leftOut, c.leftOut);
            EXPECT_EQ(r.projected.round, c.round);
            EXPECT_TRUE(r.projected.inX);
            EXPECT_REL_NEAR(r.projected.projected, c.projected, 1e-3);
        }
    }
}

TEST(AnalyseWeightedDemingSingle, ARunThatGoesThroughNamesNoPoint)
{
    test::MessageLog log;
    const WeightedDemingResult w =
        AnalyseWeightedDemingSingle(32, kComparisonX, kComparisonY, 1, SquaredWeights(), RegressionOptions{});
    EXPECT_NE(w.run.status, RegressionStatus::kNotComputed);
    EXPECT_FALSE(w.run.projected.Named());
}

} // namespace
} // namespace vq
