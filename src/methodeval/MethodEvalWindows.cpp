// The method evaluation window and its options dialogs.
#include "app/WindowRegistry.h"

#include "methodeval/ControlChartResults.h"
#include "methodeval/PrecisionResults.h"
#include "methodeval/frmControlChartOpt.h"
#include "methodeval/PrecisionResults.h"
#include "methodeval/frmControlChartOpt.h"
#include "methodeval/frmMethPrecProfOpt.h"
#include "methodeval/frmMethPrecisionOpt.h"
#include "methodeval/frmMethodEval.h"
#include "methodeval/frmMethLinearityOpt.h"
#include "methodeval/frmMethTruenessOpt.h"
#include "platform/runtime/Forms.h"
#include "windows/WindowSets.h"

namespace vq {

void RegisterMethodEvalWindows()
{
    Forms::Register<frmControlChartOpt>(QStringLiteral("frmControlChartOpt"));
    Forms::Register<frmMethodEval>(QStringLiteral("frmMethodEval"));
    Forms::Register<frmMethPrecisionOpt>(QStringLiteral("frmMethPrecisionOpt"));
    SetResultsAnalysis(QString::fromLatin1(kPrecisionResults), AnalysePrecision);
    SetResultsAnalysis(QString::fromLatin1(kControlChartResults), AnalyseControlChart);
    Forms::Register<frmMethLinearityOpt>(QStringLiteral("frmMethLinearityOpt"));
    Forms::Register<frmMethTruenessOpt>(QStringLiteral("frmMethTruenessOpt"));
    Forms::Register<frmMethPrecProfOpt>(QStringLiteral("frmMethPrecProfOpt"));
    Forms::Register<frmMethPrecisionOpt>(QStringLiteral("frmMethPrecisionOpt"));
    SetResultsAnalysis(QString::fromLatin1(kPrecisionResults), AnalysePrecision);
}

} // namespace vq
