// How every window behaves as it is shown and as keys reach it: its
// controls fit their texts, a dialog stays above the window that opened it,
// Enter and Esc press its buttons.
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <tuple>

namespace vq {

namespace {

bool IsDialogKey(const QKeyEvent* e)
{
    const int key = e->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QPushButton* ButtonCaptioned(const QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->window() == window && ShownCaption(b->text()).trimmed().compare(caption, Qt::CaseInsensitive) == 0)
            return b;
    }
    return nullptr;
}

bool Usable(const QPushButton* b) { return b && b->isVisible() && b->isEnabled(); }

// A dialog: no menus, and an OK or a Cancel button. Main, results and plot
// windows are windows of their own.
bool IsDialog(const QMainWindow* window)
{
    const auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    return !(bar && !bar->actions().isEmpty()) && (DefaultButton(window) || CancelButton(window));
}

// The property of the panel that holds a design area too large for the
// screen: the design area itself.
constexpr const char* kFittedArea = "vqFittedArea";

// Frame room of a window not yet shown, where the window system has not
// told it: a title bar and thin borders.
constexpr QMargins kFrameGuess(4, 30, 4, 4);
// Room above the bottom row of buttons in its strip.
constexpr int kStripMargin = 8;

// The push buttons along the bottom of the area (the row of OK and
// Cancel), when nothing else reaches down among them; none otherwise. The
// strip begins at `stripTop`.
QList<QPushButton*> BottomButtons(QWidget* area, int& stripTop)
{
    QList<QPushButton*> buttons;
    int lowest = -1;
    for (QPushButton* b : area->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        lowest = std::max(lowest, b->y());
    if (lowest < 0)
        return {};
    stripTop = lowest;
    for (QPushButton* b : area->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->geometry().bottom() >= lowest) {
            buttons << b;
            stripTop = std::min(stripTop, b->y());
        }
    }
    stripTop = std::max(0, stripTop - kStripMargin);
    for (QObject* o : area->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !buttons.contains(qobject_cast<QPushButton*>(w))
            && w->geometry().bottom() >= stripTop)
            return {};
    }
    return buttons;
}

// The control of the window that Tab reaches first.
QWidget* FirstTabStop(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window))
            return w;
    }
    return nullptr;
}

// The control the window's focus starts at: the one its design gave the
// focus, else the first that Tab reaches.
QWidget* FirstFocus(QWidget* window)
{
    QWidget* focus = window->focusWidget();
    if (focus && focus->window() == window && focus != window)
        return focus;
    return FirstTabStop(window);
}

// Every control of the window that Tab may stop at, hidden and disabled ones
// included (the window's options show and enable them), in the order Tab
// goes round; a control inside another of them (the box of a spin box)
// goes with it.
QList<QWidget*> TabRound(QWidget* window)
{
    QList<QWidget*> round;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->window() != window)
            continue;
        const bool inner = std::any_of(round.cbegin(), round.cend(), [w](const QWidget* o) { return o->isAncestorOf(w); });
        if (!inner)
            round << w;
    }
    return round;
}

void RestoreTabRound(const QList<QWidget*>& round)
{
    for (qsizetype i = 0; i + 1 < round.size(); ++i)
        QWidget::setTabOrder(round[i], round[i + 1]);
}

} // namespace

QWidget* FormArea(const QMainWindow* form)
{
    QWidget* central = form ? form->centralWidget() : nullptr;
    if (central) {
        if (auto* area = qobject_cast<QWidget*>(central->property(kFittedArea).value<QObject*>()))
            return area;
    }
    return central;
}

void FitToScreen(VbForm* form)
{
    const QWidget* owner = form->Owner();
    QScreen* screen = owner ? owner->screen() : form->screen();
    if (!screen)
        return;
    QMargins frame = form->windowHandle() ? form->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = kFrameGuess;
    FitToRoom(form, screen->availableGeometry(), frame);
}

