#include "methodeval/PrecisionResults.h"

#include "methodeval/PrecisionDialog.h"
#include "methodeval/PrecisionRuns.h"
#include "methodeval/SingleRunPrecision.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "windows/ResultsWindow.h"

namespace vq {

const char* const kPrecisionFailure = "Error occurred in Precision analysis";

bool AnalysePrecision(ResultsWindow& window)
{
    // The options are the dialog's; a results window opened without it (the
    // File menu's reopening unloads both) has nothing to evaluate.
    auto* dialog = qobject_cast<PrecisionDialog*>(Forms::Find(QString::fromLatin1(PrecisionDialog::kWindowName)));
    if (!dialog)
        return false;
    const PrecisionOptions options = dialog->Options();
    if (options.singleRun)
        return EvaluateSingleRunPrecision(window, options);
    return EvaluatePrecisionRuns(window, options);
}

} // namespace vq
