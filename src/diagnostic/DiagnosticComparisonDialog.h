#pragma once
// The dialog frmDiaComp comparing two diagnostic tests by their ROC curves:
// the non-diseased and diseased columns of test 1 and of test 2, and the
// optional standard error of the difference of the areas for the paired
// design. OK reads the four groups (kept in worksheet order: the paired
// standard error pairs them by row), compares, shows frmDiaDisplay (marked
// "2") and frmDiaPlot, and hides the dialog.
#include "diagnostic/DiagnosticGroup.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

#include <QString>
#include <cstdint>

namespace vq {

class ResultsWindow;

struct TestComparisonOptions {
    // Test 1 non-diseased, test 1 diseased, test 2 non-diseased, test 2
    // diseased, as the dialog's check read them.
    int16_t columns[4] = {2, 3, 4, 5};
    bool pairedSe = false; // "SE of Difference between ROC Curve areas (paired design)"
};

class DiagnosticComparisonDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmDiaComp";
    // The column boxes: test 1's non-diseased and diseased, then test 2's.
    static constexpr const char* kColumnBoxes[4] = {"Text1", "Text2", "Text3", "Text4"};
    static constexpr const char* kColumnLabels[4] = {"Label3", "Label4", "Label6", "Label7"};
    static constexpr const char* kPairedSeCheck = "Check1";

    // The boxes OK checks, in screen order: the four columns (the readers'
    // message for one outside 1 to 500), those of the second test named
    // with its frame.
    static BoxDeclaration Boxes();

    DiagnosticComparisonDialog();

    // Load: top edge 300 twips and the caption.
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    TestComparisonOptions Options() const;

    // The four groups of the last OK, in the order of the options.
    DiagnosticGroup groups[4];

private:
    QString Run();
    // Writes frmDiaDisplay and fills frmDiaPlot; null after its messages.
    ResultsWindow* CompareRocCurves(const TestComparisonOptions& o);
};

} // namespace vq
