// The difference-plot options dialogs.
#include "app/WindowRegistry.h"

#include "diffplot/frmBAOpt.h"
#include "diffplot/frmBASupplOpt.h"
#include "platform/runtime/Forms.h"

namespace vq {

void RegisterDiffPlotWindows()
{
    Forms::Register<frmBAOpt>(QStringLiteral("frmBAOpt"));
    Forms::Register<frmBASupplOpt>(QStringLiteral("frmBASupplOpt"));
}

} // namespace vq
