#include "platform/runtime/Progress.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/ProgressTiming.h"

#include <QAction>
#include <QCursor>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QPointer>
#include <QHash>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vq {

bool StageProgress::Report(qint64 done, qint64 total)
{
    constexpr qint64 kScale = 1 << 20;
    const double share = total > 0 ? std::min(1.0, double(done) / double(total)) : 0.0;
    // The end of the part is its `to` exactly, whatever the rounding.
    const double at = done >= total && total > 0 ? to_ : from_ + (to_ - from_) * share;
    return whole_.Report(std::llround(at * kScale), kScale);
}

namespace {

// How often the windows' thread looks at running work (milliseconds).
constexpr int kTickMs = 25;

// The busy cursor over every window while work runs and no progress
// dialog shows: the windows keep their enabled look (InputBlocker) while
// they take no input, and the cursor says why. Set once, taken away once
// (the dialog shows, or the work ends, by an exception too).
class BusyCursor {
public:
    BusyCursor() = default;
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { Restore(); }

    void Set()
    {
        if (set_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        set_ = true;
    }
    void Restore()
    {
        if (!set_)
            return;
        set_ = false;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    bool set_ = false;
};

// Whether `receiver` is the progress dialog, one of its controls or its
// window on the screen.
bool InProgressDialog(const QObject* receiver)
{
    for (const QObject* o = receiver; o; o = o->parent()) {
        if (const auto* widget = qobject_cast<const QWidget*>(o))
            return qobject_cast<const QProgressDialog*>(widget->window()) != nullptr;
    }
    if (const auto* window = qobject_cast<const QWindow*>(receiver)) {
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window)
                return qobject_cast<const QProgressDialog*>(top) != nullptr;
        }
    }
    return false;
}

// While work runs, the user's input reaches only the progress dialog: the
// worksheet the work reads or replaces cannot change under it, and no
// second command starts, by key, shortcut, menu, toolbar or click, from the
// first moment of the work (before the dialog shows too). Every input
// event is held back whoever sent it: the window system, or Qt itself,
// which delivers a key shortcut as events of its own making (the
// ShortcutOverride it asks the focused control, then the Shortcut to the
// menu item). Painting and the program's own events go on.
//
// Routes that bring no input event are closed too: the windows and their
// menu items are disabled while the windows' thread serves them during the
// work (a desktop's exported menu or an accessibility action triggers an
// item, or clicks a button, without any event, but only from that
// thread's event loop), and the session's request to quit is refused
// (asked again after the work, it is answered as ever).
//
// The windows are disabled and enabled again without repainting them for
// it: a widget repaints itself whole when its enabled state changes, and
// every window of the session repainted twice (its grids' every cell in
// view among them) cost far more than short work itself. What a window
// paints meanwhile for another reason (uncovered, a value changed) is
// painted again once the window is enabled, so that nothing keeps the
// disabled look.
class InputBlocker : public QObject {
public:
    InputBlocker()
    {
        QCoreApplication::instance()->installEventFilter(this);
        focus_ = QApplication::focusWidget();
    }

