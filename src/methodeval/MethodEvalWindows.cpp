// The method evaluation window and its options dialogs.
#include "methodeval/MethodEvalWindows.h"

#include "methodeval/MethodEvalWindowLayouts.h"
#include "methodeval/ControlChartResults.h"
#include "methodeval/DetectionLimitDialog.h"
#include "methodeval/DetectionLimitSDAnalysis.h"
#include "methodeval/LimitOfDetectionAnalysis.h"
#include "methodeval/PrecisionResults.h"
#include "methodeval/ControlChartDialog.h"
#include "methodeval/LinearityDialog.h"
#include "methodeval/PrecisionProfileDialog.h"
#include "methodeval/PrecisionDialog.h"
#include "methodeval/TruenessDialog.h"
#include "methodeval/MethodEvaluationWindow.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/WindowSets.h"
#include "windows/WindowSetBuilders.h"
#include "shared/SharedPlotWindows.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddMethodEvalWindowSets()
{
    {
        auto c = WindowSet(
            kControlChartResultsWindow, "Control Chart", ResultsLoad::RunsAnalysis, GridPlace{240, 240, 7695, 8655},
            ExplMenus(ExplHelp::AfterGap, "Select &Options for Precision Evaluation", "&Print", "P&rint Plot"),
            {ControlChartDialog::kWindowName}, {kControlChartPlotWindow},
            {ControlChartDialog::kWindowName, kControlChartPlotWindow});
        c.extras = kExtraHiddenPrecision;
        AddResultsWindowSet(c);
    }
    {
        auto c = WindowSet(kPrecisionResultsWindow, "Determination of Precision", ResultsLoad::RunsAnalysis,
                           GridPlace{240, 240, 7695, 8655},
                           ExplMenus(ExplHelp::AfterGap, "Select &Options for Precision Evaluation"),
                           {PrecisionDialog::kWindowName}, {kSampleValuesPlotWindow, kRunMeansPlotWindow},
                           {PrecisionDialog::kWindowName, kSampleValuesPlotWindow, kRunMeansPlotWindow});
        c.extras = kExtraHiddenPrecision;
        AddResultsWindowSet(c);
    }
    AddResultsWindowSet(WindowSet(kPrecisionProfileResultsWindow, "Precision Profile", ResultsLoad::SetsCaption,
                                  GridPlace{240, 480, 7335, 8055},
                                  ExplMenus(ExplHelp::NextToFile, "Select &Options for Precision Profile"),
                                  {PrecisionProfileDialog::kWindowName}, {kProfileSdPlotWindow, kProfileCvPlotWindow},
                                  {PrecisionProfileDialog::kWindowName, kProfileSdPlotWindow, kProfileCvPlotWindow}));
    AddResultsWindowSet(
        WindowSet(kTruenessResultsWindow, "Trueness Profile", ResultsLoad::SetsCaption, GridPlace{120, 120, 7815, 8175},
                  ExplMenus(ExplHelp::NextToFile, "Select &Options for Trueness Profile"),
                  {TruenessDialog::kWindowName}, {kTruenessProfilePlotWindow, kPercentTruenessPlotWindow},
                  {TruenessDialog::kWindowName, kTruenessProfilePlotWindow, kPercentTruenessPlotWindow}));
    AddResultsWindowSet(WindowSet(
        kLimitOfDetectionResultsWindow, "Determination of Limit of Detection (LoD) with type I and II errors specified",
        ResultsLoad::RunsAnalysis, GridPlace{240, 240, 6735, 8775},
        ExplMenus(ExplHelp::NextToFile, "Select &Options for Det. Limit/ LOQ"), {DetectionLimitDialog::kWindowName},
        {kDetectionDotPlotWindow}, {DetectionLimitDialog::kWindowName, kDetectionDotPlotWindow}));
    AddResultsWindowSet(WindowSet(kDetectionLimitResultsWindow, "Determination of Detection Limit (DL) and/or LOQ",
                                  ResultsLoad::RunsAnalysis, GridPlace{240, 240, 6735, 8775},
                                  ExplMenus(ExplHelp::NextToFile, "Select &Options for Det. Limit/ LOQ"),
                                  {DetectionLimitDialog::kWindowName}, {kProfileSdPlotWindow, kProfileCvPlotWindow},
                                  {DetectionLimitDialog::kWindowName, kProfileSdPlotWindow, kProfileCvPlotWindow}));
    {
        auto c = WindowSet(kLinearityResultsWindow, "Linearity Evaluation", ResultsLoad::SetsCaption,
                           GridPlace{240, 240, 7095, 7935},
                           ExplMenus(ExplHelp::NextToFile, "Select &Options for Linearity Eval.", "&Print Results"),
                           {LinearityDialog::kWindowName},
                           {kLinearityPlotWindow, kResidualsWithinSetsPlotWindow, kResidualsOfMeansPlotWindow},
                           {LinearityDialog::kWindowName, kLinearityPlotWindow, kResidualsWithinSetsPlotWindow,
                            kResidualsOfMeansPlotWindow});
        c.popupCaptions = {"&Cut", "&Copy", "&Paste"};
        AddResultsWindowSet(c);
    }
    {
        std::vector<ResultsMenu> menus = {
            {"mnuMain_0", "&File",
             Array("mnuFile",
                   {"Select linearity &Options", "&Print ", "&Save As", "E&xport", "P&rint Plots", "&Exit"})},
            {"mnuMain_1",
             "&Edit",
             {{"mnuEdit_0", "Cu&t", "Ctrl+X"}, {"mnuEdit_1", "&Copy", "Ctrl+C"}, {"mnuEdit_2", "&Paste", "Ctrl+V"}}},
            HelpArray("mnuMain_3", {"&Help Topics", "&Tutorial", "&About"})};
        // Closing the window closes its set as its Exit does.
        auto c = WindowSet(
            kPolynomialLinearityResultsWindow, "Polynomial regression", ResultsLoad::SetsCaption,
            GridPlace{120, 240, 11415, 7695}, menus, {LinearityDialog::kWindowName},
            {kPolynomialLinearityPlotWindow, kPolynomialLinearityDifferencePlotWindow},
            {kPolynomialLinearityDifferencePlotWindow, kPolynomialLinearityPlotWindow, LinearityDialog::kWindowName});
        c.popupCaptions = {"Cu&t", "&Copy", "&Paste"};
        c.popupItems = {"mnuMouseEdit_0", "mnuMouseEdit_1", "mnuMouseEdit_2"};
        c.popupReportsFailure = true;
        AddResultsWindowSet(c);
    }
}

} // namespace

void RegisterMethodEvalWindows()
{
    AddMethodEvalWindowSets();
    AddMethodEvalPlotWindows();
    AddMethodEvalResultsMenus();
    Forms::Register<MethodEvaluationWindow>();
    Forms::Register<ControlChartDialog>();
    Forms::Register<PrecisionDialog>();
    Forms::Register<PrecisionProfileDialog>();
    Forms::Register<TruenessDialog>();
    Forms::Register<LinearityDialog>();
    Forms::Register<DetectionLimitDialog>();
    SetResultsAnalysis(QString::fromLatin1(kControlChartResultsWindow), AnalyseControlChart);
    SetResultsAnalysis(QString::fromLatin1(kPrecisionResultsWindow), AnalysePrecision);
    SetResultsAnalysis(QString::fromLatin1(kDetectionLimitResultsWindow), AnalyseDetectionLimitSD);
    SetResultsAnalysis(QString::fromLatin1(kLimitOfDetectionResultsWindow), AnalyseLimitOfDetection);
    SetAnalysisWindow(QStringLiteral("mnuStatMethod_0"), QString::fromLatin1(MethodEvaluationWindow::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatControl"), QString::fromLatin1(ControlChartDialog::kWindowName));
}

} // namespace vq
