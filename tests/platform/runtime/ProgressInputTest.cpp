// While long work runs, no command of any window starts: not by a key
// shortcut (which Qt delivers as events of its own making, not the window
// system's), not by a click, the wheel, a drop, a context menu or typing,
// nor by a menu item triggered or a button pressed without any event (a
// desktop's exported menu, an accessibility action), from the first moment
// of the work (before the dialog shows) and after; the user's close and the
// session's quit are refused; the progress dialog itself still takes its
// Cancel. The same input sent after the work triggers
// everything, so the test sees input that would have acted.
#include "platform/runtime/Progress.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWheelEvent>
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
#include <functional>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// A window with a menu item of the window (Ctrl+N), one of the whole
// application (Ctrl+P), a button and a text box, counting what they do; it
// also takes the wheel, drops and its context menu as commands.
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
        setAcceptDrops(true);
        resize(300, 120);
    }

    // Every way a user (or Qt or the desktop on the user's behalf) starts
    // something, each counted once when it acts.
    struct Route {
        const char* what;
        std::function<void(CommandWindow&)> send;
    };
    static const std::vector<Route>& Routes()
    {
        static const std::vector<Route> routes{
            // Keys through the window system: Qt looks up the shortcut and
            // sends its own events.
            {"window shortcut", [](CommandWindow& w) { QTest::keyClick(w.windowHandle(), Qt::Key_N, Qt::ControlModifier); }},
            {"application shortcut", [](CommandWindow& w) { QTest::keyClick(w.edit, Qt::Key_P, Qt::ControlModifier); }},
            {"click", [](CommandWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); }},
            // The shortcut event Qt would send to a menu item.
            {"shortcut event",
             [](CommandWindow& w) {
                 QShortcutEvent shortcut(w.newItem->shortcut(), 0);
                 QCoreApplication::sendEvent(w.newItem, &shortcut);
             }},
            {"wheel",
             [](CommandWindow& w) {
                 QWheelEvent wheel(QPointF(10, 10), w.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QCoreApplication::sendEvent(&w, &wheel);
             }},
            {"drop",
             [](CommandWindow& w) {
                 // Qt sends a drop to the control that took the drag's entry.
                 QMimeData data;
                 data.setText(QStringLiteral("dropped"));
                 QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(&w, &enter);
                 QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(&w, &drop);
             }},
            {"context menu",
             [](CommandWindow& w) {
                 QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
                 QCoreApplication::sendEvent(&w, &menu);
             }},
            // Without any input event: a desktop's exported menu triggers the
            // item, an accessibility action presses the button.
            {"menu item triggered", [](CommandWindow& w) { w.newItem->trigger(); }},
            {"accessibility press", [](CommandWindow& w) { w.button->click(); }},
        };
        return routes;
    }

    void SendEverything()
    {
        for (const Route& route : Routes())
            route.send(*this);
        QTest::keyClicks(edit, QStringLiteral("typed"));
    }

    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    QAction* newItem = nullptr;
    QAction* appItem = nullptr;
    int commands = 0;

protected:
    void wheelEvent(QWheelEvent*) override { ++commands; }
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent*) override { ++commands; }
    void contextMenuEvent(QContextMenuEvent*) override { ++commands; }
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

// Shows the window, active, the focus in its text box.
bool ShowActive(CommandWindow& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    window.edit->setFocus();
    Dialogs().ClearQueue();
    return true;
}

// Runs `act` 50 ms into work that ends once it has run (within the first
// half second, before any dialog shows). False when it did not run or the
// work was cancelled.
bool WhileWorking(const std::function<void()>& act)
{
    std::atomic<bool> done{false};
    ProgressScope progress(QStringLiteral("T"), QStringLiteral("Working..."));
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        act();
        done = true;
    });
    timer.start(50);
    WaitFor(progress, done);
    return done && !progress.Cancelled();
}

// Within the first half second, before any dialog shows.
TEST(ProgressInput, NothingStartsBeforeTheDialogShows)
{
    CommandWindow window;
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WhileWorking([&] { window.SendEverything(); }));
    EXPECT_EQ(window.commands, 0);
    EXPECT_EQ(window.edit->text(), QString());

    // The same input once the work has ended: each route one command, and
    // the text.
    window.edit->setFocus();
    for (const CommandWindow::Route& route : CommandWindow::Routes()) {
        const int before = window.commands;
        route.send(window);
        EXPECT_EQ(window.commands, before + 1) << route.what;
    }
    QTest::keyClicks(window.edit, QStringLiteral("typed"));
    EXPECT_EQ(window.edit->text(), QStringLiteral("typed"));
    Dialogs().ClearShown();
}

// The user's close (through the window system) and the session's request
// to quit are refused while the work runs; the user's close asked again
// after the work closes the window. The window is as it was: enabled, its
// menu item too, the focus in its text box.
TEST(ProgressInput, CloseAndQuitAreRefusedDuringWorkAndCloseIsTakenAfter)
{
    CommandWindow window;
    ASSERT_TRUE(ShowActive(window));
    bool stayed = false;
    ASSERT_TRUE(WhileWorking([&] {
        window.windowHandle()->close();
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        stayed = window.isVisible();
    }));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.newItem->isEnabled());
    EXPECT_TRUE(window.button->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window.edit);

    window.windowHandle()->close();
    EXPECT_FALSE(window.isVisible()) << "the close after the work";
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
