// The main window and its tools: splash, about, note, sort, format, transformation.
#include "app/WindowRegistry.h"

#include "app/ZlstartF.h"
#include "app/frmAbout.h"
#include "app/frmFormat.h"
#include "app/frmMain.h"
#include "app/frmNote.h"
#include "app/frmSort.h"
#include "app/frmTrans.h"
#include "platform/runtime/Forms.h"

namespace vq {

void RegisterAppWindows()
{
    Forms::Register<ZlstartF>(QStringLiteral("ZlstartF"));
    Forms::Register<frmAbout>(QStringLiteral("frmAbout"));
    Forms::Register<frmFormat>(QStringLiteral("frmFormat"));
    Forms::Register<frmMain>(QStringLiteral("frmMain"));
    Forms::Register<frmNote>(QStringLiteral("frmNote"));
    Forms::Register<frmSort>(QStringLiteral("frmSort"));
    Forms::Register<frmTrans>(QStringLiteral("frmTrans"));
}

} // namespace vq
