// The weighted Deming jackknife against n refits made to the last digit,
// and the rule that ends the rounds of every fit.
// Expected figures: ref/weighted_deming_jackknife.py (NumPy, double
// precision; every refit made from its own points until the slope moves by
// less than 1e-14 of itself), its data in ref/weighted_deming_jackknife_data.tsv
// and its figures in ref/weighted_deming_jackknife.out; the sequences of
// slopes by hand.
#include "regression/calc/SlopeSettling.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include "TestPaths.h"
#include "stats/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace vq {
namespace {

std::string JackknifeRef(const std::string& name)
{
    return std::string(VORQEL_TEST_SOURCE) + "/regression/calc/ref/" + name;
}

// The columns of each set of the data file (x1, y1[, x2, y2]), 1-based.
std::map<std::string, std::vector<std::vector<double>>> ReadSets()
{
    std::map<std::string, std::vector<std::vector<double>>> sets;
    std::ifstream in(JackknifeRef("weighted_deming_jackknife_data.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        auto& columns = sets[name];
        double v = 0;
        for (size_t k = 0; fields >> v; ++k) {
            if (columns.size() <= k)
                columns.emplace_back(1, 0.0);
            columns[k].push_back(v);
        }
    }
    return sets;
}

struct OracleFigures {
    int n = 0;
    double b = 0, a = 0, seB = 0, seA = 0;
};

std::map<std::string, OracleFigures> ReadOracle()
{
    std::map<std::string, OracleFigures> out;
    std::ifstream in(JackknifeRef("weighted_deming_jackknife.out"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        OracleFigures f;
        fields >> name >> f.n >> f.b >> f.a >> f.seB >> f.seA;
        out[name] = f;
    }
    return out;
}

// The sets as the script makes them: SD ratio (single data), exponent and
// truncation limit.
TEST(WeightedDemingJackknife, AgreesWithRefitsMadeToTheLastDigit)
{
    const struct {
        const char* name;
        float ratio;
        float exponent, limit;
    } cases[] = {
        {"ordinary_1200", 1, 2, 0},   {"mixed_1500", 0.0556f, 2, 0}, {"exact_1000", 1, 1, 0},
        {"truncated_40", 1, 2, 10},   {"duplicate_1100", 0, 2, 0},
    };
    const auto sets = ReadSets();
    const auto oracle = ReadOracle();
    ASSERT_EQ(oracle.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& columns = sets.at(c.name);
        const OracleFigures& o = oracle.at(c.name);
        const int n = static_cast<int>(columns.at(0).size()) - 1;
        ASSERT_EQ(n, o.n);
        WeightingOptions weighting;
        weighting.exponent = c.exponent;
        weighting.truncation = c.limit;
        const WeightedDemingResult w =
            columns.size() == 4
                ? AnalyseWeightedDemingDuplicate(n, columns[0], columns[2], columns[1], columns[3], weighting, {})
                : AnalyseWeightedDemingSingle(n, columns[0], columns[1], c.ratio, weighting, {});
        const RegressionResult& r = w.run;
        ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
        // The line to the rounding of double precision; the standard errors
        // far inside the four digits shown, so that a refit that stops a
        // round early, or rounds its slope to single precision, is seen.
        EXPECT_REL_NEAR(r.fit.b, o.b, 1e-10);
        EXPECT_NEAR(r.fit.a, o.a, 1e-10 * std::fabs(o.b) * r.xmax);
        EXPECT_REL_NEAR(r.fit.seB, o.seB, 1e-6);
        EXPECT_REL_NEAR(r.fit.seA, o.seA, 1e-6);
    }
}

// --- the rule that ends the rounds ------------------------------------------

using Verdict = SlopeSettling::Verdict;

// The verdicts after the rounds that end with the slopes `slopes`, the
// first being the start's and the second the first round's.
std::vector<Verdict> Verdicts(const std::vector<double>& slopes)
{
    SlopeSettling settling(slopes.at(0), slopes.at(1));
    std::vector<Verdict> out;
    for (size_t k = 2; k < slopes.size(); ++k) {
        out.push_back(settling.After(static_cast<int>(k - 1), slopes[k]));
        if (out.back() != Verdict::kGoOn)
            break;
    }
    return out;
}

// Slopes 18 plus the given offsets.
std::vector<double> At18(std::initializer_list<double> offsets)
{
    std::vector<double> out;
    for (double d : offsets)
        out.push_back(18 + d);
    return out;
}

TEST(SlopeSettling, TheRuleOnSequencesOfSlopes)
{
    // At a slope of 18, 2^-40 of it is 1.64e-11 and 2^-34 of it 1.05e-9.
    std::vector<double> swinging = At18({0, 2e-9});
    for (int k = 0; k < 40; ++k)
        swinging.push_back(18 + (k % 2 ? 2e-9 : 0));
    std::vector<double> slow = At18({0, 1});
    for (int k = 1; k <= 40; ++k)
        slow.push_back(18 + std::pow(0.9, k));
    const std::vector<Verdict> goOnThenSettled{Verdict::kGoOn, Verdict::kSettled};
    std::vector<Verdict> notConverged(SlopeSettling::kMoreRounds - 1, Verdict::kGoOn);
    notConverged.push_back(Verdict::kNotConverged);
    const struct {
        const char* what;
        std::vector<double> slopes;
        std::vector<Verdict> expected;
    } cases[] = {
        {"a move of 1.5e-11 settles", At18({0, 1e-5, 1e-5 + 1.5e-11}), {Verdict::kSettled}},
        {"moves of 1e-8 that do not close in go on", At18({0, 1e-8, 2e-8, 2e-8}), goOnThenSettled},
        {"a thousandth of the move before: 1e-8 left after a move of 1e-5, 1e-11 after 1e-8",
         At18({0, 1e-2, 1e-2 + 1e-5, 1e-2 + 1e-5 + 1e-8}), goOnThenSettled},
        {"a hundredth of the move before: 1e-11 left after a move of 1e-9",
         At18({0, 1e-5, 1e-5 + 1e-7, 1e-5 + 1e-7 + 1e-9}), goOnThenSettled},
        {"a third of the move before: half the move is left, 4.5e-11 after 9e-11, 1.5e-11 after 3e-11",
         At18({0, 2.7e-10, 2.7e-10 + 9e-11, 2.7e-10 + 9e-11 + 3e-11}), goOnThenSettled},
        {"wandering by 6e-10 without closing in: the rounding of the sums", At18({0, 6e-10, 0}), {Verdict::kSettled}},
        {"swinging by 2e-9: not converged", swinging, notConverged},
        {"closing in by 0.9 a round: not within 31 rounds", slow, notConverged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Verdicts(c.slopes), c.expected);
    }
}

} // namespace
} // namespace vq
