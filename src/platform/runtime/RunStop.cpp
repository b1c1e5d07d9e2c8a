#include "platform/runtime/RunStop.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"

namespace vq {

bool StopRun(const QString& message)
{
    if (!message.isEmpty())
        MsgBox(message);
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

void ShowRunNote(const std::string& note)
{
    if (!note.empty())
        MsgBox(QString::fromStdString(note), vbOKOnly + vbInformation);
}

} // namespace vq
