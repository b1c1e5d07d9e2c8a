// Expected figures: tests/stats/ref/statslib2_reference.R, which writes out the
// Wichmann-Hill generator (AS 183) and the bootstrap in R.
#include "stats/Resampling.h"

#include "stats/Checkpoint.h"
#include "stats/OrderStatistics.h"
#include "stats/ParallelBlocks.h"

#include "MessageLog.h"
#include "OneBased.h"
#include "Tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MessageLog;
using test::OneBased;

TEST(RandomIndex, SequenceAndSeedsFromFourFourFour)
{
    std::int32_t s1 = 4, s2 = 4, s3 = 4;
    const int expected[] = {1, 5, 6, 2, 3, 6, 6, 3, 8, 1};
    for (int call = 0; call < 10; ++call) {
        SCOPED_TRACE(call + 1);
        int index = 0;
        // Each call steps all three seeds in place, and the index it returns counts from 1, so the
        // expected indexes here run from 1 to 10.
        ASSERT_TRUE(RandomIndex(10, s1, s2, s3, index));
        EXPECT_EQ(index, expected[call]);
        // Checking the seeds after the first draw pins the generator's arithmetic separately from
        // how RandomIndex turns seeds into an index.
        if (call == 0) {
            EXPECT_EQ(s1, 26157);
            EXPECT_EQ(s2, 27415);
            EXPECT_EQ(s3, 24631);
        }
    }
    EXPECT_EQ(s1, 13815);
    EXPECT_EQ(s2, 15805);
    EXPECT_EQ(s3, 4625);
}

// Over 5,000 draws each index must stay within 1..N and each seed within its own bound. Twenty
// draws with N 1 must then all give 1, whatever the seeds have become.
TEST(RandomIndex, IndexesAndSeedsStayInRange)
{
    std::int32_t s1 = 4, s2 = 4, s3 = 4;
    for (int call = 0; call < 5000; ++call) {
        int index = 0;
        ASSERT_TRUE(RandomIndex(7, s1, s2, s3, index));
        ASSERT_GE(index, 1);
        ASSERT_LE(index, 7);
        ASSERT_TRUE(s1 >= 1 && s1 <= 30268 && s2 >= 1 && s2 <= 30306 && s3 >= 1 && s3 <= 30322);
    }
    for (int call = 0; call < 20; ++call) {
        int index = 0;
        ASSERT_TRUE(RandomIndex(1, s1, s2, s3, index));
        EXPECT_EQ(index, 1);
    }
}

// A count of 0 must fail, log exactly one "Error", and leave both the index and the seeds
// untouched.
TEST(RandomIndex, NothingToDrawFails)
{
    MessageLog messages;
    std::int32_t s1 = 4, s2 = 4, s3 = 4;
    int index = 99;
    EXPECT_FALSE(RandomIndex(0, s1, s2, s3, index));
    EXPECT_EQ(index, 99);
    EXPECT_EQ(s1, 4);
    EXPECT_EQ(messages.Messages(), std::vector<std::string>{"Error"});
}

// Values are 1-based: slot 0 holds a placeholder 0, so v[1]..v[20] are 1..20 and the vector has 21
// elements.
std::vector<double> OneToTwenty()
{
    std::vector<double> v{0};
    for (int i = 1; i <= 20; ++i)
        v.push_back(i);
    return v;
}

TEST(BootstrapSePercentile, StandardErrorsOfOneToTwenty)
{
    struct Case {
        double p, se;
    };
    const Case cases[] = {{50, 2.0543357141}, {2.5, 0.9493584186}, {97.5, 0.8991201730}, {90, 1.3883850566}};
    const std::vector<double> values = OneToTwenty();
    // The float copy keeps the placeholder slot. The whole numbers 1..20 convert exactly, so the
    // float and double results must be bit-identical.
    const std::vector<float> single(values.begin(), values.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        std::int16_t flag = 0;
        double se = -1, again = -1, fromSingle = -1;
        ASSERT_TRUE(BootstrapSePercentile(20, values, c.p, se, flag));
        EXPECT_REL_NEAR(se, c.se, 1e-9);
        ASSERT_TRUE(BootstrapSePercentile(20, values, c.p, again, flag));
        EXPECT_EQ(again, se); // the seeds restart at every call
        ASSERT_TRUE(BootstrapSePercentile(20, single, c.p, fromSingle, flag));
        EXPECT_EQ(fromSingle, se);
        // The flag stays 0 because every call here succeeded.
        EXPECT_EQ(flag, 0);
    }
}