void FitToRoom(VbForm* form, const QRect& room, const QMargins& frame)
{
    QWidget* area = form->centralWidget();
    if (!area)
        return;
    const int roomWidth = room.width() - frame.left() - frame.right();
    const int roomHeight = room.height() - frame.top() - frame.bottom();
    if ((form->width() > roomWidth || form->height() > roomHeight) && FormArea(form) == area) {
        // The design area scrolls inside the screen's room; the row of OK
        // and Cancel stays whole below it.
        // The area at the window's size, as the window lays it out (a window
        // not yet shown has not done so).
        if (QLayout* layout = form->layout())
            layout->activate();
        // Moving the area into the scroll panel and OK and Cancel below it
        // loses the focus and moves them in the Tab order: both are put
        // back as designed.
        QWidget* first = FirstFocus(form);
        const QList<QWidget*> round = TabRound(form);
        const int scrollBar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
        auto* panel = new QWidget(form);
        panel->setObjectName(area->objectName() + QStringLiteral("_fitted"));
        panel->setProperty(kFittedArea, QVariant::fromValue<QObject*>(area));
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* scroll = new QScrollArea(panel);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        column->addWidget(scroll, 1);
        int stripTop = area->height();
        const QList<QPushButton*> buttons = BottomButtons(area, stripTop);
        if (!buttons.isEmpty()) {
            auto* strip = new QWidget(panel);
            strip->setFixedHeight(area->height() - stripTop);
            for (QPushButton* b : buttons) {
                const QRect g = b->geometry();
                b->setParent(strip);
                b->setGeometry(g.translated(0, -stripTop));
                b->show();
            }
            column->addWidget(strip);
            if (area->minimumHeight() == area->maximumHeight())
                area->setFixedHeight(stripTop);
            else
                area->resize(area->width(), stripTop);
        }
        const QSize design = form->size();
        form->takeCentralWidget();
        scroll->setWidget(area);
        form->setCentralWidget(panel);
        // The Tab order goes round as it did (the buttons moved into the
        // strip keep their places in it); the focus starts where it did.
        RestoreTabRound(round);
        if (first) {
            first->setFocus(Qt::OtherFocusReason);
            // In view once the window is laid out at its fitted size.
            QTimer::singleShot(0, scroll, [scroll, focus = QPointer<QWidget>(first)] {
                if (focus && scroll->widget() && scroll->widget()->isAncestorOf(focus))
                    scroll->ensureWidgetVisible(focus);
            });
        }
        // The window's least size is now the panel's, not the design area's.
        if (QLayout* layout = form->layout()) {
            layout->invalidate();
            layout->activate();
        }
        const QSize fitted(std::min(design.width() + (design.height() > roomHeight ? scrollBar : 0), roomWidth),
                           std::min(design.height() + (design.width() > roomWidth ? scrollBar : 0), roomHeight));
        if (form->minimumSize() == form->maximumSize())
            form->setFixedSize(fitted);
        else
            form->resize(fitted);
    }
    // The whole window on the screen, its title bar first: moved only as
    // far as it reaches beyond the room.
    const QRect outer(form->pos(), form->size().grownBy(frame));
    const int dx = std::max(room.left() - outer.left(), std::min(0, room.right() - outer.right()));
    const int dy = std::max(room.top() - outer.top(), std::min(0, room.bottom() - outer.bottom()));
    if (dx != 0 || dy != 0)
        form->setGeometry(form->geometry().translated(dx, dy));
}

QPoint BesidePlace(const QSize& size, const QRect& other, const std::vector<QRect>& keep,
                   const std::vector<QRect>& rather, const QRect& room)
{
    // Within the room where it fits; at its top or left edge where it is
    // larger.
    const auto inRoom = [&](int x, int y) {
        x = std::max(room.left(), std::min(x, room.right() + 1 - size.width()));
        y = std::max(room.top(), std::min(y, room.bottom() + 1 - size.height()));
        return QPoint(x, y);
    };
    const auto covered = [](const QRect& a, const QRect& b) {
        const QRect both = a.intersected(b);
        return both.isEmpty() ? 0LL : static_cast<long long>(both.width()) * both.height();
    };
    const auto coveredOf = [&](const QRect& at, const std::vector<QRect>& rects) {
        long long sum = 0;
        for (const QRect& r : rects)
            sum += covered(at, r);
        return sum;
    };
    constexpr int kGap = 2;
    std::vector<QPoint> places = {
        inRoom(other.right() + 1 + kGap, other.top()),              // right
        inRoom(other.left() - kGap - size.width(), other.top()),    // left
        inRoom(other.left(), other.bottom() + 1 + kGap),            // below
        inRoom(other.left(), other.top() - kGap - size.height()),   // above
        inRoom(room.right() + 1 - size.width(), room.top()),        // the room's corners
        inRoom(room.left(), room.top()),
        inRoom(room.right() + 1 - size.width(), room.bottom() + 1 - size.height()),
        inRoom(room.left(), room.bottom() + 1 - size.height()),
    };
    // Round what must stay in view: above, below, left and right of all of
    // it, at either end of the room.
    QRect all;
    for (const QRect& k : keep)
        all = all.united(k);
    if (!all.isEmpty()) {
        const int above = all.top() - kGap - size.height(), below = all.bottom() + 1 + kGap;
        const int left = all.left() - kGap - size.width(), right = all.right() + 1 + kGap;
        for (const int y : {above, below}) {
            places.push_back(inRoom(room.left(), y));
            places.push_back(inRoom(room.right() + 1 - size.width(), y));
        }
        for (const int x : {left, right}) {
            places.push_back(inRoom(x, room.top()));
            places.push_back(inRoom(x, room.bottom() + 1 - size.height()));
        }
    }
    QPoint best = places[0];
    long long bestKeep = -1, bestRather = -1, bestOther = -1;
    for (const QPoint& place : places) {
        const QRect at(place, size);
        const long long onKeep = coveredOf(at, keep), onRather = coveredOf(at, rather);
        const long long onOther = covered(at, other);
        if (bestKeep < 0 || std::tie(onKeep, onRather, onOther) < std::tie(bestKeep, bestRather, bestOther)) {
            best = place;
            bestKeep = onKeep;
            bestRather = onRather;
            bestOther = onOther;
        }
    }
    return best;
}

