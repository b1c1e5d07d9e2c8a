// Expected figures by hand from the rules (ranks, midpoints, scores), and
// ref/roc_reference.R for the demonstration data set.
#include "diagnostic/calc/CutoffSelection.h"

#include "DiagnosticGroups.h"
#include "stats/MessageLog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Count;
using test::GeneratedGroup;
using test::Group;
using test::MessageLog;
using test::Sorted;

// SelectCutoff emits this message when a percentile rank falls outside 1..N. The failure cases
// compare it word for word, so it must match the emitted text exactly.
const char* const kTooExtreme =
    "Specified percentile as cut-off could not be computed because too extreme in relation to sample size";

// Builds a 1-based group with a zero placeholder in slot 0 and the value i·1.5 at index i. A rank
// r interpolated between neighbours then reads as 1.5 r, so a result that returned the rank
// instead of the value would fail.
std::vector<float> OneTo(int n)
{
    std::vector<float> g{0.0f};
    for (int i = 1; i <= n; ++i)
        g.push_back(static_cast<float>(i * 1.5));
    return g;
}

TEST(PercentileCutoff, RanksOfTheNonDiseasedGroup)
{
    struct Case {
        double p;
        int n;
        double cutoff;
    };
    // The expected ranks all fit r = p·N/100 + 0.5. For example, 90·25/100 + 0.5 = 23, and
    // 50·10/100 + 0.5 = 5.5, whose fraction averages the 5th and 6th values.
    const Case cases[] = {
        {90, 25, 23 * 1.5},             // r = 23, f = 0
        {95, 10, 10 * 1.5},             // r = 10 = N1: the largest value, nothing read past it
        {50, 10, (5 * 1.5 + 6 * 1.5) / 2}, // r = 5.5
        {20, 10, 2.5 * 1.5},            // r = 2.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        const auto x = OneTo(c.n);
        double cutoff = -1;
        ASSERT_TRUE(PercentileCutoff(c.p, c.n, x, cutoff));
        EXPECT_DOUBLE_EQ(cutoff, c.cutoff);
    }
    // The ranks 0.9, below the first value, and 10.1, past the tenth, must both fail and leave the
    // -1 preset untouched.
    double cutoff = -1;
    EXPECT_FALSE(PercentileCutoff(4, 10, OneTo(10), cutoff));  // r = 0.9
    EXPECT_FALSE(PercentileCutoff(96, 10, OneTo(10), cutoff)); // r = 10.1
    EXPECT_EQ(cutoff, -1);
}

TEST(SelectCutoff, RulesAndLabels)
{
    // The demonstration groups are sorted ascending above slot 0. For the 90th percentile case the
    // rank is 90·25/100 + 0.5 = 23, and the 23rd sorted non-diseased value is 19.25.
    const auto h = Sorted(test::DemoHealthy()), d = Sorted(test::DemoDiseased());
    struct Case {
        CutoffRule rule;
        float value, percentile;
        double cutoff;
        std::string label;
    };
    const Case cases[] = {
        {CutoffRule::kValue, 100.5f, 0, 100.5, "(User-selected cut-off)"},
        {CutoffRule::kPercentile, 0, 90, 19.25, "(User-specified percentile as cut-off)"},
        // roc_reference.R: the best specificity + sensitivity (1.76) and the best correct
        // share (0.88) are both first reached between 13.444 and 13.548.
        {CutoffRule::kMaxSensitivityPlusSpecificity, 0, 0, static_cast<float>((13.444f + 13.548f) / 2.0),
         "(Cut-off corresponding to max Spec+Sens)"},
        {CutoffRule::kMaxCorrect, 0, 0, static_cast<float>((13.444f + 13.548f) / 2.0),
         "(Cut-off corr. to max no classifications)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MessageLog log;
        CutoffChoice choice;
        // The options are {rule, value, percentile}. The non-diseased count and values come before
        // the diseased ones, with 25 in each group. Every successful rule must also leave the log
        // empty.
        ASSERT_TRUE(SelectCutoff({c.rule, c.value, c.percentile}, 25, h, 25, d, choice));
        EXPECT_NEAR(choice.cutoff, c.cutoff, 1e-5);
        EXPECT_EQ(choice.label, c.label);
        EXPECT_TRUE(log.Messages().empty());
    }
}

TEST(SelectCutoff, Failures)
{
    const auto x = OneTo(10);
    struct Case {
        CutoffOptions options;
        std::vector<std::string> messages;
    };
    // With N = 10, the percentiles 4, 0 and 100 give ranks 0.9, 0.5 and 10.5, all outside 1..10.
    // Each is refused with the same single message.
    const Case cases[] = {
        {{CutoffRule::kPercentile, 0, 4}, {kTooExtreme}},
        {{CutoffRule::kPercentile, 0, 0}, {kTooExtreme}},
        {{CutoffRule::kPercentile, 0, 100}, {kTooExtreme}},
    };
    for (const Case& c : cases) {
        MessageLog log;
        CutoffChoice choice;
        EXPECT_FALSE(SelectCutoff(c.options, 10, x, 10, x, choice));
        EXPECT_EQ(log.Messages(), c.messages);
    }
    MessageLog log;
    CutoffChoice choice;
    // An empty non-diseased group (count 0, only the placeholder) makes the max-correct rule fail.
    // The inner routine's message is logged before the outer one.
    EXPECT_FALSE(SelectCutoff({CutoffRule::kMaxCorrect, 0, 0}, 0, Group({}), 10, x, choice));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Error in Cut-off sub for max no of classifications",
                                                         "Error in Cut-off sub"}));
}

