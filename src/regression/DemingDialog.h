#pragma once
// The options dialog of the Deming method comparison: single or duplicate
// data, the worksheet columns, the ratio of the analytical standard
// deviations of x and y (single data only), the outlier limit, two optional
// critical x values and three display choices. OK checks the column numbers,
// the ratio and the limit, runs the analysis into a fresh results window
// ZelmarF3s and hides the dialog, which stays loaded: the readers take the
// columns from its boxes.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "regression/RegressionRun.h"

namespace vq {

// The options of the Deming analyses: those of every regression dialog and
// the ratio SDax/SDay (single data).
struct DemingOptions : RegressionDialogOptions {
    float ratio = 1;
};

class DemingDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "ZelmarF3so";
    // The SD ratio's box (single data).
    static constexpr const char* kSdRatioBox = "Text1";
    static constexpr const char* kSdRatioLabel = "Label1";

    // The boxes OK checks, in screen order: the columns, the SD ratio
    // (single data) and the outlier limit above 0, the critical values.
    static BoxDeclaration Boxes();

    DemingDialog();

    // Load: 2000 twips below the top of the screen, the caption.
    void Form_Load() override;

    // Option1 "Single (x, y)": labels x and y, the y1 and y2 boxes hidden,
    // the ratio shown.
    void Option1_Click();
    // Option2 "Duplicate (x, y)": labels x1 and x2, the y1 and y2 boxes
    // shown, the ratio hidden.
    void Option2_Click();
    // OK: the checks in their fixed order, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options the analysis takes, as the check of the boxes read them.
    DemingOptions Options() const;

};

} // namespace vq
