// Bootstrap limits. Figures: R with the Wichmann-Hill generator from the
// seeds 4, 4, 4 (ref/nonparametric.R).
#include "refint/calc/BootstrapEstimates.h"

#include "stats/ParallelBlocks.h"
#include "stats/Resampling.h"

#include "refint/calc/SequenceValues.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::Sequence;

// Each case gives N, the number of replications b, the rank rule, the expected median, and each
// limit followed by its low and high bound. The bounds lie symmetric about their limit. For
// example, 2.0175 - 0.359372746 and 3.675627254 - 2.0175 both equal 1.658127254.
struct BootstrapCase {
    int n;
    int b;
    RankRule rule;
    double median, lower, lowerLo, lowerHi, upper, upperLo, upperHi;
};

TEST(Bootstrap, FiguresEqualTheIndependentResampling)
{
    // The first two cases differ only in the rule. The median stays 20.15 and only the limits
    // move.
    const BootstrapCase cases[] = {
        {40, 200, RankRule::kHalf, 20.15, 2.0175, 0.359372746, 3.675627254, 38.94, 37.219128822, 40.660871178},
        {40, 200, RankRule::kPlusOne, 20.15, 1.587625, 0.065997221, 3.109252779, 39.396, 37.927382083,
         40.864617917},
        {20, 5, RankRule::kHalf, 11.4, 1.4, 0.498996393, 2.301003607, 19.8, 19.064333635, 20.535666365},
    };
    for (const BootstrapCase& k : cases) {
        BootstrapFigures f;
        std::string message;
        // The expected figures are fixed numbers, so BootstrapPercentiles must give the same
        // result every time for the same N, values and b.
        ASSERT_TRUE(BootstrapPercentiles(k.n, Sequence(k.n), k.b, k.rule, f, message));
        // BootstrapLimits turns the raw bootstrap figures into the RefLimits layout that the
        // simple nonparametric procedure also fills.
        const RefLimits l = BootstrapLimits(f);
        EXPECT_NEAR(f.median, k.median, 1e-9);
        EXPECT_NEAR(l.lowerLimit, k.lower, 1e-9);
        EXPECT_NEAR(l.lowerCiLow, k.lowerLo, 1e-8);
        EXPECT_NEAR(l.lowerCiHigh, k.lowerHi, 1e-8);
        EXPECT_NEAR(l.upperLimit, k.upper, 1e-9);
        EXPECT_NEAR(l.upperCiLow, k.upperLo, 1e-8);
        EXPECT_NEAR(l.upperCiHigh, k.upperHi, 1e-8);
        // Bootstrap limits carry confidence bounds even at N = 20, where the simple procedure
        // gives none below 120.
        EXPECT_EQ(l.ciEstimated, 1);
    }
}

TEST(Bootstrap, DrawsTheResamplesOfTheLibrarysStandardError)
{
    BootstrapFigures f;
    std::string message;
    ASSERT_TRUE(BootstrapPercentiles(20, Sequence(20), 200, RankRule::kHalf, f, message));
    double se = 0;
    int16_t flag = 0;
    ASSERT_TRUE(BootstrapSePercentile(20, Sequence(20), 2.5, se, flag));
    // The lower SD from 200 replications must equal the standard error computed separately at 2.5
    // percent, so both draw the same resamples.
    EXPECT_DOUBLE_EQ(f.lowerSd, se);
    EXPECT_NEAR(se, 0.9493584186, 1e-9);
}

TEST(Bootstrap, ManyValuesOnAnyNumberOfThreadsDrawTheStandardErrorsResamples)
{
    // Enough values for the replications to be spread over threads.
    const std::vector<float> values = Sequence(2001);
    double lowerSe = 0, upperSe = 0;
    int16_t flag = 0;
    // The reference errors are computed once, under the thread count in force before the loop.
    ASSERT_TRUE(BootstrapSePercentile(2001, values, 2.5, lowerSe, flag));
    ASSERT_TRUE(BootstrapSePercentile(2001, values, 97.5, upperSe, flag));
    BootstrapFigures first;
    // One thread comes first, so first is filled before the 3- and 8-thread runs are compared with
    // it.
    for (const int threads : {1, 3, 8}) {
        // SetCalculationThreads returns the previous count. It is restored before the ASSERT, so a
        // failing run cannot leave a changed setting for later tests.
        const int before = SetCalculationThreads(threads);
        BootstrapFigures f;
        std::string message;
        const bool ok = BootstrapPercentiles(2001, values, 200, RankRule::kHalf, f, message);
        SetCalculationThreads(before);
        ASSERT_TRUE(ok);
        EXPECT_DOUBLE_EQ(f.lowerSd, lowerSe) << threads << " threads";
        EXPECT_DOUBLE_EQ(f.upperSd, upperSe) << threads << " threads";
        // At one thread first is still default, so the SD comparison is skipped.
        if (threads != 1) {
            EXPECT_EQ(f.lowerSd, first.lowerSd);
            EXPECT_EQ(f.upperSd, first.upperSd);
        }
        // This must come before the checks below. At one thread they then compare f with itself,
        // and at 3 and 8 threads with the one-thread figures.
        if (threads == 1)
            first = f;
        EXPECT_EQ(f.median, first.median);
        EXPECT_EQ(f.lower, first.lower);
        EXPECT_EQ(f.upper, first.upper);
    }
}

TEST(Bootstrap, RefusedCountsAndRanks)
{
    struct Refusal {
        int n;
        int b;
        RankRule rule;
        const char* message;
    };
    // b = 4 and b = -3 get the same refusal. With N + 1 at N = 38 the ranks are 0.025 * 39 = 0.975
    // and 0.975 * 39 = 38.025, shown as 38.02, and both lie outside 1..38.
    const Refusal refusals[] = {
        {20, 4, RankRule::kHalf, "No. of bootstrap replications < 5: No analysis!"},
        {20, -3, RankRule::kHalf, "No. of bootstrap replications < 5: No analysis!"},
        {38, 200, RankRule::kPlusOne,
         "Error\nThe percentile ranks 0.975 and 38.02 must lie within 1 to N = 38: this rule needs more values."},
    };
    for (const Refusal& r : refusals) {
        BootstrapFigures f;
        // The sentinel -1 shows whether a refused call wrote any figure.
        f.median = ResultFigure::AsHeld(-1);
        std::string message;
        EXPECT_FALSE(BootstrapPercentiles(r.n, Sequence(r.n), r.b, r.rule, f, message)) << r.b;
        EXPECT_EQ(message, r.message) << r.b;
        EXPECT_EQ(f.median, -1) << "nothing is handed back";
    }
    // N = 39 with N + 1: positions exactly 1 and 39.
    BootstrapFigures f;
    std::string message;
    // Here 0.025 * 40 = 1 and 0.975 * 40 = 39 fall exactly on the bounds. With b = 5, the smallest
    // count not refused, the run is accepted.
    EXPECT_TRUE(BootstrapPercentiles(39, Sequence(39), 5, RankRule::kPlusOne, f, message));
}

} // namespace
} // namespace vq
