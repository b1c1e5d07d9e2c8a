#pragma once
// Long pieces of work (open, import, export, save, paste of a large
// worksheet): how far they have come, a progress dialog with Cancel where
// they take long (platform/runtime/ProgressTiming.h), and windows that keep
// repainting.
#include "platform/runtime/ProgressTiming.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace vq {

// What a piece of work tells about itself. Report may be called from any
// thread, as often as is convenient.
class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // `done` of `total` (in any unit) is done. False once the user has
    // cancelled: the work then stops and leaves everything as it was.
    virtual bool Report(qint64 done, qint64 total) = 0;
    // The work waits for something outside it (another program's lock on a
    // file): `why` says so in the user's words, the empty text that it
    // waits no more. False once the user has cancelled.
    virtual bool Waiting(const QString& why)
    {
        Q_UNUSED(why);
        return true;
    }
};

// Work that nobody watches: never cancelled.
class NoProgress : public WorkProgress {
public:
    bool Report(qint64, qint64) override { return true; }
};

// Reports the work of one stage as a share of a larger whole: done of total
// in the stage becomes from + (to - from) * done / total of the whole.
class StageProgress : public WorkProgress {
public:
    StageProgress(WorkProgress& whole, double from, double to) : whole_(whole), from_(from), to_(to) {}
    bool Report(qint64 done, qint64 total) override;
    bool Waiting(const QString& why) override { return whole_.Waiting(why); }

private:
    WorkProgress& whole_;
    double from_, to_;
};

// One command's long work, run on a thread of its own while the program's
// windows repaint and take no input: from the work's first moment to its
// end, no key, shortcut, click or drop reaches any window but the progress
// dialog, so no second command starts. Where the rest of the work is
// expected to take long enough to read it (ProgressTiming), a modal dialog
// (through the dialog layer, so that tests and vorqel-drive script it)
// shows its progress and a Cancel button, and stays until it could be read.
class ProgressScope : public WorkProgress {
public:
    // `title`: the dialog's title; `text`: what is being done.
    ProgressScope(const QString& title, const QString& text);
    ~ProgressScope() override;
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    bool Report(qint64 done, qint64 total) override;
    // While the work waits, the dialog shows (after kShowAfterMs of
    // waiting) with `why` below its text, and its Cancel ends the wait.
    bool Waiting(const QString& why) override;
    bool Cancelled() const;

    // Runs `work` on another thread and returns when it has ended; an
    // exception it throws is thrown again here. The work must not touch a
    // window: it reports through this object.
    void Run(const std::function<void()>& work);

    // How long work that tells no share of its progress runs before the
    // dialog shows (milliseconds; ProgressTiming has the whole rule).
    static constexpr int kShowAfterMs = static_cast<int>(ProgressTiming::kShowAfterMs);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vq
