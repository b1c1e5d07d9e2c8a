#include "platform/runtime/GuardedApplication.h"

#include "platform/runtime/FocusMarkStyle.h"
#include "platform/runtime/ProgramFault.h"

namespace vq {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) { UseFocusMarkStyle(); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString name = receiver ? receiver->objectName() : QString();
        HandleEscapedException(QStringLiteral("event handler") +
                               (name.isEmpty() ? QString() : QStringLiteral(" of ") + name));
        return false;
    }
}

} // namespace vq

#include "moc_GuardedApplication.cpp"
