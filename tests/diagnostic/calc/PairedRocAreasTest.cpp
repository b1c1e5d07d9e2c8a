// Expected figures: ref/roc_reference.R (the worked example of the binormal
// terms, the demonstration data set of two paired tests).
#include "diagnostic/calc/PairedRocAreas.h"

#include "DiagnosticGroups.h"
#include "stats/LibMessage.h"
#include "stats/MessageLog.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Group;
using test::MessageLog;

TestGroup Of(const std::vector<float>& x) { return TestGroup{test::Count(x), x}; }

TEST(SePairedFromTerms, WorkedExample)
{
    BinormalTerms t1, t2;
    ASSERT_TRUE(BinormalAreaTerms(0, 1, 1, 1, 10, 10, t1));
    ASSERT_TRUE(BinormalAreaTerms(0, 1, 2, 1, 10, 10, t2));
    EXPECT_NEAR(t1.f, 0.21969564472, 1e-10);
    EXPECT_NEAR(t1.g, -0.10984782236, 1e-10);
    EXPECT_DOUBLE_EQ(t1.varA, 0.25);
    EXPECT_DOUBLE_EQ(t1.varB, 0.1);
    EXPECT_DOUBLE_EQ(t1.covAB, 0.05);
    EXPECT_NEAR(t1.variance, 0.01085988967, 1e-11);
    EXPECT_NEAR(t2.f, 0.103776874348, 1e-11);
    EXPECT_NEAR(t2.g, -0.103776874348, 1e-11);
    EXPECT_NEAR(t2.variance, 0.003230891895, 1e-12);
    double se = 0, c = 0;
    ASSERT_TRUE(SePairedFromTerms(t1, t2, 0.5, 0.5, 10, 10, se, &c));
    EXPECT_NEAR(c, 0.002564924323, 1e-12);
    EXPECT_NEAR(se, 0.094662204274, 1e-11);
    ASSERT_TRUE(SePairedFromTerms(t1, t2, 0, 0, 10, 10, se, &c));
    EXPECT_EQ(c, 0.0);
    EXPECT_NEAR(se, 0.11870459791, 1e-10);
}

TEST(BinormalAreaTerms, EqualMeansAndRefusals)
{
    BinormalTerms t;
    ASSERT_TRUE(BinormalAreaTerms(3, 1, 3, 2, 10, 10, t));
    EXPECT_EQ(t.a, 0.0);
    EXPECT_EQ(t.g, 0.0);
    EXPECT_NEAR(t.f, 1 / std::sqrt(6.283185308 * 1.25), 1e-12);
    EXPECT_FALSE(BinormalAreaTerms(3, 1, 2.9, 2, 10, 10, t)); // diseased mean below
    EXPECT_FALSE(BinormalAreaTerms(3, 1, 4, 0, 10, 10, t));   // diseased SD 0
}

TEST(SePairedFromTerms, PerfectlyCorrelatedTwinsGiveZeroOrRefuse)
{
    BinormalTerms t;
    ASSERT_TRUE(BinormalAreaTerms(0, 1, 1, 1, 10, 10, t));
    double se = -1;
    // W = 0 up to rounding: either a tiny se or the refusal of a negative W.
    if (SePairedFromTerms(t, t, 1, 1, 10, 10, se)) {
        EXPECT_NEAR(se, 0, 1e-7);
    }
}

PairedTests Demo()
{
    return {Of(test::DemoHealthy()), Of(test::DemoDiseased1()), Of(test::DemoHealthy2()), Of(test::DemoDiseased2())};
}

TEST(CompareRocAreas, DemoDataSet)
{
    MessageLog log;
    RocComparison r;
    ASSERT_TRUE(CompareRocAreas(Demo(), true, r));
    EXPECT_NEAR(r.curve1.area, 0.8752, 1e-6);
    EXPECT_NEAR(r.curve2.area, 0.936, 1e-6);
    EXPECT_NEAR(r.diff, 0.0608, 1e-6);
    EXPECT_NEAR(r.se, 0.02505876661, 1e-6);
    EXPECT_NEAR(r.t, 2.0104, 1e-9);
    EXPECT_NEAR(r.lower, 0.0104218556, 1e-6);
    EXPECT_NEAR(r.upper, 0.1111781444, 1e-6);
    EXPECT_TRUE(log.Messages().empty());
}

