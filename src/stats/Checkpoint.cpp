#include "stats/Checkpoint.h"

#include <mutex>

namespace vq {

namespace {
std::atomic<ComputationWatcher*> gWatcher{nullptr};
std::atomic<bool> gStopped{false};
// The checkpoints of several threads reach the watcher one at a time, and
// only those beyond the furthest told: a thread that counted its step
// before another but reaches its checkpoint after never moves the progress
// back.
std::mutex gTelling;
long long gTold = -1;
} // namespace

ComputationWatch::ComputationWatch(ComputationWatcher& watcher)
{
    gStopped = false;
    {
        const std::lock_guard<std::mutex> lock(gTelling);
        gTold = -1;
    }
    gWatcher = &watcher;
}

ComputationWatch::~ComputationWatch()
{
    gWatcher = nullptr;
    gStopped = false;
}

void ComputationCheckpoint(long long done, long long total)
{
    ComputationWatcher* watcher = gWatcher.load(std::memory_order_acquire);
    if (!watcher)
        return;
    if (!gStopped.load(std::memory_order_relaxed)) {
        const std::lock_guard<std::mutex> lock(gTelling);
        if (done > gTold) {
            gTold = done;
            if (!watcher->Progress(done, total))
                gStopped = true;
        }
    }
    if (gStopped.load(std::memory_order_relaxed))
        throw ComputationStopped{};
}

void ThrowIfComputationStopped()
{
    if (gWatcher.load(std::memory_order_acquire) && gStopped.load(std::memory_order_relaxed))
        throw ComputationStopped{};
}

} // namespace vq
