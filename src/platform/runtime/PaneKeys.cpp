#include "platform/runtime/PaneKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace vq {

namespace {

// The window's next (or previous) control that Tab stops at, outside
// `from`; nullptr when there is none.
QWidget* NextPane(QWidget* from, bool forward)
{
    QWidget* window = from->window();
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w == window || w->window() != window || from->isAncestorOf(w) || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            return w;
    }
    return nullptr;
}

// Whether the key is one of the keys that leave a control; *forward tells
// which way it moves.
bool IsPaneKey(const QKeyEvent* event, bool* forward)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    bool back = false;
    if (key == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        back = mods == Qt::ShiftModifier;
    } else if ((key == Qt::Key_Tab || key == Qt::Key_Backtab)
               && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        back = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    } else {
        return false;
    }
    if (forward)
        *forward = !back;
    return true;
}

class PaneKeyFilter : public QObject {
public:
    explicit PaneKeyFilter(QWidget* control) : QObject(control), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != control_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        bool forward = true;
        if (!IsPaneKey(key, &forward))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The key comes here as a key press, not to a shortcut.
            event->accept();
            return true;
        }
        if (QWidget* next = NextPane(control_, forward))
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        event->accept();
        return true;
    }

private:
    QWidget* control_;
};

} // namespace

void LeaveByPaneKeys(QWidget* control)
{
    if (control)
        control->installEventFilter(new PaneKeyFilter(control));
}

} // namespace vq
