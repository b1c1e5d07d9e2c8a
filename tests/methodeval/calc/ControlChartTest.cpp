// The control chart: counts, observed figures, limits, flags and point
// marks, and its stops in their order. Figures from
// ref/control_chart_ref.py (exact rational arithmetic).
#include "methodeval/calc/ControlChart.h"

#include "stats/OneBased.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OneBased;

// Builds a chart from values given without the unused slot 0, passing the array length less that
// slot as the count, so the count always fits the array; CountBeyondTheArrayIsAFailure covers the
// case where it does not.
ControlChart Chart(std::initializer_list<double> values, const std::string& m, const std::string& s)
{
    const std::vector<double> x = OneBased(values);
    return ComputeControlChart(static_cast<int>(x.size()) - 1, x, m, s);
}

// Copies the marks from index 1 on as plain ints, so tests can compare them with a list; slot 0 is
// skipped like every other 1-based array here.
std::vector<int> Marks(const ControlChart& c)
{
    std::vector<int> out;
    for (size_t i = 1; i < c.marks.size(); ++i)
        out.push_back(static_cast<int>(c.marks[i]));
    return out;
}

// Drops slot 0 so the flags line up with the listed values.
std::vector<bool> Rejected(const ControlChart& c) { return {c.rejected.begin() + 1, c.rejected.end()}; }

TEST(ControlChartTest, MissingValueIsListedButNotCounted)
{
    // -1 is the missing result: n counts 4 listed values, k the 3 used. Mean of 10, 12, 11 is 11;
    // squared deviations 1 + 1 + 0 = 2 over k - 1 = 2 give SD 1 and CV% 100 / 11 = 9.0909; limits
    // are m +- 2s = 9, 13 and m +- 3s = 8, 14.
    const ControlChart c = Chart({10, 12, -1, 11}, "11", "1");
    ASSERT_EQ(c.status, ControlChartStatus::kDone);
    EXPECT_EQ(c.n, 4);
    EXPECT_EQ(c.k, 3);
    EXPECT_DOUBLE_EQ(c.mean, 11);
    EXPECT_DOUBLE_EQ(c.sd, 1);
    ASSERT_TRUE(c.cvDefined);
    EXPECT_NEAR(c.cv, 9.09090909090909090909, 1e-12);
    EXPECT_DOUBLE_EQ(c.warningLow, 9);
    EXPECT_DOUBLE_EQ(c.warningHigh, 13);
    EXPECT_DOUBLE_EQ(c.rejectionLow, 8);
    EXPECT_DOUBLE_EQ(c.rejectionHigh, 14);
    EXPECT_EQ(Rejected(c), (std::vector<bool>{false, false, false, false}));
    // The missing value is drawn on m without a marker.
    EXPECT_EQ(c.plotted[3], 11);
    // Mark 1 is expected for the missing point, 0 for an ordinary one; the other tests expect 2
    // for a rejected one.
    EXPECT_EQ(Marks(c), (std::vector<int>{0, 0, 1, 0}));
}

