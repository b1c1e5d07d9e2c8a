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
    Forms::Register<SplashWindow>();
    Forms::Register<AboutDialog>();
    Forms::Register<NumberFormatDialog>();
    Forms::Register<ApplicationWindow>();
    Forms::Register<ProjectNoteWindow>();
    Forms::Register<SortDialog>();
    Forms::Register<TransformDialog>();
}

} // namespace vq
