// Runs test. Figures: the worked cases of the program's table and normal
// approximation (moments checked against R), and exact probabilities from
// R by enumerating every arrangement (tests/stats/ref/runs_exact.R).
#include "stats/RunsTest.h"

#include "MessageLog.h"
#include "Tolerance.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace vq {
namespace {

const char* const kNs = " n.s. ";

// A series (index 0 unused) of `first` values of one kind and `second` of
// the other in `runs` runs, starting with the first kind: every block holds
// one value except the first block of each kind, which takes the rest.
// The first kind is negative unless `firstPositive`.
template <class T = double>
std::vector<T> Series(int first, int second, int runs, bool firstPositive = false)
{
    const int blocksFirst = (runs + 1) / 2;
    const int blocksSecond = runs / 2;
    const T a = firstPositive ? T(1.5) : T(-1.5);
    const T b = -a;
    std::vector<T> v = {T(0)};
    for (int block = 0; block < runs; ++block) {
        const bool isFirst = block % 2 == 0;
        const int index = block / 2;
        const int size = index > 0 ? 1 : isFirst ? first - (blocksFirst - 1) : second - (blocksSecond - 1);
        v.insert(v.end(), static_cast<size_t>(size), isFirst ? a : b);
    }
    return v;
}

std::string Classify(const std::vector<double>& x)
{
    std::string text = "unset";
    int16_t err = 0;
    EXPECT_TRUE(RunsTest(static_cast<int>(x.size()) - 1, x, text, err));
    EXPECT_EQ(err, 0);
    return text;
}

TEST(RunsTest, TableOfCriticalNumbersOfRuns)
{
    struct Case {
        int n1, n2, runs;
        const char* text;
    };
    const Case cases[] = {
        {2, 8, 2, " P < 0.05"},  {2, 8, 3, kNs},
        {2, 7, 2, kNs},          // empty cell
        {5, 9, 3, " P < 0.01"},  {5, 9, 4, "0.01 < P < 0.05"},  {5, 9, 5, kNs},
        {10, 10, 4, " P < 0.001"}, {10, 10, 5, "0.001 < P < 0.01"}, {10, 10, 6, "0.01 < P < 0.05"},
        {10, 10, 7, kNs},        {10, 10, 2, " P < 0.001"},
        {3, 10, 2, " P < 0.01"}, {3, 10, 3, "0.01 < P < 0.05"}, {3, 10, 4, kNs},
        {3, 5, 2, kNs},          {4, 4, 2, kNs},                 {3, 7, 2, " P < 0.05"},
        {7, 7, 2, " P < 0.001"}, {7, 7, 3, "0.001 < P < 0.01"}, {7, 7, 4, "0.01 < P < 0.05"}, {7, 7, 5, kNs},
        {7, 9, 3, " P < 0.001"}, {6, 10, 5, "0.01 < P < 0.05"}, {6, 10, 6, kNs},
        {9, 10, 5, "0.001 < P < 0.01"}, {8, 10, 6, "0.01 < P < 0.05"},
        {1, 9, 2, kNs}, // N1 of 1 is outside the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n1 << " and " << c.n2 << " in " << c.runs << " runs");
        // Which kind is the smaller group, and which sign starts, makes no difference.
        EXPECT_EQ(Classify(Series(c.n1, c.n2, c.runs)), c.text);
        EXPECT_EQ(Classify(Series(c.n1, c.n2, c.runs, true)), c.text);
        if (c.runs % 2 == 0) {
            EXPECT_EQ(Classify(Series(c.n2, c.n1, c.runs)), c.text);
        }
    }
}

TEST(RunsTest, NormalApproximationFromElevenOfEachSign)
{
    double mean = 0, variance = 0;
    RunsNormalMoments(11, 11, mean, variance);
    EXPECT_EQ(mean, 12);
    EXPECT_REL_NEAR(variance, 5.2380952380952381, 1e-15); // R
    RunsNormalMoments(11, 30, mean, variance);
    EXPECT_REL_NEAR(mean, 17.097560975609756, 1e-15);
    EXPECT_REL_NEAR(variance, 6.0758477096966095, 1e-15);
    RunsNormalMoments(15, 4000, mean, variance);
    EXPECT_REL_NEAR(mean, 30.887920298879202, 1e-15);
    EXPECT_REL_NEAR(variance, 0.21509712493604294, 1e-14);

    struct Case {
        int runs;
        const char* text; // z from R
    };
    const Case cases[] = {
        {4, " P < 0.001"},       // z -3.2770
        {5, "0.001 < P < 0.01"}, // z -2.8401
        {7, "0.01 < P < 0.05"},  // z -1.9662
        {8, kNs},                // z -1.5293
        {20, kNs},               // too many runs is not significant
    };
    for (const Case& c : cases)
        EXPECT_EQ(Classify(Series(11, 11, c.runs)), c.text) << c.runs;
}

TEST(RunsTest, ExactProbabilityAgreesWithEnumeration)
{
    struct Case {
        int n1, n2, runs;
        double p; // R, every arrangement enumerated
    };
    const Case cases[] = {
        {5, 12, 2, 0.00032320620555914673},  {5, 12, 3, 0.0027472527472527475},  {5, 12, 4, 0.016968325791855202},
        {5, 12, 5, 0.063186813186813184},    {5, 12, 8, 0.57870071105365228},    {10, 11, 2, 5.6702843080552062e-06},
        {10, 11, 4, 0.00056986357295954818}, {10, 11, 7, 0.034889259347463682},  {10, 11, 8, 0.092045725172660159},
        {3, 15, 2, 0.0024509803921568627},   {3, 15, 6, 0.55392156862745101},    {3, 15, 7, 1},
        {7, 14, 3, 0.00018059855521155831},  {7, 14, 6, 0.027347781217750257},   {2, 30, 2, 0.0040322580645161289},
        {2, 30, 3, 0.064516129032258063},    {2, 30, 5, 1},                      {1, 40, 2, 0.04878048780487805},
        {4, 11, 2, 0.0014652014652014652},   {4, 11, 4, 0.054945054945054944},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n1 << " and " << c.n2 << " in " << c.runs << " runs");
        EXPECT_REL_NEAR(RunsLowerTailProbability(c.n1, c.n2, c.runs), c.p, 1e-12);
        EXPECT_REL_NEAR(RunsLowerTailProbability(c.n2, c.n1, c.runs), c.p, 1e-12);
    }
    EXPECT_EQ(RunsLowerTailProbability(0, 12, 1), 1.0);
}

