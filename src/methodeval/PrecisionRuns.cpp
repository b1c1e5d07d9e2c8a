#include "methodeval/PrecisionRuns.h"

#include "methodeval/PrecisionResults.h"
#include "platform/runtime/Dialogs.h"

namespace vq {

bool EvaluatePrecisionRuns(ResultsWindow& window, const PrecisionOptions& options)
{
    (void)window;
    (void)options;
    // Not available yet: the evaluation stops as on a failure.
    MsgBox(QString::fromLatin1(kPrecisionFailure));
    return false;
}

} // namespace vq
