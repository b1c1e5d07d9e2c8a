#include "methodeval/DetectionLimitStop.h"

#include "platform/runtime/Dialogs.h"
#include "windows/ResultsWindow.h"

namespace vq {

bool StopDetectionLimitRun(ResultsWindow& window, const char* message)
{
    window.SetMousePointer(kDefaultPointer);
    MsgBox(QString::fromUtf8(message));
    return false;
}

} // namespace vq