QPushButton* DefaultButton(const QWidget* window)
{
    if (!window)
        return nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->window() == window && b->isDefault())
            return b;
    }
    return ButtonCaptioned(window, QStringLiteral("OK"));
}

QPushButton* CancelButton(const QWidget* window)
{
    return window ? ButtonCaptioned(window, QStringLiteral("Cancel")) : nullptr;
}

QWidget* VbForm::Owner() const { return owner_.data(); }

void VbForm::TakeOwner()
{
    if (owner_ || !IsDialog(this))
        return;
    const Qt::WindowType type = windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return;
    QWidget* opener = qobject_cast<VbForm*>(QApplication::activeWindow());
    if (opener == this || (opener && !opener->isVisible()))
        opener = nullptr;
    if (!opener) {
        for (VbForm* f : Forms::Loaded()) {
            if (f != this && f->isVisible()) {
                opener = f;
                break;
            }
        }
    }
    if (!opener)
        return;
    owner_ = opener;
    if (type != Qt::Dialog)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    opener->winId();
    winId();
    if (windowHandle() && opener->windowHandle())
        windowHandle()->setTransientParent(opener->windowHandle());
}

void VbForm::SetOwner(QWidget* owner)
{
    if (!owner || owner == this || owner_ == owner)
        return;
    owner_ = owner;
    // A window of its own type may still go behind its owner when the owner
    // is clicked; an owned window keeps its frame buttons and stays above.
    if (windowType() == Qt::Window) {
        const bool shown = isVisible();
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
        if (shown)
            show();
    }
    owner->winId();
    winId();
    if (windowHandle() && owner->windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
}

void VbForm::PlaceBesideOwner()
{
    QScreen* screen = owner_->screen();
    if (!screen)
        return;
    // The frame the window system gives the window: as it gave it before,
    // else as it gives the owner's (a dialog's frame alike), else a guess.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && owner_->windowHandle())
        frame = owner_->windowHandle()->frameMargins();
    if (frame.isNull())
        frame = kFrameGuess;
    // The owner's OK and Cancel stay in view; its other buttons (the one
    // that opened this window among them) had better.
    std::vector<QRect> keep, rather;
    const QPushButton* ok = ButtonCaptioned(owner_, QStringLiteral("OK"));
    const QPushButton* cancel = CancelButton(owner_);
    for (const QPushButton* b : owner_->findChildren<QPushButton*>()) {
        if (b->window() == owner_ && b->isVisible())
            (b == ok || b == cancel ? keep : rather).emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
    const QPoint at = BesidePlace(size().grownBy(frame), owner_->frameGeometry(), keep, rather,
                                  screen->availableGeometry());
    // Placed by its client area, which is where a window not yet shown is
    // put (the window system adds the frame round it).
    setGeometry(QRect(at + QPoint(frame.left(), frame.top()), size()));
}

void VbForm::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    if (opening) {
        TakeOwner();
        FitControlsToText(this);
        if (IsDialog(this))
            FitToScreen(this);
        if (opensBeside_ && owner_ && owner_->isVisible())
            PlaceBesideOwner();
    }
    QMainWindow::setVisible(visible);
    // A dialog shows the control its focus starts at from the first moment,
    // as after a Tab: the style draws the mark of an option button or check
    // box only once a key has moved the focus in its window (a box shows its
    // caret, a button its mark, whatever moved it), and showing a window
    // forgets any such key.
    if (opening && IsDialog(this)) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        // The box the focus starts in has its text selected, as Tab leaves
        // it: what is typed at once replaces its default ("0.8" typed over
        // "1" is 0.8, never 10.8). The focus is put there now, so that the
        // window's activation brings it to this box and no other.
        if (QWidget* first = FirstFocus(this)) {
            if (focusWidget() != first)
                first->setFocus(Qt::OtherFocusReason);
            if (auto* box = qobject_cast<QLineEdit*>(first))
                box->selectAll();
        }
    }
}

bool VbForm::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsDialogKey(static_cast<QKeyEvent*>(event))
        && (DefaultButton(this) || CancelButton(this))) {
        // The key goes to the focused control and on to keyPressEvent.
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}

void VbForm::keyPressEvent(QKeyEvent* event)
{
    if (IsDialogKey(event)) {
        QPushButton* target = nullptr;
        if (event->key() == Qt::Key_Escape) {
            target = CancelButton(this);
            if (!target && (escCloses_ || IsDialog(this))) {
                // A dialog without a Cancel button (About, Sort, Format
                // numbers), and a window made so, closes as its close box
                // closes it.
                event->accept();
                close();
                return;
            }
        } else {
            target = qobject_cast<QPushButton*>(focusWidget());
            if (!Usable(target) || target->window() != this)
                target = DefaultButton(this);
        }
        if (Usable(target)) {
            event->accept();
            target->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace vq
