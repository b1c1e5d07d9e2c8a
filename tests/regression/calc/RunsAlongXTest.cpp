// The runs test for linearity of every method-comparison regression takes
// the residuals in ascending x, whatever the order of the rows; every other
// figure keeps the rows' order. Figures: ref/runs_along_x.py (60 pairs on a
// curve, entered in shuffled order: 3 runs along x, " P < 0.001", for every
// fit; in the rows' order the same residuals read " n.s. ").
#include "regression/calc/Deming.h"
#include "regression/calc/OrdinaryLeastSquares.h"
#include "regression/calc/PassingBablokAnalysis.h"
#include "regression/calc/WeightedDemingAnalysis.h"
#include "regression/calc/WeightedLeastSquares.h"

#include "TestPaths.h"
#include "stats/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

namespace vq {
namespace {

// Row k of the worksheet holds x = kOrder[k - 1].
constexpr int kN = 60;
const int kOrder[kN] = {39, 24, 55, 12, 17, 21, 56, 59, 34, 20, 10, 37, 32, 46, 31, 50, 4,  22, 51, 5,
                        30, 11, 60, 23, 42, 25, 1,  45, 26, 53, 19, 29, 40, 27, 49, 13, 36, 43, 33, 54,
                        14, 47, 58, 3,  28, 38, 6,  35, 52, 44, 7,  57, 9,  15, 16, 18, 48, 2,  8,  41};

double Curve(double x) { return 10 + x + 0.02 * (x - 30.5) * (x - 30.5); }

// The pairs (1-based) as the rows hold them, shuffled or in ascending x;
// for duplicate data the replicates lie symmetrically about them.
struct RunsPairs {
    std::vector<double> x{0}, y{0}, x1{0}, x2{0}, y1{0}, y2{0};
    explicit RunsPairs(bool shuffled)
    {
        for (int k = 1; k <= kN; ++k) {
            const double v = shuffled ? kOrder[k - 1] : k;
            x.push_back(v);
            y.push_back(Curve(v));
            x1.push_back(v - 0.2);
            x2.push_back(v + 0.2);
            y1.push_back(Curve(v) - 0.3);
            y2.push_back(Curve(v) + 0.3);
        }
    }
};

// What the tests look at of a run: its status, runs class and, row by row,
// the vertical residuals and the outlier flags.
struct Outcome {
    RegressionStatus status = RegressionStatus::kOk;
    std::string runsClass;
    std::vector<double> e;
    std::vector<int16_t> flags;
};

Outcome Of(const RegressionResult& r) { return {r.status, r.runsClass, r.e, r.outliers.flags}; }

using Analysis = std::function<Outcome(const RunsPairs&)>;

TEST(RunsTestOfTheRegressions, FollowsXWhateverTheOrderOfTheRows)
{
    WeightingOptions proportional; // exponent 2, no truncation
    RegressionOptions options;
    options.outlierLimit = 1.5; // flags some of the curve's ends
    const struct {
        const char* what;
        Analysis run;
    } cases[] = {
        {"ordinary least squares",
         [&](const RunsPairs& p) { return Of(AnalyseOrdinaryLeastSquares(kN, p.x, p.y, options)); }},
        {"weighted least squares",
         [&](const RunsPairs& p) { return Of(AnalyseWeightedLeastSquares(kN, p.x, p.y, options, proportional)); }},
        {"Deming", [&](const RunsPairs& p) { return Of(AnalyseDemingSingle(kN, p.x, p.y, 1, options)); }},
        {"Deming, duplicate",
         [&](const RunsPairs& p) { return Of(AnalyseDemingDuplicate(kN, p.x1, p.x2, p.y1, p.y2, options)); }},
        {"weighted Deming",
         [&](const RunsPairs& p) { return Of(AnalyseWeightedDemingSingle(kN, p.x, p.y, 1, proportional, options).run); }},
        {"weighted Deming, duplicate",
         [&](const RunsPairs& p) {
             return Of(AnalyseWeightedDemingDuplicate(kN, p.x1, p.x2, p.y1, p.y2, proportional, options).run);
         }},
        {"Passing-Bablok",
         [&](const RunsPairs& p) {
             const PassingBablokResult r = AnalysePassingBablok(kN, p.x, p.y, PassingBablokOptions{});
             return Outcome{r.status, r.runsClass, r.e, {}};
         }},
    };
    const RunsPairs shuffled(true), sorted(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        const Outcome s = c.run(shuffled), a = c.run(sorted);
        ASSERT_EQ(s.status, RegressionStatus::kOk);
        ASSERT_EQ(a.status, RegressionStatus::kOk);
        EXPECT_EQ(s.runsClass, " P < 0.001");
        EXPECT_EQ(a.runsClass, " P < 0.001");
        // Some pairs at the curve's ends are flagged (the analyses that screen).
        int flagged = 0;
        for (size_t i = 1; i < s.flags.size(); ++i)
            flagged += s.flags[i];
        EXPECT_TRUE(s.flags.empty() || flagged > 0);
        // Every other figure stays with its row: row k holds the residual
        // of x = kOrder[k - 1], the same (up to rounding) as the sorted
        // run's at that x, and the same outlier flag.
        ASSERT_EQ(s.e.size(), static_cast<size_t>(kN) + 1);
        for (int k = 1; k <= kN; ++k) {
            const int at = kOrder[k - 1];
            EXPECT_NEAR(s.e[k], a.e[at], 1e-3 * std::max(1.0, std::fabs(a.e[at]))) << "row " << k;
            if (!s.flags.empty()) {
                EXPECT_EQ(s.flags[k], a.flags[at]) << "row " << k;
            }
        }
    }
}

// The same 24 pairs (8 levels of x, 3 replicates each) in two row orders
// that differ only within equal x. One residual per level, the mean of its
// three, along x: +++--+-+ for the least-squares and Deming lines, 5 runs
// of 3 and 5, above every critical number of the table: " n.s. " for both
// orders (ref/runs_ties.py). Residual by residual the orders gave 8 and 9
// runs of 11 and 13, one of them "0.01 < P < 0.05".
TEST(RunsTestOfTheRegressions, RowsWithEqualXInAnyOrderGiveOneVerdict)
{
    const auto read = [](const char* name) {
        RunsPairs p(false);
        p.x.assign(1, 0.0);
        p.y.assign(1, 0.0);
        std::ifstream in(std::string(VORQEL_TEST_DATA) + "/regression/" + name);
        for (double a = 0, b = 0; in >> a >> b;) {
            p.x.push_back(a);
            p.y.push_back(b);
        }
        return p;
    };
    const RunsPairs a = read("runs_ties_flip_a.tsv"), b = read("runs_ties_flip_b.tsv");
    ASSERT_EQ(a.x.size(), 25u);
    ASSERT_EQ(b.x.size(), 25u);
    const int n = 24;
    WeightingOptions proportional;
    const struct {
        const char* what;
        std::function<RegressionResult(const RunsPairs&)> run;
    } cases[] = {
        {"ordinary least squares", [&](const RunsPairs& p) { return AnalyseOrdinaryLeastSquares(n, p.x, p.y, {}); }},
        {"weighted least squares",
         [&](const RunsPairs& p) { return AnalyseWeightedLeastSquares(n, p.x, p.y, {}, proportional); }},
        {"Deming", [&](const RunsPairs& p) { return AnalyseDemingSingle(n, p.x, p.y, 1, {}); }},
        {"weighted Deming",
         [&](const RunsPairs& p) { return AnalyseWeightedDemingSingle(n, p.x, p.y, 1, proportional, {}).run; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        const RegressionResult ra = c.run(a), rb = c.run(b);
        ASSERT_EQ(ra.status, RegressionStatus::kOk) << ra.message;
        ASSERT_EQ(rb.status, RegressionStatus::kOk) << rb.message;
        EXPECT_EQ(ra.runsClass, rb.runsClass);
        EXPECT_NEAR(ra.fit.b, rb.fit.b, 1e-6);
    }
    EXPECT_EQ(cases[0].run(a).runsClass, " n.s. ");
    EXPECT_EQ(cases[2].run(a).runsClass, " n.s. ");
    test::MessageLog log;
    const PassingBablokResult pa = AnalysePassingBablok(n, a.x, a.y, PassingBablokOptions{});
    const PassingBablokResult pb = AnalysePassingBablok(n, b.x, b.y, PassingBablokOptions{});
    ASSERT_EQ(pa.status, RegressionStatus::kOk);
    ASSERT_EQ(pb.status, RegressionStatus::kOk);
    EXPECT_EQ(pa.runsClass, pb.runsClass);
}

// 24 levels of x, three replicates each, on y = x with the deviations
// 0.7, -0.4, -0.3 (their negatives in the upper half of x), which cancel
// at each level: the least-squares line is y = x and every level's mean
// residual is 0, so no level has a sign and the test of one kind of sign
// reads " n.s. " (by hand). The fits' sums, in the rows' order, leave
// rounding of either sign in those means: each order of the rows must give
// the verdict of every other. (Weighted least squares holds its Sxx in
// single precision: its line itself moves with the order of the rows, by
// far more than the rounding of double, and is not among these.)
TEST(RunsTestOfTheRegressions, LevelsWhoseResidualsCancelGiveOneVerdictInEveryOrder)
{
    const double deviations[3] = {0.7, -0.4, -0.3};
    const int n = 72;
    const auto rows = [&](int order) {
        RunsPairs p(false);
        p.x.assign(1, 0.0);
        p.y.assign(1, 0.0);
        for (int k = 0; k < n; ++k) {
            // Order 0: ascending x; 1: descending; 2 and 3: two scrambles.
            const int i = order == 0 ? k : order == 1 ? n - 1 - k : (k * (order == 2 ? 29 : 53) + 11) % n;
            const double x = 2.0 * (i / 3 + 1);
            const double sign = i < n / 2 ? 1.0 : -1.0;
            p.x.push_back(x);
            p.y.push_back(x + sign * deviations[i % 3]);
        }
        return p;
    };
    WeightingOptions proportional;
    const struct {
        const char* what;
        std::function<std::string(const RunsPairs&)> run;
    } cases[] = {
        {"ordinary least squares",
         [&](const RunsPairs& p) { return AnalyseOrdinaryLeastSquares(n, p.x, p.y, {}).runsClass; }},
        {"Deming", [&](const RunsPairs& p) { return AnalyseDemingSingle(n, p.x, p.y, 1, {}).runsClass; }},
        {"weighted Deming",
         [&](const RunsPairs& p) {
             return AnalyseWeightedDemingSingle(n, p.x, p.y, 1, proportional, {}).run.runsClass;
         }},
        {"Passing-Bablok",
         [&](const RunsPairs& p) { return AnalysePassingBablok(n, p.x, p.y, PassingBablokOptions{}).runsClass; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MessageLog log;
        const std::string first = c.run(rows(0));
        for (int order = 1; order <= 3; ++order)
            EXPECT_EQ(c.run(rows(order)), first) << "order " << order;
    }
    test::MessageLog log;
    EXPECT_EQ(cases[0].run(rows(0)), " n.s. ");
}

} // namespace
} // namespace vq
