// The main window and its tools: splash, about, note, sort, format, transformation.
#include "app/WindowRegistry.h"

#include "app/AboutDialog.h"
#include "app/ApplicationWindow.h"
#include "app/NumberFormatDialog.h"
#include "app/ProjectNoteWindow.h"
#include "app/SortDialog.h"
#include "app/SplashWindow.h"
#include "app/TransformDialog.h"
#include "platform/runtime/Forms.h"

namespace vq {

void RegisterAppWindows()
{
    Forms::Register<SplashWindow>(QString::fromLatin1(SplashWindow::kWindowName));
    Forms::Register<AboutDialog>(QString::fromLatin1(AboutDialog::kWindowName));
    Forms::Register<NumberFormatDialog>(QString::fromLatin1(NumberFormatDialog::kWindowName));
    Forms::Register<ApplicationWindow>(QString::fromLatin1(ApplicationWindow::kWindowName));
    Forms::Register<ProjectNoteWindow>(QString::fromLatin1(ProjectNoteWindow::kWindowName));
    Forms::Register<SortDialog>(QString::fromLatin1(SortDialog::kWindowName));
    Forms::Register<TransformDialog>(QString::fromLatin1(TransformDialog::kWindowName));
}

} // namespace vq
