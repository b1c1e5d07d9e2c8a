// The regression options dialogs and the analyses of their results windows.
#include "regression/RegressionWindows.h"

#include "regression/RegressionDialogCommon.h"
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
#include "windows/WindowSetBuilders.h"

namespace vq {

namespace {

// The regression windows: mnuReg 0 File (mnuDeming 0..5), 1 Help.
std::vector<ResultsMenu> RegressionMenus(const QString& options, const QString& print, const QString& exportCaption)
{
    return {{"mnuReg_0", "&File",
             Array("mnuDeming", {options, print, "&Save as", exportCaption, "P&rint Plots", "&Exit"})},
            HelpArray("mnuReg_1")};
}

// A regression window set: results window `name` with its `dialog`, the
// plots frmXY1s and frmRes1s; captions of single and duplicate data.
ResultsWindowConfig RegressionWindowSet(const char* name, const char* dialog, const QString& title,
                                        const GridPlace& grid, const QString& options, const QString& print,
                                        const QString& exportCaption, unsigned extras)
{
    ResultsWindowConfig c;
    c.name = QString::fromLatin1(name);
    c.caption = "Vorqel      " + title + "    Single (x, y)";
    c.captionDuplicate = "Vorqel      " + title + "    Duplicate (x1, x2, y1, y2)";
    c.singleDataOption = QString::fromLatin1(kSingleDataOption);
    c.loadRunsAnalysis = true;
    c.gridLeft = grid.left;
    c.gridTop = grid.top;
    c.gridWidth = grid.width;
    c.gridHeight = grid.height;
    c.menus = RegressionMenus(options, print, exportCaption);
    c.dialogs = {QString::fromLatin1(dialog)};
    c.plots = {kXYPlotWindow, kResidualPlotWindow};
    c.closeOrder = {QString::fromLatin1(dialog), kXYPlotWindow, kResidualPlotWindow};
    c.extras = extras;
    return c;
}

// The window sets of this folder's results windows.
void AddRegressionWindowSets()
{
    const unsigned withHiddenButton = kExtraRegressionLabel | kExtraOutlierButtonHidden;
    AddResultsWindowSet(RegressionWindowSet(kOrdinaryResultsWindow, OrdinaryLeastSquaresDialog::kWindowName,
                                            "Ordinary Least-Squares Regression Analysis",
                                            GridPlace{120, 480, 8535, 9855}, "Selection of Ord. L.-S.  Reg. &options",
                                            "&Print Results", "E&xport", withHiddenButton));
    AddResultsWindowSet(
        RegressionWindowSet(kWeightedResultsWindow, WeightedLeastSquaresDialog::kWindowName,
                            "Weighted Least-Squares Regression Analysis", GridPlace{120, 480, 9615, 8535},
                            "Selection of Weighted L.-S.  Reg. &options", "&Print ", "E&xport", withHiddenButton));
    AddResultsWindowSet(RegressionWindowSet(
        kDemingResultsWindow, DemingDialog::kWindowName, "Deming Regression Analysis", GridPlace{120, 480, 11535, 8295},
        "Selection of Deming  Reg. &options", "&Print", "E&xport", withHiddenButton));
    AddResultsWindowSet(RegressionWindowSet(kWeightedDemingResultsWindow, WeightedDemingDialog::kWindowName,
                                            "Weighted Deming Regression Analysis", GridPlace{120, 480, 11775, 7695},
                                            "Selection of W. Deming  Reg. &options", "&Print ", "E&xport",
                                            withHiddenButton));
    AddResultsWindowSet(RegressionWindowSet(kPassingBablokResultsWindow, PassingBablokDialog::kWindowName,
                                            "Nonparametric Regression Analysis", GridPlace{120, 360, 11055, 8535},
                                            "Selection of Nonpar.  Reg. &options", "&Print  ", "E&xport",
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
