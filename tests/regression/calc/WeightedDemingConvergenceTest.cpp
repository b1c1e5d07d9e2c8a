// When the rounds of a weighted Deming fit have settled, and what that
// gives on steep unit-conversion data and on thousands of random sets.
// Expected figures: the double-precision analyses of
// ref/weighted_deming_stress.R and ref/weighted_deming_random_sets.R
// (weighted_deming_double.R), and the figures the build before this rule
// gave, and its Deming analyses (ref/record_weighted_deming_figures.sh).
#include "regression/calc/Deming.h"
#include "regression/calc/SlopeSettling.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include "TestPaths.h"
#include "regression/calc/RandomComparisonSets.h"
#include "regression/calc/WeightedDemingFigures.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace vq {
namespace {

using SettlingVerdict = SlopeSettling::Verdict;

// --- the rule on sequences of slopes ----------------------------------------

// The verdicts after the more rounds 1, 2, ... when the rounds give the new
// slopes `next` (the first is the first round's), each stored in single
// precision, each round with means of its own unless `sameMeans` (then a
// slope that comes back is a round that ends where an earlier one ended).
std::vector<SettlingVerdict> SettlingVerdicts(const std::vector<double>& next, bool sameMeans = false)
{
    const auto end = [&](size_t k) {
        const float mean = sameMeans ? 10.0f : 10.0f + static_cast<float>(k);
        return RoundEnd{static_cast<float>(next[k]), mean, mean, 1.0f};
    };
    SlopeSettling settling(end(0));
    std::vector<SettlingVerdict> out;
    for (size_t k = 1; k < next.size(); ++k) {
        out.push_back(settling.After(static_cast<int>(k), next[k], end(k)));
        if (out.back() != SettlingVerdict::kGoOn)
            break;
    }
    return out;
}

// Slopes that lie the given numbers of singles above `from`.
std::vector<double> SinglesAbove(float from, const std::vector<int>& above)
{
    std::vector<double> out;
    for (int k : above) {
        float v = from;
        for (int j = 0; j < k; ++j)
            v = std::nextafter(v, FLT_MAX);
        out.push_back(v);
    }
    return out;
}

std::vector<SettlingVerdict> GoOnThenVerdict(size_t rounds, SettlingVerdict last)
{
    std::vector<SettlingVerdict> v(rounds - 1, SettlingVerdict::kGoOn);
    v.push_back(last);
    return v;
}

TEST(SlopeSettling, TheRuleOnSequencesOfSlopes)
{
    // The slopes one refit of the 200 glucose pairs cycled through (steps of
    // +1, +1, -2 singles, 1.9e-6 each) after its first round.
    std::vector<double> cycle{18.0044861f};
    for (int k = 0; k < 4; ++k)
        cycle.insert(cycle.end(), {18.0044174f, 18.0044193f, 18.0044155f});
    cycle.resize(11);
    const float stored = 88.4f;
    const float moved = static_cast<float>(stored + 2e-5);
    // A unit is epsilon times the slope: 1.125 singles at 18, 1.5625 at
    // 100; 16 units are 18 and 25 singles. The last six slopes are those
    // of the more rounds 5 to 10.
    const struct {
        const char* what;
        std::vector<double> next;
        bool sameMeans;
        std::vector<SettlingVerdict> expected;
    } cases[] = {
        {"a move below 1e-6 ends the fit at once", {1.5, 1.5000009}, false, {SettlingVerdict::kSettled}},
        {"a move of 1e-6 exactly does not", {0.0, 1e-6, 0.5}, false, {SettlingVerdict::kGoOn, SettlingVerdict::kGoOn}},
        {"a new slope that rounds to the stored one", {stored, moved, moved + 3e-6}, false,
         {SettlingVerdict::kGoOn, SettlingVerdict::kSettled}},
        {"two ends in turn, means and all", SinglesAbove(18, {0, 1, 0}), true, {SettlingVerdict::kGoOn, SettlingVerdict::kSettled}},
        {"two slopes in turn with other means go on to the last round", SinglesAbove(18, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}),
         false, GoOnThenVerdict(10, SettlingVerdict::kSettled)},
        {"three slopes in turn", cycle, false, GoOnThenVerdict(10, SettlingVerdict::kSettled)},
        {"the last six within 6 singles at 18", SinglesAbove(18, {0, 50, 90, 110, 120, 129, 135, 130, 134, 131, 133}), false,
         GoOnThenVerdict(10, SettlingVerdict::kSettled)},
        {"falling by 3 singles a round at 18: 15 in the last six", SinglesAbove(18, {140, 90, 50, 30, 20, 15, 12, 9, 6, 3, 0}),
         false, GoOnThenVerdict(10, SettlingVerdict::kSettled)},
        {"rising by 4 singles a round at 18: 20 in the last six",
         SinglesAbove(18, {0, 50, 90, 110, 120, 125, 129, 133, 137, 141, 145}), false, GoOnThenVerdict(10, SettlingVerdict::kNotConverged)},
        {"the last six within 24 singles at 100", SinglesAbove(100, {0, 60, 100, 120, 130, 140, 164, 141, 163, 142, 162}),
         false, GoOnThenVerdict(10, SettlingVerdict::kSettled)},
        {"the last six within 26 singles at 100", SinglesAbove(100, {0, 60, 100, 120, 130, 140, 166, 141, 165, 142, 164}),
         false, GoOnThenVerdict(10, SettlingVerdict::kNotConverged)},
        {"back to an earlier slope across 96 singles (61 units) at 100",
         SinglesAbove(100, {0, 9, 18, 27, 36, 45, 141, 45, 141, 45, 141}), false, GoOnThenVerdict(10, SettlingVerdict::kSettled)},
        {"back to an earlier slope across 104 singles (67 units): a swing, not a settled slope",
         SinglesAbove(100, {0, 9, 18, 27, 36, 45, 149, 45, 149, 45, 149}), false, GoOnThenVerdict(10, SettlingVerdict::kNotConverged)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SettlingVerdicts(c.next, c.sameMeans), c.expected);
    }
}

