// The slope list counted on all the calculation threads, the rows in many
// short runs, gives every count, rank, extreme and estimate bit for bit as
// on one thread: ties of x and y, pairs of equal x, identical points,
// slopes of exactly -1, slopes that differ in their last digits, zero slopes
// of both signs, odd and even n, with the whole list kept and with windows
// (small ones, and too little room for all).
#include "regression/calc/PassingBablok.h"

#include "stats/MessageLog.h"
#include "stats/OneBased.h"
#include "stats/ParallelBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace vq {
namespace {

using test::OneBased;

struct ThreadsCase {
    const char* name;
    std::vector<double> x, y; // 1-based
};

// n points from make(i, gen, x, y).
template <class Make> ThreadsCase MadeCase(const char* name, int n, Make make)
{
    ThreadsCase c{name, {0}, {0}};
    std::mt19937_64 gen(static_cast<uint64_t>(n) * 7919);
    for (int i = 1; i <= n; ++i) {
        double x = 0, y = 0;
        make(i, gen, x, y);
        c.x.push_back(x);
        c.y.push_back(y);
    }
    return c;
}

std::vector<ThreadsCase> ThreadsCases()
{
    std::normal_distribution<double> noise(0, 1);
    return {
        // A coarse grid: many equal x, equal y and equal slopes; n odd.
        MadeCase("CoarseGridOdd", 401,
             [&](int, std::mt19937_64& gen, double& x, double& y) {
                 x = static_cast<double>(gen() % 41) / 4;
                 y = 1.1 * x + std::round(noise(gen) * 4) / 4;
             }),
        // Every fifth point one of 21 points that recur; n even.
        MadeCase("IdenticalPointsEven", 400,
             [&](int i, std::mt19937_64& gen, double& x, double& y) {
                 x = std::round((5 + 20 * static_cast<double>(gen() % 1000) / 1000) * 100) / 100;
                 y = std::round((0.9 * x + 0.5 + noise(gen)) * 10) / 10;
                 if (i % 5 == 0)
                     x = 5 + static_cast<double>(i % 7), y = 4 + static_cast<double>(i % 3);
             }),
        // On the line y = 10 - x but for every fourth point: many slopes of
        // exactly -1, the bound the first shift counts below.
        MadeCase("SlopesOfMinusOne", 300,
             [&](int i, std::mt19937_64& gen, double& x, double& y) {
                 x = static_cast<double>(gen() % 200) / 8;
                 y = i % 4 == 0 ? x + std::round(noise(gen) * 8) / 8 : 10 - x;
             }),
        // Nearly a line: slopes that differ in their last digits.
        MadeCase("NearlyALine", 351,
             [&](int, std::mt19937_64& gen, double& x, double& y) {
                 x = static_cast<double>(gen() % 500) * 0.01;
                 y = gen() % 10 == 0 ? 1.1 * x + 0.01 : 1.1 * x;
             }),
        // Continuous values of a wide spread.
        MadeCase("ContinuousEven", 380,
             [&](int, std::mt19937_64& gen, double& x, double& y) {
                 x = std::exp(noise(gen) * 2);
                 y = x * (1 + 0.3 * noise(gen));
             }),
        // The first row's slopes are 0 (1e-30 over 1e300, below the least
        // double), the second row's -0 (equal y, falling x difference).
        {"ZerosOfBothSigns", OneBased<double>({0, 1e300, 2e300}), OneBased<double>({0, 1e-30, 1e-30})},
    };
}

// Bits of a double: -0 and 0 differ.
uint64_t SlopeBits(double v)
{
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Everything an estimate and the list's answers give, as bits.
struct ThreadsOutcome {
    bool ok = false;
    int16_t flag = 0;
    std::vector<std::string> messages;
    std::vector<uint64_t> figures;
    std::vector<int64_t> counts;
};

ThreadsOutcome RunOnThreads(const ThreadsCase& c, const PairSlopesTuning& tuning, int threads)
{
    const int before = SetCalculationThreads(threads);
    ThreadsOutcome out;
    const int n = static_cast<int>(c.x.size()) - 1;
    {
        test::MessageLog log;
        PassingBablokEstimate e;
        out.ok = EstimatePassingBablokSlope(n, c.x, c.y, e, out.flag, tuning);
        out.messages = log.Messages();
        for (double v : {e.b, e.bLow, e.bHigh, e.a, e.aLow, e.aHigh, e.C})
            out.figures.push_back(SlopeBits(v));
        out.counts = {e.N, e.K0, e.K, e.steps, e.M1, e.M2, e.limits};
    }
    // The list itself: extremes, ranks and counts about the middle, asked
    // until every answer is exact.
    PairSlopes slopes(n, c.x, c.y, tuning);
    const int64_t N = slopes.Size();
    for (int round = 0; round < 60 && N > 0 && !slopes.Overflow(); ++round) {
        slopes.StartRound();
        for (int64_t r : {int64_t{1}, N / 3 + 1, N / 2 + 1, N})
            out.figures.push_back(SlopeBits(slopes.At(r)));
        for (double t : {-1.0, -0.0, 0.0, 1.1})
            out.counts.insert(out.counts.end(), {slopes.CountBelow(t), slopes.CountEqual(t)});
        if (!slopes.Missed())
            break;
        slopes.Refine();
    }
    out.counts.insert(out.counts.end(), {slopes.Passes(), slopes.Stored(), slopes.Overflow()});
    SetCalculationThreads(before);
    return out;
}

class SlopesOnThreads : public testing::TestWithParam<ThreadsCase> {};

TEST_P(SlopesOnThreads, EveryFigureAsOnOneThread)
{
    const ThreadsCase& c = GetParam();
    PairSlopesTuning whole; // the whole list at once (up to 131072 slopes)
    whole.runPairs = 1;
    PairSlopesTuning windows; // windows from the first pass on
    windows.wholeListUpTo = 0;
    windows.runPairs = 1;
    PairSlopesTuning small = windows; // windows of at most 256 slopes
    small.margin = 4;
    small.windowLimit = 256;
    small.maxRounds = 40;
    PairSlopesTuning cramped = windows; // room for 40 slopes in all
    cramped.margin = 8;
    cramped.storeLimit = 40;
    cramped.maxRounds = 3;
    for (const PairSlopesTuning& tuning : {whole, windows, small, cramped}) {
        SCOPED_TRACE(testing::Message() << "margin " << tuning.margin << " window " << tuning.windowLimit
                                        << " room " << tuning.storeLimit << " whole " << tuning.wholeListUpTo);
        const ThreadsOutcome one = RunOnThreads(c, tuning, 1);
        const ThreadsOutcome all = RunOnThreads(c, tuning, 8);
        EXPECT_EQ(all.ok, one.ok);
        EXPECT_EQ(all.flag, one.flag);
        EXPECT_EQ(all.messages, one.messages);
        EXPECT_EQ(all.figures, one.figures);
        EXPECT_EQ(all.counts, one.counts);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopesOnThreads, testing::ValuesIn(ThreadsCases()),
                         [](const testing::TestParamInfo<ThreadsCase>& info) { return info.param.name; });

TEST(SlopesOnThreads, ZeroSlopesKeepTheSignOfTheFirstPairInXOrder)
{
    // Slopes 0, 0 (row 1) and -0 (row 2): the smallest and the largest are
    // the first found, 0, also when each row is a run of its own.
    const auto x = OneBased<double>({0, 1e300, 2e300}), y = OneBased<double>({0, 1e-30, 1e-30});
    PairSlopesTuning tuning;
    tuning.runPairs = 1;
    const int before = SetCalculationThreads(8);
    PairSlopes slopes(3, x, y, tuning);
    slopes.StartRound();
    const double first = slopes.At(1), last = slopes.At(3);
    SetCalculationThreads(before);
    EXPECT_FALSE(slopes.Missed());
    EXPECT_EQ(slopes.CountEqual(0), 3);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(std::signbit(first));
    EXPECT_FALSE(std::signbit(last));
}

} // namespace
} // namespace vq
