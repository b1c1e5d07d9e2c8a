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
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

#include <QString>
#include <cstdint>

namespace vq {

class ResultsWindow;

// The choices, as the dialog's check read them.
struct DiagnosticTestOptions {
    int16_t firstColumn = 2, secondColumn = 3;
    bool roc = false;         // "ROC Curve" rather than specificity/sensitivity
    CutoffOptions cutoff;     // "Cut off selection:"
    PolygonOptions classes;   // "Class divisions in plot:"
    bool rocSe = false;       // "SE of ROC Curve area ..."
};

class DiagnosticTestDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmDia";
    // The controls the run reads, by what they hold (the columns are the
    // sample columns' frame's).
    static constexpr const char* kSensitivitySpecificityOption = "Option1";
    static constexpr const char* kRocOption = "Option2";
    static constexpr const char* kRocSeCheck = "Check1";
    static constexpr const char* kCutoffValueOption = "Option3";
    static constexpr const char* kCutoffValueBox = "Text3";
    static constexpr const char* kCutoffPercentileOption = "Option4";
    static constexpr const char* kCutoffPercentileBox = "Text4";
    static constexpr const char* kCutoffMaxSumOption = "Option5";
    static constexpr const char* kCutoffMaxCorrectOption = "Option6";
    static constexpr const char* kDefaultClassesOption = "Option7";
    static constexpr const char* kUserClassesOption = "Option8";
    static constexpr const char* kClassesBox = "Text5";
    static constexpr const char* kClassesLabel = "Label3";

    // The boxes OK checks, in screen order: the two columns; for
    // specificity and sensitivity the cut-off value or the percentile (above
    // 0 and below 100: the ranks of 0 and 100 lie outside every group) of
    // the rule chosen ("Error in Cut-off sub" for a text that is no
    // number), and the user's number of classes (optional, at least 1).
    static BoxDeclaration Boxes();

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
