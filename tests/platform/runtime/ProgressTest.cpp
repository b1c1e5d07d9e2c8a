// Long work under a progress dialog: the work runs on a thread of its own
// and hears of a cancel, scripts cancel it at a given share, a failure in it
// reaches the command, and the real dialog shows once the work takes long
// and its Cancel stops the work.
#include "platform/runtime/Progress.h"
#include "platform/runtime/ProgressTiming.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace vq {
namespace {

using test::Dialogs;

// Work of `steps` steps that reports after each; the steps it completed.
int StepThrough(ProgressScope& progress, int steps)
{
    int done = 0;
    progress.Run([&] {
        for (int i = 1; i <= steps; ++i) {
            if (!progress.Report(i, steps))
                return;
            done = i;
        }
    });
    return done;
}

TEST(Progress, ScriptCancelsAtTheShareItGave)
{
    struct Case {
        const char* answer;
        int completed; // of 200 steps
        const char* outcome;
    };
    const Case cases[] = {
        {"", 200, "completed"},
        {"Cancel at 0%", 0, "cancelled at 0%"},
        {"Cancel at 50%", 99, "cancelled at 50%"},
        {"cancel at 100 %", 199, "cancelled at 100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Dialogs().ClearShown();
        Dialogs().ClearQueue();
        if (*c.answer)
            Dialogs().Queue(QString::fromLatin1(c.answer));
        ProgressScope progress(QStringLiteral("Vorqel5"), QStringLiteral("Working..."));
        EXPECT_EQ(StepThrough(progress, 200), c.completed);
        EXPECT_EQ(progress.Cancelled(), c.completed < 200);
        ASSERT_EQ(Dialogs().Progresses().size(), 1u);
        EXPECT_EQ(Dialogs().Progresses()[0].title, QStringLiteral("Vorqel5"));
        EXPECT_EQ(Dialogs().Progresses()[0].text, QStringLiteral("Working..."));
        EXPECT_EQ(Dialogs().Progresses()[0].outcome, QString::fromLatin1(c.outcome));
        EXPECT_EQ(Dialogs().Pending(), 0u);
    }
}

// A progress dialog takes only its own answer; the answers of the boxes
// and file dialogs after it wait for them.
TEST(Progress, TakesNoAnswerOfAnotherBox)
{
    Dialogs().ClearShown();
    Dialogs().ClearQueue();
    Dialogs().Queue(QStringLiteral("Cancel"));
    Dialogs().Queue(QStringLiteral("Cancel at 10%"));
    {
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("first"));
        EXPECT_EQ(StepThrough(progress, 10), 10);
    }
    EXPECT_EQ(Dialogs().Pending(), 2u);
    EXPECT_EQ(MsgBox(QStringLiteral("?"), vbOKCancel), vbCancel);
    ProgressScope progress(QStringLiteral("T"), QStringLiteral("second"));
    EXPECT_EQ(StepThrough(progress, 10), 0);
    EXPECT_EQ(Dialogs().Pending(), 0u);
    Dialogs().ClearShown();
}

// The answer "Mark waits PATH": the script hears, through the file, that
// the dialog says why its work waits (and only then); work that never
// waits writes nothing.
TEST(Progress, AScriptHearsThatItsWorkWaits)
{
    const QString why = QStringLiteral("Another program holds the file p.vqr: waiting until it lets it go.");
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "waits" : "never waits");
        Dialogs().ClearShown();
        Dialogs().ClearQueue();
        const QString mark = test::TempDir() + "/waits";
        Dialogs().Queue("mark waits " + mark);
        bool markedBefore = true;
        bool heard = false;
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("Saving..."));
        progress.Run([&] {
            markedBefore = QFile::exists(mark);
            if (!waits)
                return;
            progress.Waiting(why);
            // Until the mark says so (five seconds at most).
            QElapsedTimer clock;
            clock.start();
            while (!heard && clock.elapsed() < 5000) {
                QFile f(mark);
                heard = f.open(QIODevice::ReadOnly) && f.readAll() == "waits\n";
                QThread::msleep(1);
            }
            progress.Waiting(QString());
        });
        EXPECT_FALSE(markedBefore);
        EXPECT_EQ(heard, waits);
        EXPECT_EQ(QFile::exists(mark), waits);
        EXPECT_EQ(Dialogs().Pending(), 0u);
        ASSERT_EQ(Dialogs().Progresses().size(), 1u);
        EXPECT_EQ(Dialogs().Progresses()[0].waited, waits ? why : QString());
        EXPECT_EQ(Dialogs().Progresses()[0].outcome, QStringLiteral("completed"));
    }
    Dialogs().ClearShown();
}

TEST(Progress, WorkRunsOnAnotherThreadAndItsFailureReachesTheCommand)
{
    ProgressScope progress(QStringLiteral("T"), QStringLiteral("failing"));
    const auto gui = std::this_thread::get_id();
    std::thread::id worker;
    EXPECT_THROW(progress.Run([&] {
        worker = std::this_thread::get_id();
        throw std::runtime_error("broken");
    }),
                 std::runtime_error);
    EXPECT_NE(worker, gui);
    Dialogs().ClearShown();
}