TEST(RunsTest, BeyondTheTableWithTheSmallerGroupUpToTenUsesTheExactProbability)
{
    struct Case {
        int n1, n2, runs;
        const char* text; // from the exact P of R
    };
    const Case cases[] = {
        {5, 12, 2, " P < 0.001"},        // P 0.00032
        {5, 12, 3, "0.001 < P < 0.01"},  // P 0.0027
        {5, 12, 4, "0.01 < P < 0.05"},   // P 0.017
        {5, 12, 5, kNs},                 // P 0.063
        {10, 11, 4, " P < 0.001"},       // P 0.00057
        {10, 11, 5, "0.001 < P < 0.01"}, // P 0.0027
        {10, 11, 7, "0.01 < P < 0.05"},  // P 0.035
        {10, 11, 8, kNs},                // P 0.092
        {7, 14, 3, " P < 0.001"},        // P 0.00018
        {3, 15, 2, "0.001 < P < 0.01"},  // P 0.0025
        {3, 15, 3, "0.01 < P < 0.05"},   // P 0.022
        {2, 30, 3, kNs},                 // P 0.065
        {4, 11, 3, "0.01 < P < 0.05"},   // P 0.011
        {4, 11, 4, kNs},                 // P 0.055
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n1 << " and " << c.n2 << " in " << c.runs << " runs");
        EXPECT_EQ(Classify(Series(c.n1, c.n2, c.runs)), c.text);
        EXPECT_EQ(Classify(Series(c.n1, c.n2, c.runs, true)), c.text);
    }
}

TEST(RunsTest, ZeroCountsWithTheNonNegativeButIsASignOfItsOwn)
{
    // Two negatives before eight non-negatives: 2 runs, " P < 0.05".
    EXPECT_EQ(Classify({0, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1}), " P < 0.05");
    // Zeros are counted with the non-negative values...
    EXPECT_EQ(Classify({0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0}), " P < 0.05");
    // ...but a zero among positives makes runs of its own: 4 runs.
    EXPECT_EQ(Classify({0, -1, -1, 1, 1, 1, 0, 1, 1, 1, 1}), kNs);
}

TEST(RunsTest, DegenerateSeriesAreNotSignificant)
{
    const std::vector<double> cases[] = {
        {0},
        {0, 2.5},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12},
        std::vector<double>(30, 0.0),
    };
    for (const auto& x : cases)
        EXPECT_EQ(Classify(x), kNs) << x.size();
    std::string text;
    int16_t err = 0;
    ASSERT_TRUE(RunsTest(-3, std::vector<double>{0}, text, err));
    EXPECT_EQ(text, kNs);
    EXPECT_EQ(err, 0);
}

TEST(RunsTest, SinglePrecisionValuesClassAlike)
{
    std::string text;
    int16_t err = 0;
    const auto x = Series<float>(5, 12, 2);
    ASSERT_TRUE(RunsTest(17, x, text, err));
    EXPECT_EQ(text, " P < 0.001");
    const auto y = Series<float>(10, 10, 5);
    ASSERT_TRUE(RunsTest(20, y, text, err));
    EXPECT_EQ(text, "0.001 < P < 0.01");
}

