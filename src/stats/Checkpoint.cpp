#include "stats/Checkpoint.h"

namespace vq {

namespace {
std::atomic<ComputationWatcher*> gWatcher{nullptr};
std::atomic<bool> gStopped{false};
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

void ThrowIfComputationStopped()
{
    if (gWatcher.load(std::memory_order_acquire) && gStopped.load(std::memory_order_relaxed))
        throw ComputationStopped{};
}

} // namespace vq