    // Before the windows' thread serves the windows while the work runs.
    void DisableWindows()
    {
        if (disabled_)
            return;
        disabled_ = true;
        const Unpainted unpainted(quiet_);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog*>(top))
                continue;
            for (QAction* action : top->findChildren<QAction*>()) {
                if (action->isEnabled()) {
                    action->setEnabled(false);
                    actions_.push_back(action);
                }
            }
            if (top->isEnabled()) {
                windowFocus_.emplace_back(top, top->focusWidget());
                top->setEnabled(false);
            }
        }
    }

    ~InputBlocker() override
    {
        for (const QPointer<QAction>& action : actions_) {
            if (action)
                action->setEnabled(true);
        }
        // Each window as it was, with the control that had the focus.
        {
            const Unpainted unpainted(quiet_);
            for (const auto& [window, focus] : windowFocus_) {
                if (!window)
                    continue;
                window->setEnabled(true);
                if (focus && focus->window() == window)
                    focus->setFocus(Qt::OtherFocusReason);
            }
        }
        disabled_ = false;
        for (const auto& [window, region] : std::as_const(paintedDisabled_)) {
            if (window)
                window->update(region);
        }
        // Last: it held back the changes of enabled state above.
        QCoreApplication::instance()->removeEventFilter(this);
        if (focus_)
            focus_->setFocus(Qt::OtherFocusReason);
    }

    // A progress dialog made while the work runs (it may belong to a
    // disabled window) takes its Cancel.
    static void EnableProgressDialogs()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog*>(top) && !top->isEnabled())
                top->setEnabled(true);
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::EnabledChange:
            // A window disabled or enabled for the work keeps its pixels.
            return quiet_;
        case QEvent::Paint:
            if (disabled_ && receiver->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(receiver);
                if (!widget->isEnabled() && !InProgressDialog(widget)) {
                    // Where it painted within its window.
                    QWidget* window = widget->window();
                    const QRegion region = static_cast<QPaintEvent*>(event)->region().translated(
                        widget->mapTo(window, QPoint(0, 0)));
                    auto& painted = paintedDisabled_[window];
                    painted.first = window;
                    painted.second += region;
                }
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
            break;
        case QEvent::Quit:
            // The session's (or anyone's) request to quit the program.
            if (receiver != QCoreApplication::instance())
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
        if (InProgressDialog(receiver))
            return false;
        switch (event->type()) {
        case QEvent::Close:
            // The program closes its own windows as it likes; the user's
            // close is refused while the work runs (asked again after, it
            // closes).
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        case QEvent::ShortcutOverride:
            // Taken here, as a control that uses the key itself takes it:
            // no shortcut is looked up, and the key press that follows is
            // held back.
            event->accept();
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            event->ignore();
            return true;
        default:
            return true;
        }
    }

private:
    // While it lives, the widgets' changes of enabled state are held back
    // (`quiet` set): they would only repaint them.
    class Unpainted {
    public:
        explicit Unpainted(bool& quiet) : quiet_(quiet) { quiet_ = true; }
        ~Unpainted() { quiet_ = false; }
        Unpainted(const Unpainted&) = delete;
        Unpainted& operator=(const Unpainted&) = delete;

    private:
        bool& quiet_;
    };

    bool disabled_ = false;
    bool quiet_ = false;
    // The windows that painted while disabled, and where (in their
    // disabled look).
    QHash<const QWidget*, std::pair<QPointer<QWidget>, QRegion>> paintedDisabled_;
    std::vector<QPointer<QAction>> actions_;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> windowFocus_;
    QPointer<QWidget> focus_;
};

} // namespace

struct ProgressScope::State {
    std::unique_ptr<ProgressView> view;
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancelled{false};
    // A script holds the work (see ProgressView::Holding), and whether the
    // work has said that it waits (ProgressView::Held).
    std::atomic<bool> held{false};
    std::atomic<bool> heldSaid{false};
    double holdAt = 0;
    double cancelAt = -1;
    bool shown = false;
    // What the work waits for (Waiting), handed from its thread to the
    // windows' thread; `waitShown` is what the dialog says of it now.
    std::mutex waitLock;
    QString waitWhy;
    QString waitShown;
    QElapsedTimer waitClock;
    // The shown dialog's Cancel, pressed once the work had ended: the
    // dialog closes, and the work stays done.
    bool dismissed = false;
    // Takes away the busy cursor of the running work (Run) as the dialog
    // shows.
    std::function<void()> endBusy;
    QElapsedTimer clock, shownClock;

    double Fraction() const
    {
        const qint64 t = total.load();
        return t > 0 ? double(done.load()) / double(t) : -1.0;
    }

    // In the GUI thread, now and then: shows the dialog when the work is
    // expected to take long enough (ProgressTiming), moves its bar, takes
    // its Cancel. `ended`: the work has ended, and the dialog, if shown,
    // stays until it has been seen.
    void Pump(bool ended)
    {
        QString why;
        bool waitedLong = false;
        {
            const std::lock_guard<std::mutex> lock(waitLock);
            why = waitWhy;
            waitedLong = !why.isEmpty() && waitClock.isValid() && waitClock.elapsed() >= ProgressTiming::kShowAfterMs;
        }
        if (why != waitShown) {
            view->SetWaiting(why);
            waitShown = why;
        }
        if (!shown && !ended && (waitedLong || ProgressTiming::ShowNow(clock.elapsed(), Fraction()))) {
            if (endBusy)
                endBusy();
            view->Show();
            InputBlocker::EnableProgressDialogs();
            shown = true;
            shownClock.start();
        }
        if (shown)
            view->SetFraction(ended && !cancelled ? 1.0 : std::max(0.0, Fraction()));
        if (view->CancelRequested()) {
            if (ended)
                dismissed = true;
            else
                cancelled = true;
        }
        held = view->Holding();
    }

