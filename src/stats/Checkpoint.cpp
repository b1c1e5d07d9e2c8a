#include "stats/Checkpoint.h"

#include <mutex>

namespace vq {

namespace {
std::atomic<ComputationWatcher*> gWatcher{nullptr};
std::atomic<bool> gStopped{false};
// The checkpoints of a count that several threads add to reach the watcher
// one at a time, each with the count its own steps made.
std::mutex gTelling;
} // namespace

ComputationWatch::ComputationWatch(ComputationWatcher& watcher)
{
    gStopped = false;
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
    if (!gStopped.load(std::memory_order_relaxed) && !watcher->Progress(done, total))
        gStopped = true;
    if (gStopped.load(std::memory_order_relaxed))
        throw ComputationStopped{};
}

void ComputationCheckpointAdding(std::atomic<long long>& done, long long steps, long long total)
{
    if (!gWatcher.load(std::memory_order_acquire)) {
        done += steps;
        return;
    }
    ThrowIfComputationStopped();
    const std::lock_guard<std::mutex> lock(gTelling);
    ComputationCheckpoint(done += steps, total);
}

void ThrowIfComputationStopped()
{
    if (gWatcher.load(std::memory_order_acquire) && gStopped.load(std::memory_order_relaxed))
        throw ComputationStopped{};
}

} // namespace vq
