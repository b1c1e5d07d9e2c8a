#include "windows/WatchedComputation.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Progress.h"
#include "stats/Checkpoint.h"
#include "stats/LibMessage.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace vq {

namespace {

// The computation's checkpoints, told to the progress dialog.
class ProgressWatcher : public ComputationWatcher {
public:
    explicit ProgressWatcher(ProgressScope& progress) : progress_(progress) {}
    bool Progress(long long done, long long total) override { return progress_.Report(done, total); }

private:
    ProgressScope& progress_;
};

} // namespace

bool RunWatchedComputation(const QString& text, const std::function<void()>& compute)
{
    std::vector<std::string> messages;
    bool stopped = false;
    std::exception_ptr failure;
    {
        ProgressScope progress(AppTitle(), text);
        ProgressWatcher watcher(progress);
        // The messages of the computation's threads wait for the program's.
        std::mutex held;
        const LibraryMessageSink previous = SetLibraryMessageSink([&](const std::string& message) {
            const std::lock_guard<std::mutex> lock(held);
            messages.push_back(message);
        });
        try {
            const ComputationWatch watch(watcher);
            progress.Run(compute);
        } catch (const ComputationStopped&) {
            stopped = true;
        } catch (...) {
            failure = std::current_exception();
        }
        SetLibraryMessageSink(previous);
    }
    if (stopped)
        return false;
    for (const std::string& message : messages)
        LibraryMessage(message);
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

} // namespace vq