TEST(BootstrapSePercentile, UnsortedSampleWithInterpolation)
{
    // 37 values drawn in R (set.seed(1), rnorm(37, 100, 15), one decimal).
    const std::vector<double> values = OneBased<double>(
        {90.6,  102.8, 87.5,  123.9, 104.9, 87.7, 107.3, 111.1, 108.6, 95.4,  122.7, 105.8, 90.7,
         66.8,  116.9, 99.3,  99.8,  114.2, 112.3, 108.9, 113.8, 111.7, 101.1, 70.2,  109.3, 99.2,
         97.7,  77.9,  92.8,  106.3, 120.4, 98.5,  105.8, 99.2,  79.3,  93.8,  94.1});
    struct Case {
        double p, se;
    };
    // With n 37 the rank is n*p/100+0.5. For p 5 that is 2.35 and for p 95 it is 35.65, so those
    // estimates interpolate between neighbouring order statistics; p 50 gives 19 exactly and uses
    // one.
    const Case cases[] = {{5, 6.2130546339}, {50, 3.1916653000}, {95, 3.2242800135}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        std::int16_t flag = 0;
        double se = -1;
        ASSERT_TRUE(BootstrapSePercentile(37, values, c.p, se, flag));
        EXPECT_REL_NEAR(se, c.se, 1e-9);
    }
}

