#pragma once
// Long computations tell how far they have come and stop when the one who
// watches them asks: the watcher installs a ComputationWatch for the time of
// the computation, and the computation passes checkpoints (from any of its
// threads). Without a watch a checkpoint costs next to nothing and never
// stops anything. The figures of a computation that runs to its end are the
// same, watched or not.
#include <atomic>

namespace vq {

// Thrown at a checkpoint once the watcher has asked to stop: the
// computation leaves no result behind.
struct ComputationStopped {};

// Who watches a computation. Progress may be called from any thread.
class ComputationWatcher {
public:
    virtual ~ComputationWatcher() = default;
    // `done` of `total` steps are done; false asks the computation to stop.
    virtual bool Progress(long long done, long long total) = 0;
};

// Installs `watcher` for the computations begun while it lives (one at a
// time: watches do not nest).
class ComputationWatch {
public:
    explicit ComputationWatch(ComputationWatcher& watcher);
    ~ComputationWatch();
    ComputationWatch(const ComputationWatch&) = delete;
    ComputationWatch& operator=(const ComputationWatch&) = delete;
};

// A checkpoint: `done` of `total` steps are done. Throws ComputationStopped
// when the watcher asked to stop, now or at an earlier checkpoint.
void ComputationCheckpoint(long long done, long long total);

// A checkpoint of a count that several threads add to: adds `steps` to
// `done` and tells the watcher the sum, as ComputationCheckpoint does. The
// threads add and tell one at a time, so that the progress the watcher
// hears of one count never steps back (a thread that counted before another
// cannot tell after it). Throws as ComputationCheckpoint.
void ComputationCheckpointAdding(std::atomic<long long>& done, long long steps, long long total);

// Throws ComputationStopped when the watcher asked to stop at any
// checkpoint passed so far (for a caller that gathers the outcomes of
// several threads).
void ThrowIfComputationStopped();

} // namespace vq
