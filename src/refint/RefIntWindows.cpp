// The reference interval options dialog.
#include "refint/RefIntWindows.h"

#include "refint/RefIntWindowLayouts.h"
#include "refint/NonparametricOptionsDialog.h"
#include "refint/ReferenceIntervalDialog.h"
#include "platform/runtime/Forms.h"
#include "windows/AnalysisCommands.h"
#include "windows/WindowSetBuilders.h"

namespace vq {

namespace {

// The window sets of this folder's results windows.
void AddRefIntWindowSets()
{
    {
        // The two windows of transformed values are unloaded whatever
        // procedure the dialog holds: one left open from an earlier run
        // would otherwise outlive its set (unloading a closed one does
        // nothing).
        const char* const dialog = ReferenceIntervalDialog::kWindowName;
        const QStringList refOrder = {kReferenceHistogramWindow, kReferenceCumulativeWindow,
                                      kTransformedHistogramWindow, kTransformedCumulativeWindow, dialog};
        auto c = WindowSet(kReferenceIntervalResultsWindow, "  Vorqel    Display of reference values",
                           ResultsLoad::SetsCaption, GridPlace{240, 480, 7815, 8535},
                           SeparateMenus({{"mnuFilePrint", "&Print", {}},
                                          {"mnuFileSaveAs", "&Save As", {}},
                                          {"mnuFileExport", "E&xport", {}},
                                          {"mnuFilePrintPlots", "P&rint Plots", {}},
                                          {"mnuFileExit", "&Exit", {}}}),
                           {dialog},
                           {kReferenceHistogramWindow, kReferenceCumulativeWindow, kTransformedHistogramWindow,
                            kTransformedCumulativeWindow},
                           refOrder);
        c.systemBackground = true;
        c.exitItem = "mnuFileExit";
        c.exitOrder = QStringList{kReferenceIntervalResultsWindow} + refOrder;
        c.exitFallback = c.exitOrder;
        AddResultsWindowSet(c);
    }
}

} // namespace

void RegisterRefIntWindows()
{
    AddRefIntWindowSets();
    AddRefIntPlotWindows();
    AddRefIntResultsMenus();
    Forms::Register<ReferenceIntervalDialog>();
    Forms::Register<NonparametricOptionsDialog>();
    SetAnalysisWindow(QStringLiteral("mnuStatRef"), QString::fromLatin1(ReferenceIntervalDialog::kWindowName));
}

} // namespace vq
