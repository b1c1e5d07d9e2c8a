// Loops on the shared calculation threads: every index once, in its block,
// each block on one thread; the exception of the lowest block that threw;
// loops inside a block; the number of threads.
#include "stats/ParallelBlocks.h"
#include "platform/basic/OneProcessor.h"
#include "platform/basic/WorkThreads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vq {
namespace {

// Sets the number of calculation threads for one test and restores it.
class CalculationThreadsFor {
public:
    explicit CalculationThreadsFor(int count) : before_(SetCalculationThreads(count)) {}
    ~CalculationThreadsFor() { SetCalculationThreads(before_); }

private:
    int before_;
};

TEST(ParallelBlocks, EveryIndexOnceInBlocksOfConsecutiveIndexes)
{
    for (int threads : {1, 2, 8}) {
        for (int block : {1, 7, 1000}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, blocks of " + std::to_string(block));
            CalculationThreadsFor use(threads);
            const int first = 3, last = 2002;
            std::vector<int> seen(last + 1, 0);
            std::mutex mutex;
            std::vector<std::pair<int, int>> blocks;
            ParallelBlocks(first, last, block, [&](int from, int to) {
                for (int i = from; i <= to; ++i)
                    ++seen[i]; // each index belongs to one block
                std::lock_guard<std::mutex> lock(mutex);
                blocks.emplace_back(from, to);
            });
            for (int i = first; i <= last; ++i)
                EXPECT_EQ(seen[i], 1) << i;
            EXPECT_EQ(seen[first - 1], 0);
            for (const auto& [from, to] : blocks) {
                EXPECT_EQ((from - first) % block, 0);
                EXPECT_EQ(to, std::min(last, from + block - 1));
            }
            EXPECT_EQ(blocks.size(), static_cast<size_t>((last - first) / block + 1));
        }
    }
}

TEST(ParallelBlocks, AnEmptyRangeRunsNothing)
{
    int calls = 0;
    ParallelBlocks(5, 4, 2, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    ParallelBlocks(5, 5, 2, [&](int from, int to) {
        ++calls;
        EXPECT_EQ(from, 5);
        EXPECT_EQ(to, 5);
    });
    EXPECT_EQ(calls, 1);
}

TEST(ParallelBlocks, BlocksRunOnSeveralThreads)
{
    CalculationThreadsFor use(4);
    std::mutex mutex;
    std::condition_variable another;
    std::set<std::thread::id> threads;
    ParallelBlocks(1, 64, 1, [&](int, int) {
        std::unique_lock<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        another.notify_all();
        // Until a second thread has taken a block (at most 10 s).
        another.wait_for(lock, std::chrono::seconds(10), [&] { return threads.size() > 1; });
    });
    EXPECT_GT(threads.size(), 1u);
}

TEST(ParallelBlocks, OneThreadRunsOnTheCaller)
{
    CalculationThreadsFor use(1);
    const std::thread::id caller = std::this_thread::get_id();
    ParallelBlocks(1, 100, 3, [&](int, int) { EXPECT_EQ(std::this_thread::get_id(), caller); });
}

TEST(ParallelBlocks, TheLowestBlockThatThrewIsThrownAfterAllHaveRun)
{
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        CalculationThreadsFor use(threads);
        std::vector<int> ran(20, 0);
        try {
            ParallelBlocks(0, 19, 1, [&](int from, int) {
                ran[from] = 1;
                if (from == 13)
                    throw std::runtime_error("13");
                if (from == 5)
                    throw std::out_of_range("5");
            });
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "5");
        }
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(ran[i], 1) << i;
    }
}

TEST(ParallelBlocks, ALoopInsideABlockRunsOnItsThread)
{
    CalculationThreadsFor use(4);
    std::vector<int> inner(8 * 10, 0);
    ParallelBlocks(0, 7, 1, [&](int outer, int) {
        const std::thread::id self = std::this_thread::get_id();
        ParallelBlocks(0, 9, 2, [&](int from, int to) {
            EXPECT_EQ(std::this_thread::get_id(), self);
            for (int i = from; i <= to; ++i)
                inner[outer * 10 + i] += 1;
        });
    });
    for (int v : inner)
        EXPECT_EQ(v, 1);
}

TEST(CalculationThreads, SetAndRestored)
{
    const int before = SetCalculationThreads(3);
    EXPECT_EQ(CalculationThreads(), 3);
    EXPECT_EQ(SetCalculationThreads(0), 3);
    EXPECT_GE(CalculationThreads(), 1);
    EXPECT_EQ(CalculationThreads(), SharedThreadCount());
    SetCalculationThreads(before);
}

// On one processor (taskset -c 0) every loop runs on the calling thread
// alone: more threads would only take turns on it.
TEST(CalculationThreads, OneProcessorRunsEveryBlockOnTheCallingThread)
{
    const test::OneProcessor one;
    ASSERT_TRUE(one.Confined());
    const int before = SetCalculationThreads(0); // the shared count
    EXPECT_EQ(CalculationThreads(), 1);
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::vector<int> runs(64, 0);
    ParallelBlocks(0, 63, 1, [&](int from, int to) {
        const std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
        for (int i = from; i <= to; ++i)
            ++runs[static_cast<size_t>(i)];
    });
    SetCalculationThreads(before);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(runs, std::vector<int>(64, 1));
}

} // namespace
} // namespace vq
