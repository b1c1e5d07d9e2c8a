// Two-sample tests. Small samples by hand (1, 2, 3 against 4, 5, 6: d 3,
// SE sqrt(2/3), t 3.67423; paired differences 1, 2, 2, 4: sd 1.25831);
// larger samples, the normal approximations and the signed-rank bounds
// against R (ref/two_samples.R, its output in ref/two_samples.out); the
// paired Wilcoxon test in other units against R's wilcox.test with ties at
// seven digits (ref/wilcoxon_units.R, its output in ref/wilcoxon_units.out);
// values apart in the data against R (ref/held_apart.R, its output in
// ref/held_apart.out); the rank tests of eight-digit values in three units
// against R (ref/ranks_units.R, its output in ref/ranks_units.out).
#include "genstat/calc/TwoSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vq {
namespace {

std::vector<double> Sample(std::vector<double> v, bool sorted = true)
{
    if (sorted)
        std::sort(v.begin(), v.end());
    v.insert(v.begin(), 0.0);
    return v;
}

int Size(const std::vector<double>& v) { return static_cast<int>(v.size()) - 1; }

// Values as the two-sample dialog reads them: held in single precision.
std::vector<double> Single(std::vector<double> v)
{
    for (double& d : v)
        d = static_cast<float>(d);
    return v;
}

// The rank tests on samples as read (1-based, the unpaired ones sorted),
// beside their single-precision copies.
bool MannWhitney(const std::vector<double>& read1, const std::vector<double>& read2, MannWhitneyResult& r,
                 std::string& message)
{
    return MannWhitneyTest(Size(read1), Single(read1), Size(read2), Single(read2), read1, read2, r, message);
}

bool Wilcoxon(const std::vector<double>& read1, const std::vector<double>& read2, WilcoxonResult& r,
              std::string& message)
{
    return WilcoxonPairedTest(Size(read1), Single(read1), Size(read2), Single(read2), read1, read2, r, message);
}

TEST(TwoSamples, UnpairedTTestByHand)
{
    UnpairedTResult r;
    std::string message;
    ASSERT_TRUE(UnpairedTTest(3, Sample({1, 2, 3}), 3, Sample({4, 5, 6}), r, message));
    EXPECT_DOUBLE_EQ(r.difference, 3);
    EXPECT_NEAR(r.se, 0.8164966, 1e-7);
    EXPECT_NEAR(r.t, 3.6742346, 1e-7);
    EXPECT_EQ(r.df, 4);
    EXPECT_NEAR(r.lower, 0.73341, 1e-5);
    EXPECT_NEAR(r.upper, 5.26659, 1e-5);
    UnpairedTResult swapped;
    ASSERT_TRUE(UnpairedTTest(3, Sample({4, 5, 6}), 3, Sample({1, 2, 3}), swapped, message));
    EXPECT_DOUBLE_EQ(swapped.t, -r.t);
    EXPECT_DOUBLE_EQ(swapped.se, r.se);
    EXPECT_EQ(swapped.significance, r.significance);
    EXPECT_NEAR(swapped.lower, -r.upper, 1e-12);
    // Both samples constant: SE 0 is refused.
    EXPECT_FALSE(UnpairedTTest(3, Sample({5, 5, 5}), 3, Sample({7, 7, 7}), r, message));
    EXPECT_EQ(message, "Error in t-test routine\n"
                       "Neither sample varies (both SDs are 0): the SE of the mean difference is 0.");
    // One constant sample beside one with spread is a valid test.
    EXPECT_TRUE(UnpairedTTest(3, Sample({5, 5, 5}), 3, Sample({6, 7, 8}), r, message));
    EXPECT_DOUBLE_EQ(r.se, std::sqrt(1.0 / 3)); // pooled variance (0 + 2) / 4
}

TEST(TwoSamples, PairedTTestByHand)
{
    PairedTResult r;
    std::string message;
    ASSERT_TRUE(PairedTTest(4, Sample({1, 2, 3, 4}, false), 4, Sample({2, 4, 5, 8}, false), r, message));
    EXPECT_DOUBLE_EQ(r.mean, 2.25);
    EXPECT_NEAR(r.sd, 1.2583057, 1e-7);
    EXPECT_NEAR(r.sem, 0.6291529, 1e-7);
    EXPECT_NEAR(r.t, 3.5762373, 1e-7);
    EXPECT_NEAR(r.lower, 0.24804, 1e-5);
    EXPECT_NEAR(r.upper, 4.25196, 1e-5);
    EXPECT_FALSE(PairedTTest(3, Sample({1, 2, 3}, false), 3, Sample({6, 7, 8}, false), r, message));
    EXPECT_EQ(message, "Error in paired t-test routine\n"
                       "All differences (second minus first) are equal: their SD is 0.");
    EXPECT_FALSE(PairedTTest(3, Sample({1, 2, 3}, false), 4, Sample({6, 7, 8, 9}, false), r, message));
    EXPECT_EQ(message, "Unequal size of groups 1 and 2: No paired analysis");
}

TEST(TwoSamples, FTestByHand)
{
    FTestResult r;
    std::string message;
    ASSERT_TRUE(FTestTwoSamples(3, Sample({1, 2, 3}), 3, Sample({2, 4, 6}), r, message));
    EXPECT_DOUBLE_EQ(r.f, 4);
    EXPECT_EQ(r.dfNumerator, 2);
    EXPECT_EQ(r.dfDenominator, 2);
    EXPECT_NEAR(r.p, 0.4, 1e-12);
    ASSERT_TRUE(FTestTwoSamples(3, Sample({1, 2, 3}), 3, Sample({4, 5, 6}), r, message));
    EXPECT_DOUBLE_EQ(r.f, 1);
    EXPECT_DOUBLE_EQ(r.p, 1);
    // Ten values against three with (nearly) equal variances, the ten on
    // top (R: P1 0.594656 at F = 1).
    ASSERT_TRUE(FTestTwoSamples(10, Sample({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 3, Sample({0, 3.0276, 6.0552}), r,
                                message));
    EXPECT_EQ(r.dfNumerator, 9);
    EXPECT_NEAR(r.f, 1, 1e-4);
    EXPECT_NEAR(r.upperTail, 0.594656, 1e-4);
    EXPECT_DOUBLE_EQ(r.p, 1);
    EXPECT_FALSE(FTestTwoSamples(3, Sample({5, 5, 5}), 3, Sample({1, 2, 3}), r, message));
    EXPECT_EQ(message, "Variance value of zero: no analysis");
}

TEST(TwoSamples, LargerSamplesAgreeWithR)
{
    const std::vector<double> a = {4.113, 5.871, 6.204, 3.958, 5.012, 4.777, 6.630, 5.325, 4.402, 5.999, 4.861, 5.487};
    const std::vector<double> b = {5.301, 6.442, 5.118, 6.907, 5.776, 6.215, 4.994, 6.589, 5.663, 7.024, 6.051};
    std::string message;
    UnpairedTResult u;
    ASSERT_TRUE(UnpairedTTest(12, Sample(a), 11, Sample(b), u, message));
    EXPECT_NEAR(u.difference, 0.7873560606, 1e-9);
    EXPECT_NEAR(u.se, 0.3262596917, 1e-9);
    EXPECT_NEAR(u.t, 2.4132802198, 1e-9);
    PairedTResult p;
    const std::vector<double> a11(a.begin(), a.begin() + 11);
    ASSERT_TRUE(PairedTTest(11, Sample(a11, false), 11, Sample(b, false), p, message));
    EXPECT_NEAR(p.mean, 0.8116363636, 1e-9);
    EXPECT_NEAR(p.sem, 0.3735538241, 1e-9);
    EXPECT_NEAR(p.t, 2.1727427515, 1e-9);
    FTestResult f;
    ASSERT_TRUE(FTestTwoSamples(12, Sample(a), 11, Sample(b), f, message));
    EXPECT_NEAR(f.f, 1.4690838023, 1e-9);
    EXPECT_NEAR(f.p, 0.5523151569, 1e-6);
}

TEST(TwoSamples, MannWhitneyTableAndApproximation)
{
    MannWhitneyResult r;
    std::string message;
    ASSERT_TRUE(MannWhitney(Sample({1, 2, 3, 4, 5}), Sample({6, 7, 8, 9, 10}), r, message));
    EXPECT_DOUBLE_EQ(r.meanRank1, 3);
    EXPECT_DOUBLE_EQ(r.meanRank2, 8);
    EXPECT_DOUBLE_EQ(r.t, 15);
    EXPECT_DOUBLE_EQ(r.tMirror, 40);
    EXPECT_EQ(r.band, "P < 0.01");
    ASSERT_TRUE(MannWhitney(Sample({6, 7, 8, 9, 10}), Sample({1, 2, 3, 4, 5}), r, message));
    EXPECT_DOUBLE_EQ(r.t, 40);
    EXPECT_EQ(r.band, "P < 0.01");
    // All ten equal: every rank 5.5.
    ASSERT_TRUE(MannWhitney(Sample({3, 3, 3, 3, 3}), Sample({3, 3, 3, 3, 3}), r, message));
    EXPECT_DOUBLE_EQ(r.tMin, 27.5);
    EXPECT_EQ(r.band, "n.s.");
    EXPECT_FALSE(MannWhitney(Sample({1, 2, 3, 4}), Sample(std::vector<double>(20, 1.0)), r, message));
    EXPECT_EQ(message, "Mann-Whitney test is not performed if sample size is below 5 in a group");

    const std::pair<double, const char*> bands[] = {
        {15, "P < 0.01"}, {16, "0.01 < P < 0.05"}, {17, "0.01 < P < 0.05"}, {17.5, "n.s."}, {18, "n.s."}};
    for (const auto& [t, band] : bands)
        EXPECT_EQ(MannWhitneyPBand(5, 5, t), band) << t;
    EXPECT_EQ(MannWhitneyPBand(7, 5, 17), MannWhitneyPBand(5, 7, 17));
    EXPECT_EQ(MannWhitneyPBand(16, 16, 200), " 0.01 < P < 0.02 ");
    EXPECT_EQ(MannWhitneyPBand(15, 15, 185), "0.01 < P < 0.05");

    // Beyond the table, R's |z| 3.0078: between 2.576 and 3.09.
    const std::vector<double> x = {1.2, 2.5, 3.1, 4.8, 5.0, 6.7, 7.3, 8.9, 9.4, 10.6, 11.2, 12.8, 13.5, 14.1, 15.9, 16.3};
    const std::vector<double> y = {3.3, 5.5, 7.7, 9.9, 11.1, 13.3, 15.5, 17.7, 19.9, 21.1, 23.3, 25.5, 27.7, 29.9,
                                   31.1, 33.3, 35.5};
    ASSERT_TRUE(MannWhitney(Sample(x), Sample(y), r, message));
    EXPECT_EQ(r.band, " 0.002 < P < 0.01 ");
}

TEST(TwoSamples, RanksAverageTheirTies)
{
    const std::vector<double> ranks = RankWithTies(Sample({1, 1.5, 1.7, 2, 2, 2, 3, 4, 7, 7}));
    EXPECT_DOUBLE_EQ(ranks[4], 5);
    EXPECT_DOUBLE_EQ(ranks[6], 5);
    EXPECT_DOUBLE_EQ(ranks[9], 9.5);
    EXPECT_DOUBLE_EQ(ranks[10], 9.5);
    EXPECT_DOUBLE_EQ(ranks[7], 7);
}

// Values tied to seven significant digits share their average rank: the
// rounding a unit leaves in the digits beyond does not part them.
TEST(TwoSamples, RanksTieAtSevenSignificantDigits)
{
    const struct {
        double value, key;
    } keys[] = {
        {0.19999980926513672, 0.1999998}, {0.2000000476837158, 0.2}, {-17.68000030517578, -17.68},
        {6.0200001e15, 6.02e15},          {0.0, 0.0},                {RankKey(88.4 * 5.1), RankKey(88.4 * 5.1)},
    };
    for (const auto& c : keys)
        EXPECT_EQ(RankKey(c.value), c.key) << c.value;
    std::vector<double> tied = Sample({0.1999998, 0.19999981, 0.2, 0.20000004, 0.3});
    for (std::size_t i = 1; i < tied.size(); ++i)
        tied[i] = RankKey(tied[i]);
    EXPECT_EQ(RankWithTies(tied), Sample({1.5, 1.5, 3.5, 3.5, 5}));
    // Values as read are tied only where equal.
    EXPECT_EQ(RankWithTies(Sample({12345665, 12345666, 12345666, 12345667})), Sample({1, 2.5, 2.5, 4}));
}

// Values apart in the data, sharing their first seven digits: the paired
// differences stay in the test and the groups stay apart, in every unit,
// also where single precision holds them together (R's wilcox.test,
// ref/held_apart.R with its output ref/held_apart.out: Y = X + 3 T 0,
// P 0.0019; Yd = Xd + 0.03 T 0, P 0.0019; groups A, B W 0 (Tmin 15),
// P 0.0079).
TEST(TwoSamples, ValuesApartInTheDataAreRankedApart)
{
    const double x[] = {12307380, 12314169, 12341109, 12349800, 12357082,
                        12362207, 12362984, 12371315, 12374217, 12397636};
    const double xd[] = {123425.49, 123422.22, 123462.83, 123497.68, 123466.50,
                         123441.31, 123417.87, 123483.19, 123413.73, 123469.80};
    const struct {
        const double* first;
        double shift;
        double t;
        const char* band;
    } paired[] = {
        {x, 3, 0, "P < 0.01"},     // R: T = 0, P = 0.0019
        {xd, 0.03, 0, "P < 0.01"}, // R: T = 0, P = 0.0019
        {x, -3, 0, "P < 0.01"},    // R: T = 0, P = 0.0019
    };
    for (const double factor : {1.0, 1e-3, 1e-9, 1e6, 1e-20, 1e20, 3.7e-4}) {
        for (const auto& c : paired) {
            SCOPED_TRACE(testing::Message() << c.first[0] << " shifted " << c.shift << " x " << factor);
            std::vector<double> x1{0}, x2{0};
            for (int i = 0; i < 10; ++i) {
                x1.push_back(c.first[i] * factor);
                x2.push_back((c.first[i] + c.shift) * factor);
            }
            WilcoxonResult r;
            std::string message;
            ASSERT_TRUE(Wilcoxon(x1, x2, r, message));
            EXPECT_EQ(r.t, c.t);
            EXPECT_EQ(r.sMinus + r.sPlus, 55.0);
            EXPECT_EQ(r.band, c.band);
        }
        SCOPED_TRACE(testing::Message() << "groups x " << factor);
        std::vector<double> a, b;
        for (int i = 0; i < 5; ++i) {
            a.push_back((12345665 + i) * factor);
            b.push_back((12345670 + i) * factor);
        }
        MannWhitneyResult r;
        std::string message;
        ASSERT_TRUE(MannWhitney(Sample(a), Sample(b), r, message));
        EXPECT_EQ(r.meanRank1, 3);
        EXPECT_EQ(r.meanRank2, 8);
        EXPECT_EQ(r.tMin, 15); // R: W = 0, P = 0.0079
        EXPECT_EQ(r.band, "P < 0.01");
    }
}

// Eleven pairs whose differences tie in the data (0.2 five times, 0.3 and
// -0.3, 0.4 twice): T and its P class are the same in every unit the data
// are typed in (wilcoxon_units.R; without ties at seven digits T would be
// 9, 9.5, 10, 10.5 or 11 by the unit, and the class " 0.01 < P < 0.05" or
// "n.s.").
TEST(TwoSamples, WilcoxonTiesDoNotDependOnTheUnit)
{
    const double first[] = {5.1, 4.7, 6.3, 5.8, 7.2, 4.9, 6.6, 5.5, 6.0, 5.2, 4.4};
    const double second[] = {5.3, 4.9, 6.2, 6.1, 7.4, 4.6, 7.0, 5.6, 6.2, 5.7, 4.6};
    for (const double factor : {1.0, 0.1, 88.4, 1e9, 6.02e12, 1e-12, 3.7e-9, 2.5e-5, 0.0555, 1e-20, 1e20}) {
        SCOPED_TRACE(testing::Message() << "x " << factor);
        std::vector<double> x1{0}, x2{0};
        for (int i = 0; i < 11; ++i) {
            x1.push_back(first[i] * factor);
            x2.push_back(second[i] * factor);
        }
        WilcoxonResult r;
        std::string message;
        ASSERT_TRUE(Wilcoxon(x1, x2, r, message));
        EXPECT_EQ(r.t, 10.0);
        EXPECT_EQ(r.sMinus + r.sPlus, 66.0);
        EXPECT_EQ(r.band, " 0.01 < P < 0.05");
    }
}

// The Mann-Whitney test ranks by the same keys: samples that share values
// in the data share them in any unit.
TEST(TwoSamples, MannWhitneyTiesDoNotDependOnTheUnit)
{
    const std::vector<double> a = {5.1, 4.7, 6.3, 5.8, 7.2, 4.9};
    const std::vector<double> b = {5.1, 6.3, 6.6, 7.2, 8.1, 7.7};
    MannWhitneyResult base;
    std::string message;
    ASSERT_TRUE(MannWhitney(Sample(a), Sample(b), base, message));
    for (const double factor : {0.1, 88.4, 1e9, 6.02e12, 1e-12, 3.7e-9, 1e-20, 1e20}) {
        SCOPED_TRACE(testing::Message() << "x " << factor);
        std::vector<double> sa, sb;
        for (double v : a)
            sa.push_back(v * factor);
        for (double v : b)
            sb.push_back(v * factor);
        MannWhitneyResult r;
        ASSERT_TRUE(MannWhitney(Sample(sa), Sample(sb), r, message));
        EXPECT_EQ(r.meanRank1, base.meanRank1);
        EXPECT_EQ(r.tMin, base.tMin);
        EXPECT_EQ(r.band, base.band);
    }
}

// Eight-digit whole numbers typed as they are, times 1e-20 and times 1e20
// (the decimal typed, read as the nearest double): single precision holds
// them apart only as typed, so ranks of the single values would give the
// Wilcoxon test T 55.5, 66.5 or 76 and the Mann-Whitney test Tmin 336.5,
// 337 or 338 by the unit. The values as read give R's figures in every unit
// (ref/ranks_units.R, its output in ref/ranks_units.out): Wilcoxon V 154.5,
// T 55.5, z 1.829301 (R: P 0.0661), median difference 2 times the unit
// (single precision: 1.8447E+20 at 1e20); Mann-Whitney W 126.5, Tmin 336.5, mean
// ranks 16.8250 and 24.1750, z 1.974656 (R: P 0.0482).
TEST(TwoSamples, RankClassesOfEightDigitValuesDoNotDependOnTheUnit)
{
    // The Wilcoxon pairs (first, second), then the Mann-Whitney groups.
    const long columns[4][20] = {
        {15255163, 12097477, 12836461, 13652047, 12423501, 14945558, 14933206, 13886742, 15534117, 13753079,
         15970459, 12794783, 12594399, 13781658, 12185587, 13314368, 15417273, 12843106, 13905763, 12865717},
        {15255165, 12097473, 12836463, 13652042, 12423506, 14945565, 14933199, 13886750, 15534121, 13753080,
         15970461, 12794779, 12594407, 13781660, 12185589, 13314369, 15417277, 12843109, 13905768, 12865719},
        {12797919, 12797921, 12797943, 12797931, 12797939, 12797971, 12797966, 12797962, 12797921, 12797962,
         12797970, 12797960, 12797919, 12797973, 12797952, 12797949, 12797942, 12797967, 12797921, 12797942},
        {12797984, 12797932, 12797976, 12797960, 12797955, 12797969, 12797971, 12797955, 12797981, 12797978,
         12797964, 12797966, 12797944, 12797981, 12797956, 12797946, 12797950, 12797929, 12797954, 12797927},
    };
    const auto typed = [](const long (&values)[20], int exponent) {
        std::vector<double> v{0};
        for (long value : values)
            v.push_back(std::strtod((std::to_string(value) + "e" + std::to_string(exponent)).c_str(), nullptr));
        return v;
    };
    for (const int exponent : {0, -20, 20}) {
        SCOPED_TRACE(testing::Message() << "x 1e" << exponent);
        WilcoxonResult w;
        std::string message;
        ASSERT_TRUE(Wilcoxon(typed(columns[0], exponent), typed(columns[1], exponent), w, message));
        EXPECT_EQ(w.t, 55.5);
        EXPECT_EQ(w.sPlus, 154.5);
        EXPECT_EQ(w.band, " 0.05 < P < 0.10 ");
        // R: median(B - A) is 2 times the unit, up to the double steps of
        // values 8e6 times larger (single precision: 1.8447E+20 at 1e20).
        EXPECT_NEAR(w.median, 2 * std::pow(10.0, exponent), 1e-8 * std::pow(10.0, exponent));
        MannWhitneyResult m;
        std::vector<double> a = typed(columns[2], exponent), b = typed(columns[3], exponent);
        std::sort(a.begin() + 1, a.end());
        std::sort(b.begin() + 1, b.end());
        ASSERT_TRUE(MannWhitney(a, b, m, message));
        EXPECT_EQ(m.tMin, 336.5);
        EXPECT_DOUBLE_EQ(m.meanRank1, 16.825);
        EXPECT_DOUBLE_EQ(m.meanRank2, 24.175);
        EXPECT_EQ(m.band, " 0.02 < P < 0.05 ");
    }
}

// The pairs (x1, x2) with the differences wanted.
void Pairs(const std::vector<double>& differences, std::vector<double>& x1, std::vector<double>& x2)
{
    x1 = Sample(std::vector<double>(differences.size(), 10.0), false);
    x2 = x1;
    for (std::size_t i = 0; i < differences.size(); ++i)
        x2[i + 1] += differences[i];
}

TEST(TwoSamples, WilcoxonWithTheExactBounds)
{
    struct Case {
        std::vector<double> differences;
        double t;
        const char* band;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 0, " 0.01 < P < 0.05"},
        {{-1, 2, 3, 4, 5, 6, 7}, 1, " 0.01 < P < 0.05"},
        {{-1, -2, 3, 4, 5, 6, 7}, 3, "n.s."},
        {{0, 0, 1, -1, 2, 3, 4}, 5, "n.s."},
        {{-1, -2, -3, 4, 5, 6, 7, 8, 9}, 6, "n.s."},
        {{-2, -3, 1, 4, 5, 6, 7, 8, 9}, 5, " 0.01 < P < 0.05"},
        {{-2, 1, 3, 4, 5, 6, 7, 8, 9}, 2, " 0.01 < P < 0.05"},
        {{-1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, "P < 0.01"},
        // 8 pairs, T = 3: exact two-sided P 0.039.
        {{-1, -2, 3, 4, 5, 6, 7, 8}, 3, " 0.01 < P < 0.05"},
        {{-1, -3, 2, 4, 5, 6, 7, 8}, 4, "n.s."},
        {{-1, 2, 3, 4, 5, 6, 7, 8}, 1, " 0.01 < P < 0.05"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 0, "P < 0.01"},
    };
    for (const Case& c : cases) {
        std::vector<double> x1, x2;
        Pairs(c.differences, x1, x2);
        WilcoxonResult r;
        std::string message;
        ASSERT_TRUE(Wilcoxon(x1, x2, r, message));
        EXPECT_DOUBLE_EQ(r.t, c.t);
        EXPECT_EQ(r.band, c.band) << "T " << c.t << " of " << c.differences.size();
    }
    // The bounds of the exact distribution (R: psignrank).
    const int bound05[] = {2, 3, 5, 8, 10, 13, 17, 21, 25, 29};
    const int bound01[] = {-1, 0, 1, 3, 5, 7, 9, 12, 15, 19};
    for (int n = 7; n <= 16; ++n) {
        EXPECT_NE(WilcoxonPBand(n, bound05[n - 7]), "n.s.") << n;
        EXPECT_EQ(WilcoxonPBand(n, bound05[n - 7] + 1), "n.s.") << n;
        EXPECT_EQ(WilcoxonPBand(n, bound01[n - 7] + 1), " 0.01 < P < 0.05") << n;
        if (bound01[n - 7] >= 0) {
            EXPECT_EQ(WilcoxonPBand(n, bound01[n - 7]), "P < 0.01") << n;
        }
    }
}

TEST(TwoSamples, WilcoxonMediansSmallSamplesAndApproximation)
{
    std::vector<double> x1, x2;
    Pairs({1, 2, 3, 4, 5, 6, 7, 10}, x1, x2);
    WilcoxonResult r;
    std::string message;
    ASSERT_TRUE(Wilcoxon(x1, x2, r, message));
    EXPECT_DOUBLE_EQ(r.median, 4.5);
    Pairs({1, 2, 3, 4}, x1, x2);
    ASSERT_TRUE(Wilcoxon(x1, x2, r, message));
    EXPECT_TRUE(r.band.empty());
    EXPECT_EQ(message, "Less than 7 paired observations: No probability estimation");
    // 20 pairs: R's |z| 3.1546 lies between 3.09 and 3.291.
    Pairs({0.5, -1.1, 2.3, 3.7, -0.2, 4.9, 5.3, 1.6, 6.8, 7.4, -2.9, 8.1, 9.6, 0.9, 10.2, 11.7, -3.4, 12.5, 13.8,
           14.6},
          x1, x2);
    ASSERT_TRUE(Wilcoxon(x1, x2, r, message));
    EXPECT_EQ(r.band, " 0.001 < P < 0.002 ");
}

} // namespace
} // namespace vq