// A non-diseased group whose values are all equal has no correlation with
// the other test's: the run goes on without it (rh counts as 0, and with
// that group's SD of 0 the standard error does not depend on it), and the
// one message names the test and the group, shown as a note.
TEST(CompareRocAreas, EqualNonDiseasedValuesNameTheirTestAndGroup)
{
    for (const int constant : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "test " << constant);
        MessageLog log;
        PairedTests t = Demo();
        TestGroup& healthy = constant == 1 ? t.healthy1 : t.healthy2;
        healthy = Of(std::vector<float>(26, 7.25f));
        RocComparison r;
        ASSERT_TRUE(CompareRocAreas(t, true, r));
        EXPECT_TRUE(std::isfinite(r.se));
        const std::string line =
            "Diagnostic test " + std::to_string(constant) + ": every value of the non-diseased group is 7.25.";
        ASSERT_EQ(log.Messages(), std::vector<std::string>{"Error in correlation computation\n" + line});
        EXPECT_EQ(LibraryFailureNote(log.Messages().front()), "Left out: the correlation coefficient.\n" + line);
    }
}

// A diseased group whose values are one value in single precision: its SD
// is 0 and the standard error cannot be had. Where the values differ as
// the worksheet holds them (33554431 .. 33554433, all 33554432 in single
// precision, which the lines of the program's boxes show as 3.355443E+07),
// the line says so and names single precision; it calls them the same only
// where they are.
TEST(CompareRocAreas, ADiseasedGroupOneValueInSinglePrecisionOnlyIsNotCalledTheSame)
{
    const struct {
        bool variesAsHeld;
        const char* line;
    } cases[] = {
        {true, "Diagnostic test 1: the values of the diseased group differ, but the single precision the analysis "
               "computes in holds every one as 3.355443E+07, so their SD is 0."},
        {false, "Diagnostic test 1: every value of the diseased group is the same (SD 0)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MessageLog log;
        PairedTests t = Demo();
        t.diseased1 = Of(std::vector<float>(t.diseased1.x.size(), 33554432.0f));
        t.diseased1.variesAsHeld = c.variesAsHeld;
        double se = 0;
        EXPECT_FALSE(SeRocAreasPaired(t, se));
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_EQ(log.Messages().back(), "Error in SEarea ROC-Curve computation routine\n" + std::string(c.line));
    }
}

// Test 2 a copy of test 1, whole numbers above 2^24 (where single precision
// holds even numbers only), its last three values in each group 1 above as
// typed: single precision holds every one as test 1's of its row, so the
// two tests are alike there and the variance of the difference of the
// areas is 0 up to rounding. Where the values differ as the worksheet
// holds them, the line says so and names single precision; it calls the
// tests alike only where they are (the copy as typed, or no values as held
// to tell).
TEST(CompareRocAreas, TestsAlikeInSinglePrecisionOnlyAreNotCalledAlike)
{
    const std::vector<double> healthy{16781316, 16781816, 16783916, 16787116, 16782016, 16781816, 16782616, 16788116,
        16782116, 16787816, 16786816, 16782016, 16785316, 16784416, 16784116, 16792116,
        16781716, 16781316, 16791116, 16784016, 16782416, 16783416, 16783716, 16791316,
        16782516, 16782516, 16785916, 16785416, 16791316, 16789316};
    const std::vector<double> diseased{16809216, 16788916, 16805916, 16819216, 16818716, 16801316, 16806516, 16796016,
        16801816, 16789216, 16809216, 16805016, 16793416, 16796316, 16812316, 16798516,
        16828516, 16829616, 16819016, 16788916, 16788616, 16793616, 16795716, 16810516,
        16818116, 16803316, 16806916, 16803816, 16787816, 16801716};
    const auto group = [](const std::vector<double>& typed, double lastThreeAbove, bool held) {
        TestGroup g;
        g.n = static_cast<int>(typed.size());
        g.x.push_back(0.0f);
        g.held.push_back(0.0);
        for (std::size_t i = 0; i < typed.size(); ++i) {
            const double v = typed[i] + (i + 3 >= typed.size() ? lastThreeAbove : 0.0);
            g.x.push_back(static_cast<float>(v));
            g.held.push_back(v);
        }
        g.variesAsHeld = true;
        if (!held)
            g.held.clear();
        return g;
    };
    const std::string first = "Error in SEarea ROC-Curve computation routine\n";
    const std::string alike = "The variance of the difference of the areas comes out below 0: the two tests are "
                              "alike (correlation 1, the same binormal a and b), so it is 0 up to rounding.";
    const struct {
        double above;
        bool held;
        std::string line;
    } cases[] = {
        {1, true,
         "The variance of the difference of the areas comes out below 0: the values of the two tests differ, but "
         "the single precision the analysis computes in holds every value of test 2 as test 1's of its row, so "
         "there the tests are alike (correlation 1, the same binormal a and b) and it is 0 up to rounding."},
        {0, true, alike},
        {1, false, alike},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const PairedTests t{group(healthy, 0, c.held), group(diseased, 0, c.held), group(healthy, c.above, c.held),
                            group(diseased, c.above, c.held)};
        MessageLog log;
        double se = 0;
        EXPECT_FALSE(SeRocAreasPaired(t, se));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{first + c.line});
    }
}

