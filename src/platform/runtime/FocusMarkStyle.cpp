#include "platform/runtime/FocusMarkStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <algorithm>

namespace vq {

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* button = element == CE_PushButton ? qstyleoption_cast<const QStyleOptionButton*>(option) : nullptr;
    if (!button || !(button->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The button as it looks without the focus (the default one keeps its
    // frame), and the mark inside its edge.
    QStyleOptionButton plain(*button);
    plain.state &= ~(State_HasFocus | State_KeyboardFocusChange);
    QProxyStyle::drawControl(element, &plain, painter, widget);
    // Clear of the button's frame, round its text.
    const int inset = std::min(4, std::min(button->rect.width(), button->rect.height()) / 4);
    const QRect mark = button->rect.adjusted(inset, inset, -inset - 1, -inset - 1);
    painter->save();
    QPen pen(button->palette.buttonText().color(), 1, Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(mark);
    painter->restore();
}

void UseFocusMarkStyle() { QApplication::setStyle(new FocusMarkStyle); }

} // namespace vq
