// The regression options dialogs and the analyses of their results windows.
#include "regression/RegressionWindows.h"

#include "regression/RegressionWindowLayouts.h"
#include "regression/DemingDialog.h"
#include "regression/DemingResults.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "regression/OrdinaryLeastSquaresResults.h"
#include "regression/PassingBablokDialog.h"
#include "regression/PassingBablokResults.h"
#include "regression/WeightedLeastSquaresDialog.h"
#include "regression/WeightedLeastSquaresResults.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/WeightedDemingResults.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/WindowSets.h"
#include "windows/WindowSetParts.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddRegressionWindowSets()
{
    const unsigned withHiddenButton = kExtraRegressionLabel | kExtraOutlierButtonHidden;
    AddResultsWindowSet(RegressionWindowSet("ZelmarF1s", "Ordinary Least-Squares Regression Analysis", 120, 480, 8535,
                                            9855, "&Selection of Ord. L.-S.  Reg. options", "&Print Results", "&Export",
                                            withHiddenButton));
    AddResultsWindowSet(RegressionWindowSet("ZelmarF2s", "Weighted Least-Squares Regression Analysis", 120, 480, 9615,
                                            8535, "&Selection of Weighted L.-S.  Reg. options", "&Print ", "E&xport",
                                            withHiddenButton));
    AddResultsWindowSet(RegressionWindowSet("ZelmarF3s", "Deming Regression Analysis", 120, 480, 11535, 8295,
                                            "&Selection of Deming  Reg. options", "&Print", "E&xport",
                                            withHiddenButton));
    AddResultsWindowSet(RegressionWindowSet("ZelmarF4s", "Weighted Deming Regression Analysis", 120, 480, 11775, 7695,
                                            "&Selection of W. Deming  Reg. options", "&Print ", "E&xport",
                                            withHiddenButton));
    AddResultsWindowSet(RegressionWindowSet("ZelmarF5s", "Nonparametric Regression Analysis", 120, 360, 11055, 8535,
                                            "&Selection of Nonpar.  Reg. options", "&Print  ", "E&xport",
                                            kExtraRegressionLabel));
}

} // namespace

void RegisterRegressionWindows()
{
    AddRegressionWindowSets();
    AddRegressionPlotWindows();
    AddRegressionResultsMenus();
    Forms::Register<OrdinaryLeastSquaresDialog>();
    Forms::Register<WeightedLeastSquaresDialog>();
    Forms::Register<DemingDialog>();
    Forms::Register<WeightedDemingDialog>();
    Forms::Register<PassingBablokDialog>();
    SetResultsAnalysis(QString::fromLatin1(kOrdinaryResultsWindow), AnalyseOrdinaryRegression);
    SetResultsAnalysis(QString::fromLatin1(kWeightedResultsWindow), AnalyseWeightedRegression);
    SetResultsAnalysis(QString::fromLatin1(kDemingResultsWindow), AnalyseDemingRegression);
    SetResultsAnalysis(QString::fromLatin1(kWeightedDemingResultsWindow), AnalyseWeightedDemingRegression);
    SetResultsAnalysis(QString::fromLatin1(kPassingBablokResultsWindow), AnalysePassingBablokWindow);
    SetAnalysisWindow(QStringLiteral("mnuStatOLR"), QString::fromLatin1(OrdinaryLeastSquaresDialog::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatWLR"), QString::fromLatin1(WeightedLeastSquaresDialog::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatDeming"), QString::fromLatin1(DemingDialog::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatWDeming"), QString::fromLatin1(WeightedDemingDialog::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatPB"), QString::fromLatin1(PassingBablokDialog::kWindowName));
}

} // namespace vq