    // The work has ended: whether its dialog may close now.
    bool MayClose() const
    {
        return !shown || dismissed || !view->Read() || ProgressTiming::MayClose(shownClock.elapsed(), cancelled);
    }
};

ProgressScope::ProgressScope(const QString& title, const QString& text) : state_(std::make_unique<State>())
{
    state_->view = CurrentDialogBackend()->BeginProgress(title, text);
    state_->cancelAt = state_->view->CancelAt();
    state_->held = state_->view->Holding();
    state_->holdAt = state_->view->HoldAt();
    state_->clock.start();
}

ProgressScope::~ProgressScope() = default;

bool ProgressScope::Report(qint64 done, qint64 total)
{
    State& s = *state_;
    s.done = done;
    s.total = total;
    if (s.cancelAt >= 0 && total > 0 && double(done) >= s.cancelAt * double(total))
        s.cancelled = true;
    // Held only on the work's own thread, while the program's thread
    // serves the windows (and asks the view whether the hold has ended).
    const QCoreApplication* app = QCoreApplication::instance();
    const bool holdHere = total > 0 && double(done) >= s.holdAt * double(total);
    const bool waits = holdHere && s.held && !s.cancelled && app && QThread::currentThread() != app->thread();
    if (waits && !s.heldSaid.exchange(true))
        s.view->Held();
    while (holdHere && s.held && !s.cancelled && app && QThread::currentThread() != app->thread())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !s.cancelled;
}

bool ProgressScope::Waiting(const QString& why)
{
    State& s = *state_;
    {
        const std::lock_guard<std::mutex> lock(s.waitLock);
        if (why.isEmpty())
            s.waitClock.invalidate();
        else if (s.waitWhy.isEmpty())
            s.waitClock.start();
        s.waitWhy = why;
    }
    // Without the windows' thread serving the dialog (no application, or
    // work run on that thread itself), it is told here.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        if (why != s.waitShown) {
            s.view->SetWaiting(why);
            s.waitShown = why;
        }
        if (s.view->CancelRequested())
            s.cancelled = true;
    }
    return !s.cancelled;
}

bool ProgressScope::Cancelled() const { return state_->cancelled; }

void ProgressScope::Run(const std::function<void()>& work)
{
    State& s = *state_;
    std::exception_ptr failure;
    if (!QCoreApplication::instance()) {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    } else {
        InputBlocker blocker;
        // Declared after the blocker: the cursor is back before the
        // windows are enabled again.
        BusyCursor busy;
        struct Forget {
            State& s;
            ~Forget() { s.endBusy = nullptr; }
        } forget{s};
        s.endBusy = [&busy] { busy.Restore(); };
        QEventLoop loop;
        std::atomic<bool> finished{false};
        std::mutex ending;
        std::condition_variable ended;
        QTimer tick;
        tick.setInterval(kTickMs);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            s.Pump(finished);
            if (finished)
                loop.quit();
        });
        tick.start();
        std::thread worker([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(ending);
                finished = true;
            }
            ended.notify_one();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        // Most work (a paste, an analysis of ordinary size) ends within a
        // tick: the windows are then neither disabled nor painted so, only to
        // be enabled and painted again at once. Nothing reaches a window
        // meanwhile: input waits, and comes after the work.
        {
            std::unique_lock<std::mutex> lock(ending);
            ended.wait_for(lock, std::chrono::milliseconds(kTickMs), [&] { return finished.load(); });
        }
        if (!finished) {
            blocker.DisableWindows();
            if (!s.shown)
                busy.Set();
        }
        while (!finished)
            loop.exec();
        worker.join();
        // A dialog that has shown stays until it could be read.
        while (!s.MayClose())
            loop.exec();
        tick.stop();
    }
    s.view->Finish(s.cancelled);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vq
