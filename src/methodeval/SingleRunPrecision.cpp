#include "methodeval/SingleRunPrecision.h"

#include "methodeval/PrecisionResults.h"
#include "platform/runtime/Dialogs.h"

namespace vq {

bool EvaluateSingleRunPrecision(ResultsWindow& window, const PrecisionOptions& options)
{
    (void)window;
    (void)options;
    MsgBox(QString::fromLatin1(kPrecisionFailure));
    return false;
}

} // namespace vq
