// The Passing-Bablok estimate watched as the program watches long work
// (stats/Checkpoint.h): it tells its progress from every pass over the
// pairs, never stepping back; it stops when asked, leaving nothing; and a
// watched estimate that runs to its end gives every figure bit for bit as
// an unwatched one, with the whole list kept and with windows.
#include "regression/calc/PassingBablok.h"

#include "stats/Checkpoint.h"
#include "stats/MessageLog.h"
#include "stats/ParallelBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

namespace vq {
namespace {

// Coarsely rounded pairs, many slopes equal: n pairs, 1-based.
void RoundedPairs(int n, std::vector<double>& x, std::vector<double>& y)
{
    std::mt19937_64 gen(static_cast<uint64_t>(n) * 104729);
    std::normal_distribution<double> noise(0, 1);
    x.assign(1, 0.0);
    y.assign(1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double v = std::round((2 + 40 * static_cast<double>(gen() % 10000) / 10000) * 10) / 10;
        x.push_back(v);
        y.push_back(std::round((1.05 * v + 0.3 + noise(gen)) * 2) / 2);
    }
}

uint64_t BitsOf(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::vector<uint64_t> Figures(const PassingBablokEstimate& e)
{
    std::vector<uint64_t> f;
    for (const double v : {e.b, e.bLow, e.bHigh, e.a, e.aLow, e.aHigh, e.C})
        f.push_back(BitsOf(v));
    for (const int64_t v : {e.N, e.K0, e.K, int64_t{e.steps}, e.M1, e.M2, int64_t{e.limits}})
        f.push_back(static_cast<uint64_t>(v));
    return f;
}

// Hears the progress; asks to stop at its `stopAfter`-th report (0: never).
class Watcher final : public ComputationWatcher {
public:
    explicit Watcher(int stopAfter = 0) : stopAfter_(stopAfter) {}
    bool Progress(long long done, long long total) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        heard.push_back({done, total});
        return stopAfter_ == 0 || static_cast<int>(heard.size()) < stopAfter_;
    }
    std::vector<std::pair<long long, long long>> heard;

private:
    int stopAfter_;
    std::mutex lock_;
};

struct Tuned {
    const char* what;
    PairSlopesTuning tuning;
};

std::vector<Tuned> Tunings()
{
    PairSlopesTuning whole; // the whole list at once, in short runs
    whole.runPairs = 256;
    PairSlopesTuning windows; // windows from the first pass on, in short runs
    windows.wholeListUpTo = 0;
    windows.runPairs = 64;
    PairSlopesTuning cramped = windows; // little room: several passes
    cramped.margin = 16;
    cramped.windowLimit = 512;
    cramped.storeLimit = 2048;
    return {{"whole list", whole}, {"windows", windows}, {"cramped windows", cramped}};
}

TEST(PassingBablokWatched, EveryFigureAsUnwatchedAndAProgressThatOnlyGrows)
{
    std::vector<double> x, y;
    RoundedPairs(301, x, y);
    const int before = SetCalculationThreads(8);
    for (const Tuned& t : Tunings()) {
        SCOPED_TRACE(t.what);
        PassingBablokEstimate alone, watched;
        int16_t flagAlone = 0, flagWatched = 0;
        const bool okAlone = EstimatePassingBablokSlope(301, x, y, alone, flagAlone, t.tuning);
        Watcher watcher;
        bool okWatched = false;
        {
            const ComputationWatch watch(watcher);
            okWatched = EstimatePassingBablokSlope(301, x, y, watched, flagWatched, t.tuning);
        }
        ASSERT_TRUE(okAlone);
        EXPECT_EQ(okWatched, okAlone);
        EXPECT_EQ(flagWatched, flagAlone);
        EXPECT_EQ(Figures(watched), Figures(alone));
        ASSERT_FALSE(watcher.heard.empty());
        const long long total = watcher.heard.front().second;
        EXPECT_EQ(watcher.heard.back().first, total); // whole once the passes are over
        for (size_t k = 0; k < watcher.heard.size(); ++k) {
            EXPECT_EQ(watcher.heard[k].second, total);
            EXPECT_GT(watcher.heard[k].first, 0);
            EXPECT_LE(watcher.heard[k].first, total);
            if (k > 0) {
                EXPECT_LT(watcher.heard[k - 1].first, watcher.heard[k].first) << "report " << k;
            }
        }
    }
    SetCalculationThreads(before);
}

// The bar follows the passes: the first fills three quarters of it, each
// later one half of what is left, and the whole comes once they are over.
TEST(PassingBablokWatched, EachPassFillsItsShareOfTheProgress)
{
    std::vector<double> x, y;
    RoundedPairs(301, x, y);
    std::vector<int> passesSeen;
    std::vector<Tuned> tunings = Tunings();
    PairSlopesTuning starved = tunings.back().tuning; // no room: passes until the whole list
    starved.storeLimit = 40;
    starved.maxRounds = 3;
    tunings.push_back({"no room", starved});
    for (const Tuned& t : tunings) {
        SCOPED_TRACE(t.what);
        Watcher watcher;
        PassingBablokEstimate e;
        int16_t flag = 0;
        {
            const ComputationWatch watch(watcher);
            ASSERT_TRUE(EstimatePassingBablokSlope(301, x, y, e, flag, t.tuning));
        }
        ASSERT_GE(e.passes, 1);
        ASSERT_GE(watcher.heard.size(), 2u);
        const double total = static_cast<double>(watcher.heard.back().second);
        const double lastPass = static_cast<double>(watcher.heard[watcher.heard.size() - 2].first) / total;
        EXPECT_NEAR(lastPass, 1 - 0.25 * std::pow(0.5, e.passes - 1), 1e-9) << e.passes << " passes";
        passesSeen.push_back(e.passes);
    }
    // One pass and several.
    EXPECT_EQ(passesSeen.front(), 1);
    EXPECT_GT(passesSeen.back(), 1);
}

TEST(PassingBablokWatched, AStopAskedForEndsTheEstimateWithoutAMessage)
{
    std::vector<double> x, y;
    RoundedPairs(301, x, y);
    for (const Tuned& t : Tunings()) {
        for (const int stopAfter : {1, 3}) {
            SCOPED_TRACE(testing::Message() << t.what << ", stop at report " << stopAfter);
            test::MessageLog log;
            Watcher watcher(stopAfter);
            PassingBablokEstimate e;
            int16_t flag = 0;
            {
                const ComputationWatch watch(watcher);
                EXPECT_THROW((void)EstimatePassingBablokSlope(301, x, y, e, flag, t.tuning), ComputationStopped);
            }
            EXPECT_TRUE(log.Messages().empty());
            EXPECT_LE(watcher.heard.size(), static_cast<size_t>(stopAfter) + 8); // the runs under way end
        }
    }
}

} // namespace
} // namespace vq
