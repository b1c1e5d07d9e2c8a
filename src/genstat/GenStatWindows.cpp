// The general statistics options dialogs and the analysis of the several
// samples' results window.
#include "genstat/GenStatWindows.h"

#include "genstat/GenStatWindowLayouts.h"
#include "genstat/SeveralSamplesAnalysis.h"
#include "genstat/TwoSamplesDialog.h"
#include "genstat/OneSampleDialog.h"
#include "genstat/SeveralSamplesDialog.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/WindowSets.h"
#include "windows/WindowSetBuilders.h"
#include "shared/SharedPlotWindows.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddGenStatWindowSets()
{
    {
        const char* const dialog = OneSampleDialog::kWindowName;
        auto c = WindowSet(
            kOneSampleResultsWindow, "  Vorqel   General Statistics One sample", ResultsLoad::SetsCaption,
            GridPlace{120, 240, 10335, 8655},
            SeparateMenus({{"mnuFilePrint", "&Print Results", {}},
                           {"mnuFileSaveAs", "&Save As", {}},
                           {"mnuFileExport", "E&xport", {}},
                           {"mnuFilePrintDotPlot", "P&rint Dot Plot", {}},
                           {"mnuFilePrintHisto", "Print &Histogram", {}},
                           {"mnuFilePrintRelFreqPlot", "Print Rel. &Frequency Plot", {}},
                           {"mnuFilePrintCumDistribPlot", "Print &Cum. Distrib. Plot", {}},
                           {"mnuFileExit", "&Exit", {}}}),
            {dialog}, {kDotPlotWindow, kHistogramPlotWindow, kRelativeFrequencyPlotWindow, kCumulativeGaussPlotWindow},
            {dialog, kCumulativeGaussPlotWindow, kHistogramPlotWindow, kRelativeFrequencyPlotWindow, kDotPlotWindow});
        c.systemBackground = true;
        c.exitItem = "mnuFileExit";
        c.exitOrder = {dialog, kOneSampleResultsWindow, kHistogramPlotWindow, kRelativeFrequencyPlotWindow,
                       kDotPlotWindow};
        c.exitFallback = {kCumulativeGaussPlotWindow, dialog, kOneSampleResultsWindow, kRelativeFrequencyPlotWindow,
                          kDotPlotWindow};
        AddResultsWindowSet(c);
    }
    AddResultsWindowSet(OneDialogOnePlot(kTwoSamplesResultsWindow, "  Vorqel   General Statistics Two samples",
                                         ResultsLoad::SetsCaption, 10695, 8535, TwoSamplesDialog::kWindowName,
                                         kDotPlotWindow));
    AddResultsWindowSet(OneDialogOnePlot(kSeveralSamplesResultsWindow, "  Vorqel   General Statistics Several Samples",
                                         ResultsLoad::RunsAnalysis, 10695, 8535, SeveralSamplesDialog::kWindowName,
                                         kDetectionDotPlotWindow));
}

} // namespace

void RegisterGenStatWindows()
{
    AddGenStatWindowSets();
    AddGenStatPlotWindows();
    AddGenStatResultsMenus();
    Forms::Register<TwoSamplesDialog>();
    Forms::Register<OneSampleDialog>();
    Forms::Register<SeveralSamplesDialog>();
    SetResultsAnalysis(QString::fromLatin1(kSeveralSamplesResultsWindow), SeveralGroupsAnalysis);
    SetAnalysisWindow(QStringLiteral("mnuStatGeneral"), QString::fromLatin1(OneSampleDialog::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatGeneralTwo"), QString::fromLatin1(TwoSamplesDialog::kWindowName));
    SetAnalysisWindow(QStringLiteral("mnuStatGeneralSev"), QString::fromLatin1(SeveralSamplesDialog::kWindowName));
}

} // namespace vq