// Every non-diseased value lies below every diseased one, so both rules reach a perfect score and
// pick the midpoint of 4 and 10, which is 7.
TEST(OptimumCutoff, NonOverlappingGroupsGiveTheMidpoint)
{
    const auto h = Group({1, 2, 3, 4});
    const auto d = Group({10, 11, 12});
    float a = 0, b = 0;
    ASSERT_TRUE(CutoffMaxSensitivityPlusSpecificity(4, h, 3, d, a));
    ASSERT_TRUE(CutoffMaxCorrect(4, h, 3, d, b));
    EXPECT_FLOAT_EQ(a, 7.0f);
    EXPECT_FLOAT_EQ(b, 7.0f);
}

TEST(OptimumCutoff, RepeatedLargestHealthyValueIsItselfTheCutoff)
{
    // The candidate between the two 4s is 4 itself and already separates.
    const auto h = Group({1, 2, 4, 4});
    const auto d = Group({10, 11, 12});
    float a = 0, b = 0;
    ASSERT_TRUE(CutoffMaxSensitivityPlusSpecificity(4, h, 3, d, a));
    ASSERT_TRUE(CutoffMaxCorrect(4, h, 3, d, b));
    EXPECT_FLOAT_EQ(a, 4.0f);
    EXPECT_FLOAT_EQ(b, 4.0f);
}

TEST(OptimumCutoff, EqualMaximaGiveTheLowestCandidate)
{
    // Scores (specificity + sensitivity) of the candidates 0.99999, 1.5, 2.5, 3.5, 4:
    // 1, 1.5, 1, 1.5, 1; the maximum 1.5 is reached first at 1.5.
    const auto h = Group({1, 3});
    const auto d = Group({2, 4});
    float a = 0;
    ASSERT_TRUE(CutoffMaxSensitivityPlusSpecificity(2, h, 2, d, a));
    EXPECT_FLOAT_EQ(a, 1.5f);
    // Identical groups: every candidate scores 1 (specificity + sensitivity), so the first.
    const auto same = Group({5, 6, 7});
    ASSERT_TRUE(CutoffMaxSensitivityPlusSpecificity(3, same, 3, same, a));
    // The first candidate lies 0.00001 below the smallest value, just as 0.99999 lies below a
    // smallest value of 1.
    EXPECT_FLOAT_EQ(a, static_cast<float>(5.0 - 0.00001));
}

TEST(OptimumCutoff, LargeGroupsAgreeWithEveryCandidateCounted)
{
    // The binary-search counts against a plain count over every value.
    const auto h = Sorted(GeneratedGroup(300, 5, 0)), d = Sorted(GeneratedGroup(250, 6, 30));
    float best = 0;
    ASSERT_TRUE(CutoffMaxSensitivityPlusSpecificity(300, h, 250, d, best));
    // Specificity counts non-diseased values at or below c, and sensitivity counts diseased values
    // above it, each share summed in single precision. Every data value is then tried as a cutoff,
    // and none may score above the chosen one.
    auto score = [&](double c) {
        int n1 = 0, n2 = 0;
        for (int i = 1; i <= 300; ++i)
            n1 += h[i] <= c;
        for (int i = 1; i <= 250; ++i)
            n2 += d[i] > c;
        return static_cast<float>(n1 / 300.0) + static_cast<float>(n2 / 250.0);
    };
    const float atBest = score(best);
    for (int i = 1; i <= 300; ++i)
        EXPECT_LE(score(h[i]), atBest);
    for (int i = 1; i <= 250; ++i)
        EXPECT_LE(score(d[i]), atBest);
    // Confirms the generated group holds 300 values, so the loops above stayed within it.
    EXPECT_EQ(Count(h), 300);
}

} // namespace
} // namespace vq
