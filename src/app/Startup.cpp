#include "app/Startup.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "stats/LibMessage.h"

namespace vq {

void InstallLibraryMessageSink()
{
    SetLibraryMessageSink([](const std::string& text) { MsgBox(QString::fromStdString(text)); });
}

VbForm* StartMainWindow()
{
    VbForm* main = Forms::Load(QStringLiteral("frmMain"));
    if (main && !main->isVisible())
        main->Show();
    return main;
}

} // namespace vq