// The rank n*p/100+0.5 must fall within 1..n. For n 10, p 2.5 gives 0.75 and p 97.5 gives 10.25,
// and both fail; p 5 and 95 land exactly on 1 and 10 and succeed. An n of 0, an n of 12 against 10
// values, and a NaN also fail.
TEST(BootstrapSePercentile, RankOutsideTheSampleFailsAndSetsTheFlag)
{
    std::vector<double> ten{0};
    for (int i = 1; i <= 10; ++i)
        ten.push_back(i * 1.5);
    struct Case {
        const char* name;
        int n;
        std::vector<double> values;
        double p;
        bool ok;
    };
    const Case cases[] = {
        {"n 10, p 2.5: rank 0.75", 10, ten, 2.5, false},
        {"n 10, p 97.5: rank 10.25", 10, ten, 97.5, false},
        {"n 10, p 5: rank 1", 10, ten, 5, true},
        {"n 10, p 95: rank 10", 10, ten, 95, true},
        {"no values", 0, OneBased<double>({}), 50, false},
        {"array shorter than n", 12, ten, 50, false},
        {"a value that is not a number", 3, OneBased<double>({1, std::nan(""), 2}), 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageLog messages;
        std::int16_t flag = 0;
        double se = -7;
        EXPECT_EQ(BootstrapSePercentile(c.n, c.values, c.p, se, flag), c.ok);
        if (c.ok) {
            EXPECT_EQ(flag, 0);
            EXPECT_GT(se, 0);
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            // On failure the flag becomes 1, se keeps its prior value, and one "Error" is logged.
            EXPECT_EQ(flag, 1);
            EXPECT_EQ(se, -7);
            EXPECT_EQ(messages.Messages(), std::vector<std::string>{"Error"});
        }
    }
    // The flag is never cleared by a later success.
    std::int16_t flag = 1;
    double se = 0;
    // With 10 values at p 50 the rank is 5.5, well inside the sample, so the call succeeds while
    // the flag set earlier stays 1.
    EXPECT_TRUE(BootstrapSePercentile(10, ten, 50, se, flag));
    EXPECT_EQ(flag, 1);
}

// SkipDraws(d) must leave the seeds exactly where d calls to RandomIndex leave them, whatever N
// is. The second half starts from the seeds after one draw, as pinned in the first test, and
// checks that skipping d from there equals skipping d+1 from 4,4,4.
TEST(SkipDraws, LeavesTheSeedsWhereTheDrawsOneByOneLeaveThem)
{
    for (const int draws : {0, 1, 2, 7, 1000, 123457}) {
        for (const int N : {1, 10, 9999}) {
            SCOPED_TRACE(std::to_string(draws) + " draws up to " + std::to_string(N));
            std::int32_t s1 = 4, s2 = 4, s3 = 4;
            for (int i = 0; i < draws; ++i) {
                int index = 0;
                ASSERT_TRUE(RandomIndex(N, s1, s2, s3, index));
            }
            std::int32_t t1 = 4, t2 = 4, t3 = 4;
            SkipDraws(draws, t1, t2, t3);
            EXPECT_EQ(t1, s1);
            EXPECT_EQ(t2, s2);
            EXPECT_EQ(t3, s3);
            // And from seeds other than the start.
            std::int32_t u1 = 26157, u2 = 27415, u3 = 24631;
            SkipDraws(draws, u1, u2, u3);
            std::int32_t v1 = 4, v2 = 4, v3 = 4;
            SkipDraws(draws + 1, v1, v2, v3);
            EXPECT_EQ(u1, v1);
            EXPECT_EQ(u2, v2);
            EXPECT_EQ(u3, v3);
        }
    }
}

TEST(PlaceOrderStatistics, PutsWhatASortPutsAtEachPositionNamed)
{
    // 1,000 values with many ties, in a scrambled order.
    std::vector<double> values{0};
    // (i*7919)%1000 scrambles 0..999, and integer division by 37 folds that into 0..27, giving
    // many ties.
    for (int i = 1; i <= 1000; ++i)
        values.push_back(((i * 7919) % 1000) / 37);
    std::vector<double> sorted = values;
    std::sort(sorted.begin() + 1, sorted.end());
    const std::vector<std::vector<int>> cases = {
        {1}, {1000}, {500, 501}, {25, 26, 500, 975, 976}, {976, 25, 501, 500}, {7, 7, 8}, {1, 1000}};
    // Positions may come unordered or repeated. After the call each named slot must hold what a
    // full sort puts there.
    for (const auto& positions : cases) {
        std::vector<double> v = values;
        PlaceOrderStatistics(v, 1000, positions);
        for (const int p : positions)
            EXPECT_EQ(v[p], sorted[p]) << "position " << p;
        std::sort(v.begin() + 1, v.end());
        EXPECT_EQ(v, sorted); // nothing lost, nothing added
    }
}

// The standard error as the resamples give it drawn one after another and
// each fully sorted.
double SequentialBootstrapSe(int n, const std::vector<double>& values, double p)
{
    // The rank splits into a whole part k and a fraction. For example, n 3001 at p 2.5 gives
    // 75.525, so k is 75 and the fraction 0.525.
    const double rank = n * (p / 100) + 0.5;
    const int k = static_cast<int>(std::floor(rank));
    const double fraction = rank - k;
    // Seeds start at 4,4,4 on every call, as BootstrapSePercentile's own figures restart at each
    // call.
    std::int32_t s1 = 4, s2 = 4, s3 = 4;
    std::vector<double> estimates;
    // There are 200 resamples, each of n draws with replacement. work[0] is the placeholder, so
    // after sorting work[k] is the k-th smallest.
    for (int b = 1; b <= 200; ++b) {
        std::vector<double> work{0};
        for (int i = 1; i <= n; ++i) {
            int index = 0;
            EXPECT_TRUE(RandomIndex(n, s1, s2, s3, index));
            work.push_back(values[index]);
        }
        std::sort(work.begin() + 1, work.end());
        // A zero fraction uses work[k] alone and never reads work[k+1], which would be past the
        // end when k equals n.
        estimates.push_back(fraction != 0 ? work[k] + (work[k + 1] - work[k]) * fraction : work[k]);
    }
    double sum = 0;
    for (const double e : estimates)
        sum += e;
    const double mean = sum / 200;
    double squares = 0;
    for (const double e : estimates)
        squares += (e - mean) * (e - mean);
    // This is the sample standard deviation of the 200 estimates, with divisor 199.
    return std::sqrt(squares / 199);
}

// With 1, 3 or 8 threads the figure must equal the sequential one exactly, not just closely.
// Splitting the work into blocks must therefore reproduce the one-after-another draws bit for bit.
TEST(BootstrapSePercentile, ResamplesSideBySideGiveTheFiguresOfOneAfterAnother)
{
    // Enough values for the resamples to be spread over threads.
    const int n = 3001;
    std::vector<double> values{0};
    for (int i = 1; i <= n; ++i)
        values.push_back(100 + ((i * 104729) % 3001) / 7.0);
    for (const double p : {2.5, 50.0, 97.5}) {
        SCOPED_TRACE(p);
        const double expected = SequentialBootstrapSe(n, values, p);
        for (const int threads : {1, 3, 8}) {
            // SetCalculationThreads returns the previous setting. It is restored before
            // ASSERT_TRUE, so a failed assert cannot leave other tests running on this thread
            // count.
            const int before = SetCalculationThreads(threads);
            std::int16_t flag = 0;
            double se = -1;
            const bool ok = BootstrapSePercentile(n, values, p, se, flag);
            SetCalculationThreads(before);
            ASSERT_TRUE(ok);
            EXPECT_EQ(se, expected) << threads << " threads";
        }
    }
}

// Watches a computation: records its reports and asks it to stop at the
// stopAt-th (0: never).
class RecordingWatcher : public ComputationWatcher {
public:
    explicit RecordingWatcher(int stopAt) : stopAt_(stopAt) {}
    // Reports can come from several worker threads, hence the lock. The return is true while
    // stopAt_ is 0 or fewer than stopAt_ reports have arrived, so with stopAt 1 the very first
    // report already returns false and asks for a stop.
    bool Progress(long long done, long long total) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        reports.push_back(done);
        totals.insert(total);
        return stopAt_ == 0 || static_cast<int>(reports.size()) < stopAt_;
    }
    // Each done count is kept in arrival order, which threads can scramble; totals gathers each
    // distinct total seen.
    std::vector<long long> reports;
    std::set<long long> totals;

private:
    int stopAt_;
    std::mutex mutex_;
};

