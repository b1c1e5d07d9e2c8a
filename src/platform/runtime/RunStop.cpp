#include "platform/runtime/RunStop.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"

namespace vq {

void ShowRunNote(const QString& message)
{
    if (!message.isEmpty())
        MsgBox(message);
}

void ShowRunNote(const std::string& message) { ShowRunNote(QString::fromStdString(message)); }
void ShowRunNote(const char* message) { ShowRunNote(QString::fromUtf8(message)); }

bool StopRun(const QString& message)
{
    ShowRunNote(message);
    return false;
}

bool StopRun(VbForm& window, const QString& message)
{
    window.SetMousePointer(kDefaultPointer);
    return StopRun(message);
}

bool StopRun(const std::string& message) { return StopRun(QString::fromStdString(message)); }
bool StopRun(VbForm& window, const std::string& message) { return StopRun(window, QString::fromStdString(message)); }
bool StopRun(const char* message) { return StopRun(QString::fromUtf8(message)); }
bool StopRun(VbForm& window, const char* message) { return StopRun(window, QString::fromUtf8(message)); }

} // namespace vq
