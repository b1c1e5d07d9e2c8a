// The weighted Deming jackknife against n refits made to the last digit;
// its refits made in steps from the line on all samples
// (WeightedJackknifeRefits), which give the figures of refits made until
// they have converged, on 20 % scatter, duplicates, gross outliers and
// truncated weights, and settle after one pass over the samples on ordinary
// data; and the rules that end the rounds of every fit and a refit's steps.
// Expected figures: ref/weighted_deming_jackknife.py (NumPy, double
// precision; every refit made from its own points until the slope moves by
// less than 1e-14 of itself), its data in ref/weighted_deming_jackknife_data.tsv
// and its figures in ref/weighted_deming_jackknife.out;
// ref/weighted_deming_converged.py (the same rounds, every refit made until
// they move its slope by no more than the rounding of their sums), its data
// in ref/weighted_deming_converged_data.tsv and its figures in
// ref/weighted_deming_converged.out; the sequences of slopes and steps by
// hand.
#include "regression/calc/SlopeSettling.h"
#include "regression/calc/WeightedDeming.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include "TestPaths.h"
#include "platform/basic/DecimalRounding.h"
#include "regression/calc/WeightedDemingFigures.h"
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

// The columns of each set of a data file (x1, y1[, x2, y2]), 1-based.
std::map<std::string, std::vector<std::vector<double>>> ReadWeightedDemingSets(
    const std::string& file = "weighted_deming_jackknife_data.tsv")
{
    std::map<std::string, std::vector<std::vector<double>>> sets;
    std::ifstream in(JackknifeRef(file));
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

// The lines of a figures file: each set's name, then its figures (n first).
std::map<std::string, std::vector<double>> ReadFigureLines(const std::string& file)
{
    std::map<std::string, std::vector<double>> out;
    std::ifstream in(JackknifeRef(file));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        auto& figures = out[name];
        for (double v = 0; fields >> v;)
            figures.push_back(v);
    }
    return out;
}

struct OracleFigures {
    int n = 0;
    double b = 0, a = 0, seB = 0, seA = 0;
};

