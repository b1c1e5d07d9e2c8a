// When the rounds of a weighted Deming fit have settled, and what that
// gives on steep unit-conversion data and on thousands of random sets.
// Expected figures: the double-precision analyses of
// ref/weighted_deming_stress.R and ref/weighted_deming_random_sets.R
// (weighted_deming_double.R), and the figures the build before this rule
// gave, and its Deming analyses (ref/record_weighted_deming_figures.sh).
#include "regression/calc/Deming.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include "TestPaths.h"
#include "regression/calc/RandomComparisonSets.h"
#include "regression/calc/WeightedDemingFigures.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace vq {
namespace {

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

// Both in double precision, both with every fit's rounds made until its
// slope has converged: the line to 1e-9 of itself (the sums of a few
// hundred weighted points in another order move it by some 1e-13, a rule
// that stops the rounds short by up to 1e-6), the standard errors to 1e-7
// (the refits' differences from the fit on all points, n - 1 times that in
// the pseudo-values).
void ExpectNearConvergedFit(const RegressionResult& r, double b, double a, double seB, double seA)
{
    EXPECT_REL_NEAR(r.fit.b, b, 1e-9);
    EXPECT_NEAR(r.fit.a, a, 1e-9 * (std::fabs(a) + std::fabs(b) * r.xmax));
    EXPECT_REL_NEAR(r.fit.seB, seB, 1e-7);
    EXPECT_REL_NEAR(r.fit.seA, seA, 1e-7);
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
        ASSERT_EQ(row.size(), 9u);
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
            ExpectNearConvergedFit(r, std::stod(row[4]), std::stod(row[5]), std::stod(row[6]), std::stod(row[7]));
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

// The earlier build's figures (ref/record_weighted_deming_figures.sh):
// Deming's line bit for bit, and wherever either analysis gave a result the
// same result. Deming's jackknife standard errors agree to 1e-3 of
// themselves: its leave-one-out fits form their sums from the moments of
// all samples, which moves each refit by the rounding of single precision,
// n - 1 times that in the pseudo-values. Weighted Deming's fits were made
// in single precision then, their rounds stopped where the slope moved by
// less than 1e-6: its slope agrees to kEarlierSlope of itself, its standard
// errors to kEarlierStandardErrors (each refit's rounding and unmade move,
// n - 1 times that in the pseudo-values; the figures of double precision
// are those checked against R above). Over the 2,400 sets the largest
// differences are 4.7e-6 and 1.1e-3.
constexpr double kEarlierSlope = 1e-5;
constexpr double kEarlierStandardErrors = 2.5e-3;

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
        if (w.run.status == RegressionStatus::kOk) {
            EXPECT_REL_NEAR(w.run.fit.b, std::strtod(row[3].c_str(), nullptr), kEarlierSlope);
            EXPECT_REL_NEAR(w.run.fit.seB, std::strtod(row[4].c_str(), nullptr), kEarlierStandardErrors);
            EXPECT_REL_NEAR(w.run.fit.seA, std::strtod(row[5].c_str(), nullptr), kEarlierStandardErrors);
            ++kept;
        }
    }
    EXPECT_GT(kept, 2300);
    EXPECT_GT(deming, 2300);
}

} // namespace
} // namespace vq
