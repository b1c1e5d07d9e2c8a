// Simple nonparametric limits. Figures: R (ref/nonparametric.R: quantile
// types 5 and 6, qbinom for the confidence ranks) and hand computation.
#include "refint/calc/NonparEstimates.h"
#include "TestPaths.h"

#include "refint/calc/SequenceValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace vq {
namespace {

using test::Sequence;

// Builds the path of a reference data file under the test source tree.
std::string RefFile(const char* name) { return std::string(VORQEL_TEST_SOURCE) + "/refint/calc/ref/" + name; }

TEST(NonparConfidenceRanks, EveryTableRowEqualsTheBinomialQuantiles)
{
    // Each row holds N followed by its four expected ranks.
    std::ifstream in(RefFile("confidence_ranks.tsv"));
    ASSERT_TRUE(in.good());
    int n = 0, a = 0, b = 0, c = 0, d = 0, rows = 0;
    while (in >> n >> a >> b >> c >> d) {
        int ra = -1, rb = -1, rc = -1, rd = -1;
        // Every N listed in the file must be accepted by the table.
        ASSERT_TRUE(NonparConfidenceTable(n, ra, rb, rc, rd)) << n;
        EXPECT_EQ(ra, a) << n;
        EXPECT_EQ(rb, b) << n;
        EXPECT_EQ(rc, c) << n;
        EXPECT_EQ(rd, d) << n;
        ++rows;
    }
    // The row count catches a missing or truncated file, which would otherwise let the loop pass
    // with nothing checked.
    EXPECT_EQ(rows, 882);
}

TEST(NonparConfidenceRanks, OutsideTheTableNothingIsAssigned)
{
    // Both N lie outside the table. The call must return false and leave all four outputs at -7,
    // so their sum stays -28.
    for (int n : {118, 1001}) {
        int a = -7, b = -7, c = -7, d = -7;
        EXPECT_FALSE(NonparConfidenceTable(n, a, b, c, d));
        EXPECT_EQ(a + b + c + d, -28);
    }
}

TEST(NonparConfidenceRanks, NormalApproximationForLargeN)
{
    struct Case {
        int n, a, b, c, d;
    };
    // N = 1001: h = 1.645 sqrt(1001 * 0.025 * 0.975) = 8.125597.
    for (const Case& k : {Case{1001, 17, 34, 968, 985}, Case{2000, 39, 62, 1939, 1962}}) {
        int a = 0, b = 0, c = 0, d = 0;
        // Above the table the ranks come from the normal approximation. Multiplied by ten, the N =
        // 1001 ranks reappear as the limits in ConfidenceLimitsAreOrderStatisticsFrom120On.
        ASSERT_TRUE(NonparConfidenceLargeNRanks(k.n, a, b, c, d));
        EXPECT_EQ(a, k.a);
        EXPECT_EQ(b, k.b);
        EXPECT_EQ(c, k.c);
        EXPECT_EQ(d, k.d);
    }
    int a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(NonparConfidenceLargeNRanks(5, a, b, c, d)); // rank 0 below 1
}

TEST(NonparSimple, RankRulesEqualRQuantileTypesFiveAndSix)
{
    // The file holds line pairs: a head with N, the two type-5 limits, the median and the two
    // type-6 limits, then the N values.
    std::ifstream in(RefFile("quantile_cases.tsv"));
    ASSERT_TRUE(in.good());
    std::string head, values;
    int cases = 0;
    while (std::getline(in, head) && std::getline(in, values)) {
        std::istringstream h(head), v(values);
        int n = 0;
        double q5lo = 0, q5hi = 0, median = 0, q6lo = 0, q6hi = 0;
        h >> n >> q5lo >> q5hi >> median >> q6lo >> q6hi;
        // Index 0 is a placeholder, because the procedures read the values as x[1..n].
        std::vector<float> x(1, 0.0f);
        double value = 0;
        while (v >> value)
            x.push_back(static_cast<float>(value));
        // The values line must hold exactly the N numbers its head announces.
        ASSERT_EQ(static_cast<int>(x.size()) - 1, n);
        NonparEstimate half, plusOne;
        std::string message;
        ASSERT_TRUE(RefIntervalNonparSimple(n, x, RankRule::kHalf, half, message));
        ASSERT_TRUE(RefIntervalNonparSimple(n, x, RankRule::kPlusOne, plusOne, message));
        // The tolerance is relative, 1e-12 of the expected figure.
        EXPECT_NEAR(half.limits.lowerLimit, q5lo, 1e-12 * q5lo) << n;
        EXPECT_NEAR(half.limits.upperLimit, q5hi, 1e-12 * q5hi) << n;
        EXPECT_NEAR(half.median, median, 1e-12 * median) << n;
        EXPECT_NEAR(plusOne.limits.lowerLimit, q6lo, 1e-12 * q6lo) << n;
        EXPECT_NEAR(plusOne.limits.upperLimit, q6hi, 1e-12 * q6hi) << n;
        ++cases;
    }
    // The case count guards against a short file, as the row count does above.
    EXPECT_EQ(cases, 7);
}

TEST(NonparSimple, SmallestSamplesOfEachRule)
{
    NonparEstimate e;
    std::string message;
    // N = 20, N + 0.5: ranks exactly 1 and 20, no confidence limits.
    ASSERT_TRUE(RefIntervalNonparSimple(20, Sequence(20), RankRule::kHalf, e, message));
    EXPECT_EQ(e.limits.lowerLimit, 1.0);
    EXPECT_EQ(e.limits.upperLimit, 20.0);
    EXPECT_EQ(e.median, 10.5);
    EXPECT_EQ(e.limits.ciEstimated, 0);
    // N + 1: the lower rank 0.975 lies below 1 up to N = 38.
    EXPECT_FALSE(RefIntervalNonparSimple(38, Sequence(38), RankRule::kPlusOne, e, message));
    EXPECT_EQ(message, "The desired lower percentile is too extreme in relation to sample size!\n"
                       "The percentile ranks 0.975 and 38.02 must lie within 1 to N = 38: this rule needs more values.");
    // Here 0.025 * 40 = 1 and 0.975 * 40 = 39, so the limits are the smallest and largest values.
    ASSERT_TRUE(RefIntervalNonparSimple(39, Sequence(39), RankRule::kPlusOne, e, message));
    EXPECT_EQ(e.limits.lowerLimit, 1.0);
    EXPECT_EQ(e.limits.upperLimit, 39.0);
}

// The fewest values each rule takes, as the refusals name them: 0.025 (N + 1)
// reaches 1 at N = 39; 0.025 N + 0.5 at N = 20 (and stays below N - 1).
TEST(NonparSimple, FewestValuesOfEachRule)
{
    // Both settings of the flag give the same fewest counts for either rule.
    EXPECT_EQ(FewestValuesForRanks(RankRule::kPlusOne, true), 39);
    EXPECT_EQ(FewestValuesForRanks(RankRule::kPlusOne, false), 39);
    EXPECT_EQ(FewestValuesForRanks(RankRule::kHalf, true), 20);
    EXPECT_EQ(FewestValuesForRanks(RankRule::kHalf, false), 20);
    // The fit check agrees with the counts at their edge. For the half rule at N = 19 the lower
    // rank is 0.025 * 19 + 0.5 = 0.975, below 1.
    EXPECT_FALSE(PercentileRanksFit(RankRule::kPlusOne, 38, true));
    EXPECT_TRUE(PercentileRanksFit(RankRule::kPlusOne, 39, true));
    EXPECT_FALSE(PercentileRanksFit(RankRule::kHalf, 19, false));
}

TEST(NonparSimple, ConfidenceLimitsAreOrderStatisticsFrom120On)
{
    // Values 10 i make each order statistic's rank readable.
    auto tens = [](int n) {
        std::vector<float> x = Sequence(n);
        for (float& v : x)
            v *= 10;
        return x;
    };
    struct Case {
        int n;
        int ci;
        double a, b, c, d;
    };
    // N = 119 is the last without bounds and 120 the first with them. At 120 the bounds are ranks
    // 1, 7, 114 and 120, so the upper high bound is the largest value.
    const Case cases[] = {
        {40, 0, 0, 0, 0, 0},
        {119, 0, 0, 0, 0, 0},
        {120, 1, 10, 70, 1140, 1200},
        {249, 1, 20, 120, 2380, 2480},
        {1000, 1, 170, 340, 9670, 9840},
        {1001, 1, 170, 340, 9680, 9850},
    };
    for (const Case& k : cases) {
        NonparEstimate e;
        std::string message;
        ASSERT_TRUE(RefIntervalNonparSimple(k.n, tens(k.n), RankRule::kHalf, e, message));
        EXPECT_EQ(e.limits.ciEstimated, k.ci) << k.n;
        // Limits left out say why, with N.
        EXPECT_EQ(NonparConfidenceGapLine(k.n),
                  k.ci == 1 ? std::string() : "N = " + std::to_string(k.n) + "; the confidence limits need N >= 120.");
        if (k.ci == 1) {
            EXPECT_EQ(e.limits.lowerCiLow, k.a) << k.n;
            EXPECT_EQ(e.limits.lowerCiHigh, k.b) << k.n;
            EXPECT_EQ(e.limits.upperCiLow, k.c) << k.n;
            EXPECT_EQ(e.limits.upperCiHigh, k.d) << k.n;
        }
    }
}

TEST(NonparSimple, WholeNumberRanksAreExactUpToTheLargestCount)
{
    // N + 1 with N + 1 a multiple of 40: ranks (N + 1)/40 and 39 (N + 1)/40.
    for (int n : {39, 79, 32759}) {
        NonparEstimate e;
        std::string message;
        ASSERT_TRUE(RefIntervalNonparSimple(n, Sequence(n), RankRule::kPlusOne, e, message));
        // N + 1 is a multiple of 40, so integer division gives the rank exactly. The limit is then
        // an order statistic itself, with no interpolation. For N = 32759: 32760 / 40 = 819 and 39
        // * 32760 / 40 = 31941, both exact in float.
        EXPECT_EQ(e.limits.lowerLimit, (n + 1) / 40);
        EXPECT_EQ(e.limits.upperLimit, 39 * (n + 1) / 40);
    }
}

} // namespace
} // namespace vq