std::map<std::string, OracleFigures> ReadOracle()
{
    std::map<std::string, OracleFigures> out;
    for (const auto& [name, f] : ReadFigureLines("weighted_deming_jackknife.out"))
        out[name] = OracleFigures{static_cast<int>(f.at(0)), f.at(1), f.at(2), f.at(3), f.at(4)};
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
    const auto sets = ReadWeightedDemingSets();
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
    const auto sets = ReadWeightedDemingSets();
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

// --- refits made in steps -------------------------------------------------

// A set's figures: the line, and the standard errors of the slope, the
// intercept and the line at x = 100 and x = 200.
struct ConvergedFigures {
    int n = 0;
    double b = 0, a = 0, seB = 0, seA = 0, se100 = 0, se200 = 0;
};

std::map<std::string, ConvergedFigures> ReadConverged()
{
    std::map<std::string, ConvergedFigures> out;
    for (const auto& [name, f] : ReadFigureLines("weighted_deming_converged.out"))
        out[name] = ConvergedFigures{static_cast<int>(f.at(0)), f.at(1), f.at(2), f.at(3), f.at(4), f.at(5), f.at(6)};
    return out;
}

struct StepCase {
    const char* name;
    float ratio; // single data
    float exponent, limit;
};

constexpr StepCase kConvergedCases[] = {
    {"scatter20_single_2000", 1, 2, 0},   {"scatter20_duplicate_2000", 0, 2, 0},
    {"ordinary_duplicate_2000", 0, 2, 0}, {"outliers_single_1500", 0.8f, 2, 0},
    {"truncated_single_1200", 1, 1, 100},
};

WeightedDemingResult AnalyseStepSet(const std::vector<std::vector<double>>& c, const StepCase& set)
{
    const int n = static_cast<int>(c.at(0).size()) - 1;
    WeightingOptions weighting;
    weighting.exponent = set.exponent;
    weighting.truncation = set.limit;
    RegressionOptions options;
    options.criticalX1 = 100;
    options.criticalX2 = 200;
    return c.size() == 4 ? AnalyseWeightedDemingDuplicate(n, c[0], c[2], c[1], c[3], weighting, options)
                         : AnalyseWeightedDemingSingle(n, c[0], c[1], set.ratio, weighting, options);
}

TEST(WeightedDemingSteps, EveryFigureIsThatOfRefitsMadeUntilTheyConverged)
{
    const auto sets = ReadWeightedDemingSets("weighted_deming_converged_data.tsv");
    const auto converged = ReadConverged();
    ASSERT_EQ(converged.size(), std::size(kConvergedCases));
    for (const StepCase& c : kConvergedCases) {
        SCOPED_TRACE(c.name);
        const ConvergedFigures& o = converged.at(c.name);
        const WeightedDemingResult w = AnalyseStepSet(sets.at(c.name), c);
        const RegressionResult& r = w.run;
        ASSERT_EQ(r.status, RegressionStatus::kOk) << r.message;
        ASSERT_EQ(r.n, o.n);
        // The line to the rounding of double precision; the standard errors
        // to 1e-9 of themselves, beyond the digits any figure shows and
        // within the rounding in which two converged computations differ
        // (the refits' differences from the fit on all points, n - 1 times
        // that in the pseudo-values).
        EXPECT_REL_NEAR(r.fit.b, o.b, 1e-11);
        EXPECT_NEAR(r.fit.a, o.a, 1e-11 * std::fabs(o.b) * r.xmax);
        EXPECT_REL_NEAR(r.fit.seB, o.seB, 1e-9);
        EXPECT_REL_NEAR(r.fit.seA, o.seA, 1e-9);
        EXPECT_REL_NEAR(r.fit.seXc1, o.se100, 1e-9);
        EXPECT_REL_NEAR(r.fit.seXc2, o.se200, 1e-9);
        // Every figure the jackknife gives, as shown at 2 to 8 decimals: the
        // standard errors and the intervals and t of slope and intercept.
        const double t = r.t975;
        const struct {
            const char* figure;
            double shown, expected;
        } figures[] = {
            {"slope", r.fit.b, o.b},
            {"intercept", r.fit.a, o.a},
            {"SE of the slope", r.fit.seB, o.seB},
            {"SE of the intercept", r.fit.seA, o.seA},
            {"SE at x = 100", r.fit.seXc1, o.se100},
            {"SE at x = 200", r.fit.seXc2, o.se200},
            {"lower limit of the slope", r.slope.lower, o.b - t * o.seB},
            {"upper limit of the slope", r.slope.upper, o.b + t * o.seB},
            {"t of the slope", r.slope.t, (o.b - 1) / o.seB},
            {"lower limit of the intercept", r.intercept.lower, o.a - t * o.seA},
            {"upper limit of the intercept", r.intercept.upper, o.a + t * o.seA},
            {"t of the intercept", r.intercept.t, o.a / o.seA},
        };
        for (const auto& f : figures)
            for (int decimals : {2, 4, 6, 8})
                EXPECT_EQ(RoundedDecimalText(f.shown, decimals, false), RoundedDecimalText(f.expected, decimals, false))
                    << f.figure << " at " << decimals << " decimals";
    }
}

// The samples of a set as a worksheet holds them, with its points.
struct HeldSet {
    std::vector<std::vector<float>> columns;
    WeightedDemingPoints points;
};

HeldSet Held(const std::vector<std::vector<double>>& c)
{
    HeldSet h;
    for (const auto& column : c)
        h.columns.emplace_back(column.begin(), column.end());
    const int n = static_cast<int>(c.at(0).size()) - 1;
    h.points = c.size() == 4 ? WeightedDemingPoints{n, &h.columns[0], &h.columns[1], &h.columns[2], &h.columns[3]}
                             : WeightedDemingPoints{n, &h.columns[0], &h.columns[1]};
    return h;
}

// How many of the refits took one step, two, three or four, and how many
// were not made in steps.
struct StepCounts {
    int byCount[RefitSettling::kMostPasses + 1] = {};
    int failed = 0;
    double Mean(int n) const
    {
        double sum = 0;
        for (int k = 1; k <= RefitSettling::kMostPasses; ++k)
            sum += k * byCount[k];
        return sum / n;
    }
};

StepCounts CountSteps(const HeldSet& h, float lambda, float limit, float exponent)
{
    WeightedDemingFit full;
    int16_t flag = 0;
    EXPECT_TRUE(FitWeightedDeming(h.points, lambda, limit, exponent, full, flag));
    const WeightedJackknifeRefits refits(h.points, limit, exponent,
                                         WeightedDemingLine{full.slope, full.meanX, full.meanY, full.lambda});
    StepCounts counts;
    for (int j = 1; j <= h.points.n; ++j) {
        double a = 0, b = 0;
        int steps = 0;
        if (refits.Without(j, a, b, &steps))
            ++counts.byCount[steps];
        else
            ++counts.failed;
    }
    return counts;
}

// One pass over the samples a refit of ordinary data: what a refit has left
// of its line after its first round is some 1e-4 of its move there, and the
// step scaled by (I - J)^-1 leaves some 1e-6 of that, within the rounding
// of the sums; rounds alone leave 1e-4 of it and take two or three passes.
// Noisier data take a second pass more often, but every refit is made in
// steps (rounds alone get 20 % scatter nowhere within four passes).
TEST(WeightedDemingSteps, RefitsOfOrdinaryDataSettleAfterOnePass)
{
    const auto older = ReadWeightedDemingSets("weighted_deming_jackknife_data.tsv");
    const auto sets = ReadWeightedDemingSets("weighted_deming_converged_data.tsv");
    const struct {
        const char* name;
        bool older;
        double mostSteps;    // on average
        double leastInOne;   // the share of refits made in one step
    } cases[] = {
        {"ordinary_1200", true, 1.05, 0.98},
        {"ordinary_duplicate_2000", false, 1.5, 0.5},
        {"scatter20_single_2000", false, 2, 0},
        {"scatter20_duplicate_2000", false, 2.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeldSet h = Held((c.older ? older : sets).at(c.name));
        const StepCounts counts = CountSteps(h, 1, 0, 2);
        EXPECT_EQ(counts.failed, 0);
        EXPECT_LE(counts.Mean(h.points.n), c.mostSteps);
        EXPECT_GE(counts.byCount[1], c.leastInOne * h.points.n);
    }
}

// A refit's pass takes four points a vector where the processor has AVX2,
// two elsewhere; it forms each sum in the same four parts either way, so
// that a jackknife's figures do not depend on the processor. The first
// 1,001 to 1,004 samples of two sets (the padding of every width, the sample
// left out in every lane), exponents 2, 1, 0 and 1.5, truncated weights.
TEST(WeightedDemingSteps, FourLanesOrTwoGiveTheSameFiguresBitForBit)
{
    const auto sets = ReadWeightedDemingSets("weighted_deming_converged_data.tsv");
    const struct {
        const char* name;
        int n;
        float exponent, limit;
    } cases[] = {
        {"scatter20_duplicate_2000", 1001, 2, 0}, {"scatter20_duplicate_2000", 1002, 1, 0},
        {"outliers_single_1500", 1003, 2, 0},     {"outliers_single_1500", 1004, 1.5f, 0},
        {"truncated_single_1200", 1001, 1, 100},  {"scatter20_single_2000", 1003, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.n));
        auto columns = sets.at(c.name);
        for (auto& column : columns)
            column.resize(static_cast<size_t>(c.n) + 1);
        const StepCase set{c.name, 0.8f, c.exponent, c.limit};
        uint64_t digests[2] = {};
        for (bool wide : {true, false}) {
            const bool before = UseWideRefitPasses(wide);
            const WeightedDemingResult w = AnalyseStepSet(columns, set);
            UseWideRefitPasses(before);
            ASSERT_EQ(w.run.status, RegressionStatus::kOk) << w.run.message;
            digests[wide ? 0 : 1] = test::WeightedDemingDigest(w);
        }
        EXPECT_EQ(digests[0], digests[1]);
    }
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

// --- the rule that settles a refit's steps -----------------------------------

using RefitVerdict = RefitSettling::Verdict;
using Step = RefitSettling::Position;

// The verdicts after the steps, the first being the step from the line on
// all points; units 1 for slope and height, none for lambda, unless given.
std::vector<RefitVerdict> StepVerdicts(const std::vector<Step>& steps, const Step& units = {1, 1, 0})
{
    RefitSettling settling(units, steps.at(0));
    std::vector<RefitVerdict> out;
    for (size_t k = 1; k < steps.size(); ++k) {
        out.push_back(settling.After(static_cast<int>(k), steps[k]));
        if (out.back() != RefitVerdict::kGoOn)
            break;
    }
    return out;
}

TEST(RefitSettling, TheRuleOnSequencesOfSteps)
{
    // kTolerance is 2^-33, 1.164e-10; a quarter of it 2.91e-11.
    const RefitVerdict settled = RefitVerdict::kSettled, goOn = RefitVerdict::kGoOn;
    const std::vector<RefitVerdict> goOnThenSettled{goOn, settled};
    std::vector<RefitVerdict> notSettled(RefitSettling::kMostPasses - 1, goOn);
    notSettled.push_back(RefitVerdict::kNotSettled);
    const double nan = std::nan("");
    const struct {
        const char* what;
        std::vector<Step> steps;
        Step units;
        std::vector<RefitVerdict> expected;
    } cases[] = {
        {"a step within a quarter of the tolerance settles, whatever came before",
         {{1e-12, 0, 0}, {2.9e-11, 0, 0}}, {1, 1, 0}, {settled}},
        {"shrinking by 1e-4 to 2e-7: what is left, 4 c times it, is 8e-11", {{2e-3, 0, 0}, {0, 2e-7, 0}},
         {1, 1, 0}, {settled}},
        {"shrinking by 1e-3 to 2e-6 leaves some 8e-9: another step", {{2e-3, 0, 0}, {0, 2e-6, 0}, {0, 1e-9, 0}},
         {1, 1, 0}, goOnThenSettled},
        {"the largest coordinate in its unit decides: 5e-6 in a unit of 0.01 is 5e-4", {{1e-2, 0, 0}, {0, 5e-6, 0}},
         {1, 0.01, 0}, {goOn}},
        {"a coordinate without a unit is left out", {{1e-3, 0, 5}, {1e-8, 0, 5}}, {1, 1, 0}, {settled}},
        {"steps that shrink by half or less go on, however small",
         {{1e-7, 0, 0}, {5e-8, 0, 0}, {2.5e-8, 0, 0}, {1.2e-8, 0, 0}, {6e-9, 0, 0}}, {1, 1, 0}, notSettled},
        {"a step after a first step of 0 has not shrunk", {{0, 0, 0}, {1e-9, 0, 0}, {1e-12, 0, 0}}, {1, 1, 0},
         goOnThenSettled},
        {"a step that is not a number is as long as can be", {{1e-3, 0, 0}, {nan, 0, 0}}, {1, 1, 0}, {goOn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StepVerdicts(c.steps, c.units), c.expected);
    }
}

} // namespace
} // namespace vq
