#include "diagnostic/DiagnosticRun.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

namespace vq {

namespace {
const char* const kResults = "frmDiaDisplay";
const char* const kPlot = "frmDiaPlot";
} // namespace

ResultsWindow* BeginDiagnosticRun() { return BeginRun(QString::fromLatin1(kResults)); }

void EndEarlierDiagnosticRun() { EndEarlierRun(QString::fromLatin1(kResults)); }

void ShowDiagnosticResults(ResultsWindow* results, const QString& marker, bool drawn)
{
    SetControlText(results, QStringLiteral("Text1"), marker);
    results->SetRunFilled(true);
    ShowRunResults(results, drawn ? QStringList{QString::fromLatin1(kPlot)} : QStringList());
    if (!drawn)
        Forms::Unload(QString::fromLatin1(kPlot));
}

} // namespace vq