TEST(ControlChartTest, OnlyValuesStrictlyBeyondTheRejectionLimitsAreFlagged)
{
    // With m 100 and s 2 the rejection limits are 94 and 106. 106 sits on the limit and is not
    // flagged; 106.001 and 93.9 are. The mean (106 + 105 + 106.001 + 93.9 + 100) / 5 = 102.1802
    // keeps the flagged values.
    const ControlChart c = Chart({106, 105, 106.001, 93.9, 100}, "100", "2");
    ASSERT_EQ(c.status, ControlChartStatus::kDone);
    EXPECT_EQ(Rejected(c), (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(Marks(c), (std::vector<int>{0, 0, 2, 2, 0}));
    EXPECT_NEAR(c.mean, 102.1802, 1e-12);
    EXPECT_NEAR(c.sd, 5.25489392852034645139, 1e-12);
    EXPECT_NEAR(c.cv, 5.14277123016038963653, 1e-12);
}

TEST(ControlChartTest, DemonstrationSet)
{
    // m 10.2 and s 0.8 give warning limits 8.6, 11.8 and rejection limits 7.8, 12.6; only 12.9
    // lies beyond, and the -1 drops k from 8 to 7.
    const ControlChart c = Chart({10.5, 11.3, 9.7, -1, 10.1, 8.3, 12.9, 11.5}, "10.2", "0.8");
    ASSERT_EQ(c.status, ControlChartStatus::kDone);
    EXPECT_EQ(c.k, 7);
    EXPECT_NEAR(c.mean, 10.6142857142857142857, 1e-12);
    EXPECT_NEAR(c.sd, 1.46904568958737226038, 1e-12);
    EXPECT_NEAR(c.cv, 13.8402689463144089134, 1e-11);
    EXPECT_NEAR(c.warningLow, 8.6, 1e-12);
    EXPECT_NEAR(c.warningHigh, 11.8, 1e-12);
    EXPECT_NEAR(c.rejectionLow, 7.8, 1e-12);
    EXPECT_NEAR(c.rejectionHigh, 12.6, 1e-12);
    EXPECT_EQ(Rejected(c), (std::vector<bool>{false, false, false, false, false, false, true, false}));
}

TEST(ControlChartTest, EdgeFigures)
{
    // Two results of one value beside a missing one: SD 0, CV% 0.
    const ControlChart same = Chart({5, 5, -1}, "5", "1");
    // Two equal results give SD 0 and, with mean 5, a CV% of exactly 0 rather than no CV%.
    ASSERT_EQ(same.status, ControlChartStatus::kDone);
    EXPECT_EQ(same.k, 2);
    EXPECT_EQ(same.sd, 0);
    ASSERT_TRUE(same.cvDefined);
    EXPECT_EQ(same.cv, 0);
    // Observed mean 0: no CV%.
    const ControlChart zero = Chart({0, 0, -1}, "0", "1");
    // Mean 0 would divide by zero, so cvDefined is expected to be false.
    ASSERT_EQ(zero.status, ControlChartStatus::kDone);
    EXPECT_EQ(zero.k, 2);
    EXPECT_FALSE(zero.cvDefined);
    // An assigned SD of 0: every limit on m, every result other than m
    // flagged, a missing value (on m) not.
    const ControlChart flat = Chart({10, 11, 9, -1, 10}, "10", "0");
    ASSERT_EQ(flat.status, ControlChartStatus::kDone);
    EXPECT_EQ(flat.rejectionLow, 10);
    EXPECT_EQ(flat.warningHigh, 10);
    EXPECT_EQ(Rejected(flat), (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(Marks(flat), (std::vector<int>{0, 2, 2, 1, 0}));
}

TEST(ControlChartTest, StopsInTheirOrder)
{
    struct Case {
        std::vector<double> x; // 1-based
        const char* m;
        const char* s;
        ControlChartStatus expected;
    };
    // The table fixes the order of the checks. The fourth case has an empty m and a negative s yet
    // still expects kNoDispersion, so dispersion comes before the assigned figures are read. Cases
    // with -2 and -3 expect kSampleSize, so those values, like -1, leave too few usable results.
    // An s of 1e308 fails because the limits overflow, and two values of 1e308 fail because their
    // sum does.
    const Case cases[] = {
        {{0}, "1", "1", ControlChartStatus::kFailed},                 // no value at all
        {{0, 5}, "1", "1", ControlChartStatus::kSampleSize},          // one value
        {{0, 5, 5, 5}, "1", "1", ControlChartStatus::kNoDispersion},
        {{0, 5, 5, 5}, "", "-1", ControlChartStatus::kNoDispersion},  // before the assigned figures
        {{0, -1, -2}, "1", "1", ControlChartStatus::kSampleSize},
        {{0, 4, -1, -2, -3}, "1", "1", ControlChartStatus::kSampleSize},
        {{0, 4, 5}, "", "1", ControlChartStatus::kFailed},            // empty mean cell
        {{0, 4, 5}, "abc", "1", ControlChartStatus::kFailed},
        {{0, 4, 5}, "4", "", ControlChartStatus::kFailed},            // empty SD cell
        {{0, 4, 5}, "4", "x", ControlChartStatus::kFailed},
        {{0, 4, 5}, "4", "-1", ControlChartStatus::kNegativeSd},
        {{0, 4, 5}, "4", "1e308", ControlChartStatus::kFailed},       // limits overflow
        {{0, 1e308, 1e308, 1}, "1", "1", ControlChartStatus::kFailed}, // the sum overflows
        {{0, 4, 5}, "4", "0", ControlChartStatus::kDone},
    };
    for (const Case& c : cases) {
        // Each case array already holds slot 0, so its length less one is the count.
        const ControlChart r = ComputeControlChart(static_cast<int>(c.x.size()) - 1, c.x, c.m, c.s);
        EXPECT_EQ(r.status, c.expected) << "n " << c.x.size() - 1 << " m '" << c.m << "' s '" << c.s << "'";
    }
    // The expected messages keep their leading and trailing spaces, so any change in spacing
    // breaks these checks.
    EXPECT_STREQ(ControlChartMessage(ControlChartStatus::kNegativeSd), " Assigned SD < 0: No analysis ");
    EXPECT_STREQ(ControlChartMessage(ControlChartStatus::kSampleSize), " Sample size < 2: No analysis ");
    EXPECT_STREQ(ControlChartMessage(ControlChartStatus::kNoDispersion), " No dispersion in variables: No analysis ");
    EXPECT_STREQ(ControlChartMessage(ControlChartStatus::kFailed), "Error occurred in control chart analysis");
}

TEST(ControlChartTest, CountBeyondTheArrayIsAFailure)
{
    const std::vector<double> x{0, 1, 2};
    // The count 3 exceeds the two values held in slots 1 and 2, and the call is expected to return
    // kFailed.
    EXPECT_EQ(ComputeControlChart(3, x, "1", "1").status, ControlChartStatus::kFailed);
}

} // namespace
} // namespace vq
