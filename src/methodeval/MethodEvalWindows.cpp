// The method evaluation window and its options dialogs.
#include "app/WindowRegistry.h"

#include "methodeval/frmControlChartOpt.h"
#include "methodeval/frmMethodEval.h"
#include "methodeval/frmMethTruenessOpt.h"
#include "platform/runtime/Forms.h"

namespace vq {

void RegisterMethodEvalWindows()
{
    Forms::Register<frmControlChartOpt>(QStringLiteral("frmControlChartOpt"));
    Forms::Register<frmMethodEval>(QStringLiteral("frmMethodEval"));
    Forms::Register<frmMethTruenessOpt>(QStringLiteral("frmMethTruenessOpt"));
}

} // namespace vq
