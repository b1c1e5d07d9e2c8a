#pragma once
// What the tests that work a window by keys share: events served (and
// windows closed meanwhile deleted) after keys, and a window made active as
// a user's click or the window manager makes it.
#include "platform/runtime/Forms.h"

#include <QApplication>

namespace vq::test {

inline void SettleKeys()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        Forms::FlushDeletes();
    }
}

inline void Activate(VbForm* form)
{
    QApplication::setActiveWindow(form);
    form->activateWindow();
    SettleKeys();
}

} // namespace vq::test