TEST(SlopeSettling, UnitsAreRelativeToTheSlope)
{
    EXPECT_TRUE(SlopeSettling::WithinUnits(100.0f, 100.0f + 16 * 100 * FLT_EPSILON, 16));
    EXPECT_FALSE(SlopeSettling::WithinUnits(100.0f, 100.0f + 18 * 100 * FLT_EPSILON, 16));
    EXPECT_TRUE(SlopeSettling::WithinUnits(0.01f, 0.01f + 15 * 0.01f * FLT_EPSILON, 16));
    EXPECT_FALSE(SlopeSettling::WithinUnits(0.01f, 0.01f + 18 * 0.01f * FLT_EPSILON, 16));
    EXPECT_TRUE(SlopeSettling::WithinUnits(-2.0f, -2.0f, 0));
}

// --- data -------------------------------------------------------------------

std::string StressSetPath(const std::string& name)
{
    return std::string(VORQEL_TEST_DATA) + "/regression/" + name;
}

std::string WdRefPath(const std::string& name)
{
    return std::string(VORQEL_TEST_SOURCE) + "/regression/calc/ref/" + name;
}

// The columns after the identifier of a tab-separated set, 1-based.
std::vector<std::vector<double>> ReadIdColumns(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::vector<double>> columns;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id;
        fields >> id;
        double v = 0;
        for (size_t k = 0; fields >> v; ++k) {
            if (columns.size() <= k)
                columns.emplace_back(1, 0.0);
            columns[k].push_back(v);
        }
    }
    return columns;
}

WeightedDemingResult AnalyseStressSet(const std::vector<std::vector<double>>& c, float ratio = 1,
                             const WeightingOptions& weighting = {})
{
    const int n = static_cast<int>(c.at(0).size()) - 1;
    return c.size() == 4 ? AnalyseWeightedDemingDuplicate(n, c[0], c[1], c[2], c[3], weighting, {})
                         : AnalyseWeightedDemingSingle(n, c[0], c[1], ratio, weighting, {});
}

