// The regression options dialogs and the analyses of their results windows.
#include "app/WindowRegistry.h"

#include "regression/OrdinaryRegression.h"
#include "regression/WeightedRegression.h"
#include "regression/ZelmarF1so.h"
#include "regression/ZelmarF2so.h"
#include "regression/ZelmarF3so.h"
#include "regression/ZelmarF4so.h"
#include "regression/ZelmarF5so.h"
#include "platform/runtime/Forms.h"
#include "windows/WindowSets.h"

namespace vq {

void RegisterRegressionWindows()
{
    Forms::Register<ZelmarF1so>(QStringLiteral("ZelmarF1so"));
    Forms::Register<ZelmarF2so>(QStringLiteral("ZelmarF2so"));
    Forms::Register<ZelmarF3so>(QStringLiteral("ZelmarF3so"));
    Forms::Register<ZelmarF4so>(QStringLiteral("ZelmarF4so"));
    Forms::Register<ZelmarF5so>(QStringLiteral("ZelmarF5so"));
    SetResultsAnalysis(QString::fromLatin1(kOrdinaryResultsWindow), AnalyseOrdinaryRegression);
    SetResultsAnalysis(QStringLiteral("ZelmarF2s"), AnalyseWeightedRegression);
}

} // namespace vq