// Several threads of one piece of work report at once.
TEST(Progress, ReportsFromManyThreads)
{
    Dialogs().ClearQueue();
    Dialogs().Queue(QStringLiteral("Cancel at 60%"));
    ProgressScope progress(QStringLiteral("T"), QStringLiteral("threads"));
    std::atomic<int> done{0};
    std::atomic<int> refused{0};
    progress.Run([&] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // Each until it hears of the cancel (which comes at 600).
            threads.emplace_back([&] {
                for (int n = ++done; n < 5000; n = ++done) {
                    if (!progress.Report(n, 1000)) {
                        ++refused;
                        return;
                    }
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
    });
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_EQ(refused, 4);
    EXPECT_LT(done.load(), 5000);
    Dialogs().ClearShown();
}

// The real dialog: it shows once the work is seen to be long, its bar
// moves, and its Cancel stops the work; meanwhile the program's events are
// served (a timer of the GUI thread fires).
TEST(Progress, TheRealDialogShowsAndCancels)
{
    QtDialogBackend real;
    DialogBackend* const previous = SetDialogBackend(&real);
    bool timerFired = false;
    QTimer::singleShot(50, [&] { timerFired = true; });
    QProgressDialog* seen = nullptr;
    bool cancelled = false;
    {
        ProgressScope progress(QStringLiteral("Vorqel5"), QStringLiteral("Waiting..."));
        // Cancelled by the test through the dialog once it shows.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(w);
                if (dialog && dialog->isVisible() && !seen) {
                    seen = dialog;
                    EXPECT_EQ(dialog->labelText(), QStringLiteral("Waiting..."));
                    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vorqel5"));
                    dialog->cancel();
                }
            }
        });
        watch.start(20);
        progress.Run([&] {
            // Until cancelled (at most a minute on a very busy machine).
            for (int i = 0; i < 60000; ++i) {
                if (!progress.Report(i, 60000)) {
                    cancelled = true;
                    return;
                }
                QThread::msleep(1);
            }
        });
        EXPECT_TRUE(progress.Cancelled());
    }
    SetDialogBackend(previous);
    EXPECT_TRUE(cancelled);
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(timerFired);
}

// Work that is seen to be long shows the dialog; when it then ends soon
// after, the dialog stays until it could be read, and the work counts as
// done. Work that is seen to end soon shows none.
TEST(Progress, TheRealDialogStaysUntilItCouldBeReadAndQuickWorkShowsNone)
{
    QtDialogBackend real;
    DialogBackend* const previous = SetDialogBackend(&real);
    const auto visibleDialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                return true;
        }
        return false;
    };
    // When a progress dialog is first shown, taken from its show event on
    // the windows' thread (as it happens, however busy the machine).
    struct Seen : QObject {
        QElapsedTimer clock;
        qint64 first = -1;
        std::atomic<bool> any{false};
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && first < 0 && qobject_cast<QProgressDialog*>(watched)) {
                first = clock.elapsed();
                any = true;
            }
            return false;
        }
    };
    const auto watchDialog = [](Seen& seen) {
        qApp->installEventFilter(&seen);
        seen.clock.start();
    };
    {
        // A tiny share in the first quarter second: the dialog shows; the
        // work then ends at once.
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("short after all"));
        Seen seen;
        watchDialog(seen);
        progress.Run([&] {
            for (int i = 0; i < 5000 && !seen.any; ++i) {
                progress.Report(1, 1000);
                QThread::msleep(1);
            }
        });
        const qint64 ended = seen.clock.elapsed();
        EXPECT_FALSE(progress.Cancelled());
        ASSERT_GE(seen.first, 0);
        EXPECT_GE(ended - seen.first, ProgressTiming::kReadMs - 20);
        EXPECT_FALSE(visibleDialog());
    }
    {
        // Half of the work in 150 ms, the rest as quickly: no dialog.
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("quick"));
        Seen seen;
        watchDialog(seen);
        QElapsedTimer clock;
        clock.start();
        progress.Run([&] {
            for (qint64 t = clock.elapsed(); t < 300; t = clock.elapsed()) {
                progress.Report(t, 300);
                QThread::msleep(1);
            }
        });
        // On a starved machine the rate may mislead; the rule is tested as
        // such in ProgressTimingTest.
        if (clock.elapsed() < 450) {
            EXPECT_LT(seen.first, 0);
        }
    }
    SetDialogBackend(previous);
    Dialogs().ClearShown();
}

// A window that counts how often it paints while disabled, and at all.
class PaintCounter : public QWidget {
public:
    std::atomic<int> disabledPaints{0};
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        if (!isEnabled())
            ++disabledPaints;
    }
};

// Work that ends at once leaves the windows as they look: they are not
// painted disabled and then enabled again. Work that takes longer disables
// them while it runs, and enables them again after, without painting them
// for either.
TEST(Progress, QuickWorkPaintsNoDisabledWindows)
{
    PaintCounter window;
    window.resize(200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    // Of several quick pieces of work, at least one (on a machine that is
    // not starved, each) paints nothing disabled; long work paints the
    // window disabled.
    int quickWithoutDisabledPaint = 0;
    for (int i = 0; i < 5; ++i) {
        window.disabledPaints = 0;
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("quick"));
        progress.Run([] {});
        QTest::qWait(10);
        EXPECT_TRUE(window.isEnabled());
        if (window.disabledPaints == 0)
            ++quickWithoutDisabledPaint;
    }
    EXPECT_GT(quickWithoutDisabledPaint, 0);

    window.disabledPaints = 0;
    const int paintsBefore = window.paints;
    std::atomic<bool> disabled{false};
    {
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("long"));
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] { disabled = disabled || !window.isEnabled(); });
        look.start(5);
        // Until the window has been seen disabled (twenty seconds at most),
        // then as long again as a paint takes to come.
        progress.Run([&] {
            for (int i = 0; i < 20000 && !disabled; ++i)
                QThread::msleep(1);
            QThread::msleep(100);
        });
    }
    QTest::qWait(50);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(window.disabledPaints, 0);
    EXPECT_EQ(window.paints, paintsBefore) << "painted for its disabling";
    EXPECT_TRUE(window.isEnabled());
    Dialogs().ClearShown();
}

} // namespace
} // namespace vq