// Single against double precision (the largest differences over the
// random sets are half these): the slope to 2e-6 (16 units of single
// precision), the intercept to 1e-6 of the level of y; the standard
// errors to n times 5e-6, since the pseudo-values carry the single-
// precision rounding of every refit n-fold.
void ExpectNearDoubleFit(const RegressionResult& r, double b, double a, double seB, double seA)
{
    EXPECT_REL_NEAR(r.fit.b, b, 2e-6);
    EXPECT_NEAR(r.fit.a, a, 1e-6 * (std::fabs(a) + std::fabs(b) * r.xmax));
    EXPECT_REL_NEAR(r.fit.seB, seB, 5e-6 * r.n);
    EXPECT_REL_NEAR(r.fit.seA, seA, 5e-6 * r.n);
}

// --- steep unit conversions -------------------------------------------------

TEST(AnalyseWeightedDeming, SteepUnitConversionSetsAgreeWithTheDoubleReference)
{
    // Each stopped with " No convergence in iterative Weighted Deming
    // analysis " when a refit's slope cycled through neighbouring singles.
    const struct {
        const char* name;
        int n;
        double b, a, seB, seA;
    } cases[] = {
        {"stress_crea88_n200_dup_s10", 200, 88.93599184, -0.4947559137, 0.3803949098, 0.4286335433},
        {"stress_crea88_n200_single_s4", 200, 87.87714494, 0.5539603222, 0.4926912562, 0.5415888393},
        {"stress_crea88_n40_dup_s2", 40, 89.02919302, -0.7325982959, 0.8414255502, 1.089652453},
        {"stress_glu18_n100_single_s3", 100, 18.04656587, 0.258818995, 0.1374219466, 0.6750599855},
        {"stress_glu18_n200_single_s11", 200, 18.00249052, -0.1162301829, 0.09080463921, 0.4442576608},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WeightedDemingResult w = AnalyseStressSet(ReadIdColumns(StressSetPath(std::string(c.name) + ".tsv")));
        ASSERT_EQ(w.run.status, RegressionStatus::kOk) << w.run.message;
        EXPECT_EQ(w.run.n, c.n);
        ExpectNearDoubleFit(w.run, c.b, c.a, c.seB, c.seA);
        // Closer than the tolerance allows: the steep slope to a few singles.
        EXPECT_REL_NEAR(w.run.fit.b, c.b, 8 * FLT_EPSILON);
    }
}

// --- random sets ------------------------------------------------------------

struct RandomSetAnalysis {
    test::ComparisonSet set;
    WeightedDemingResult result;
};

// The analyses of the random sets 0..count-1, made once for the tests below.
const std::vector<RandomSetAnalysis>& RandomSetAnalyses(int count)
{
    static std::map<int, std::vector<RandomSetAnalysis>> runs;
    std::vector<RandomSetAnalysis>& out = runs[count];
    if (out.empty()) {
        for (int id = 0; id < count; ++id) {
            RandomSetAnalysis run;
            run.set = test::MakeComparisonSet(id);
            const test::ComparisonSet& s = run.set;
            WeightingOptions weighting;
            weighting.exponent = s.exponent;
            weighting.truncation = s.truncation;
            run.result = s.duplicate ? AnalyseWeightedDemingDuplicate(s.n, s.x1, s.x2, s.y1, s.y2, weighting, {})
                                     : AnalyseWeightedDemingSingle(s.n, s.x, s.y, s.ratio, weighting, {});
            out.push_back(std::move(run));
        }
    }
    return out;
}

// The data's values in the order made, column after column, added up.
double RandomSetChecksum(const test::ComparisonSet& s)
{
    double sum = 0;
    const auto add = [&sum, &s](const std::vector<double>& v) {
        for (int i = 1; i <= s.n; ++i)
            sum = sum + v[static_cast<size_t>(i)];
    };
    if (s.duplicate) {
        for (const auto* v : {&s.x1, &s.x2, &s.y1, &s.y2})
            add(*v);
    } else {
        add(s.x);
        add(s.y);
    }
    return sum;
}