TEST(RunsTest, CountBeyondTheArrayFailsWithTheMessage)
{
    test::MessageLog log;
    std::string text = "as set";
    int16_t err = 0;
    EXPECT_FALSE(RunsTest(5, std::vector<double>{0, 1, -1, 1}, text, err));
    EXPECT_EQ(err, 1);
    EXPECT_EQ(text, "as set");
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in Linearity test"});
}

TEST(RunsTest, LargestSeriesDoesNotOverflow)
{
    // 16383 negatives then 16384 positives: 2 runs, far below the mean.
    std::vector<double> x(1, 0.0);
    x.insert(x.end(), 16383, -1.0);
    x.insert(x.end(), 16384, 1.0);
    EXPECT_EQ(Classify(x), " P < 0.001");
}

// --- along x ---------------------------------------------------------------

std::string ClassifyAlongX(const std::vector<double>& x, const std::vector<double>& v)
{
    std::string text = "unset";
    int16_t err = 0;
    EXPECT_TRUE(RunsTestAlongX(static_cast<int>(v.size()) - 1, x, v, text, err));
    EXPECT_EQ(err, 0);
    return text;
}

TEST(RunsTestAlongX, TakesTheValuesInAscendingX)
{
    // Five negatives, then twelve positives along x (2 runs, " P < 0.001"),
    // entered as the rows of a worksheet: alternately from the two ends.
    const std::vector<double> along = Series(5, 12, 2);
    std::vector<double> x{0}, v{0};
    for (int lo = 1, hi = 17; lo <= hi; ++lo, --hi) {
        x.push_back(lo);
        v.push_back(along[static_cast<size_t>(lo)]);
        if (hi != lo) {
            x.push_back(hi);
            v.push_back(along[static_cast<size_t>(hi)]);
        }
    }
    EXPECT_EQ(Classify(v), kNs); // the rows' order
    EXPECT_EQ(ClassifyAlongX(x, v), " P < 0.001");
}

TEST(RunsTestAlongX, ValuesAtDistinctXInAscendingOrderGiveTheTestOfTheRows)
{
    const std::vector<double> series[] = {Series(5, 12, 2), Series(10, 10, 5), Series(3, 6, 2, true),
                                          {0, -1, -1, 1, 1, 1, 0, 1, 1, 1, 1}};
    for (const auto& v : series) {
        std::vector<double> ascending{0};
        for (size_t i = 1; i < v.size(); ++i)
            ascending.push_back(0.5 * static_cast<double>(i));
        SCOPED_TRACE(v.size());
        EXPECT_EQ(ClassifyAlongX(ascending, v), Classify(v));
    }
}

// Twelve levels of x, two values at each: +3 and -1 (mean +1) at the six
// lower levels, -3 and +1 (mean -1) at the six upper ones. Along x the
// means run ++++++------: 2 runs of 6 and 6, " P < 0.01" by the table
// (exact P(R <= 2) = 0.0022, tests/regression/calc/ref/runs_ties.py).
// Value by value the signs alternate in either order within the levels.
TEST(RunsTestAlongX, ValuesAtOneXCountOnceByTheirMean)
{
    const auto levels = [](bool plusFirst, bool reversedRows) {
        std::vector<double> x{0}, v{0};
        for (int level = 1; level <= 12; ++level) {
            const double mean = level <= 6 ? 1 : -1;
            const double pair[2] = {mean + 2, mean - 2};
            for (int k = 0; k < 2; ++k) {
                x.push_back(level * 10.0);
                v.push_back(pair[plusFirst ? k : 1 - k]);
            }
        }
        if (reversedRows) {
            std::reverse(x.begin() + 1, x.end());
            std::reverse(v.begin() + 1, v.end());
        }
        return std::make_pair(x, v);
    };
    for (bool plusFirst : {true, false}) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::to_string(plusFirst) + " " + std::to_string(reversed));
            const auto [x, v] = levels(plusFirst, reversed);
            EXPECT_EQ(ClassifyAlongX(x, v), " P < 0.01");
        }
    }
    EXPECT_EQ(Classify(levels(true, false).second), kNs);
    EXPECT_EQ(Classify(levels(false, false).second), kNs);
}

