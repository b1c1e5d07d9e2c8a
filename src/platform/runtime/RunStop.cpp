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

void ShowRunNote(const QString& note)
{
    if (!note.isEmpty())
        MsgBox(note, vbOKOnly + vbInformation);
}

void ShowRunNote(const std::string& note) { ShowRunNote(QString::fromStdString(note)); }
void ShowRunNote(const char* note) { ShowRunNote(QString::fromUtf8(note)); }

} // namespace vq
