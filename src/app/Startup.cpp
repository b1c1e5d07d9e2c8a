#include "app/Startup.h"

#include "app/ApplicationWindow.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/RunStop.h"
#include "stats/LibMessage.h"

namespace vq {

void InstallLibraryMessageSink()
{
    SetLibraryMessageSink([](const std::string& text) {
        ShowLibraryMessage(QString::fromStdString(text), QString::fromStdString(LibraryFailureNote(text)));
    });
}

VbForm* StartMainWindow()
{
    VbForm* main = Forms::Load(QString::fromLatin1(ApplicationWindow::kWindowName));
    if (main && !main->isVisible())
        main->Show();
    return main;
}

} // namespace vq
