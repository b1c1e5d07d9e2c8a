// A control that follows its window's size.
#include "platform/runtime/Controls.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace vq {

// Property set to true on the parent of each following control.
const char* const kFollowsWindowSize = "followsWindowSize";

namespace {

// Keeps the least room a following control shrinks to.
constexpr int kLeastWidth = 120;
constexpr int kLeastHeight = 80;
// Right and bottom edges may end within this of each other and count as
// aligned.
constexpr int kAligned = 4;

// A child of the control, so it is deleted with it. It watches the parent's resize and show events
// and lays out the control and its neighbours again.
class Follower : public QObject {
public:
    explicit Follower(QWidget* control) : QObject(control), control_(control)
    {
        control->parentWidget()->installEventFilter(this);
        control->parentWidget()->setProperty(kFollowsWindowSize, true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            Layout();
        // Returns false so the parent still handles every event itself.
        return false;
    }

private:
    // Sizes the control to fill the parent, less the room its neighbours below and to the right
    // take, then shifts those neighbours by the change. Example: a parent 600 wide, the control at
    // left 10, and a neighbour reaching 100 past the control's right edge give width = 600 - 10 -
    // 100 - max(10, 8) = 480. From 400 wide, dw = 80, so that neighbour moves 80 to the right.
    void Layout()
    {
        QWidget* parent = control_->parentWidget();
        const QRect g = control_->geometry();
        QList<QWidget*> below, beside;
        int belowRoom = 0;
        int besideRoom = 0;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == control_ || w->isWindow())
                continue;
            const QRect r = w->geometry();
            if (r.top() > g.bottom()) {
                below << w;
                belowRoom = std::max(belowRoom, r.bottom() - g.bottom());
            } else if (r.left() > g.right() && r.bottom() >= g.top()) {
                beside << w;
                besideRoom = std::max(besideRoom, r.right() - g.right());
            } else if (r.bottom() < g.top() && std::abs(r.right() - g.right()) <= kAligned) {
                beside << w; // ends where the control ends, above it
            }
        }
        const int margin = std::max(g.left(), 8);
        const int width = std::max(kLeastWidth, parent->width() - g.left() - besideRoom - margin);
        const int height = std::max(kLeastHeight, parent->height() - g.top() - belowRoom - margin);
        const int dw = width - g.width();
        const int dh = height - g.height();
        if (dw == 0 && dh == 0)
            return;
        control_->resize(width, height);
        for (QWidget* w : below)
            w->move(w->x(), w->y() + dh);
        for (QWidget* w : beside)
            w->move(w->x() + dw, w->y());
    }

    QPointer<QWidget> control_;
};

} // namespace

// Does nothing without a control, or without a parent for it to follow.
void FollowWindowSize(QWidget* control)
{
    if (control && control->parentWidget())
        new Follower(control);
}

} // namespace vq
