// The method evaluation window and its options dialogs.
#include "app/WindowRegistry.h"

#include "methodeval/frmControlChartOpt.h"
#include "methodeval/frmMethPrecProfOpt.h"
#include "methodeval/frmMethodEval.h"
#include "platform/runtime/Forms.h"

namespace vq {

void RegisterMethodEvalWindows()
{
    Forms::Register<frmControlChartOpt>(QStringLiteral("frmControlChartOpt"));
    Forms::Register<frmMethodEval>(QStringLiteral("frmMethodEval"));
    Forms::Register<frmMethPrecProfOpt>(QStringLiteral("frmMethPrecProfOpt"));
}

} // namespace vq