// A watched bootstrap reports the resamples drawn after each block (1,000
// values: 20 resamples a block, 10 blocks) and keeps its figure; asked to
// stop at its first report it throws ComputationStopped and leaves se as it
// was; unwatched after that, it gives the figure again.
TEST(BootstrapSePercentile, AWatchedRunReportsItsResamplesAndStopsWhenAsked)
{
    const int n = 1000;
    std::vector<double> values{0};
    for (int i = 1; i <= n; ++i)
        values.push_back(50 + ((i * 7919) % 1000) / 3.0);
    const double expected = SequentialBootstrapSe(n, values, 97.5);
    for (const int threads : {1, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const int before = SetCalculationThreads(threads);
        std::int16_t flag = 0;
        double se = -1;
        {
            RecordingWatcher watcher(0);
            const ComputationWatch watch(watcher);
            ASSERT_TRUE(BootstrapSePercentile(n, values, 97.5, se, flag));
            EXPECT_EQ(se, expected);
            std::vector<long long> done = watcher.reports;
            // Reports from several threads may arrive out of order, so they are sorted first.
            // 1,000 values make 20 resamples of 1,000 draws per block, which is 20,000 draws. That
            // gives 10 reports, 20 apart, all against a total of 200.
            std::sort(done.begin(), done.end());
            EXPECT_EQ(done, (std::vector<long long>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200}));
            EXPECT_EQ(watcher.totals, std::set<long long>{200});
        }
        {
            RecordingWatcher watcher(1);
            const ComputationWatch watch(watcher);
            se = -1;
            EXPECT_THROW((void)BootstrapSePercentile(n, values, 97.5, se, flag), ComputationStopped);
            // The stop throws before any figure is written, so se keeps -1.
            EXPECT_EQ(se, -1);
            // No block begins once the stop is asked: on one thread the
            // first report is the last.
            if (threads == 1) {
                EXPECT_EQ(watcher.reports.size(), 1u);
            }
            EXPECT_LT(watcher.reports.size(), 10u);
        }
        // The watch has gone out of scope, so this run is unwatched. It must match the figure
        // again, showing that the stopped run left nothing behind; the flag stays 0 because no run
        // failed.
        ASSERT_TRUE(BootstrapSePercentile(n, values, 97.5, se, flag));
        EXPECT_EQ(se, expected);
        EXPECT_EQ(flag, 0);
        SetCalculationThreads(before);
    }
}

// A stop asked for wins over what a block threw: the caller sees
// ComputationStopped, not a failure of a resample left unfinished.
TEST(ParallelResamples, AStopOutranksTheFailureOfAnEarlierBlock)
{
    // One thread makes the block order fixed, so the block whose from is 1 runs while the stop is
    // being asked at the first report.
    const int before = SetCalculationThreads(1);
    RecordingWatcher watcher(1);
    {
        const ComputationWatch watch(watcher);
        // 20,000 draws: one resample a block.
        EXPECT_THROW(ParallelResamples(5, 20000,
                                       [](int from, int, std::int32_t&, std::int32_t&, std::int32_t&) {
                                           if (from == 1)
                                               throw std::runtime_error("a resample failed");
                                       }),
                     ComputationStopped);
    }
    // Only the single report was made, so no block began after the stop was asked.
    EXPECT_EQ(watcher.reports, std::vector<long long>{1});
    // Unwatched, the block's own failure reaches the caller.
    EXPECT_THROW(ParallelResamples(5, 20000,
                                   [](int from, int, std::int32_t&, std::int32_t&, std::int32_t&) {
                                       if (from == 1)
                                           throw std::runtime_error("a resample failed");
                                   }),
                 std::runtime_error);
    // This is reached even if an EXPECT_THROW above failed, because EXPECT does not end the test,
    // so the thread count is always restored.
    SetCalculationThreads(before);
}

} // namespace
} // namespace vq
