// Passing-Bablok slope estimation and rank correlation.
// Expected figures: the small cases by hand (the slope lists are short enough
// to write out; see the comments), the ten-point case from the independent
// script ref/passing_bablok.R, the rank correlation of duplicate means in
// other units from ref/rank_correlation_units.R, the tied whole numbers from
// ref/passing_bablok_tied.R. The list that is never stored whole is
// checked against a plain sorted list built in this file.
#include "regression/calc/PassingBablok.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vq {
namespace {

using test::OneBased;

std::vector<double> PbRange(int from, int to)
{
    std::vector<double> v{0};
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// ------------------------------------------------------------ table of cases

struct SlopeCase {
    const char* name;
    std::vector<double> x, y;
    bool ok;
    std::string message; // "" when none
    bool limits;
    double b, bLow, bHigh, a, aLow, aHigh;
    int64_t N, K0, K, M1, M2;
    int steps; // 0: not checked
};

std::vector<SlopeCase> SlopeCases()
{
    return {
        // Ten slopes of 2: median 2, K = 0, M1 = round((10 - 8.0017) / 2) = 1.
        {"Line2xPlus1", PbRange(1, 5), OneBased<double>({3, 5, 7, 9, 11}), true, "", true, 2, 2, 2, 1, 1, 1, 10, 0, 0,
         1, 10, 1},
        // Slopes -1 (equal x, rising: smin - 1 with smin 0), 0, 1/2, 2/3, six of 1.
        // K0 = 0 (-1 is not below -1); at b = 1 the -1 counts 1/2, K = 0.
        // Intercepts y - x: 0, 1, 0, 0, 0; y + x: 2, 3, 4, 6, 8; y - x again.
        {"EqualXRising", OneBased<double>({1, 1, 2, 3, 4}), OneBased<double>({1, 2, 2, 3, 4}), true, "", true, 1, -1,
         1, 0, 0, 4, 10, 0, 0, 1, 10, 0},
        // One identical pair leaves the list: N = 14, C = 1.96 sqrt(6*5*17/18) = 10.4329.
        {"IdenticalPair", OneBased<double>({1, 1, 2, 3, 4, 5}), OneBased<double>({1, 1, 2, 3, 4, 5}), true, "", true,
         1, 1, 1, 0, 0, 0, 14, 0, 0, 2, 13, 0},
        // Slopes -3.5, -1.25, -0.5, -0.125 and six of 1: K0 = K = 2, M2 + K = 12 > 10.
        // Intercept: y - x = 0, 0, 0, 0, -4.5, median 0.
        {"LimitsOutside", PbRange(1, 5), OneBased<double>({1, 2, 3, 4, 0.5}), true, "", false, 1, 0, 0, 0, 0, 0, 10, 2,
         2, 1, 10, 0},
        // Ten slopes of -1: the middle slopes of an even list are not positive.
        {"EvenMiddleNotPositive", PbRange(1, 5), OneBased<double>({5, 4, 3, 2, 1}), false, "Error in rank sub", false, 0,
         0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0},
        // Fifteen slopes of -0.5: first estimate -0.5, all 15 below 0.5, rank 15 + 8 > 15.
        {"FallingLine", PbRange(1, 6), OneBased<double>({6, 5.5, 5, 4.5, 4, 3.5}), false, "Error in slope iteration sub",
         false, 0, 0, 0, 0, 0, 0, 15, 0, 15, 0, 0, 1},
        // All x equal: no slope between different x.
        {"NoDistinctX", OneBased<double>({2, 2, 2, 2, 2}), OneBased<double>({1, 2, 3, 4, 5}), false,
         "Error in rank sub", false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
}

class SlopeTable : public testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeTable, GivesTheHandFigures)
{
    const SlopeCase& c = GetParam();
    test::MessageLog log;
    PassingBablokEstimate e;
    int16_t flag = 7;
    const int n = static_cast<int>(c.x.size()) - 1;
    EXPECT_EQ(EstimatePassingBablokSlope(n, c.x, c.y, e, flag), c.ok);
    EXPECT_EQ(flag, c.ok ? 0 : 1);
    if (c.message.empty()) {
        EXPECT_TRUE(log.Messages().empty());
    } else {
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(e.N, c.N);
    EXPECT_EQ(e.K0, c.K0);
    EXPECT_EQ(e.K, c.K);
    if (c.steps > 0) {
        EXPECT_EQ(e.steps, c.steps);
    }
    if (!c.ok)
        return;
    EXPECT_EQ(e.limits, c.limits);
    EXPECT_EQ(e.M1, c.M1);
    EXPECT_EQ(e.M2, c.M2);
    EXPECT_DOUBLE_EQ(e.b, c.b);
    EXPECT_DOUBLE_EQ(e.a + 1, c.a + 1);
    if (c.limits) {
        EXPECT_DOUBLE_EQ(e.bLow, c.bLow);
        EXPECT_DOUBLE_EQ(e.bHigh, c.bHigh);
        EXPECT_NEAR(e.aLow, c.aLow, 1e-14);
        EXPECT_NEAR(e.aHigh, c.aHigh, 1e-14);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopeTable, testing::ValuesIn(SlopeCases()),
                         [](const testing::TestParamInfo<SlopeCase>& info) { return info.param.name; });

TEST(EstimatePassingBablokSlope, ConfidenceConstantOfSixPoints)
{
    PassingBablokEstimate e;
    int16_t flag = 0;
    ASSERT_TRUE(EstimatePassingBablokSlope(6, OneBased<double>({1, 1, 2, 3, 4, 5}),
                                           OneBased<double>({1, 1, 2, 3, 4, 5}), e, flag));
    EXPECT_NEAR(e.C, 10.4329, 5e-5); // 1.96 * sqrt(510 / 18)
}

TEST(EstimatePassingBablokSlope, TenPointsAsTheIndependentScript)
{
    // ref/passing_bablok.R: b 1.03896103896104 [0.933333333333333,
    // 1.12195121951219], a 0.0461038961038965 [-0.601219512195119,
    // 0.626666666666668], N 45, K0 0, K 0, one step, M1 12, M2 34.
    const auto x = OneBased<double>({1.2, 2.3, 3.1, 4.8, 5.0, 6.7, 7.4, 8.9, 9.5, 10.8});
    const auto y = OneBased<double>({1.4, 2.1, 3.5, 4.6, 5.4, 6.9, 6.6, 9.4, 9.6, 11.5});
    PassingBablokEstimate e;
    int16_t flag = 0;
    ASSERT_TRUE(EstimatePassingBablokSlope(10, x, y, e, flag));
    ASSERT_TRUE(e.limits);
    EXPECT_NEAR(e.b, 1.03896103896104, 1e-13);
    EXPECT_NEAR(e.bLow, 0.933333333333333, 1e-13);
    EXPECT_NEAR(e.bHigh, 1.12195121951219, 1e-13);
    EXPECT_NEAR(e.a, 0.0461038961038965, 1e-13);
    EXPECT_NEAR(e.aLow, -0.601219512195119, 1e-13);
    EXPECT_NEAR(e.aHigh, 0.626666666666668, 1e-13);
    EXPECT_EQ(e.N, 45);
    EXPECT_EQ(e.K0, 0);
    EXPECT_EQ(e.K, 0);
    EXPECT_EQ(e.steps, 1);
    EXPECT_EQ(e.M1, 12);
    EXPECT_EQ(e.M2, 34);
}

TEST(EstimatePassingBablokSlope, ManyPointsRankBeyondSixteenBits)
{
    // 376 points without identical points: M1 = round((70500 - C) / 2) is
    // beyond 32767 and is used as it is.
    const int n = 376;
    std::vector<double> x{0}, y{0};
    for (int i = 1; i <= n; ++i) {
        x.push_back(i);
        y.push_back(i + (i % 7) * 0.25);
    }
    PassingBablokEstimate e;
    int16_t flag = 0;
    test::MessageLog log;
    ASSERT_TRUE(EstimatePassingBablokSlope(n, x, y, e, flag));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(e.N, 70500);
    EXPECT_GT(e.M1, 32767);
    EXPECT_TRUE(e.limits);
    EXPECT_LE(e.bLow, e.b);
    EXPECT_LE(e.b, e.bHigh);
}

TEST(EstimatePassingBablokSlope, SlopeThatOverflowsIsARankFailure)
{
    const auto x = OneBased<double>({0, 1e-300, 1, 2, 3});
    const auto y = OneBased<double>({0, 1e300, 1, 2, 3});
    PassingBablokEstimate e;
    int16_t flag = 0;
    test::MessageLog log;
    EXPECT_FALSE(EstimatePassingBablokSlope(5, x, y, e, flag));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in rank sub"});
    EXPECT_EQ(e.overflowStep, "the slope of two points");
}

// Slopes that fit, an intercept that does not: the median of two values of
// y - b x near 1.7e308 is formed from their sum.
TEST(EstimatePassingBablokSlope, InterceptThatOverflowsIsARankFailure)
{
    std::vector<double> x{0}, y{0};
    for (int i = 0; i < 6; ++i) {
        x.push_back(1 + i);
        y.push_back(1.7e308 * (0.95 + 0.01 * i));
    }
    PassingBablokEstimate e;
    int16_t flag = 0;
    test::MessageLog log;
    EXPECT_FALSE(EstimatePassingBablokSlope(6, x, y, e, flag));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in rank sub"});
    EXPECT_EQ(e.overflowStep, "the intercept, the median of y - b x");
}

// ------------------------------------------------------------ one step

TEST(CountSlopeShift, HalfCountsRoundToEven)
{
    test::MessageLog log;
    int16_t flag = 0;
    int64_t k = 0;
    double estimate = 0;
    // Below -1: two slopes, one equal: 2.5 gives K = 2; N = 11, S(2 + 6) = 8.
    const SortedSlopes a({-3, -2, -1, 4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_TRUE(CountSlopeShift(1, a, k, estimate, flag));
    EXPECT_EQ(k, 2);
    EXPECT_EQ(estimate, 8);
    // Three below, one equal: 3.5 gives K = 4; S(4 + 6) = 10.
    const SortedSlopes b({-4, -3, -2, -1, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_TRUE(CountSlopeShift(1, b, k, estimate, flag));
    EXPECT_EQ(k, 4);
    EXPECT_EQ(estimate, 10);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(CountSlopeShift, EvenListTakesTheGeometricMeanAndRefusesNonPositive)
{
    test::MessageLog log;
    int16_t flag = 0;
    int64_t k = -1;
    double estimate = -5;
    const SortedSlopes positive({1, 2, 8, 9});
    ASSERT_TRUE(CountSlopeShift(10, positive, k, estimate, flag)); // nothing below -10
    EXPECT_EQ(k, 0);
    EXPECT_NEAR(estimate, 4, 1e-15); // sqrt(2 * 8)
    const SortedSlopes zero({-1, 0, 8, 9});
    EXPECT_FALSE(CountSlopeShift(10, zero, k, estimate, flag));
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(estimate, 4, 1e-15); // not written
    // A shift beyond the list: all four below -(-100).
    flag = 0;
    EXPECT_FALSE(CountSlopeShift(-100, positive, k, estimate, flag));
    EXPECT_EQ(k, 4);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Error in slope iteration sub", "Error in slope iteration sub"}));
}

// ------------------------------------------------ against a plain sorted list

// The estimation on the full sorted list, written out plainly.
struct Plain {
    bool ok = false;
    bool limits = false;
    double b = 0, bLow = 0, bHigh = 0, a = 0, aLow = 0, aHigh = 0;
    int64_t N = 0, K0 = 0, K = 0, M1 = 0, M2 = 0;
};

double PlainMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The slope list written out: every pair i < j in input order.
std::vector<double> PlainList(const std::vector<double>& x, const std::vector<double>& y, int64_t* identical = nullptr)
{
    const int n = static_cast<int>(x.size()) - 1;
    double smin = INFINITY, smax = -INFINITY;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (x[i] != x[j]) {
                const double s = (y[i] - y[j]) / (x[i] - x[j]);
                smin = std::min(smin, s);
                smax = std::max(smax, s);
            }
    std::vector<double> S;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (x[i] != x[j])
                S.push_back((y[i] - y[j]) / (x[i] - x[j]));
            else if (y[i] < y[j])
                S.push_back(smin - 1);
            else if (y[i] > y[j])
                S.push_back(smax + 1);
            else if (identical)
                ++*identical;
        }
    return S;
}

Plain PlainEstimate(const std::vector<double>& x, const std::vector<double>& y)
{
    Plain p;
    const int n = static_cast<int>(x.size()) - 1;
    std::vector<double> S = PlainList(x, y);
    std::sort(S.begin(), S.end());
    const int64_t N = static_cast<int64_t>(S.size());
    p.N = N;
    auto at = [&](int64_t r) { return S[static_cast<size_t>(r - 1)]; };
    auto shifted = [&](int64_t k, double& v) {
        if (N % 2) {
            if (k + (N + 1) / 2 > N)
                return false;
            v = at(k + (N + 1) / 2);
            return true;
        }
        const int64_t i0 = k + N / 2;
        if (i0 + 1 > N || at(i0) <= 0 || at(i0 + 1) <= 0)
            return false;
        v = std::exp((std::log(at(i0)) + std::log(at(i0 + 1))) / 2);
        return true;
    };
    for (double s : S)
        p.K0 += s < -1;
    double b;
    if (!shifted(p.K0, b))
        return p;
    for (int step = 1; step <= 100; ++step) {
        double k = 0;
        for (double s : S)
            k += s < -b ? 1 : s == -b ? 0.5 : 0;
        p.K = static_cast<int64_t>(std::nearbyint(k));
        double next;
        if (!shifted(p.K, next))
            return p;
        const bool done = std::fabs(next - b) < 0.0001;
        b = next;
        if (done)
            break;
    }
    p.ok = true;
    p.b = b;
    const double C = 1.96 * std::sqrt(double(n) * (n - 1) * (2.0 * n + 5) / 18);
    p.M1 = static_cast<int64_t>(std::nearbyint((N - C) / 2));
    p.M2 = N - p.M1 + 1;
    auto intercept = [&](double slope) {
        std::vector<double> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(y[i] - slope * x[i]);
        return PlainMedian(v);
    };
    p.a = intercept(b);
    if (p.M1 + p.K < 1 || p.M1 + p.K > N || p.M2 + p.K < 1 || p.M2 + p.K > N)
        return p;
    p.limits = true;
    p.bLow = at(p.M1 + p.K);
    p.bHigh = at(p.M2 + p.K);
    p.aLow = intercept(p.bHigh);
    p.aHigh = intercept(p.bLow);
    return p;
}

// Data with ties of x and y, pairs of equal x and identical points.
void RandomData(unsigned seed, int n, int kind, std::vector<double>& x, std::vector<double>& y)
{
    std::mt19937_64 gen(seed);
    std::uniform_int_distribution<int> grid(0, 60);
    std::normal_distribution<double> noise(0, 1);
    x.assign(1, 0);
    y.assign(1, 0);
    for (int i = 1; i <= n; ++i) {
        if (i > 3 && gen() % 8 == 0) { // an identical point
            const size_t k = 1 + gen() % (static_cast<size_t>(i) - 1);
            x.push_back(x[k]);
            y.push_back(y[k]);
            continue;
        }
        double xi, yi;
        switch (kind) {
        case 0: // coarse grid: many equal x and equal slopes
            xi = grid(gen) / 4.0;
            yi = 1.1 * xi + std::round(noise(gen) * 4) / 4;
            break;
        case 1: // measurement-like values, decimals
            xi = std::round((5 + 20 * (gen() % 1000) / 1000.0) * 100) / 100;
            yi = std::round((0.9 * xi + 0.5 + noise(gen)) * 10) / 10;
            break;
        case 2: // continuous values with large spread
            xi = std::exp(noise(gen) * 2);
            yi = xi * (1 + 0.3 * noise(gen));
            break;
        default: // nearly a line: slopes that differ in the last digits
            xi = (gen() % 500) * 0.01;
            yi = gen() % 10 == 0 ? 1.1 * xi + 0.01 : 1.1 * xi;
            break;
        }
        x.push_back(xi);
        y.push_back(yi);
    }
}

TEST(EstimatePassingBablokSlope, WindowedListGivesTheSortedListResults)
{
    // Small windows and little room force misses, further rounds and, at
    // the end, the whole list.
    const PairSlopesTuning tunings[] = {
        {2, int64_t{1} << 23, int64_t{1} << 20, 0, 10},
        {64, int64_t{1} << 23, int64_t{1} << 20, 0, 10},
        {8, 40, int64_t{1} << 20, 0, 3},  // little room: the whole list in the end
        {8, int64_t{1} << 23, 256, 0, 60}, // small windows: brackets from exact counts
        {8, int64_t{1} << 23, int64_t{1} << 20, 0, 10, 1}, // each pass in many runs of rows
    };
    int compared = 0, withLimits = 0;
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (int kind = 0; kind < 4; ++kind) {
            std::vector<double> x, y;
            RandomData(seed, 150 + 17 * static_cast<int>(seed), kind, x, y);
            const int n = static_cast<int>(x.size()) - 1;
            const Plain plain = PlainEstimate(x, y);
            for (const PairSlopesTuning& tuning : tunings) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " kind " << kind << " margin " << tuning.margin);
                test::MessageLog log;
                PassingBablokEstimate e;
                int16_t flag = 0;
                const bool ok = EstimatePassingBablokSlope(n, x, y, e, flag, tuning);
                ASSERT_EQ(ok, plain.ok);
                EXPECT_EQ(e.N, plain.N);
                EXPECT_EQ(e.K0, plain.K0);
                EXPECT_EQ(e.K, plain.K);
                if (!ok)
                    continue;
                ++compared;
                EXPECT_EQ(e.b, plain.b);
                EXPECT_EQ(e.a, plain.a);
                EXPECT_EQ(e.M1, plain.M1);
                ASSERT_EQ(e.limits, plain.limits);
                if (!plain.limits)
                    continue;
                ++withLimits;
                EXPECT_EQ(e.bLow, plain.bLow);
                EXPECT_EQ(e.bHigh, plain.bHigh);
                EXPECT_EQ(e.aLow, plain.aLow);
                EXPECT_EQ(e.aHigh, plain.aHigh);
            }
        }
    // The data must reach the limits, not only fail early.
    EXPECT_GT(withLimits, 60);
    EXPECT_GE(compared, withLimits);
}

// Whole numbers with many ties (ref/passing_bablok_tied.R makes the same
// 1,500 pairs with the same generator): the slope, both limits and the
// lower limit's 3,289 slopes are blocks of equal slopes (1,520 at the
// slope). Windows smaller than a block still count it as one: the figures
// are the independent script's, from one pass over the pairs, as untied
// data need (the windows before took seven).
void TiedWholeNumbers(std::vector<double>& x, std::vector<double>& y)
{
    long long s = 20261216;
    const auto next = [&s] { return s = s * 48271 % 2147483647; };
    x.assign(1, 0);
    y.assign(1, 0);
    for (int i = 1; i <= 1500; ++i) {
        const long long xi = 40 + next() % 121;
        const long long d = next() % 7 + next() % 7 - 6;
        x.push_back(static_cast<double>(xi));
        y.push_back(static_cast<double>(xi + xi / 25 + d));
    }
}

TEST(EstimatePassingBablokSlope, TiedWholeNumbersAsTheIndependentScriptInOnePass)
{
    std::vector<double> x, y;
    TiedWholeNumbers(x, y);
    const PairSlopesTuning tunings[] = {
        {},                                              // as the program runs
        {64, int64_t{1} << 23, 1024, 0, 10},             // windows smaller than the blocks
        {16, int64_t{1} << 23, 256, 0, 60},
        {4, int64_t{1} << 23, 100, 0, 3, 1},             // and passes in many runs of rows
    };
    for (const PairSlopesTuning& tuning : tunings) {
        SCOPED_TRACE(testing::Message() << "margin " << tuning.margin << " window " << tuning.windowLimit);
        test::MessageLog log;
        PassingBablokEstimate e;
        int16_t flag = 0;
        ASSERT_TRUE(EstimatePassingBablokSlope(1500, x, y, e, flag, tuning));
        ASSERT_TRUE(e.limits);
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(e.N, 1123344);
        EXPECT_EQ(e.K0, 12665);
        EXPECT_EQ(e.K, 12665);
        EXPECT_EQ(e.steps, 1);
        EXPECT_EQ(e.M1, 542685);
        EXPECT_EQ(e.M2, 580660);
        EXPECT_NEAR(e.b, 1.0425531914893618, 1e-15);  // 49/47
        EXPECT_EQ(e.bLow, 27.0 / 26);
        EXPECT_EQ(e.bHigh, 1.046875);                 // 67/64
        EXPECT_NEAR(e.a, -0.80851063829788217, 1e-12);
        EXPECT_NEAR(e.aLow, -1.265625, 1e-12);
        EXPECT_NEAR(e.aHigh, -0.42307692307693401, 1e-12);
        EXPECT_EQ(e.passes, 1);
    }
}

// Shapes whose slopes tie in large blocks at -1 and at the estimate, where
// the first round's counts are furthest from the exact ones: values with two
// decimals (creatinine in mg/dL), the same below zero, points on lines of
// slope exactly -1, and pairs of equal x or equal y with identical points.
void TiedShape(unsigned seed, int n, int shape, std::vector<double>& x, std::vector<double>& y)
{
    std::mt19937_64 gen(seed);
    std::normal_distribution<double> noise(0, 1);
    const auto two = [](double v) { return std::round(v * 100) / 100; };
    x.assign(1, 0);
    y.assign(1, 0);
    for (int i = 1; i <= n; ++i) {
        double xi = 0, yi = 0;
        switch (shape) {
        case 0: // two decimals, 0.40 to 3.00
            xi = two(std::min(3.0, std::max(0.4, 1.0 + 0.35 * noise(gen))));
            yi = two(std::min(3.2, std::max(0.3, 1.02 * xi - 0.01 + 0.04 * noise(gen))));
            break;
        case 1: // the same moved below zero
            xi = two(-2 + 0.35 * noise(gen));
            yi = two(1.02 * xi - 0.01 + 0.04 * noise(gen));
            break;
        case 2: // one point in twelve on a line x + y = c
            xi = two(1 + 0.5 * std::fabs(noise(gen)));
            yi = gen() % 12 == 0 ? two(2.5 - xi) : two(0.98 * xi + 0.03 * noise(gen));
            break;
        case 3: // one decimal: equal x, equal y and identical points
            xi = std::round((5 + 2 * noise(gen)) * 10) / 10;
            yi = gen() % 6 == 0 ? 5.0 : std::round((1.1 * xi + 0.3 * noise(gen)) * 10) / 10;
            break;
        default: // whole numbers 40 to 160: the slope 1 a block of a tenth of the list
            do
                xi = std::round(85 + 22 * noise(gen));
            while (xi < 40 || xi > 160);
            yi = std::round(0.98 * xi + 2 + 6 * noise(gen));
            break;
        }
        x.push_back(xi);
        y.push_back(yi);
    }
}

TEST(EstimatePassingBablokSlope, BlocksOfTiedSlopesTakeOnePassWithTheSortedListResults)
{
    // As the program runs, but with the list never kept whole: the first
    // round's windows must hold the ranks the exact round asks for, however
    // many slopes tie at -1 and at the estimate, and the figures are those
    // of the plain sorted list. The windows' margin is to these lists what the
    // program's is to 9,999 pairs (50 million slopes).
    PairSlopesTuning tuning;
    tuning.wholeListUpTo = 0;
    tuning.margin = 48;
    for (int shape = 0; shape < 5; ++shape)
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::vector<double> x, y;
            TiedShape(seed, 1000 + 100 * static_cast<int>(seed), shape, x, y);
            const int n = static_cast<int>(x.size()) - 1;
            SCOPED_TRACE(testing::Message() << "shape " << shape << " seed " << seed);
            const Plain plain = PlainEstimate(x, y);
            ASSERT_TRUE(plain.ok);
            ASSERT_TRUE(plain.limits);
            test::MessageLog log;
            PassingBablokEstimate e;
            int16_t flag = 0;
            ASSERT_TRUE(EstimatePassingBablokSlope(n, x, y, e, flag, tuning));
            EXPECT_EQ(e.N, plain.N);
            EXPECT_EQ(e.K0, plain.K0);
            EXPECT_EQ(e.K, plain.K);
            EXPECT_EQ(e.M1, plain.M1);
            EXPECT_EQ(e.b, plain.b);
            EXPECT_EQ(e.a, plain.a);
            ASSERT_TRUE(e.limits);
            EXPECT_EQ(e.bLow, plain.bLow);
            EXPECT_EQ(e.bHigh, plain.bHigh);
            EXPECT_EQ(e.aLow, plain.aLow);
            EXPECT_EQ(e.aHigh, plain.aHigh);
            // A block of equal slopes beside the slope's rank (shape 2: the
            // pairs that differ by as much in x as in y) may still move a
            // window's edge; the others take the one pass untied data take.
            EXPECT_LE(e.passes, shape == 2 ? 2 : 1);
        }
}

class PairSlopesKinds : public testing::TestWithParam<int> {};

TEST_P(PairSlopesKinds, CountsAndRanksMatchTheSortedListWithoutKeepingIt)
{
    std::vector<double> x, y;
    RandomData(99, 300, GetParam(), x, y);
    const int n = static_cast<int>(x.size()) - 1;
    int64_t identical = 0;
    const std::vector<double> all = PlainList(x, y, &identical);
    double smin = INFINITY, smax = -INFINITY;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (x[i] != x[j]) {
                smin = std::min(smin, (y[i] - y[j]) / (x[i] - x[j]));
                smax = std::max(smax, (y[i] - y[j]) / (x[i] - x[j]));
            }
    const SortedSlopes plain(all);
    // Windows of at most 256 slopes: nearly equal slopes need brackets from
    // exact counts.
    PairSlopes fast(n, x, y, {4, int64_t{1} << 23, 256, 0, 40});
    EXPECT_EQ(fast.IdenticalPairs(), identical);
    ASSERT_EQ(fast.Size(), plain.Size());
    const int64_t N = plain.Size();
    const double probes[] = {smin - 1, smin, -1, 0, 0.5, 1.1, plain.At(N / 2), smax, smax + 1};
    const int64_t ranks[] = {1, 2, N / 3, N / 2, N / 2 + 1, N - 1, N};
    // Ask until every answer is exact, as the estimation does.
    for (int round = 0; round < 40; ++round) {
        fast.StartRound();
        for (double t : probes) {
            (void)fast.CountBelow(t);
            (void)fast.CountEqual(t);
        }
        for (int64_t r : ranks)
            (void)fast.At(r);
        if (!fast.Missed())
            break;
        fast.Refine();
    }
    ASSERT_FALSE(fast.Missed());
    for (double t : probes) {
        SCOPED_TRACE(t);
        EXPECT_EQ(fast.CountBelow(t), plain.CountBelow(t));
        EXPECT_EQ(fast.CountEqual(t), plain.CountEqual(t));
    }
    for (int64_t r : ranks)
        EXPECT_EQ(fast.At(r), plain.At(r)) << r;
    EXPECT_LT(fast.Stored(), N / 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PairSlopesKinds, testing::Values(0, 1, 2, 3));

// Data for the windows placed from the order of the keys y - t x: values
// far from zero on nearly a line (keys that round, slopes that differ in
// their last digits), and creatinine in mg/dL with two decimals (slopes
// tied at -1 and at the slope, many equal x and identical points).
void KeyedData(unsigned seed, int n, int kind, std::vector<double>& x, std::vector<double>& y)
{
    if (kind < 4) {
        RandomData(seed, n, kind, x, y);
        return;
    }
    std::mt19937_64 gen(seed * 7919 + static_cast<unsigned>(kind));
    std::normal_distribution<double> noise(0, 1);
    x.assign(1, 0);
    y.assign(1, 0);
    for (int i = 1; i <= n; ++i) {
        if (kind == 4) {
            const double xi = 1e6 + static_cast<double>(gen() % 500) * 0.01;
            x.push_back(xi);
            y.push_back(gen() % 10 == 0 ? 1.1 * xi + 0.01 : 1.1 * xi);
        } else {
            const double xi = std::round(std::min(3.0, std::max(0.4, 1.0 + 0.35 * noise(gen))) * 100) / 100;
            x.push_back(xi);
            y.push_back(std::round(std::min(3.2, std::max(0.3, 1.02 * xi - 0.01 + 0.04 * noise(gen))) * 100) / 100);
        }
    }
}

// Windows from the keys' order, the pairs within the rounding of their keys
// settled by their slopes, answer every count and rank as a pass that
// computes every slope: at the estimation's own questions, at slopes of
// pairs (window edges that many pairs may share) and at the extremes.
// `keptKeyOrders` key orders kept for the counts near them. Adds 1 to
// `byKeys` where the keys' route made a window.
void ExpectKeysAnswerAsAPass(unsigned seed, int kind, size_t keptKeyOrders, int& byKeys)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed << " kind " << kind << " key orders kept " << keptKeyOrders);
    std::vector<double> x, y;
    KeyedData(seed, 420 + 31 * static_cast<int>(seed), kind, x, y);
    const int n = static_cast<int>(x.size()) - 1;
    PairSlopesTuning keyed;
    keyed.wholeListUpTo = 0;
    keyed.margin = 16;
    keyed.keptKeyOrders = keptKeyOrders;
    PairSlopesTuning passed = keyed;
    passed.byKeys = false;
    PairSlopes fromKeys(n, x, y, keyed), fromPass(n, x, y, passed);
    ASSERT_EQ(fromKeys.Size(), fromPass.Size());
    const int64_t N = fromPass.Size();
    std::vector<double> probes = {-1, 0, 1, -1.0 / 3};
    std::mt19937_64 pick(seed);
    for (int k = 0; k < 12; ++k) {
        const size_t i = 1 + pick() % static_cast<size_t>(n), j = 1 + pick() % static_cast<size_t>(n);
        if (x[i] != x[j])
            probes.push_back((y[i] - y[j]) / (x[i] - x[j]));
    }
    const int64_t ranks[] = {1, 2, N / 5, N / 3, N / 2, N / 2 + 1, 2 * N / 3, N - 1, N};
    for (PairSlopes* slopes : {&fromKeys, &fromPass}) {
        for (int round = 0; round < 40; ++round) {
            slopes->StartRound();
            for (double t : probes) {
                (void)slopes->CountBelow(t);
                (void)slopes->CountEqual(t);
            }
            for (int64_t r : ranks)
                (void)slopes->At(r);
            if (!slopes->Missed())
                break;
            slopes->Refine();
        }
        ASSERT_FALSE(slopes->Missed());
    }
    // The extremes, and each rank's value as a probe of its own.
    for (int64_t r : ranks)
        probes.push_back(fromPass.At(r));
    for (double t : probes) {
        SCOPED_TRACE(t);
        EXPECT_EQ(fromKeys.CountBelow(t), fromPass.CountBelow(t));
        EXPECT_EQ(fromKeys.CountEqual(t), fromPass.CountEqual(t));
    }
    for (int64_t r : ranks) {
        const double a = fromKeys.At(r), b = fromPass.At(r);
        EXPECT_EQ(a, b) << "rank " << r;
        EXPECT_EQ(std::signbit(a), std::signbit(b)) << "rank " << r;
    }
    EXPECT_EQ(fromPass.PassesByKeys(), 0);
    byKeys += fromKeys.PassesByKeys() > 0 ? 1 : 0;
}

TEST(PairSlopesByKeys, EveryCountAndRankAsAPassOverEveryPair)
{
    int cases = 0, byKeys = 0;
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (int kind = 0; kind < 6; ++kind, ++cases)
            ExpectKeysAnswerAsAPass(seed, kind, PairSlopesTuning{}.keptKeyOrders, byKeys);
    // Most cases take the keys' route: the test compares it, not the pass
    // with itself.
    EXPECT_GE(byKeys, cases * 3 / 4) << byKeys << " of " << cases;
}

// With few key orders kept, a count far from those kept sorts the keys
// whole, and an order asked for again after it gave way (the pairs within
// the rounding of an edge's keys) is made again: the answers stay those of
// a pass.
TEST(PairSlopesByKeys, EveryCountAndRankAsAPassWithFewKeyOrdersKept)
{
    int cases = 0, byKeys = 0;
    for (const size_t kept : {size_t{1}, size_t{2}})
        for (unsigned seed = 1; seed <= 3; ++seed)
            for (int kind = 0; kind < 6; ++kind, ++cases)
                ExpectKeysAnswerAsAPass(seed, kind, kept, byKeys);
    EXPECT_GE(byKeys, cases * 3 / 4) << byKeys << " of " << cases;
}

// ------------------------------------------------------------ rank correlation

struct PbRankCase {
    std::vector<double> x, y;
    double r;
};

TEST(RankCorrelation, TiedValuesTakeRanksInInputOrder)
{
    const PbRankCase cases[] = {
        {PbRange(1, 5), OneBased<double>({2, 4, 6, 8, 10}), 1},
        {PbRange(1, 5), OneBased<double>({10, 8, 6, 4, 2}), -1},
        // x ranks 1, 2, 3, 4; y ranks 1, 3, 2, 4: D = 2, r = 1 - 12/60.
        {OneBased<double>({1, 2, 2, 3}), OneBased<double>({1, 3, 2, 4}), 0.8},
        {OneBased<double>({1, 2, 2, 3}), OneBased<double>({1, 2, 3, 4}), 1},
        // All y equal: ranks 1..n in input order, as x.
        {PbRange(1, 4), OneBased<double>({5, 5, 5, 5}), 1},
    };
    for (const PbRankCase& c : cases) {
        double r = 99;
        int16_t flag = 0;
        ASSERT_TRUE(RankCorrelation(static_cast<int>(c.x.size()) - 1, c.x, c.y, r, flag));
        EXPECT_DOUBLE_EQ(r, c.r);
        EXPECT_EQ(flag, 0);
    }
}

// Duplicate means equal in the data (rows 1 and 2 of x and of y) stay tied
// in every unit: consecutive ranks in input order, r = 1 as for the data
// (ref/rank_correlation_units.R; ordered by the unit's rounding, r would
// be 0.976 at 1 and 3.7e-9).
TEST(RankCorrelation, TiesDoNotDependOnTheUnit)
{
    const double x1[] = {5.1, 5.2, 6.0, 7.3, 4.9, 8.1, 6.6, 5.7}, x2[] = {5.3, 5.2, 6.2, 7.1, 5.1, 8.3, 6.4, 5.9};
    const double y1[] = {5.6, 5.4, 6.3, 7.0, 5.1, 8.6, 6.9, 6.0}, y2[] = {5.4, 5.6, 6.1, 7.4, 5.1, 8.0, 6.7, 5.6};
    for (const double factor : {1.0, 0.1, 88.4, 1e9, 6.02e12, 1e-12, 3.7e-9, 2.5e-5, 0.0555}) {
        SCOPED_TRACE(testing::Message() << "x " << factor);
        std::vector<double> x{0}, y{0};
        for (int i = 0; i < 8; ++i) {
            x.push_back((static_cast<double>(static_cast<float>(x1[i] * factor)) +
                         static_cast<double>(static_cast<float>(x2[i] * factor))) / 2);
            y.push_back((static_cast<double>(static_cast<float>(y1[i] * factor)) +
                         static_cast<double>(static_cast<float>(y2[i] * factor))) / 2);
        }
        double r = 99;
        int16_t flag = 0;
        ASSERT_TRUE(RankCorrelation(8, x, y, r, flag));
        EXPECT_EQ(r, 1.0);
    }
}

TEST(RankCorrelation, OnePointFails)
{
    test::MessageLog log;
    double r = 99;
    int16_t flag = 0;
    EXPECT_FALSE(RankCorrelation(1, OneBased<double>({1}), OneBased<double>({2}), r, flag));
    EXPECT_EQ(r, 99);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error in computation of rank correlation coefficient"});
}

TEST(RankCorrelation, TenThousandPairsNeedNoOverflowingProducts)
{
    // Reversed order: D = sum (n + 1 - 2i)^2 = n (n^2 - 1) / 3, r = -1.
    const int n = 10000;
    const std::vector<double> x = PbRange(1, n);
    std::vector<double> y{0};
    for (int i = n; i >= 1; --i)
        y.push_back(i);
    double r = 0;
    int16_t flag = 0;
    ASSERT_TRUE(RankCorrelation(n, x, y, r, flag));
    EXPECT_DOUBLE_EQ(r, -1);
}

} // namespace
} // namespace vq
