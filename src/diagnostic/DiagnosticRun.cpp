#include "diagnostic/DiagnosticRun.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "diagnostic/DiagnosticWindows.h"

namespace vq {

ResultsWindow* BeginDiagnosticRun(const QString& marker)
{
    ResultsWindow* results = BeginRun(QString::fromLatin1(kDiagnosticResultsWindow));
    if (results)
        SetControlText(results, ResultsWindow::kProducerMarkerBox, marker);
    return results;
}

void ShowDiagnosticResults(ResultsWindow* results, bool drawn)
{
    results->SetRunFilled(true);
    ShowRunResults(results, drawn ? QStringList{QString::fromLatin1(kFrequencyPolygonPlotWindow)} : QStringList());
    if (!drawn)
        Forms::Unload(QString::fromLatin1(kFrequencyPolygonPlotWindow));
}

} // namespace vq
