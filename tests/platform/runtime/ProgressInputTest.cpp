// While long work runs, no command of any window starts: not by a key
// shortcut (which Qt delivers as events of its own making, not the window
// system's), not by a click, not by typing, from the first moment of the
// work (before the dialog shows) and after; the progress dialog itself
// still takes its Cancel. The same input sent after the work triggers
// everything, so the test sees input that would have acted.
#include "platform/runtime/Progress.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>

namespace vq {
namespace {

using test::Dialogs;

// A window with a menu item of the window (Ctrl+N), one of the whole
// application (Ctrl+P), a button and a text box, counting what they do.
class CommandWindow : public QWidget {
public:
    CommandWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit = new QLineEdit);
        layout->addWidget(button = new QPushButton(QStringLiteral("Go")));
        newItem = new QAction(QStringLiteral("New"), this);
        newItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
        addAction(newItem);
        appItem = new QAction(QStringLiteral("Print"), this);
        appItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
        appItem->setShortcutContext(Qt::ApplicationShortcut);
        addAction(appItem);
        QObject::connect(newItem, &QAction::triggered, [this] { ++commands; });
        QObject::connect(appItem, &QAction::triggered, [this] { ++commands; });
        QObject::connect(button, &QPushButton::clicked, [this] { ++commands; });
        resize(300, 120);
    }

    // Every way a user (or Qt on the user's behalf) starts something: keys
    // through the window system (Qt then looks up the shortcut and sends
    // its own events), a key to the text box, a click, and the shortcut
    // event Qt would send to a menu item.
    void SendEverything()
    {
        QTest::keyClick(windowHandle(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QTest::mouseClick(button, Qt::LeftButton);
        QShortcutEvent shortcut(newItem->shortcut(), 0);
        QCoreApplication::sendEvent(newItem, &shortcut);
    }

    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    QAction* newItem = nullptr;
    QAction* appItem = nullptr;
    int commands = 0;
};

// Work that waits until `released` (or twenty seconds), reporting as it
// goes; with `untilCancelled`, until it hears of a cancel instead.
void WaitFor(ProgressScope& progress, const std::atomic<bool>& released, bool untilCancelled = false)
{
    progress.Run([&] {
        for (int i = 0; i < 20000 && (untilCancelled || !released); ++i) {
            if (!progress.Report(i % 100, 100))
                return;
            QThread::msleep(1);
        }
    });
}

// Within the first half second, before any dialog shows.
TEST(ProgressInput, NothingStartsBeforeTheDialogShows)
{
    CommandWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.edit->setFocus();
    Dialogs().ClearQueue();
    std::atomic<bool> sent{false};
    {
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("Working..."));
        QTimer::singleShot(50, [&] {
            window.SendEverything();
            sent = true;
        });
        WaitFor(progress, sent);
        EXPECT_FALSE(progress.Cancelled());
    }
    ASSERT_TRUE(sent);
    EXPECT_EQ(window.commands, 0);
    EXPECT_EQ(window.edit->text(), QString());

    // The same input once the work has ended: four commands and the text.
    window.SendEverything();
    EXPECT_EQ(window.commands, 4);
    EXPECT_EQ(window.edit->text(), QStringLiteral("typed"));
    Dialogs().ClearShown();
}

// Once the progress dialog shows: the other windows still take nothing,
// and the dialog's Cancel is clicked as a user clicks it.
TEST(ProgressInput, OnlyTheDialogTakesInputOnceItShows)
{
    QtDialogBackend real;
    DialogBackend* const previous = SetDialogBackend(&real);
    CommandWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::atomic<bool> sent{false};
    bool cancelled = false;
    {
        ProgressScope progress(QStringLiteral("T"), QStringLiteral("Working..."));
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(w);
                if (!dialog || !dialog->isVisible() || sent)
                    continue;
                window.SendEverything();
                const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
                if (!buttons.isEmpty())
                    QTest::mouseClick(buttons.front(), Qt::LeftButton);
                sent = true;
            }
        });
        watch.start(20);
        WaitFor(progress, sent, true);
        cancelled = progress.Cancelled();
    }
    SetDialogBackend(previous);
    ASSERT_TRUE(sent);
    EXPECT_TRUE(cancelled) << "the dialog's Cancel took the click";
    EXPECT_EQ(window.commands, 0);
    EXPECT_EQ(window.edit->text(), QString());
}

} // namespace
} // namespace vq
