#include "app/ProjectWindow.h"

#include "platform/runtime/Forms.h"

namespace vq {

ProjectWindow* ProjectWindow::Load()
{
    return dynamic_cast<ProjectWindow*>(Forms::Load(QString::fromLatin1(kWindowName)));
}

ProjectWindow* ProjectWindow::Find()
{
    return dynamic_cast<ProjectWindow*>(Forms::Find(QString::fromLatin1(kWindowName)));
}

} // namespace vq