TEST(CompareRocAreas, IdenticalTestsAndNoStandardError)
{
    PairedTests same{Of(test::DemoHealthy()), Of(test::DemoDiseased()), Of(test::DemoHealthy()),
                     Of(test::DemoDiseased())};
    RocComparison r;
    ASSERT_TRUE(CompareRocAreas(same, false, r));
    EXPECT_EQ(r.diff, 0.0f);
    EXPECT_FALSE(r.withSe);
}

// Each test's diseased values are its non-diseased ones in another order:
// the means of each test's groups are equal as typed (7.7 and 5.2), though
// their single-precision sums in another order are not; the binormal terms
// take them as equal (a = 0), and both areas are 1/2 (counted), their
// difference 0.
TEST(CompareRocAreas, GroupsOfEqualMeansAsTypedAreNoRefusal)
{
    const int order[] = {3, 7, 1, 10, 5, 0, 8, 2, 9, 4, 6, 12, 11};
    std::vector<float> h1{0.0f}, d1{0.0f}, h2{0.0f}, d2{0.0f};
    for (int i = 0; i < 13; ++i) {
        h1.push_back(static_cast<float>(1.1 * (i + 1)));
        h2.push_back(static_cast<float>(0.7 * (i + 1) + 0.3));
    }
    for (int i = 0; i < 13; ++i) {
        d1.push_back(h1[static_cast<std::size_t>(order[i]) + 1]);
        d2.push_back(h2[static_cast<std::size_t>(order[(i + 5) % 13]) + 1]);
    }
    PairedTests t{Of(h1), Of(d1), Of(h2), Of(d2)};
    MessageLog log;
    RocComparison r;
    ASSERT_TRUE(CompareRocAreas(t, true, r));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(r.diff, 0.0);
    EXPECT_TRUE(r.withSe);
    EXPECT_TRUE(std::isfinite(r.se));
}

TEST(CompareRocAreas, ReversedTestsKeepTheLimitsWithinMinusOneAndOne)
{
    const auto low = Group({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const auto high = Group({11, 12, 13, 14, 15, 16, 17, 18, 19, 20.5});
    PairedTests t{Of(low), Of(high), Of(high), Of(low)};
    MessageLog log;
    RocComparison r;
    ASSERT_TRUE(CompareRocAreas(t, false, r));
    EXPECT_EQ(r.diff, -1.0f);
    // With the paired SE the second test's diseased mean lies below.
    EXPECT_FALSE(CompareRocAreas(t, true, r));
    // One failure, one message, naming the test (means 15.55 and 5.5 by
    // hand).
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Error in SEarea ROC-Curve computation routine\n"
                                                        "Diagnostic test 2: the mean of the diseased group (5.5) lies "
                                                        "below that of the non-diseased group (15.55)."}));
}

