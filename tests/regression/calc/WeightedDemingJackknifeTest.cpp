// The weighted Deming jackknife against n refits made to the last digit,
// and the rule that ends the rounds of every fit.
// Expected figures: ref/weighted_deming_jackknife.py (NumPy, double
// precision; every refit made from its own points until the slope moves by
// less than 1e-14 of itself), its data in ref/weighted_deming_jackknife_data.tsv
// and its figures in ref/weighted_deming_jackknife.out; the sequences of
// slopes by hand.
#include "regression/calc/SlopeSettling.h"
#include "regression/calc/WeightedDeming.h"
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
        {"truncated_40", 1, 2, 10},   {"duplicate_1100", 0, 2, 0}, {"replicate_slip_1000", 0, 2, 0},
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

// The set whose y replicates differ in two samples only, one of them by a
// slip of 100: the refit without that sample cannot take its first round
// from the sums on all samples, which it all but makes up alone, and is made
// from its own unweighted start (its figures are checked above).
TEST(WeightedDemingJackknife, ARefitThatCannotTakeTheSharedFirstRoundStartsOnItsOwn)
{
    const auto sets = ReadSets();
    const auto& columns = sets.at("replicate_slip_1000");
    const int n = static_cast<int>(columns.at(0).size()) - 1;
    ASSERT_EQ(n, 1000);
    std::vector<std::vector<float>> held;
    for (const auto& c : columns)
        held.emplace_back(c.begin(), c.end());
    const WeightedDemingPoints all{n, &held[0], &held[1], &held[2], &held[3]};
    WeightedDemingFit full;
    int16_t flag = 0;
    ASSERT_TRUE(FitWeightedDeming(all, 0, 0, 2, full, flag));
    const WeightedFirstRounds firsts(all, 0, 2, WeightedDemingLine{full.slope, full.meanX, full.meanY, full.lambda});
    WeightedDemingLine end;
    EXPECT_FALSE(firsts.Without(701, end));
    for (int j : {1, 301, 700, 702, 1000})
        EXPECT_TRUE(firsts.Without(j, end)) << "without sample " << j;
    // Its own fit: lambda from the one y difference left, near 1e7.
    WeightedDemingPoints without = all;
    without.without = 701;
    WeightedDemingFit refit;
    ASSERT_TRUE(FitWeightedDeming(without, 0, 0, 2, refit, flag));
    EXPECT_GT(refit.lambda, 1e6);
    EXPECT_LT(full.lambda, 1);
}

// --- the rule that ends the rounds ------------------------------------------

using SettlingVerdict = SlopeSettling::Verdict;

// The verdicts after the rounds that end with the slopes `slopes`, the
// first being the start's and the second the first round's; each round ends
// at means of its own, unless `means` gives them (the same length).
std::vector<SettlingVerdict> Verdicts(const std::vector<double>& slopes, const std::vector<double>& means = {})
{
    const auto end = [&](size_t k) {
        const double mean = means.empty() ? static_cast<double>(k) : means.at(k);
        return RoundEnd{slopes.at(k), mean, 2 * mean, 1};
    };
    SlopeSettling settling(slopes.at(0), end(1));
    std::vector<SettlingVerdict> out;
    for (size_t k = 2; k < slopes.size(); ++k) {
        out.push_back(settling.After(static_cast<int>(k - 1), end(k)));
        if (out.back() != SettlingVerdict::kGoOn)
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
    // At a slope of 18, 2^-40 of it is 1.64e-11, 2^-34 of it 1.05e-9 and
    // 2^-24 of it 1.07e-6.
    std::vector<double> swinging = At18({0, 2e-9});
    for (int k = 0; k < 40; ++k)
        swinging.push_back(18 + (k % 2 ? 2e-9 : 0));
    std::vector<double> slow = At18({0, 1});
    for (int k = 1; k <= 40; ++k)
        slow.push_back(18 + std::pow(0.9, k));
    const std::vector<SettlingVerdict> goOnThenSettled{SettlingVerdict::kGoOn, SettlingVerdict::kSettled};
    const std::vector<SettlingVerdict> goOnTwice{SettlingVerdict::kGoOn, SettlingVerdict::kGoOn};
    std::vector<SettlingVerdict> notConverged(SlopeSettling::kMoreRounds - 1, SettlingVerdict::kGoOn);
    notConverged.push_back(SettlingVerdict::kNotConverged);
    const struct {
        const char* what;
        std::vector<double> slopes;
        std::vector<SettlingVerdict> expected;
    } cases[] = {
        {"a move of 1.5e-11 settles", At18({0, 1e-5, 1e-5 + 1.5e-11}), {SettlingVerdict::kSettled}},
        {"a move of 1.8e-11 goes on", At18({0, 1e-5, 1e-5 + 1.8e-11}), {SettlingVerdict::kGoOn}},
        {"moves of 1e-8 that do not close in go on", At18({0, 1e-8, 2e-8, 2e-8}), goOnThenSettled},
        {"a thousandth of the move before does not settle: 1e-8 after 1e-5",
         At18({0, 1e-2, 1e-2 + 1e-5, 1e-2 + 1e-5 + 1e-8}), goOnTwice},
        {"nor does a hundredth: 1e-9 after 1e-7", At18({0, 1e-5, 1e-5 + 1e-7, 1e-5 + 1e-7 + 1e-9}), goOnTwice},
        {"nor the first move, however small beside the start's",
         At18({0, 1, 1 + 1e-9}), {SettlingVerdict::kGoOn}},
        {"wandering by 6e-10 without closing in: the rounding of the sums", At18({0, 6e-10, 0}),
         {SettlingVerdict::kSettled}},
        {"swinging by 2e-9 at other means each round: not converged", swinging, notConverged},
        {"closing in by 0.9 a round: not within 31 rounds", slow, notConverged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Verdicts(c.slopes), c.expected);
    }
}

TEST(SlopeSettling, RoundsThatAlternateBetweenTwoEndsHaveSettled)
{
    // Ends that come back exactly, slope, means and lambda: the rounds
    // formed from them come back too, for ever.
    const std::vector<double> slopes = At18({0, 1e-3, 2e-9, 0, 2e-9});
    const std::vector<double> means{5, 6, 7, 8, 7};
    const std::vector<SettlingVerdict> thirdSettles{SettlingVerdict::kGoOn, SettlingVerdict::kGoOn,
                                                    SettlingVerdict::kSettled};
    const std::vector<SettlingVerdict> goOn(3, SettlingVerdict::kGoOn);
    EXPECT_EQ(Verdicts(slopes, means), thirdSettles);
    // The slope alone coming back is no cycle.
    EXPECT_EQ(Verdicts(slopes, {5, 6, 7, 8, 9}), goOn);
    // Two ends 1.2e-6 apart (above 2^-24 of 18) are no rounding.
    EXPECT_EQ(Verdicts(At18({0, 1e-3, 1.2e-6, 0, 1.2e-6}), means), goOn);
}

} // namespace
} // namespace vq
