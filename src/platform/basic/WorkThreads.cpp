/*
 * Keeps one pool of threads for the whole process. Its threads start on the first lending that
 * needs them and are joined only when the static pool is destroyed at exit. A WorkThreads object
 * claims the pool through an atomic flag, so a holder created while another holds it gets nothing,
 * and Lend on it does nothing. The holder lends and then joins; its destructor joins before giving
 * the pool back. Each lending raises a generation counter under the mutex. Waiting threads wake on
 * the change, only the first `helpers` of them run Work, and the last to finish wakes Join.
 */
#include "platform/basic/WorkThreads.h"

#include "platform/basic/ProcessorCount.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vq {

namespace {

class Pool {
public:
    ~Pool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    bool Take()
    {
        bool free = false;
        // The exchange from false to true succeeds for exactly one caller while the flag is clear.
        return held_.compare_exchange_strong(free, true);
    }

    void Give() { held_ = false; }

    void Lend(SharedWork& work, int helpers)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // threads_ only grows. After a later lending with fewer helpers, the extra threads
            // wake, see index >= helpers_, and wait again.
            while (static_cast<int>(threads_.size()) < helpers) {
                const int index = static_cast<int>(threads_.size());
                threads_.emplace_back([this, index] { Serve(index); });
            }
            work_ = &work;
            helpers_ = helpers;
            // busy_ is set under the lock before any helper can run, so Join cannot see 0 before
            // the work has begun.
            busy_ = helpers;
            ++generation_;
        }
        wake_.notify_all();
    }

    void Join()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        // work_ is cleared only once every helper has finished with it.
        work_ = nullptr;
    }

private:
    void Serve(int index)
    {
        // A thread started inside Lend finds generation_ already raised past 0, so it takes up
        // that lending at once.
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_)
                return;
            seen = generation_;
            if (index >= helpers_)
                continue;
            SharedWork* work = work_;
            // The lock is dropped while Work runs, so the other helpers can run too.
            lock.unlock();
            work->Work();
            lock.lock();
            if (--busy_ == 0)
                done_.notify_all();
        }
    }

    std::atomic<bool> held_{false};
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    SharedWork* work_ = nullptr;
    int helpers_ = 0;
    int busy_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
};

Pool& SharedPool()
{
    static Pool pool;
    return pool;
}

} // namespace

int SharedThreadCount() { return std::clamp(UsableProcessors(), 1, kMostSharedThreads); }

WorkThreads::WorkThreads() : taken_(SharedPool().Take()) {}

WorkThreads::~WorkThreads()
{
    if (!taken_)
        return;
    Join();
    SharedPool().Give();
}

void WorkThreads::Lend(SharedWork& work, int helpers)
{
    if (!taken_ || lent_ || helpers < 1)
        return;
    SharedPool().Lend(work, helpers);
    lent_ = true;
}

void WorkThreads::Join()
{
    if (!lent_)
        return;
    SharedPool().Join();
    lent_ = false;
}

} // namespace vq
