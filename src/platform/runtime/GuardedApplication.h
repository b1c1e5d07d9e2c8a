#pragma once
// The application object with the last-resort guard around every event the
// event loop delivers: an exception that escapes a handler is logged and
// shown as "Error", and the program goes on. Its style marks the focused
// push button (FocusMarkStyle.h).
#include <QApplication>

namespace vq {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vq
