// The general statistics options dialogs.
#include "app/WindowRegistry.h"

#include "genstat/frmGenStatD.h"
#include "genstat/frmGenStatS.h"
#include "genstat/frmGenstatSev.h"
#include "platform/runtime/Forms.h"

namespace vq {

void RegisterGenStatWindows()
{
    Forms::Register<frmGenStatD>(QStringLiteral("frmGenStatD"));
    Forms::Register<frmGenStatS>(QStringLiteral("frmGenStatS"));
    Forms::Register<frmGenstatSev>(QStringLiteral("frmGenstatSev"));
}

} // namespace vq