std::vector<std::vector<std::string>> ReadRefTable(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("id\t", 0) == 0)
            continue;
        std::vector<std::string> fields;
        std::istringstream s(line);
        std::string field;
        while (std::getline(s, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TEST(WeightedDemingRandomSets, EverySetThatConvergesInDoublePrecisionGetsItsFigures)
{
    const auto rows = ReadRefTable(WdRefPath("weighted_deming_random_sets.tsv"));
    ASSERT_GE(rows.size(), 2400u);
    const auto& runs = RandomSetAnalyses(static_cast<int>(rows.size()));
    int converged = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 8u);
        const int id = std::stoi(row[0]);
        const RandomSetAnalysis& run = runs.at(static_cast<size_t>(id));
        SCOPED_TRACE("set " + row[0]);
        // The same data as R made.
        ASSERT_EQ(run.set.n, std::stoi(row[1]));
        ASSERT_EQ(RandomSetChecksum(run.set), std::stod(row[2]));
        if (row[3] != "1")
            continue;
        ++converged;
        const RegressionResult& r = run.result.run;
        EXPECT_EQ(r.status, RegressionStatus::kOk) << r.message;
        if (r.status == RegressionStatus::kOk)
            ExpectNearDoubleFit(r, std::stod(row[4]), std::stod(row[5]), std::stod(row[6]), std::stod(row[7]));
    }
    // Nearly every set converges in double precision.
    EXPECT_GE(converged, static_cast<int>(rows.size()) * 99 / 100);
}

std::string DigestHex(uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// The earlier build's figures (ref/record_weighted_deming_figures.sh): the
// line's figures of both analyses bit for bit, and wherever it gave a result
// the same result. The jackknife's standard errors agree to 1e-3 of
// themselves: its leave-one-out fits form their sums otherwise now (Deming's
// from the moments of all samples, weighted Deming's from the start the
// moments give), which moves each refit by the rounding of single
// precision, n - 1 times that in the pseudo-values.
TEST(WeightedDemingRandomSets, EveryFigureTheEarlierBuildGaveIsKept)
{
    const auto rows = ReadRefTable(WdRefPath("weighted_deming_earlier_build.tsv"));
    ASSERT_GE(rows.size(), 2400u);
    const auto& runs = RandomSetAnalyses(static_cast<int>(rows.size()));
    const auto standardErrors = [](const RegressionResult& r, const std::string& slope, const std::string& intercept) {
        EXPECT_REL_NEAR(r.fit.seB, std::strtod(slope.c_str(), nullptr), 1e-3);
        EXPECT_REL_NEAR(r.fit.seA, std::strtod(intercept.c_str(), nullptr), 1e-3);
    };
    int kept = 0, deming = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 10u);
        const int id = std::stoi(row[0]);
        SCOPED_TRACE("set " + row[0]);
        const RandomSetAnalysis& run = runs.at(static_cast<size_t>(id));
        const test::ComparisonSet& s = run.set;
        const RegressionResult d = s.duplicate ? AnalyseDemingDuplicate(s.n, s.x1, s.x2, s.y1, s.y2, {})
                                               : AnalyseDemingSingle(s.n, s.x, s.y, s.ratio, {});
        ASSERT_EQ(static_cast<int>(d.status), std::stoi(row[6]));
        EXPECT_EQ(DigestHex(test::LineDigest(d)), row[7]);
        if (d.status == RegressionStatus::kOk) {
            standardErrors(d, row[8], row[9]);
            ++deming;
        }
        const WeightedDemingResult& w = run.result;
        ASSERT_EQ(static_cast<int>(w.run.status), std::stoi(row[1]));
        EXPECT_EQ(DigestHex(test::LineDigest(w.run, w.sdRatio)), row[2])
            << "slope " << w.run.fit.b << " before " << std::strtod(row[3].c_str(), nullptr);
        if (w.run.status == RegressionStatus::kOk) {
            standardErrors(w.run, row[4], row[5]);
            ++kept;
        }
    }
    EXPECT_GT(kept, 2300);
    EXPECT_GT(deming, 2300);
}

} // namespace
} // namespace vq
