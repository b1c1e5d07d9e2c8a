// The polynomial regression options dialog.
#include "app/WindowRegistry.h"

#include "polyreg/frmPolynRegO.h"
#include "platform/runtime/Forms.h"

namespace vq {

void RegisterPolyRegWindows()
{
    Forms::Register<frmPolynRegO>(QStringLiteral("frmPolynRegO"));
}

} // namespace vq
