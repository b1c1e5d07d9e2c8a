// While work runs and no progress dialog shows yet, the windows keep their
// enabled look but take no input: the busy cursor stands over every window
// for that time, and is taken away when the dialog shows, when the work
// ends, and when it ends by an exception. Checked on the windows' thread
// while the work runs (offscreen: the application's override cursor).
#include "platform/runtime/Progress.h"
#include "platform/runtime/ProgressTiming.h"
#include "support/TestEnv.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// The override cursor's shape now; -1: none.
int CursorNow()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? static_cast<int>(cursor->shape()) : -1;
}

// Work that tells no share done (its dialog shows at
// ProgressTiming::kShowAfterMs); the cursor read on the windows' thread at
// each of `at` ms into it. The work ends once every reading is taken (by
// an exception where `fail`).
std::vector<int> CursorsDuringWork(const std::vector<int>& at, bool fail = false)
{
    std::vector<int> seen(at.size(), -2);
    std::atomic<size_t> taken{0};
    ProgressScope progress(QStringLiteral("T"), QStringLiteral("Working..."));
    std::vector<std::unique_ptr<QTimer>> timers;
    for (size_t i = 0; i < at.size(); ++i) {
        timers.push_back(std::make_unique<QTimer>());
        timers.back()->setSingleShot(true);
        QObject::connect(timers.back().get(), &QTimer::timeout, [&seen, &taken, i] {
            seen[i] = CursorNow();
            ++taken;
        });
        timers.back()->start(at[i]);
    }
    progress.Run([&] {
        // (A minute at most, on a starved machine.)
        for (int t = 0; t < 60000 && taken < at.size(); t += 2)
            QThread::msleep(2);
        if (fail)
            throw std::runtime_error("failed");
    });
    return seen;
}

TEST(ProgressCursor, BusyUntilTheDialogShowsThenAsBefore)
{
    ASSERT_EQ(CursorNow(), -1);
    static_assert(ProgressTiming::kShowAfterMs == 500, "the moments below are set round it");
    // 200 ms: the windows taken from input, no dialog yet; 800 ms: the
    // dialog shows (from 500 ms, at the windows' thread's next look).
    const std::vector<int> seen = CursorsDuringWork({200, 800});
    EXPECT_EQ(seen[0], static_cast<int>(Qt::WaitCursor));
    EXPECT_EQ(seen[1], -1);
    EXPECT_EQ(CursorNow(), -1);
    Dialogs().ClearShown();
}

TEST(ProgressCursor, WorkThatEndsBeforeItsDialogOrByAnExceptionLeavesNoBusyCursor)
{
    ASSERT_EQ(CursorNow(), -1);
    {
        const std::vector<int> seen = CursorsDuringWork({100});
        EXPECT_EQ(seen[0], static_cast<int>(Qt::WaitCursor));
        EXPECT_EQ(CursorNow(), -1);
    }
    {
        std::vector<int> seen;
        EXPECT_THROW(seen = CursorsDuringWork({100}, true), std::runtime_error);
        EXPECT_EQ(CursorNow(), -1);
    }
    // A cursor the program set before the work is there after it.
    QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
    const std::vector<int> seen = CursorsDuringWork({100});
    EXPECT_EQ(seen[0], static_cast<int>(Qt::WaitCursor));
    EXPECT_EQ(CursorNow(), static_cast<int>(Qt::PointingHandCursor));
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(CursorNow(), -1);
    Dialogs().ClearShown();
}

} // namespace
} // namespace vq
