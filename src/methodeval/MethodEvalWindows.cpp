// The method evaluation window and its options dialogs.
#include "app/WindowRegistry.h"

#include "methodeval/DetectionLimitDialog.h"
#include "methodeval/DetectionLimitSDAnalysis.h"
#include "methodeval/LimitOfDetectionAnalysis.h"
#include "methodeval/frmControlChartOpt.h"
#include "methodeval/frmMethodEval.h"
#include "platform/runtime/Forms.h"
#include "windows/WindowSets.h"

namespace vq {

void RegisterMethodEvalWindows()
{
    Forms::Register<frmControlChartOpt>(QStringLiteral("frmControlChartOpt"));
    Forms::Register<frmMethodEval>(QStringLiteral("frmMethodEval"));
    Forms::Register<DetectionLimitDialog>(QString::fromLatin1(DetectionLimitDialog::kWindowName));
    SetResultsAnalysis(QStringLiteral("frmMethDetLim"), AnalyseDetectionLimitSD);
    SetResultsAnalysis(QStringLiteral("frmMethDetLim17"), AnalyseLimitOfDetection);
}

} // namespace vq