TEST(RunsTestAlongX, TiesReduceTheSeries)
{
    // Every x equal: one mean, no test.
    EXPECT_EQ(ClassifyAlongX({0, 7, 7, 7, 7, 7, 7}, {0, -1, -1, -1, 1, 1, 1}), kNs);
    // Ties in threes: the means of the threes in ascending x are the series
    // tested. Here -1, -1, ..., then +1, ...: the series (5 of one sign, 12
    // of the other, 2 runs) that the test of 17 rows calls " P < 0.001".
    const std::vector<double> means = Series(5, 12, 2);
    std::vector<double> x{0}, v{0};
    for (size_t i = means.size() - 1; i >= 1; --i) {
        for (double offset : {-4.0, 0.5, 3.5}) { // mean 0: the mean of the three is means[i]
            x.push_back(static_cast<double>(i));
            v.push_back(means[i] + offset);
        }
    }
    EXPECT_EQ(Classify(means), " P < 0.001");
    EXPECT_EQ(ClassifyAlongX(x, v), " P < 0.001");
}

TEST(RunsTestAlongX, TheMeanAtOneXDoesNotDependOnTheOrderOfItsRows)
{
    // Five positive levels, a level of three rows whose values cancel, five
    // negative levels. Added in row order, 0.7, -0.4 and -0.3 give 0 in two
    // orders and -5.6e-17 in the four others: a mean of 0 would count with
    // the positives and add a run (" P < 0.01" against "0.01 < P < 0.05" in
    // the table for 5 and 6). Every order of the three rows must give one
    // class.
    std::vector<double> three{-0.4, -0.3, 0.7};
    std::set<std::string> classes;
    do {
        std::vector<double> x{0}, v{0};
        for (int i = 1; i <= 5; ++i) {
            x.push_back(i);
            v.push_back(1);
        }
        for (double t : three) {
            x.push_back(6);
            v.push_back(t);
        }
        for (int i = 7; i <= 11; ++i) {
            x.push_back(i);
            v.push_back(-1);
        }
        classes.insert(ClassifyAlongX(x, v));
    } while (std::next_permutation(three.begin(), three.end()));
    EXPECT_EQ(classes.size(), 1u) << *classes.begin() << " / " << *classes.rbegin();
}

// A mean at one x is 0 only where the values there sum to 0 as typed,
// however small a real mean is beside the others: five levels of +1, a
// level of the values in `tie`, five levels of -1. A tie that sums to 0
// adds a run of its own (3 runs of 6 and 5, "0.01 < P < 0.05" in the
// table); one that does not counts with its sign (2 runs, " P < 0.01").
// Where the values as typed are given (the residuals from the line as
// typed beside residuals that rounding left), they decide.
TEST(RunsTestAlongX, AMeanAtOneXIsZeroOnlyWhereItsValuesAsTypedSumToZero)
{
    const auto classify = [](const std::vector<double>& tie, const std::vector<Reckoned>& typedTie) {
        std::vector<double> x{0}, v{0};
        std::vector<Reckoned> typed(1);
        for (int i = 1; i <= 11; ++i) {
            const std::size_t count = i == 6 ? tie.size() : 1;
            for (std::size_t k = 0; k < count; ++k) {
                x.push_back(i);
                v.push_back(i == 6 ? tie[k] : i < 6 ? 1.0 : -1.0);
                typed.push_back(i == 6 && !typedTie.empty() ? typedTie[k] : Reckoned::Typed(v.back()));
            }
        }
        std::string text = "unset";
        int16_t err = 0;
        EXPECT_TRUE(RunsTestAlongX(static_cast<int>(v.size()) - 1, x, v, text, err,
                                   typedTie.empty() ? std::vector<Reckoned>{} : typed));
        return text;
    };
    const struct {
        const char* what;
        std::vector<double> tie;
        std::vector<Reckoned> typed;
        const char* text;
    } cases[] = {
        {"0.7, -0.4, -0.3", {0.7, -0.4, -0.3}, {}, "0.01 < P < 0.05"},
        {"-0.3, 0.7, -0.4", {-0.3, 0.7, -0.4}, {}, "0.01 < P < 0.05"},
        {"3e-13 and -1e-13: mean 1e-13", {3e-13, -1e-13}, {}, " P < 0.01"},
        {"-3e-13 and 1e-13: mean -1e-13", {-3e-13, 1e-13}, {}, " P < 0.01"},
        {"rounding of residuals 0 as typed", {2e-17, -1e-17}, {Reckoned(), Reckoned()}, "0.01 < P < 0.05"},
        {"residuals as typed of 2e-17 and -1e-17", {2e-17, -1e-17},
         {Reckoned::Typed(2e-17), Reckoned::Typed(-1e-17)}, " P < 0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(classify(c.tie, c.typed), c.text);
    }
}

TEST(RunsTestAlongX, ShortArraysFailAsTheTestOfTheRows)
{
    test::MessageLog log;
    std::string text = "as set";
    int16_t err = 0;
    EXPECT_FALSE(RunsTestAlongX(5, std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, -1, 1}, text, err));
    EXPECT_EQ(err, 1);
    EXPECT_EQ(text, "as set");
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in Linearity test"});
}

} // namespace
} // namespace vq
