#include "stats/Checkpoint.h"
#include "stats/ParallelBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace vq {
namespace {

// Records what it hears; asks to stop once `stopAt` is done.
class Recorder final : public ComputationWatcher {
public:
    explicit Recorder(long long stopAt = -1) : stopAt_(stopAt) {}
    bool Progress(long long done, long long) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        heard.push_back(done);
        return stopAt_ < 0 || done < stopAt_;
    }
    std::vector<long long> heard;

private:
    long long stopAt_;
    std::mutex lock_;
};

// The blocks of a loop on several threads count their steps and pass their
// checkpoints in whatever order the threads come: the watcher hears a
// progress that only grows, to the whole.
TEST(Checkpoint, ThreadsReportAProgressThatNeverStepsBack)
{
    const int before = SetCalculationThreads(8);
    Recorder watcher;
    {
        const ComputationWatch watch(watcher);
        std::atomic<long long> done{0};
        ParallelBlocks(1, 4000, 1, [&](int, int) { ComputationCheckpointAdding(done, 1, 4000); });
    }
    SetCalculationThreads(before);
    ASSERT_FALSE(watcher.heard.empty());
    for (size_t k = 1; k < watcher.heard.size(); ++k)
        ASSERT_LT(watcher.heard[k - 1], watcher.heard[k]) << "at report " << k;
    EXPECT_EQ(watcher.heard.back(), 4000);
}

TEST(Checkpoint, AStopAskedForStopsEveryLaterCheckpoint)
{
    Recorder watcher(2);
    const ComputationWatch watch(watcher);
    ComputationCheckpoint(1, 5);
    EXPECT_THROW(ComputationCheckpoint(2, 5), ComputationStopped);
    EXPECT_THROW(ComputationCheckpoint(1, 5), ComputationStopped);
    EXPECT_THROW(ThrowIfComputationStopped(), ComputationStopped);
    EXPECT_EQ(watcher.heard, (std::vector<long long>{1, 2}));
}

// Two counts one after the other (two loops of one computation): each is
// heard from its own beginning.
TEST(Checkpoint, EachCountIsHeardFromItsBeginning)
{
    Recorder watcher;
    const ComputationWatch watch(watcher);
    for (int count = 0; count < 2; ++count) {
        std::atomic<long long> done{0};
        for (int step = 0; step < 3; ++step)
            ComputationCheckpointAdding(done, 2, 6);
    }
    EXPECT_EQ(watcher.heard, (std::vector<long long>{2, 4, 6, 2, 4, 6}));
}

TEST(Checkpoint, WithoutAWatchNothingIsToldOrStoppedAndTheCountGrows)
{
    EXPECT_NO_THROW(ComputationCheckpoint(1, 1));
    std::atomic<long long> done{5};
    EXPECT_NO_THROW(ComputationCheckpointAdding(done, 3, 10));
    EXPECT_EQ(done.load(), 8);
    EXPECT_NO_THROW(ThrowIfComputationStopped());
}

} // namespace
} // namespace vq
