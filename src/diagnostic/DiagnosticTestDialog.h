#pragma once
// The dialog frmDia of one diagnostic test: the non-diseased and the
// diseased group's columns, and either specificity and sensitivity at a
// cut-off (with the rule of the cut-off and the classes of the frequency
// polygons) or the ROC curve with an optional bootstrap standard error of
// its area. OK reads and sorts both groups, evaluates, shows frmDiaDisplay
// (marked "1") and frmDiaPlot, and hides the dialog, which keeps its entries
// and its groups.
#include "diagnostic/DiagnosticGroup.h"
#include "diagnostic/calc/CutoffSelection.h"
#include "diagnostic/calc/FrequencyPolygons.h"
#include "platform/runtime/Forms.h"

#include <QString>

namespace vq {

class ResultsWindow;

struct DiagnosticTestOptions {
    QString firstColumn = QStringLiteral("2"), secondColumn = QStringLiteral("3");
    bool roc = false;         // "ROC Curve" rather than specificity/sensitivity
    CutoffOptions cutoff;     // "Cut off selection:"
    PolygonOptions classes;   // "Class divisions in plot:"
    bool rocSe = false;       // "SE of ROC Curve area ..."
};

class DiagnosticTestDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmDia";

    DiagnosticTestDialog();

    // Load: top edge 300 twips and the caption.
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    DiagnosticTestOptions Options() const;

    // The groups of the last OK, each sorted ascending.
    DiagnosticGroup healthy, diseased;

private:
    // The run; returns the message to stop with, or "".
    QString Run();
    // Each writes frmDiaDisplay and fills frmDiaPlot; null after its own
    // messages. `drawn` tells whether the plot was filled.
    ResultsWindow* EvaluateSensitivitySpecificity(const DiagnosticTestOptions& o, bool& drawn);
    ResultsWindow* EvaluateRoc(const DiagnosticTestOptions& o);
};

} // namespace vq
