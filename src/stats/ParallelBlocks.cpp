/*
 * Splits an index range into blocks that the calling thread and any lent shared threads take in
 * turn from one atomic counter. It also holds the thread-count setting the loops use.
 * ParallelBlocks fills a Loop and lends it to one thread fewer than it may use. It runs Work on
 * the calling thread too, joins, and only then rethrows the failure of the lowest failing block.
 */
#include "stats/ParallelBlocks.h"

#include "platform/basic/WorkThreads.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <vector>

namespace vq {

namespace {

std::atomic<int> gThreadsSet{0};

// Whether the current thread runs a block (a loop from inside runs inline).
thread_local bool tInBlock = false;

// One loop: its blocks are taken in turn from a shared counter by every
// thread that takes part.
struct Loop final : SharedWork {
    int first = 0, last = 0, block = 1, blocks = 0;
    const std::function<void(int, int)>* body = nullptr;
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> failures; // by block

    void Work() override
    {
        tInBlock = true;
        for (int k = next.fetch_add(1); k < blocks; k = next.fetch_add(1)) {
            const int from = first + k * block;
            const int to = std::min(last, from + block - 1);
            try {
                (*body)(from, to);
            } catch (...) {
                // Each block writes only its own slot, so the threads share the failures vector
                // without a lock.
                failures[static_cast<size_t>(k)] = std::current_exception();
            }
        }
        tInBlock = false;
    }
};

} // namespace

int CalculationThreads()
{
    const int set = gThreadsSet.load();
    return set > 0 ? set : SharedThreadCount();
}

int SetCalculationThreads(int count) { return gThreadsSet.exchange(count > 0 ? count : 0); }

void ParallelBlocks(int first, int last, int block, const std::function<void(int from, int to)>& body)
{
    if (last < first)
        return;
    Loop loop;
    loop.first = first;
    loop.last = last;
    loop.block = std::max(1, block);
    // 64-bit arithmetic keeps last - first from overflowing int: first 0, last 9, block 4 gives 9
    // / 4 + 1 = 3 blocks, 0-3, 4-7 and 8-9.
    loop.blocks = static_cast<int>((static_cast<int64_t>(last) - first) / loop.block + 1);
    loop.body = &body;
    loop.failures.assign(static_cast<size_t>(loop.blocks), nullptr);
    const int helpers = std::min(CalculationThreads(), loop.blocks) - 1;
    if (helpers <= 0 || tInBlock) {
        const bool outer = tInBlock;
        loop.Work();
        // Work clears tInBlock on exit, so a loop nested in a block puts back the outer block's
        // true flag.
        tInBlock = outer;
    } else {
        WorkThreads threads;
        threads.Lend(loop, helpers);
        loop.Work();
        threads.Join();
    }
    for (const std::exception_ptr& failure : loop.failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace vq
