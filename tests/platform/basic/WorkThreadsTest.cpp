#include "platform/basic/WorkThreads.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

namespace vq {
namespace {

// Records the threads that run it.
class SharedWorkRecorder final : public SharedWork {
public:
    void Work() override
    {
        const std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
        ++calls;
    }
    std::mutex lock;
    std::set<std::thread::id> threads;
    int calls = 0;
};

TEST(WorkThreads, OneHolderAtATime)
{
    {
        const WorkThreads first;
        ASSERT_TRUE(first.Taken());
        const WorkThreads second;
        EXPECT_FALSE(second.Taken());
    }
    const WorkThreads again;
    EXPECT_TRUE(again.Taken());
}

TEST(WorkThreads, EachLentThreadWorksOnceBesideTheCaller)
{
    for (const int helpers : {1, 3, 2}) {
        SharedWorkRecorder work;
        WorkThreads threads;
        ASSERT_TRUE(threads.Taken());
        threads.Lend(work, helpers);
        threads.Join();
        EXPECT_EQ(work.calls, helpers);
        EXPECT_EQ(work.threads.size(), size_t(helpers));
        EXPECT_EQ(work.threads.count(std::this_thread::get_id()), 0u);
    }
}

TEST(WorkThreads, NothingIsLentWithoutTheThreads)
{
    const WorkThreads holder;
    SharedWorkRecorder work;
    WorkThreads other;
    other.Lend(work, 4);
    other.Join();
    EXPECT_EQ(work.calls, 0);
}

} // namespace
} // namespace vq