TEST(CompareRocAreas, UnequalSizesRefusedOnlyWithTheStandardError)
{
    PairedTests t = Demo();
    t.healthy2.n = 20;
    RocComparison r;
    ASSERT_TRUE(CompareRocAreas(t, false, r));
    MessageLog log;
    EXPECT_FALSE(CompareRocAreas(t, true, r));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "Paired ROC-Curve comparison can not be performed because of unequal sample sizes"});
}

TEST(SeRocAreasPaired, ConstantNonDiseasedGroupCountsAsNoCorrelation)
{
    PairedTests t = Demo();
    t.healthy2 = Of(Group({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    MessageLog log;
    double se = -1;
    ASSERT_TRUE(SeRocAreasPaired(t, se));
    EXPECT_GT(se, 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in correlation computation\n"
                                                       "Diagnostic test 2: every value of the non-diseased group is 5."});
}

// A test compared with itself: W is 0 up to rounding, a tiny se or, below
// 0, the refusal that says so.
TEST(SeRocAreasPaired, ATestComparedWithItselfGivesZeroOrNamesTheRounding)
{
    const std::vector<float> healthy[] = {Group({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                                          Group({1, 2, 3, 4, 5, 6, 7, 8, 9, 11})};
    const std::vector<float> diseased[] = {Group({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
                                           Group({5, 6, 7, 8, 9, 10, 11, 12, 13, 15})};
    int refused = 0;
    for (const auto& h : healthy) {
        for (const auto& d : diseased) {
            const PairedTests t{Of(h), Of(d), Of(h), Of(d)};
            MessageLog log;
            double se = -1;
            if (SeRocAreasPaired(t, se)) {
                EXPECT_NEAR(se, 0, 1e-6);
                EXPECT_TRUE(log.Messages().empty());
            } else {
                ++refused;
                EXPECT_EQ(se, -1);
                EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                              "Error in SEarea ROC-Curve computation routine\n"
                                              "The variance of the difference of the areas comes out below 0: the "
                                              "two tests are alike (correlation 1, the same binormal a and b), so "
                                              "it is 0 up to rounding."});
            }
        }
    }
    // IEEE double arithmetic rounds the second diseased group's W below 0.
    EXPECT_GT(refused, 0);
}

TEST(SeRocAreasPaired, ConstantDiseasedGroupFails)
{
    PairedTests t = Demo();
    t.diseased1 = Of(Group({30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30,
                            30, 30, 30}));
    MessageLog log;
    double se = -1;
    EXPECT_FALSE(SeRocAreasPaired(t, se));
    EXPECT_EQ(se, -1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in SEarea ROC-Curve computation routine\n"
                                                       "Diagnostic test 1: every value of the diseased group is "
                                                       "the same (SD 0)."});
}

} // namespace
} // namespace vq

namespace vq {
namespace {

TEST(BinormalAreaTerms, LargeDiseasedGroupsCountTwiceTheirSizeWithoutOverflow)
{
    // 2 nd = 40000 does not fit 16 bits; the terms must still be those of
    // the formulas.
    BinormalTerms t;
    ASSERT_TRUE(BinormalAreaTerms(0, 1, 1, 1, 20000, 20000, t));
    EXPECT_DOUBLE_EQ(t.covAB, 1.0 / 40000);
    EXPECT_DOUBLE_EQ(t.varA, 2.5 / 20000);
    double se = 0;
    ASSERT_TRUE(SePairedFromTerms(t, t, 0, 0, 20000, 20000, se));
    EXPECT_NEAR(se, std::sqrt(2 * t.variance), 1e-15);
}

} // namespace
} // namespace vq
